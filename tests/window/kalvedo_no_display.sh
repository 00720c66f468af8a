#!/bin/sh
# kalvedo_no_display.sh: with no display at all the designer prints the four-line message
# and ends with status 8 at once, without waiting for a key.
#   tests/window/kalvedo_no_display.sh PATH_TO_KALVEDO
expected="Vase graficka karta neni kompatibilni
  s vestavenymi ovladaci.
Pokud mate svuj soubor egavga.bgi ,
  zkopirujte ho do aktualniho adresare."
out="$(env -u DISPLAY -u WAYLAND_DISPLAY "$1" < /dev/null)"
status=$?
if [ "$status" -ne 8 ]; then
  echo "exit status $status, not 8"
  exit 1
fi
if [ "$out" != "$expected" ]; then
  echo "unexpected message:"
  echo "$out"
  exit 1
fi
echo "message printed, status 8"
