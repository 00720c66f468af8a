#!/usr/bin/env bash
# package.sh: installs what is missing, builds KALVEDO in build-package/ with Debian's own
# compiler and linker flags (hardening included), and makes the Debian package there:
# build-package/kalvedo_<version>_<arch>.deb. Install it with
#   sudo apt install ./build-package/kalvedo_<version>_amd64.deb
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
kalvedo_install "${KALVEDO_BUILD_PACKAGES[@]}" "${KALVEDO_PACKAGE_PACKAGES[@]}"
dir=build-package
jobs="${KALVEDO_JOBS:-$(nproc)}"

# What a Debian package build would use: -O2 -g, the stack protector, _FORTIFY_SOURCE,
# format checks, RELRO and immediate binding.
export DEB_BUILD_MAINT_OPTIONS="hardening=+all"
cppflags="$(dpkg-buildflags --get CPPFLAGS)"
echo "== configure: $dir (Release, Debian build flags)"
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DKALVEDO_WERROR=ON -DKALVEDO_TESTS=OFF -DKALVEDO_BENCH=OFF \
  -DCMAKE_C_FLAGS="$cppflags $(dpkg-buildflags --get CFLAGS)" \
  -DCMAKE_CXX_FLAGS="$cppflags $(dpkg-buildflags --get CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" > /dev/null
echo "== build"
cmake --build "$dir" --parallel "$jobs"
echo "== package"
rm -f "$dir"/kalvedo_*.deb
(cd "$dir" && cpack -G DEB > cpack.log) || { cat "$dir/cpack.log"; exit 1; }
ls "$dir"/kalvedo_*.deb
