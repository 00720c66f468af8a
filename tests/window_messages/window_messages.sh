#!/usr/bin/env bash
# window_messages.sh: the message line in a real window on a private X server, driven with
# xdotool.
#
#   tests/window/with_xvfb.sh window_messages.sh KALVEDO_BINARY OUTPUT_DIR CASE
#
# Cases:
#   message_line  the first corner: the line (yellow, top left of the drawing area) says that
#                 right-click closes; the second corner takes it away; a right click with one
#                 edge is refused and the line comes back; a key takes it away again.
#   broken_file   a rectangle drawn and closed, then L, L (the load asks over unsaved changes)
#                 and slot 5, whose file lacks a slope on line 3: the load is refused, the line
#                 says so, the rectangle and its roof stay where they were, the title too.
#
# Screenshots are left in OUTPUT_DIR/CASE. Exit 77 (skipped) when a tool is missing.
set -euo pipefail

bin="$1"
out="$2/$3"
case_name="$3"

convert_tool=convert
[ -x /usr/bin/convert ] && convert_tool=/usr/bin/convert
for t in xdotool import "$convert_tool"; do
    command -v "$t" > /dev/null || { echo "skip: $t is not installed"; exit 77; }
done

mkdir -p "$out"
cd "$out"
rm -f ./*.png ./*.log ./*.str

[ -n "${DISPLAY:-}" ] || { echo "FAIL: no DISPLAY: run me under tests/window/with_xvfb.sh"; exit 1; }
app_pid=""
cleanup() {
    if [ -n "$app_pid" ]; then kill "$app_pid" 2> /dev/null || true; wait "$app_pid" 2> /dev/null || true; fi
}
trap cleanup EXIT

# Line 3 has no slope: the file is refused whole.
printf '1.00000000000000E+0002 1.00000000000000E+0002 4.50000000000000E+0001\r\n5.00000000000000E+0002 1.00000000000000E+0002 4.50000000000000E+0001\r\n5.00000000000000E+0002 4.00000000000000E+0002\r\n1.00000000000000E+0002 4.00000000000000E+0002 4.50000000000000E+0001\r\n' > save5.str

"$bin" ENGLISH > kalvedo.log 2>&1 &
app_pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$app_pid" 2> /dev/null | head -1 || true)
[ -n "$window" ] || { echo "FAIL: no window appeared"; cat kalvedo.log; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$window")"   # WIDTH HEIGHT X Y
scale=$(( WIDTH / 640 ))
[ "$scale" -ge 1 ] || scale=1
sleep 0.5

pause() { sleep 0.25; }
move() { xdotool mousemove --window "$window" $(( $1 * scale + scale / 2 )) $(( $2 * scale + scale / 2 )); pause; }
click() { move "$2" "$3"; xdotool click "$1"; pause; }  # button (1 left, 3 right), x, y

shot() {  # name: the window's 640x480 picture
    import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$1.raw.png"
    "$convert_tool" "$1.raw.png" -filter point -resize 640x480\! "$1.png"
    rm -f "$1.raw.png"
}
count_in_box() {  # name colour x y w h: pixels of that colour in the box
    "$convert_tool" "$1.png" -crop "${5}x${6}+${3}+${4}" +repage -format %c histogram:info:- |
        awk -v c="#$2" 'toupper($0) ~ toupper(c) { gsub(":", "", $1); n += $1 } END { print n + 0 }'
}

failures=0
expect_many() {  # name colour x y w h least what
    local n
    n=$(count_in_box "$1" "$2" "$3" "$4" "$5" "$6")
    if [ "$n" -lt "$7" ]; then
        echo "FAIL: $8: $n $2 pixels in ${5}x${6}+${3}+${4} of $1.png, want $7 or more"
        failures=$((failures + 1))
    fi
}
expect_none() {  # name colour x y w h what
    local n
    n=$(count_in_box "$1" "$2" "$3" "$4" "$5" "$6")
    if [ "$n" -ne 0 ]; then
        echo "FAIL: $7: $n $2 pixels in ${5}x${6}+${3}+${4} of $1.png"
        failures=$((failures + 1))
    fi
}

white=FFFFFF
yellow=FFFF55            # the message line's words
ridge=5555FF
line_box="0 0 520 24"    # where the first row of the message line stands

case "$case_name" in
message_line)
    click 1 100 200
    move 600 460
    shot first_corner
    expect_many first_corner "$yellow" $line_box 100 "the first corner's words"
    click 1 300 200
    move 600 460
    shot second_corner
    expect_none second_corner "$yellow" $line_box "the words went with the next click"
    click 3 300 300                            # one edge: no close
    move 600 460
    shot refused
    expect_many refused "$yellow" $line_box 100 "the refused close's words"
    xdotool key t; pause                       # thick lines: an action
    sleep 0.3
    shot after_key
    expect_none after_key "$yellow" $line_box "the words went with the key"
    ;;
broken_file)
    click 1 100 100
    click 1 300 100
    click 1 300 300
    click 1 100 300
    click 3 110 300
    sleep 1
    move 600 460
    title_before=$(xdotool getwindowname "$window")
    shot before
    xdotool key l; pause                       # asks: unsaved changes
    xdotool key l; pause                       # the slot prompt
    shot prompt
    expect_many prompt "$yellow" $line_box 100 "the prompt names the slots in use"
    xdotool key 5; sleep 0.5
    shot refused
    expect_many refused "$yellow" $line_box 100 "the refused load's words"
    for t in 120 200 280; do                   # the rectangle stayed
        expect_many refused "$white" $((t - 1)) 99 3 3 1 "top edge at $t"
        expect_many refused "$white" 299 $((t - 1)) 3 3 1 "right edge at $t"
        expect_many refused "$white" $((t - 1)) 299 3 3 1 "bottom edge at $t"
    done
    expect_many refused "$ridge" 105 105 30 30 1 "the roof stayed"
    expect_none refused "$white" 480 380 30 30 "nothing of the file's outline"
    if ! grep -q "cannot load save5.str: line 3: a corner has no slope" kalvedo.log; then
        echo "FAIL: stderr does not name the file, the line and the reason"
        failures=$((failures + 1))
    fi
    title=$(xdotool getwindowname "$window")
    if [ "$title" != "$title_before" ]; then
        echo "FAIL: the title changed to '$title' from '$title_before'"
        failures=$((failures + 1))
    fi
    ;;
*)
    echo "unknown case $case_name"; exit 2 ;;
esac

xdotool key Escape || true                     # unsaved: this one asks
sleep 0.5
xdotool key Escape || true
for _ in $(seq 50); do kill -0 "$app_pid" 2> /dev/null || break; sleep 0.1; done
if kill -0 "$app_pid" 2> /dev/null; then
    echo "FAIL: the designer did not end on Esc"
    failures=$((failures + 1))
else
    wait "$app_pid" || { echo "FAIL: exit status $?"; failures=$((failures + 1)); }
    app_pid=""
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures checks failed; screenshots in $out"
    exit 1
fi
echo "ok: $case_name; screenshots in $out"
