#!/usr/bin/env bash
# The camera program serves more cameras than the system has threads for at its default of workers, once
# each camera is given few; a count of workers out of range is refused.
#   many_cameras_program_test.sh PATH_OF_quorix-camera
set -u
program=$1
cameras=300
out=$(mktemp)
trap 'rm -f "$out"' EXIT

"$program" --workers 0 --password x >/dev/null 2>&1
[ $? = 2 ] || { echo "--workers 0 was not refused"; exit 1; }

"$program" --cameras "$cameras" --workers 1 --password x >"$out" 2>&1 &
pid=$!
for _ in $(seq 200); do
  [ "$(grep -c '^camera ' "$out")" = "$cameras" ] && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.05
done
named=$(grep -c '^camera ' "$out")
kill "$pid" 2>/dev/null
wait "$pid"
status=$?
[ "$named" = "$cameras" ] || { echo "named $named of $cameras cameras:"; tail -3 "$out"; exit 1; }
[ "$status" = 0 ] || { echo "ended with status $status"; exit 1; }
