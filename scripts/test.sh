#!/usr/bin/env bash
# Installs what is missing, builds everything, and runs every test: first the normal build,
# then the same tests built with the address and undefined-behaviour sanitizers. Arguments are
# further CMake options for both builds (CI gives -DHLR_WERROR=ON).
#
#     scripts/test.sh [-DOPTION=VALUE ...]
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
scripts/check-format.sh
# The machines have few real cores whatever nproc says; more jobs only cost memory.
jobs=$(( $(nproc) < 4 ? $(nproc) : 4 ))

run_suite() {
    local dir=$1
    shift
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
    cmake --build "$dir" -j"$jobs"
    ctest --test-dir "$dir" --output-on-failure -j"$jobs"
}

run_suite build "$@"
run_suite build-sanitize -DHLR_SANITIZE=ON "$@"
echo "All tests passed (plain and sanitizer builds)."
