#!/usr/bin/env bash
# run.sh: installs what is missing, builds KALVEDO in Release and starts the designer.
# Arguments are passed to kalvedo (for example ENGLISH).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
kalvedo_install "${KALVEDO_BUILD_PACKAGES[@]}"
echo "== configure: build/ (Release)"
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DKALVEDO_TESTS=OFF -DKALVEDO_BENCH=OFF > /dev/null
echo "== build"
cmake --build build --parallel "$(nproc)" --target kalvedo kalvedo-solve
echo "== start: build/app/kalvedo $*"
exec build/app/kalvedo "$@"
