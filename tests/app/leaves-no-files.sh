#!/usr/bin/env bash
# Runs test executables with a temporary folder of their own and fails when anything
# is left in it afterwards (killed children's folders included).
#   leaves-no-files.sh TEST_EXECUTABLE...
set -uo pipefail
tmp="$(mktemp -d "${TMPDIR:-/tmp}/ridecity-leftovers-XXXXXX")"
trap 'rm -rf "$tmp"' EXIT
status=0
for exe in "$@"; do
  if ! TMPDIR="$tmp" "$exe" --gtest_brief=1 >"$tmp.out" 2>&1; then
    echo "$exe failed:" >&2
    tail -n 30 "$tmp.out" >&2
    status=1
  fi
  rm -f "$tmp.out"
  left="$(ls -A "$tmp")"
  if [ -n "$left" ]; then
    echo "$(basename "$exe") left in the temporary folder:" >&2
    echo "$left" >&2
    ls -laR "$tmp" 2>&1 | head -n 40 >&2
    rm -rf "${tmp:?}"/*
    status=1
  fi
done
exit $status
