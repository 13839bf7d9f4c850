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
command -v "$java_format" >/dev/null || scripts/install-deps.sh "$java_format" || {
    echo "check-format.sh: $java_format cannot be installed: it comes from Debian's" \
        "bookworm-security suite, which the apt sources must name" >&2
    exit 1
}
if [ "${1:-}" = --fix ]; then
    git ls-files '*.cpp' '*.h' | xargs clang-format -i
    git ls-files '*.java' | xargs "$java_format" -i
else
    git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror
    git ls-files '*.java' | xargs "$java_format" --dry-run --Werror
fi
