#!/usr/bin/env bash
# window_drawing.sh: the designer in a real window on a private X server, driven with xdotool.
#
#   tests/window/with_xvfb.sh window_drawing.sh KALVEDO_BINARY OUTPUT_DIR CASE
#
# Cases:
#   rectangle    click the four corners of a rectangle with Orto on, close with the right
#                button; the screenshot shows the four white edges where the clicks put them.
#   corner_move  draw and close the rectangle, turn Scroll Lock on with F12, pick a corner with
#                a left click, move the pointer, release with a left click; the screenshot shows
#                the moved corner's edges and roof lines that start at the corner's new place.
#   esc_move     draw and close the rectangle, pick the corner (300, 300) with a quick click
#                (within reach, no Scroll Lock), move it, press Esc: the rectangle is back as it
#                was, the designer still runs, and the next Esc asks to exit as usual.
#   drag_move    draw and close the rectangle, press the left button on the corner (300, 300),
#                drag it to (380, 400) and release there, then move the pointer on: the corner
#                stays where the drag ended.
#   halfway_close  four Orto corners, then the right button halfway up the last side (on the
#                line to the first corner): the rectangle closes and its roof appears; the
#                title names a new, modified outline and gives the roof's figures (at the
#                start-up view's 20 pixels to the metre the 200-pixel square is 10 x 10 m).
#   view3d       draw and close the rectangle, press W twice: the drawing area shows the roof in
#                3D (its faces in their shades, the hips) and no plan line, the title the roof's
#                figures and the state; W once more: the plan again, as it was.
#   typed_house  a 12 x 9 m house drawn by typing its four lengths with Orto (the pointer
#                only points the way), every slope 45 degrees: the last length lands on the
#                first corner, which closes and solves it; the title gives plan 108.0, roof
#                152.7 and height 4.5; X exports it to slot 1, and the report of that slot's
#                outline (kalvedo-solve --report, the fourth argument) gives the plan 108,
#                the roof 152.735, the height 4.5 and the volume 182.25. Ends saved: one Esc.
#
# Every other case ends with unsaved changes: the first Esc asks ("Konec?"), the second ends.
#
# Screenshots are left in OUTPUT_DIR/CASE. Exit 77 (skipped) when a tool is missing.
set -euo pipefail

bin="$1"
out="$2/$3"
case_name="$3"
solve_bin="${4:-}"
ends_saved=0

convert_tool=convert
[ -x /usr/bin/convert ] && convert_tool=/usr/bin/convert
for t in xdotool import "$convert_tool"; do
    command -v "$t" > /dev/null || { echo "skip: $t is not installed"; exit 77; }
done

mkdir -p "$out"
cd "$out"
rm -f ./*.png ./*.log

[ -n "${DISPLAY:-}" ] || { echo "FAIL: no DISPLAY: run me under tests/window/with_xvfb.sh"; exit 1; }
app_pid=""
cleanup() {
    if [ -n "$app_pid" ]; then kill "$app_pid" 2> /dev/null || true; wait "$app_pid" 2> /dev/null || true; fi
}
trap cleanup EXIT

#----------------------------------------------------------------------------------
# The designer's window
#----------------------------------------------------------------------------------
"$bin" > kalvedo.log 2>&1 &
app_pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$app_pid" 2> /dev/null | head -1 || true)
[ -n "$window" ] || { echo "FAIL: no window appeared"; cat kalvedo.log; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$window")"   # WIDTH HEIGHT X Y
scale=$(( WIDTH / 640 ))
[ "$scale" -ge 1 ] || scale=1
echo "window $window at ${X},${Y}, ${WIDTH}x${HEIGHT}, scale $scale"
sleep 0.5

pause() { sleep 0.25; }
move() { xdotool mousemove --window "$window" $(( $1 * scale + scale / 2 )) $(( $2 * scale + scale / 2 )); pause; }
click() { move "$2" "$3"; xdotool click "$1"; pause; }  # button (1 left, 3 right), x, y

shot() {  # name: the window's 640x480 picture
    import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$1.raw.png"
    "$convert_tool" "$1.raw.png" -filter point -resize 640x480\! "$1.png"
    rm -f "$1.raw.png"
}
pixel() {  # name x y: the colour as RRGGBB
    "$convert_tool" "$1.png" -format "%[hex:p{$2,$3}]" info: | cut -c1-6
}
count_in_box() {  # name colour x y w h: pixels of that colour in the box
    "$convert_tool" "$1.png" -crop "${5}x${6}+${3}+${4}" +repage -format %c histogram:info:- |
        awk -v c="#$2" 'toupper($0) ~ toupper(c) { gsub(":", "", $1); n += $1 } END { print n + 0 }'
}

failures=0
expect_colour() {  # name x y colour what
    local got
    got=$(pixel "$1" "$2" "$3")
    if [ "$got" != "$4" ]; then
        echo "FAIL: $5: pixel ($2, $3) of $1.png is $got, want $4"
        failures=$((failures + 1))
    fi
}
expect_not_colour() {  # name x y colour what
    local got
    got=$(pixel "$1" "$2" "$3")
    if [ "$got" = "$4" ]; then
        echo "FAIL: $5: pixel ($2, $3) of $1.png is $got"
        failures=$((failures + 1))
    fi
}
expect_some() {  # name colour x y w h what
    local n
    n=$(count_in_box "$1" "$2" "$3" "$4" "$5" "$6")
    if [ "$n" -eq 0 ]; then
        echo "FAIL: $7: no $2 pixel in ${5}x${6}+${3}+${4} of $1.png"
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
ridge=5555FF            # light blue
highlight=55FF55        # light green
footprint=555555        # dark grey: the footprint in 3D
hip3d=0000AA            # blue: the hips in 3D, as on paper
roof_shades=(AA0000 AA5500 AA00AA FF55FF) # the 3D faces' shades

# The rectangle, Orto on (the start setting): four corners, then the right button just
# beside the last corner, so the closing edge runs straight up to the first corner.
draw_rectangle() {
    click 1 100 100
    click 1 300 100
    click 1 300 300
    click 1 100 300
    click 3 110 300
    sleep 1
    move 600 460          # over the panel: the pointer leaves the picture
}

edges_white() {  # name ax ay bx by cx cy dx dy: the four edges of a quadrilateral are white
    local name="$1"; shift
    local -a p=("$@")
    local i j t x y
    for i in 0 1 2 3; do
        j=$(( (i + 1) % 4 ))
        for t in 2 4 6 8; do
            x=$(( p[2*i] + (p[2*j] - p[2*i]) * t / 10 ))
            y=$(( p[2*i+1] + (p[2*j+1] - p[2*i+1]) * t / 10 ))
            expect_some "$name" "$white" $((x - 1)) $((y - 1)) 3 3 "edge $i near ($x, $y)"
        done
    done
}

case "$case_name" in
rectangle)
    draw_rectangle
    shot rectangle
    for t in 110 150 200 250 290; do
        expect_colour rectangle "$t" 100 "$white" "top edge"
        expect_colour rectangle 300 "$t" "$white" "right edge"
        expect_colour rectangle "$t" 300 "$white" "bottom edge"
        expect_colour rectangle 100 "$t" "$white" "left edge"
    done
    expect_not_colour rectangle 200 150 "$white" "inside the rectangle"
    expect_none rectangle "$white" 0 0 95 480 "left of the rectangle"
    expect_none rectangle "$white" 305 0 210 480 "right of the rectangle"
    ;;
corner_move)
    draw_rectangle
    shot before
    edges_white before 100 100 300 100 300 300 100 300
    expect_some before "$ridge" 280 280 12 12 "a roof line runs into the corner (300, 300)"
    xdotool key F12; pause                     # Scroll Lock on
    click 1 300 300                            # pick the corner (300, 300)
    for step in 1 2 3 4; do move $((300 + 20 * step)) $((300 + 25 * step)); done
    click 1 380 400                            # release it at (380, 400)
    move 600 460
    sleep 1
    shot after
    edges_white after 100 100 300 100 380 400 100 300
    expect_none after "$white" 296 200 8 60 "the old right edge is gone"
    expect_none after "$highlight" 0 0 520 480 "no edge stays highlighted after the release"
    expect_some after "$ridge" 362 378 16 18 "a roof line runs into the moved corner"
    expect_none after "$ridge" 285 285 12 12 "no roof line runs into the old corner"
    ;;
esc_move)
    draw_rectangle
    click 1 300 300                            # a quick click: the corner follows the pointer
    for step in 1 2 3 4; do move $((300 + 20 * step)) $((300 + 25 * step)); done
    shot moving
    expect_some moving "$highlight" 338 248 5 5 "the moving corner's edge from (300, 100) in light green"
    expect_some moving "$highlight" 238 348 5 5 "and its edge to (100, 300)"
    xdotool key Escape; pause                  # cancels the move, asks nothing
    sleep 0.5
    if ! kill -0 "$app_pid" 2> /dev/null; then
        echo "FAIL: the designer ended on the Esc that should cancel the move"
        exit 1
    fi
    move 450 200                               # the corner follows no more
    sleep 0.5
    shot cancelled
    edges_white cancelled 100 100 300 100 300 300 100 300
    expect_none cancelled "$white" 330 320 60 90 "no edge left at the abandoned position"
    expect_none cancelled "$highlight" 0 0 520 480 "no edge stays highlighted after Esc"
    expect_some cancelled "$ridge" 280 280 12 12 "the roof runs into the corner (300, 300) again"
    ;;
drag_move)
    draw_rectangle
    move 300 300
    xdotool mousedown 1; pause                 # press on the corner and hold
    for step in 1 2 3 4; do move $((300 + 20 * step)) $((300 + 25 * step)); done
    xdotool mouseup 1; pause                   # released at (380, 400): dropped there
    move 450 200
    move 430 150                               # the pointer goes on through the drawing area
    move 600 460                               # and leaves it, so no pointer stands in the picture
    sleep 1
    shot dragged
    edges_white dragged 100 100 300 100 380 400 100 300
    expect_none dragged "$highlight" 0 0 520 480 "no edge stays highlighted after the release"
    expect_some dragged "$ridge" 362 378 16 18 "a roof line runs into the dropped corner"
    expect_none dragged "$white" 400 120 60 60 "the corner did not follow the pointer on"
    ;;
halfway_close)
    click 1 100 100
    click 1 300 100
    click 1 300 300
    click 1 100 300
    click 3 100 200                            # straight above the last corner
    sleep 1
    move 600 460
    shot halfway
    for t in 110 150 200 250 290; do
        expect_colour halfway "$t" 100 "$white" "top edge"
        expect_colour halfway 300 "$t" "$white" "right edge"
        expect_colour halfway "$t" 300 "$white" "bottom edge"
        expect_colour halfway 100 "$t" "$white" "left edge"
    done
    expect_some halfway "$ridge" 105 105 30 30 "a hip runs from the corner (100, 100)"
    expect_some halfway "$ridge" 180 180 40 40 "the roof reaches the middle"
    title=$(xdotool getwindowname "$window")
    want=$(printf 'KALVEDO \xe2\x80\x93 (nov\xc3\xbd)* \xe2\x80\x93 4 plochy, st\xc5\x99echa 141,4 m\xc2\xb2, p\xc5\xafdorys 100,0 m\xc2\xb2, v\xc3\xbd\xc5\xa1ka 5,0 m, objem 166,67 m\xc2\xb3')
    if [ "$title" != "$want" ]; then
        echo "FAIL: the title is '$title', want '$want'"
        failures=$((failures + 1))
    fi
    ;;
view3d)
    draw_rectangle
    shot plan
    xdotool key w; pause
    xdotool key w; sleep 0.5
    shot full3d
    expect_none full3d "$ridge" 0 0 520 480 "no plan roof line in full 3D"
    roof_pixels=0 shades_seen=0
    for c in "${roof_shades[@]}"; do
        n=$(count_in_box full3d "$c" 0 0 520 480)
        roof_pixels=$(( roof_pixels + n ))
        [ "$n" -gt 0 ] && shades_seen=$(( shades_seen + 1 ))
    done
    echo "roof-shade pixels in full 3D: $roof_pixels, in $shades_seen shades"
    if [ "$roof_pixels" -lt 20000 ] || [ "$shades_seen" -lt 2 ]; then
        echo "FAIL: the roof's faces do not fill the drawing area in full 3D"
        failures=$((failures + 1))
    fi
    expect_some full3d "$hip3d" 0 0 520 480 "the hips in blue"
    title=$(xdotool getwindowname "$window")
    want=$(printf 'KALVEDO \xe2\x80\x93 (nov\xc3\xbd)* \xe2\x80\x93 4 plochy, st\xc5\x99echa 141,4 m\xc2\xb2, p\xc5\xafdorys 100,0 m\xc2\xb2, v\xc3\xbd\xc5\xa1ka 5,0 m, objem 166,67 m\xc2\xb3 \xe2\x80\x93 3D')
    if [ "$title" != "$want" ]; then
        echo "FAIL: the title is '$title', want '$want'"
        failures=$((failures + 1))
    fi
    expect_colour full3d 100 200 000000 "the plan's left edge is gone"
    xdotool key w; sleep 0.5
    shot again
    edges_white again 100 100 300 100 300 300 100 300
    expect_none again "$footprint" 0 0 520 480 "no 3D left in the plan"
    ;;
typed_house)
    typed() { xdotool type --delay 60 "$1"; pause; xdotool key Return; pause; }
    click 1 100 100                            # the first corner
    move 510 100; typed 12                     # east
    move 300 470
    xdotool type --delay 60 "9"; pause
    shot typing                                # the field and the readout above the pointer, kept in the drawing area
    expect_some typing 0000AA 300 380 200 90 "the input field's dark blue box beside the pointer"
    expect_some typing 55FFFF 300 380 200 90 "the readout in light cyan beside it"
    xdotool key Return; pause
    move 5 150; typed 12                       # west
    move 100 5; typed 9                        # north: onto the first corner, which closes
    sleep 1
    move 600 460
    shot house
    title=$(xdotool getwindowname "$window")
    echo "title: $title"
    for want in "4 plochy" "$(printf 'st\xc5\x99echa 152,7')" "$(printf 'p\xc5\xafdorys 108,0')" "$(printf 'v\xc3\xbd\xc5\xa1ka 4,5')" "objem 182,25"; do
        case "$title" in
        *"$want"*) ;;
        *) echo "FAIL: the title '$title' does not say '$want'"; failures=$((failures + 1)) ;;
        esac
    done
    xdotool key x; pause                       # export: the slot prompt
    xdotool key 1; sleep 1
    [ -s save1.str ] || { echo "FAIL: X wrote no save1.str"; failures=$((failures + 1)); }
    if [ -n "$solve_bin" ] && [ -s save1.str ]; then
        "$solve_bin" --report save1.str > report.txt 2>&1 || { echo "FAIL: the report's solve failed"; cat report.txt; failures=$((failures + 1)); }
        cat report.txt
        for row in "Plan area:108.000" "Roof area:152.735" "Height:4.500" "Volume:182.250"; do
            name="${row%%:*}" value="${row#*:}"
            got=$(awk -v n="$name" 'index($0, "  " n " ") == 1 { print $(NF - 1) }' report.txt)
            if [ "$got" != "$value" ]; then
                echo "FAIL: the report's $name is '$got', want $value"
                failures=$((failures + 1))
            fi
        done
    fi
    ends_saved=1
    ;;
*)
    echo "unknown case $case_name"; exit 2 ;;
esac

if [ "$ends_saved" = 1 ]; then                 # nothing unsaved: the first Esc ends
    xdotool key Escape || true
    for _ in $(seq 50); do kill -0 "$app_pid" 2> /dev/null || break; sleep 0.1; done
    if kill -0 "$app_pid" 2> /dev/null; then
        echo "FAIL: the designer did not end on Esc with nothing unsaved"
        exit 1
    fi
    wait "$app_pid" || { echo "FAIL: exit status $?"; failures=$((failures + 1)); }
    app_pid=""
    [ "$failures" -eq 0 ] || { echo "$failures checks failed; screenshots in $out"; exit 1; }
    echo "ok: $case_name; screenshots in $out"
    exit 0
fi

xdotool key Escape || true                     # unsaved: this one asks
sleep 0.5
if ! kill -0 "$app_pid" 2> /dev/null; then
    echo "FAIL: the designer ended at the first Esc with unsaved changes"
    failures=$((failures + 1))
fi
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
