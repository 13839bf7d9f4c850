#!/usr/bin/env bash
# Fails when any tracked C++ file differs from the checked-in clang-format style.
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror
