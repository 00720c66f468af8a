# packages.sh: installs the Debian packages given as arguments that are not installed yet.
# Sourced by run.sh and test.sh.
kalvedo_install() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -eq 0 ]; then
    echo "== packages: all present ($*)"
    return 0
  fi
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "== packages: installing ${missing[*]}"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# What making and checking the Debian package adds: the icon's PNGs, the package tools, the
# package checker, the desktop entry's checker, the manual page reader, the icon's colour check.
KALVEDO_PACKAGE_PACKAGES=(librsvg2-bin dpkg-dev file lintian desktop-file-utils man-db imagemagick)
# What the designer needs to build and run.
KALVEDO_BUILD_PACKAGES=(build-essential cmake pkg-config libsdl2-dev libpng-dev hershey-fonts-data libcairo2-dev libdxflib-dev nlohmann-json3-dev libtinygltf-dev)
# What the tests and benchmarks add.
KALVEDO_TEST_PACKAGES=(libgtest-dev libbenchmark-dev libcgal-dev clang libclang-rt-14-dev xvfb xauth xfonts-base libgl1-mesa-dri xdotool x11-apps imagemagick libtinyobjloader-dev assimp-utils)
KALVEDO_TEST_PACKAGES+=(python3-ezdxf)          # ezdxf reads each DXF back strictly
KALVEDO_TEST_PACKAGES+=(poppler-utils librsvg2-bin) # pdfinfo, pdftotext, pdftoppm and rsvg-convert read the drawings
KALVEDO_TEST_PACKAGES+=(valgrind)               # the exports hold no uninitialised byte
