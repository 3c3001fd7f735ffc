#!/usr/bin/env bash
# Configures and builds the project: build/ normally, build-sanitize/ with
# SANITIZE=1 (AddressSanitizer and UndefinedBehaviorSanitizer).
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${SANITIZE:-0}" = 1 ]; then
  build_dir=build-sanitize
  options=(-DCMAKE_BUILD_TYPE=Debug -DBREVANTO_SANITIZE=ON -DBREVANTO_BENCH=OFF)
else
  build_dir=build
  options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
fi

cmake -S . -B "$build_dir" -G Ninja "${options[@]}" >/dev/null
cmake --build "$build_dir" -- -j "$(nproc)"
echo "$build_dir"
