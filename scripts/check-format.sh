#!/usr/bin/env bash
# Fails when any tracked C++ or Java file differs from the checked-in clang-format style
# (.clang-format); with --fix it rewrites them in that style instead.
#
#     scripts/check-format.sh [--fix]
#
# Java takes clang-format 22, from Debian's bookworm-security suite: older versions take a text
# block apart as if it were code.
set -euo pipefail
cd "$(dirname "$0")/.."
java_format=clang-format-22
# A machine whose apt sources lack that suite still runs every test: only the Java check is left
# out, and said so.
java_files() {
    if command -v "$java_format" >/dev/null || scripts/install-deps.sh "$java_format" >/dev/null 2>&1; then
        git ls-files '*.java'
    else
        echo "check-format.sh: Java files not checked: $java_format cannot be installed (it comes" \
            "from Debian's bookworm-security suite, which the apt sources must name)" >&2
    fi
}
if [ "${1:-}" = --fix ]; then
    git ls-files '*.cpp' '*.h' | xargs clang-format -i
    java_files | xargs -r "$java_format" -i
else
    git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror
    java_files | xargs -r "$java_format" --dry-run --Werror
fi
