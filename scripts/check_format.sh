#!/usr/bin/env bash
# Fails when a file of the repository differs from what its formatter makes of it, and says which files and how
# to fix them. Every formatter is a Debian package (scripts/install-deps.sh installs them):
#   C++         clang-format (.clang-format)
#   JavaScript  clang-format too, by the JavaScript section of .clang-format: the browser client and the
#               browser tests
#   Python      black, at the C++ line length
#   shell       shfmt, two-space indents (the scripts, ./run, ./test and .ci/run)
# With --fix it formats the files instead of checking them.
set -uo pipefail
cd "$(dirname "$0")/.."

fix=0
[ "${1:-}" = "--fix" ] && fix=1

missing=()
for tool in clang-format black shfmt; do
  command -v "$tool" >/dev/null || missing+=("$tool")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "not installed: ${missing[*]} (scripts/install-deps.sh installs them)"
  exit 1
fi

black_args=(--quiet --line-length 110)
shfmt_args=(-i 2 -ci)

mapfile -t cpp < <(git ls-files -- '*.cpp' '*.h')
mapfile -t js < <(git ls-files -- 'platform/web/client/*.js' 'tests/e2e/*.js')
mapfile -t python < <(git ls-files -- '*.py')
# Shell scripts: by extension, and the three without one by name.
mapfile -t shell < <(
  git ls-files -- '*.sh'
  git ls-files -- run test .ci/run
)

if [ $fix -eq 1 ]; then
  printf '%s\0' "${cpp[@]}" "${js[@]}" | xargs -0 clang-format -i
  [ ${#python[@]} -eq 0 ] || black "${black_args[@]}" "${python[@]}"
  [ ${#shell[@]} -eq 0 ] || shfmt "${shfmt_args[@]}" -w "${shell[@]}"
  echo "format: files formatted"
  exit 0
fi

unformatted=()
mapfile -t -O ${#unformatted[@]} unformatted < <(printf '%s\0' "${cpp[@]}" "${js[@]}" |
  xargs -0 clang-format --dry-run --Werror 2>&1 | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error:.*/\1/p' | sort -u)
for f in "${python[@]}"; do
  black "${black_args[@]}" --check "$f" 2>/dev/null || unformatted+=("$f")
done
[ ${#shell[@]} -eq 0 ] || mapfile -t -O ${#unformatted[@]} unformatted < <(shfmt "${shfmt_args[@]}" -l "${shell[@]}")

if [ ${#unformatted[@]} -gt 0 ]; then
  printf '%s\n' "${unformatted[@]}"
  echo "${#unformatted[@]} file(s) not formatted. Fix with: scripts/check_format.sh --fix"
  exit 1
fi
echo "format: every C++, JavaScript, Python and shell file is as its formatter makes it"
