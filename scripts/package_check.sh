#!/usr/bin/env bash
# package_check.sh: makes the Debian package (scripts/package.sh) and checks it as a user's
# machine would see it: lintian with no errors and no warnings, the desktop entry valid, every
# file where it belongs, the unpacked programs running from a temporary folder (the batch
# solver on a fixture, --version of both), the manual pages rendering without a warning.
# Runs as root and without a display or standard input, as CI does. Called by test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/package.sh
deb="$(ls build-package/kalvedo_*_amd64.deb)"
version="$(dpkg-deb -f "$deb" Version)"
failures=0
fail() { echo "package check FAILED: $*"; failures=$((failures + 1)); }
ok() { echo "package check: $*"; }

#----------------------------------------------------------------------------------
# The package's fields
#----------------------------------------------------------------------------------
[ "$(basename "$deb")" = "kalvedo_${version}_amd64.deb" ] || fail "file name $(basename "$deb")"
[ "$version" = "$(sed -nE 's/^project\(kalvedo VERSION ([0-9.]+) .*/\1/p' CMakeLists.txt)" ] \
  || fail "package version $version is not the version in CMakeLists.txt"
[ "$(dpkg-deb -f "$deb" Package)" = kalvedo ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Section)" = graphics ] || fail "section"
[ "$(dpkg-deb -f "$deb" Maintainer)" = "KALVEDO developers <kalvedo@example.org>" ] || fail "maintainer"
depends="$(dpkg-deb -f "$deb" Depends)"
for lib in libc6 libsdl2-2.0-0 libstdc++6; do   # computed from the executables
  grep -q "$lib" <<<"$depends" || fail "Depends lacks $lib: $depends"
done
ok "kalvedo $version, Depends: $depends"
# What `apt install ./kalvedo_<version>_amd64.deb` would do, simulated: every dependency found.
apt-get install -s -q "./$deb" 2>&1 | grep -q "^Inst kalvedo ($version" || fail "apt cannot install the package"

#----------------------------------------------------------------------------------
# lintian
#----------------------------------------------------------------------------------
# No error and no warning may stand. What lintian still says, at the level of information
# only, and why it stays:
#   spelling-error-in-binary strech: the help text's Czech "strech" ("of roofs", written
#     without its accents as every console text of the designer is), not a misspelling.
#   spelling-error-in-binary on a word that no source file of ours holds as a word ("lengH",
#     "wtH", "characte"): no text of ours; the compiler builds short strings (the JSON key
#     "length", "wt" of a file mode, "characters" of a message) from immediate operands of
#     eight bytes in the machine code, where a piece of a word is cut off or followed by an
#     instruction byte that reads as a letter. A note on a word our sources do hold is a real
#     misspelling and stands.
#   binary-has-unneeded-section .comment: the compiler's name and version, which the plain
#     strip of the package build keeps; a few dozen bytes.
lintian_out="$(lintian --allow-root --fail-on error,warning --display-info "$deb" 2>&1)" \
  || fail "lintian: $lintian_out"
echo "$lintian_out" | sed 's/^/  lintian: /'
unexplained="$(grep -vE '^I: kalvedo: (spelling-error-in-binary strech|binary-has-unneeded-section \.comment) ' <<<"$lintian_out" | grep -v '^$' || true)"
artefacts=""                                           # spelling notes on words of no source of ours
while read -r level package tag word rest; do
  [ "$tag" = spelling-error-in-binary ] || continue
  if ! grep -rqw --include='*.cpp' --include='*.h' -- "$word" foundation solver model document display editor app platform tools; then
    artefacts+="$level $package $tag $word $rest"$'\n'
  fi
done <<<"$unexplained"
unexplained="$(grep -vxF -f <(printf '%s' "$artefacts") <<<"$unexplained" | grep -v '^$' || true)"
[ -z "$unexplained" ] || fail "lintian says more than the explained notes: $unexplained"
ok "lintian"

#----------------------------------------------------------------------------------
# The unpacked package
#----------------------------------------------------------------------------------
root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root"
share="$root/usr/share"
for f in usr/bin/kalvedo usr/bin/kalvedo-solve usr/share/applications/kalvedo.desktop \
         usr/share/icons/hicolor/scalable/apps/kalvedo.svg \
         usr/share/man/man1/kalvedo.1.gz usr/share/man/man1/kalvedo-solve.1.gz \
         usr/share/doc/kalvedo/README.md usr/share/doc/kalvedo/copyright usr/share/doc/kalvedo/changelog.gz; do
  [ -f "$root/$f" ] || fail "$f missing"
done
for size in 48 128 256; do
  file "$share/icons/hicolor/${size}x${size}/apps/kalvedo.png" | grep -q "PNG image data, $size x $size," \
    || fail "the $size-pixel icon is not a $size x $size PNG"
  # Only the designer's 16 colours, and fully transparent pixels outside the rounded corners.
  odd="$(convert "$share/icons/hicolor/${size}x${size}/apps/kalvedo.png" -unique-colors txt: | tail -n +2 \
         | grep -oE '#[0-9A-F]{8}' | grep -vE '^#(000000|0000AA|00AA00|00AAAA|AA0000|AA00AA|AA5500|AAAAAA|555555|5555FF|55FF55|55FFFF|FF5555|FF55FF|FFFF55|FFFFFF)FF$' \
         | grep -vE '^#[0-9A-F]{6}00$' || true)"
  [ -z "$odd" ] || fail "the $size-pixel icon has colours beyond the 16: $odd"
done
outside="$(dpkg-deb -c "$deb" | awk '{print $6}' | grep -vE '^\./usr/(bin|share)/' | grep -vE '^\./(usr/)?$' || true)"
[ -z "$outside" ] || fail "files outside /usr/bin and /usr/share: $outside"

desktop-file-validate "$share/applications/kalvedo.desktop" || fail "desktop-file-validate"
grep -qx 'Exec=kalvedo' "$share/applications/kalvedo.desktop" || fail "the desktop entry does not start kalvedo"
grep -qx 'Icon=kalvedo' "$share/applications/kalvedo.desktop" || fail "the desktop entry does not name the icon"
ok "files, icon sizes, desktop entry"

head -n 1 "$share/doc/kalvedo/copyright" | grep -qx "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" \
  || fail "the copyright file is not in the machine-readable format"
zcat "$share/doc/kalvedo/changelog.gz" > "$root/changelog"
[ "$(dpkg-parsechangelog -l "$root/changelog" -S Version)" = "$version" ] \
  || fail "the changelog's last entry is not version $version"

#----------------------------------------------------------------------------------
# The programs, run from the unpacked folder
#----------------------------------------------------------------------------------
nodisplay=(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER)
out="$("${nodisplay[@]}" "$root/usr/bin/kalvedo" --version < /dev/null)" || fail "kalvedo --version ended with $?"
[ "$out" = "kalvedo $version" ] || fail "kalvedo --version printed '$out'"
out="$("${nodisplay[@]}" "$root/usr/bin/kalvedo-solve" --version < /dev/null)" || fail "kalvedo-solve --version ended with $?"
[ "$out" = "kalvedo-solve $version" ] || fail "kalvedo-solve --version printed '$out'"
# The square's roof: four hips from the corners to the middle, in any order.
out="$("$root/usr/bin/kalvedo-solve" tests/data/solver/square.str < /dev/null | sort)" || fail "kalvedo-solve on square.str ended with $?"
expected="$(printf '%s\n' '0 0 50 50' '0 100 50 50' '100 0 50 50' '100 100 50 50')"
[ "$out" = "$expected" ] || fail "kalvedo-solve on square.str printed: $out"
ok "kalvedo --version, kalvedo-solve --version, kalvedo-solve square.str"

#----------------------------------------------------------------------------------
# The manual pages
#----------------------------------------------------------------------------------
for page in kalvedo kalvedo-solve; do
  text="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$share/man/man1/$page.1.gz" 2> "$root/man.err")" \
    || fail "man -l $page ended with $?"
  [ ! -s "$root/man.err" ] || fail "man -l $page warns: $(cat "$root/man.err")"
  for heading in NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS" FILES EXAMPLES; do
    grep -q "^$heading" <<<"$text" || fail "$page(1) has no $heading section"
  done
  grep -q "kalvedo $version" <<<"$text" || fail "$page(1) does not name version $version"
done
grep -q '^KEYS' <<<"$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$share/man/man1/kalvedo.1.gz")" || fail "kalvedo(1) has no KEYS section"
ok "man -l kalvedo, man -l kalvedo-solve"

# Every key of the README's key table has its entry in kalvedo(1)'s KEYS section: the key
# column split at commas and slashes, notes in brackets left out ("K (S in English)" gives K).
keys_section="$(sed -n '/^\.SH KEYS/,/^\.SH FILES/p' packaging/kalvedo.1.in | sed 's/\\-/-/g')"
readme_keys="$(awk -F'|' '/^\| key \| button \| what it does \|/ {t = 1; next}
                          t && !/^\|/ {t = 0}
                          t && !/^\|---/ {print $2}' README.md \
               | sed -E 's/\([^)]*\)//g' | tr ',/' '\n\n' | sed -E 's/^ +//; s/ +$//' | grep -v '^$' | sort -u)"
[ -n "$readme_keys" ] || fail "no key table found in README.md"
while IFS= read -r key; do
  word=""; [[ "$key" =~ ^[A-Za-z0-9]+$ ]] && word="-w"   # a letter key as a word of its own
  grep -qF $word -- "$key" <<<"$keys_section" || fail "kalvedo(1) KEYS does not name the README's key '$key'"
done <<<"$readme_keys"
ok "kalvedo(1) names every key of the README's key table ($(wc -l <<<"$readme_keys") keys)"

if [ "$failures" -ne 0 ]; then
  echo "== package check: $failures failures"
  exit 1
fi
echo "== package check passed: $deb"
