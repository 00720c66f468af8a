#!/bin/sh
# kalvedo_window.sh: the designer opens its window on the X server of DISPLAY (run it under
# with_xvfb.sh), shows its panel, and Esc typed into the window ends it with status 0.
#   tests/window/kalvedo_window.sh PATH_TO_KALVEDO
"$1" < /dev/null &
pid=$!
id=""
for _ in $(seq 1 200); do
  id="$(xdotool search --pid "$pid" 2> /dev/null | head -n 1)"  # titled "KALVEDO – (nový)"
  [ -n "$id" ] && break
  sleep 0.05
done
if [ -z "$id" ]; then
  echo "no KALVEDO window"
  kill "$pid" 2> /dev/null
  exit 1
fi
sleep 0.5
xdotool windowfocus --sync "$id"
xdotool key Escape
status=124
for _ in $(seq 1 200); do                              # up to 10 s to end in order
  if ! kill -0 "$pid" 2> /dev/null; then
    wait "$pid"
    status=$?
    break
  fi
  sleep 0.05
done
if [ "$status" -eq 124 ]; then
  echo "the designer did not end after Esc"
  kill "$pid" 2> /dev/null
  exit 1
fi
echo "exit status $status"
[ "$status" -eq 0 ]
