#!/usr/bin/env bash
# End-to-end checks of the ridecity executable, one case per run:
#   cli-checks.sh RIDECITY CASE
# Each case works in a folder of its own under $TMPDIR, removed on exit.
set -uo pipefail
exe="$1"
case_name="$2"
work="$(mktemp -d "${TMPDIR:-/tmp}/ridecity-cli-XXXXXX")"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill -KILL "$p" 2>/dev/null; wait "$p" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL ($case_name): $*" >&2
  for f in "$work"/*.err "$work"/*.log; do [ -f "$f" ] && { echo "--- $f"; tail -n 20 "$f"; } >&2; done
  exit 1
}
# Runs ridecity with its stderr in $work/NAME.err; sets rc.
run() {
  local name="$1"; shift
  timeout 20 "$exe" "$@" >"$work/$name.out" 2>"$work/$name.err"
  rc=$?
}

case "$case_name" in
  second_instance_and_sigterm)
    # A second game on the same data folder is refused before it touches a file; the
    # first one, ended with SIGTERM, stops within a frame and saves as on quit.
    data="$work/data"
    "$exe" --headless --scene city --data-dir "$data" --frames 10000000 --log "$work/first.log" \
      >"$work/first.out" 2>"$work/first.err" &
    first=$!
    pids+=("$first")
    for _ in $(seq 100); do
      grep -qF 'ran 0 frames' "$work/first.log" 2>/dev/null && break
      [ -s "$data/ridecity.lock" ] && grep -qF 'Bike Data Loaded' "$work/first.log" 2>/dev/null && break
      sleep 0.1
    done
    grep -qF 'Bike Data Loaded' "$work/first.log" || fail "the first game did not start"
    sleep 1  # let the first game finish its start-up writes
    before="$(ls -lA --time-style=+%s.%N "$data")"
    run second --headless --scene city --data-dir "$data" --frames 5
    [ "$rc" -eq 1 ] || fail "the second game exited with $rc, not 1"
    grep -qF "is in use by another ridecity (process $first)" "$work/second.err" || fail "no message naming process $first"
    after="$(ls -lA --time-style=+%s.%N "$data")"
    [ "$before" = "$after" ] || fail "the second game touched the data folder: $before --- $after"
    started=$(date +%s%N)
    kill -TERM "$first"
    wait "$first"
    code=$?
    pids=()
    elapsed_ms=$(( ($(date +%s%N) - started) / 1000000 ))
    [ "$code" -eq 0 ] || fail "the first game exited with $code after SIGTERM"
    [ "$elapsed_ms" -lt 5000 ] || fail "SIGTERM took ${elapsed_ms} ms"
    grep -qE 'ridecity: ran [0-9]+ frames' "$work/first.log" || fail "the run did not end as on quit"
    grep -qF '"LocalSave"' "$data/settings.json" || fail "nothing was saved on SIGTERM"
    grep -qF 'cannot rename' "$work/first.log" && fail "a save of the first game failed"
    ;;
  input_file_refused)
    # --input takes a regular file of at most 1 MB; a FIFO is refused, not waited on.
    mkdir "$work/folder"
    mkfifo "$work/fifo"
    head -c 1100000 /dev/zero | tr '\0' '#' >"$work/big.txt"
    for pair in "folder:it is a folder" "fifo:it is not a regular file" "big.txt:it is larger than 1 MB"; do
      target="${pair%%:*}"
      reason="${pair#*:}"
      run input --headless --scene city --data-dir "$work/data" --input "$work/$target" --frames 1
      [ "$rc" -eq 2 ] || fail "--input $target exited with $rc, not 2"
      grep -qF "$reason" "$work/input.err" || fail "--input $target: no '$reason'"
      grep -qF "cannot read input file" "$work/input.err" || fail "--input $target: no clear message"
    done
    ;;
  frames_too_long)
    run frames --headless --frames 99999999999999999999
    [ "$rc" -eq 2 ] || fail "--frames with 20 digits exited with $rc, not 2"
    grep -qF -- "--frames needs a whole number" "$work/frames.err" || fail "no message"
    ;;
  unreadable_save_reaches_stderr)
    # The save errors reach the terminal, and the unreadable record is copied aside once.
    mkdir -p "$work/data"
    printf '{"version":1,"int":{},"float":{},"string":{"LocalSave":"{\\"SoftCurrency\\":\\"lots\\""}}\n' \
      >"$work/data/settings.json"
    run broken --headless --scene city --data-dir "$work/data" --frames 5
    [ "$rc" -eq 0 ] || fail "the game exited with $rc"
    grep -qF "[Error] [Save System] Stored record unreadable; starting from the new player's record" "$work/broken.err" ||
      fail "the error did not reach stderr"
    grep -qF "could not be read" "$work/broken.err" || fail "the copy's error did not reach stderr"
    copies=$(grep -o '"LocalSave.unreadable-[^"]*"' "$work/data/settings.json" | wc -l)
    [ "$copies" -eq 1 ] || fail "$copies copies of the unreadable record, not 1"
    ;;
  headless_crash_restart)
    # A headless free ride puts a crashed bike back, as the windowed game does.
    printf '0 Throttle=1\n3 Horizontal=1\n3.5 Horizontal=-1\n4 Horizontal=1\n' >"$work/crash.txt"
    run ride --headless --scene city --data-dir "$work/data" --input "$work/crash.txt" --frames 1080 --log "$work/ride.log"
    [ "$rc" -eq 0 ] || fail "the game exited with $rc"
    awk '/\[Ride\]/ { if ($NF == "Crashed") crashed = 1; else if (crashed) back = 1 } END { exit !(crashed && back) }' \
      "$work/ride.log" || fail "the bike crashed and was not put back"
    ;;
  bad_input_actions_asset)
    # A number out of range in the input-actions asset is reported, and the ride goes on.
    cp -r "$RIDECITY_ASSETS" "$work/assets"
    sed -i '0,/"name"/s//"x": 1e400, "name"/' "$work/assets/input/Input Actions.json"
    RIDECITY_ASSETS="$work/assets" run asset --headless --scene city --data-dir "$work/data" \
      --input "$RIDECITY_ASSETS/rides/throttle-2s.txt" --frames 180 --log "$work/asset.log"
    [ "$rc" -eq 0 ] || fail "the game exited with $rc"
    grep -qF "number overflow parsing '1e400'" "$work/asset.err" || fail "the asset error was not reported"
    grep -qF "[Ride] 2 s:" "$work/asset.log" || fail "the ride did not go on"
    ;;
  *)
    fail "no such case"
    ;;
esac
echo "ok ($case_name)"
