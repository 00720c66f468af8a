#!/usr/bin/env bash
# fetch_cgal6.sh DEST: fetches CGAL 6's headers (Debian 13 "trixie", libcgal-dev, header-only
# there) for the weighted cross-check and unpacks them into DEST (DEST/usr/include/CGAL/...).
#
# The package is downloaded, never installed: apt-get runs on a configuration of its own (the
# machine's apt.conf.d left unread), a private sources list, a private state and cache below
# DEST/apt and an empty package status, so the machine's own apt configuration, lists and
# installed packages stay as they are. The headers need Boost (>= 1.72), GMP and MPFR, which
# Debian 12's libcgal-dev already brings (Boost 1.74); nothing else comes from trixie.
# Nothing that ships uses these headers; only the test oracle does.
#
# Exit 0 when DEST holds the headers (fetched now or before); non-zero, with one line on stderr
# and the details in DEST/fetch.log, when the network or the package cannot be had.
set -uo pipefail

dest="${1:?usage: fetch_cgal6.sh DEST}"
mkdir -p "$dest" || exit 1
dest="$(cd "$dest" && pwd)"
log="$dest/fetch.log"
stamp="$dest/fetched-version"

# Fetched before: nothing to do.
if [ -s "$stamp" ] && [ -f "$dest/usr/include/CGAL/version.h" ]; then
  exit 0
fi

fail() {
  echo "fetch_cgal6: $1 (details in $log)" >&2
  exit 1
}

for tool in apt-get dpkg-deb; do
  command -v "$tool" > /dev/null 2>&1 || { echo "fetch_cgal6: $tool not found" >&2; exit 1; }
done

apt_dir="$dest/apt"
rm -rf "$apt_dir"
mkdir -p "$apt_dir/empty.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/download" || exit 1
: > "$apt_dir/status"

# The trixie archive is signed by keys that Debian 12's debian-archive-keyring carries from
# its later point releases. Without them, this one private download of header files for a test
# oracle goes unverified ([trusted=yes]); it never reaches the machine's own apt.
if [ -f /usr/share/keyrings/debian-archive-trixie-automatic.gpg ]; then
  options="signed-by=/usr/share/keyrings/debian-archive-keyring.gpg"
else
  options="trusted=yes"
fi
echo "deb [$options] http://deb.debian.org/debian trixie main" > "$apt_dir/sources.list"

# A configuration of our own, read before the machine's: with the machine's apt.conf.d left
# unread, none of its hooks (the package cache refresh after an update) runs for this download.
printf 'Dir::Etc::parts "%s";\nAPT::Sandbox::User "root";\n' "$apt_dir/empty.d" > "$apt_dir/apt.conf"
export APT_CONFIG="$apt_dir/apt.conf"

apt_private=(
  -o "Dir::Etc::sourcelist=$apt_dir/sources.list"
  -o "Dir::Etc::sourceparts=$apt_dir/empty.d"
  -o "Dir::Etc::preferences=/dev/null"
  -o "Dir::Etc::preferencesparts=$apt_dir/empty.d"
  -o "Dir::State=$apt_dir"
  -o "Dir::State::lists=$apt_dir/lists"
  -o "Dir::State::status=$apt_dir/status"
  -o "Dir::Cache=$apt_dir/cache"
  -o "Dir::Cache::archives=$apt_dir/cache/archives"
  -o "Dir::Cache::pkgcache=$apt_dir/cache/pkgcache.bin"
  -o "Dir::Cache::srcpkgcache=$apt_dir/cache/srcpkgcache.bin"
  -o "Acquire::Languages=none"
  -o "Acquire::IndexTargets::deb::DEP-11::DefaultEnabled=false"
  -o "Acquire::Retries=1"
  -o "Acquire::http::Timeout=20"
  -o "Debug::NoLocking=1"
  -q
)
arch="$(dpkg --print-architecture 2>/dev/null || echo amd64)"
apt_private[${#apt_private[@]}]="-o"
apt_private[${#apt_private[@]}]="APT::Architecture=$arch"

: > "$log"
timeout 300 apt-get "${apt_private[@]}" --error-on=any update >> "$log" 2>&1 || fail "the trixie package lists cannot be had"
version="$(apt-cache "${apt_private[@]}" show libcgal-dev 2>>"$log" | sed -n 's/^Version: //p' | head -n 1)"
[ -n "$version" ] || fail "libcgal-dev is not in trixie"
(cd "$apt_dir/download" && timeout 300 apt-get "${apt_private[@]}" download libcgal-dev >> "$log" 2>&1) ||
  fail "libcgal-dev $version cannot be downloaded"
deb="$(ls "$apt_dir"/download/libcgal-dev_*.deb 2>/dev/null | head -n 1)"
[ -n "$deb" ] || fail "libcgal-dev $version was not downloaded"

rm -rf "$dest/usr"
dpkg-deb -x "$deb" "$dest" >> "$log" 2>&1 || fail "$deb cannot be unpacked"
[ -f "$dest/usr/include/CGAL/version.h" ] || fail "$deb holds no CGAL headers"
# What the headers ask of the machine (Boost, GMP, MPFR come from Debian 12).
apt-cache "${apt_private[@]}" show libcgal-dev 2>/dev/null | grep -E '^(Version|Depends):' > "$dest/package-depends" || true
echo "$version" > "$stamp"
rm -rf "$apt_dir/lists" "$apt_dir/cache"
exit 0
