#!/usr/bin/env bash
# Fails when a C++ source differs from the committed .clang-format, naming each such file.
# Fix with: git ls-files '*.cpp' '*.h' | xargs clang-format -i
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
if ! command -v clang-format >/dev/null 2>&1; then
    echo "check-format: clang-format is not installed" >&2
    exit 1
fi
count=$(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' | wc -l)
off=$(git ls-files -z --cached --others --exclude-standard -- '*.cpp' '*.h' \
    | xargs -0 -r -n 16 -P "$(nproc 2>/dev/null || echo 2)" clang-format --dry-run -Werror 2>&1 \
    | grep -oE '^[^:]+\.(cpp|h):[0-9]+:[0-9]+: error' | cut -d: -f1 | sort -u)
if [ -n "$off" ]; then
    echo "check-format: these files do not follow .clang-format:" >&2
    printf '  %s\n' $off >&2
    echo "Run: clang-format -i <file> (or git ls-files '*.cpp' '*.h' | xargs clang-format -i)" >&2
    exit 1
fi
echo "check-format: $count files follow .clang-format"
