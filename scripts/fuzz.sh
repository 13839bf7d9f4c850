#!/usr/bin/env bash
# Fuzzes every plug-in for a while (default 60 s each) with libFuzzer under the address and
# undefined-behaviour sanitizers. Inputs that fail land in build-fuzz/crashes/<target>/; keep
# them in tests/fuzz/inputs/regressions/ once mended, so that every build replays them.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}

scripts/install-deps.sh
dpkg-query -W -f='${Status}' clang 2>/dev/null | grep -q "install ok installed" ||
    { [ "$(id -u)" -eq 0 ] && apt-get install -y --no-install-recommends clang; }

cmake -S . -B build-fuzz -DHLR_FUZZ=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo
targets=$(cmake --build build-fuzz --target help | sed -n 's/^\.\.\. \([a-z]*_fuzzer\)$/\1/p')
cmake --build build-fuzz -j"$(nproc)" --target $targets

status=0
for target in $targets; do
    corpus=build-fuzz/corpus/$target
    crashes=build-fuzz/crashes/$target
    mkdir -p "$corpus" "$crashes"
    echo "== $target for ${seconds}s"
    build-fuzz/bin/$target "$corpus" tests/fuzz/inputs -max_total_time="$seconds" \
        -artifact_prefix="$crashes/" -print_final_stats=1 -rss_limit_mb=4096 || status=1
done
exit $status
