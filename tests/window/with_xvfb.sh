#!/usr/bin/env bash
# with_xvfb.sh: runs a command against a private X server.
#   tests/window/with_xvfb.sh COMMAND [ARGUMENTS...]
# Starts Xvfb on a free display (Xvfb picks it and reports it through -displayfd), without
# server resets so that lock states survive, runs the command with DISPLAY set, then stops
# the server. Gives the command's exit status. XVFB_SCREEN sets the screen (default 1600x1200x24).
# The command runs in the background (so that a signal stops it at once): its standard input
# is /dev/null. The command runs in the C.UTF-8 locale.
set -u
if ! command -v Xvfb > /dev/null; then
  echo "with_xvfb: Xvfb is not installed (Debian package xvfb)" >&2
  exit 1
fi
workdir="$(mktemp -d "${TMPDIR:-/tmp}/with_xvfb.XXXXXX")"
Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 "${XVFB_SCREEN:-1600x1200x24}" \
  3> "$workdir/display" > "$workdir/log" 2>&1 &
xvfb_pid=$!
cleanup() {
  kill "$xvfb_pid" 2> /dev/null
  wait "$xvfb_pid" 2> /dev/null
  rm -rf "$workdir"
}
trap cleanup EXIT
trap 'exit 130' INT TERM
for _ in $(seq 1 200); do                              # up to 10 s for the server to come up
  [ -s "$workdir/display" ] && break
  if ! kill -0 "$xvfb_pid" 2> /dev/null; then
    echo "with_xvfb: Xvfb did not start:" >&2
    cat "$workdir/log" >&2
    exit 1
  fi
  sleep 0.05
done
if ! [ -s "$workdir/display" ]; then
  echo "with_xvfb: Xvfb gave no display number" >&2
  exit 1
fi
display=":$(head -n 1 "$workdir/display" | tr -d '[:space:]')"
# The designer's window titles are UTF-8 ("KALVEDO – (nový)"); xdotool reads them only in a
# UTF-8 locale.
export LC_ALL=C.UTF-8
DISPLAY="$display" "$@" &                              # in the background, so that a signal ends it at once
command_pid=$!
trap 'kill "$command_pid" 2> /dev/null; exit 130' INT TERM
wait "$command_pid"
exit $?
