#!/usr/bin/env bash
# lost_display.sh: the X server goes away under the designer (a session that ends, a server
# that dies) after three corners were drawn: the designer ends, and crash.str holds the corners
# with stderr saying where they went. Starts an X server of its own, since it kills it.
#   tests/window/lost_display.sh PATH_TO_KALVEDO
set -u
# Clicks sent to a window are timed, not confirmed: on a loaded machine a run can lose one
# before the server goes. A run that fails is tried again, up to three in all.
if [ -z "${LOST_DISPLAY_TRY:-}" ]; then
  for try in 1 2 3; do
    LOST_DISPLAY_TRY=$try bash "$0" "$@" && exit 0
    echo "lost_display: run $try failed"
  done
  exit 1
fi
kalvedo="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"     # the run goes into a folder of its own
if ! command -v Xvfb > /dev/null || ! command -v xdotool > /dev/null; then
  echo "lost_display: needs Xvfb and xdotool" >&2
  exit 1
fi
work="$(mktemp -d "${TMPDIR:-/tmp}/lost_display.XXXXXX")"
Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1600x1200x24 3> "$work/display" > "$work/xlog" 2>&1 &
xvfb=$!
pid=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2> /dev/null
  kill "$xvfb" 2> /dev/null
  wait 2> /dev/null
  rm -rf "$work"
}
trap cleanup EXIT
for _ in $(seq 1 200); do
  [ -s "$work/display" ] && break
  sleep 0.05
done
export DISPLAY=":$(head -n 1 "$work/display" | tr -d '[:space:]')"
export LC_ALL=C.UTF-8
mkdir "$work/run"
(cd "$work/run" && exec "$kalvedo" < /dev/null > ../out 2> ../err) &
pid=$!
id=""
for _ in $(seq 1 200); do
  id="$(xdotool search --pid "$pid" 2> /dev/null | head -n 1)"
  [ -n "$id" ] && break
  sleep 0.05
done
if [ -z "$id" ]; then
  echo "no KALVEDO window"
  cat "$work/err"
  exit 1
fi
sleep 1.5                                              # the designer past its start, even on a busy machine
# The window shows the 640x480 screen twice as large: drawing-area pixels times two.
for corner in "200 200" "600 200" "600 600"; do
  xdotool mousemove --window "$id" $corner click 1
  sleep 0.6
done
sleep 1                                                # the last click's corner taken
kill "$xvfb"
wait "$xvfb" 2> /dev/null
status=124
for _ in $(seq 1 200); do
  if ! kill -0 "$pid" 2> /dev/null; then
    wait "$pid"
    status=$?
    break
  fi
  sleep 0.05
done
pid_left="$pid"
pid=""
if [ "$status" -eq 124 ]; then
  echo "the designer did not end when the display went away"
  kill "$pid_left" 2> /dev/null
  exit 1
fi
echo "exit status $status"
cat "$work/err"
if ! grep -q "display connection was lost; the outline is saved as crash.str" "$work/err"; then
  echo "stderr does not say where the outline went"
  exit 1
fi
if [ ! -s "$work/run/crash.str" ]; then
  echo "no crash.str"
  exit 1
fi
lines="$(tr -d '\r' < "$work/run/crash.str" | grep -c '^ *-\?[0-9]')"
echo "crash.str has $lines corner lines"
[ "$lines" -ge 3 ]
