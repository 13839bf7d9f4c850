#!/usr/bin/env bash
# Fuzzes every plug-in for a while (default 60 s each) with libFuzzer under the address and
# undefined-behaviour sanitizers, then the Java model loaders with mutated files. Inputs that fail land in build-fuzz/crashes/<target>/; keep
# them in tests/fuzz/inputs/regressions/ once mended, so that every build replays them.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}

# The machines have few real cores whatever nproc says; more jobs only cost memory.
jobs=$(( $(nproc) < 4 ? $(nproc) : 4 ))

# libFuzzer comes with clang's runtime libraries, which clang itself only recommends.
clang_packages=(clang libclang-rt-dev)
scripts/install-deps.sh "${clang_packages[@]}" || {
    echo "fuzz.sh: nothing fuzzed: the fuzz targets are built with clang and its libFuzzer" \
        "(Debian packages ${clang_packages[*]}), which are missing and could not be installed (see above)" >&2
    exit 1
}

cmake -S . -B build-fuzz -DHLR_FUZZ=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo
targets=$(cmake --build build-fuzz --target help | sed -n 's/^\.\.\. \([a-z]*_fuzzer\)$/\1/p')
cmake --build build-fuzz -j"$jobs" --target $targets

status=0
for target in $targets; do
    corpus=build-fuzz/corpus/$target
    crashes=build-fuzz/crashes/$target
    mkdir -p "$corpus" "$crashes"
    echo "== $target for ${seconds}s"
    # The plug-ins' reports on standard output would bury libFuzzer's own lines (standard error).
    build-fuzz/bin/$target "$corpus" tests/fuzz/inputs -max_total_time="$seconds" -close_fd_mask=1 \
        -artifact_prefix="$crashes/" -print_final_stats=1 -rss_limit_mb=4096 || status=1
done
# The Java model loaders: mutated OBJ, OFF and STL files, the same time for each seed file.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$jobs" --target jvm_tests
echo "== model loaders for ${seconds}s per seed"
JAVA_TOOL_OPTIONS="-Dhlr.fuzz.seconds=$seconds" \
    ctest --test-dir build -R ModelLoaderFuzzTest --output-on-failure --timeout $((seconds * 5 + 120)) || status=1
exit $status
