#!/usr/bin/env bash
# Runs test executables with a temporary folder of their own and fails when anything
# is left in it afterwards (killed children's folders included). Each executable runs
# in shards side by side, each shard with its own folder.
#   leaves-no-files.sh TEST_EXECUTABLE...
set -uo pipefail
tmp="$(mktemp -d "${TMPDIR:-/tmp}/ridecity-leftovers-XXXXXX")"
trap 'rm -rf "$tmp"' EXIT
shards="$(nproc 2>/dev/null || echo 4)"
[ "$shards" -gt 8 ] && shards=8
status=0
for exe in "$@"; do
  name="$(basename "$exe")"
  for ((i = 0; i < shards; i++)); do
    mkdir -p "$tmp/$name-$i/t"
    (
      GTEST_TOTAL_SHARDS="$shards" GTEST_SHARD_INDEX="$i" TMPDIR="$tmp/$name-$i/t" "$exe" --gtest_brief=1 \
        >"$tmp/$name-$i/out" 2>&1
      echo $? >"$tmp/$name-$i/rc"
    ) &
  done
done
wait
for exe in "$@"; do
  name="$(basename "$exe")"
  for ((i = 0; i < shards; i++)); do
    dir="$tmp/$name-$i"
    if [ "$(cat "$dir/rc")" != 0 ]; then
      echo "$name (shard $i of $shards) failed:" >&2
      tail -n 30 "$dir/out" >&2
      status=1
    fi
    left="$(ls -A "$dir/t")"
    if [ -n "$left" ]; then
      echo "$name (shard $i of $shards) left in the temporary folder:" >&2
      echo "$left" >&2
      ls -laR "$dir/t" 2>&1 | head -n 40 >&2
      status=1
    fi
  done
done
exit $status
