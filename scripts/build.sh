#!/usr/bin/env bash
# Configures and builds the project: build/ normally, build-sanitize/ with
# SANITIZE=1 (AddressSanitizer and UndefinedBehaviorSanitizer, optimised at -O1).
# DEBUG_INFO=0 builds without debug information (line tables only under the
# sanitizers), as continuous integration does. TEST_PER_PROGRAM=1 has CTest run
# each test program's tests in one process (quicker; continuous integration).
# TEST_COMPILE_OPTIONS (for example -O0) are added to the test programs only.
# JOBS sets how many compilers run at once (default: one per processor).
set -euo pipefail
cd "$(dirname "$0")/.."

debug_info=${DEBUG_INFO:-1}
if [ "${SANITIZE:-0}" = 1 ]; then
  build_dir=build-sanitize
  if [ "$debug_info" = 1 ]; then flags="-O1 -g"; else flags="-O1 -g1"; fi
  options=(-DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=$flags"
           -DBREVANTO_SANITIZE=ON -DBREVANTO_BENCH=OFF)
else
  build_dir=build
  if [ "$debug_info" = 1 ]; then flags="-O2 -g -DNDEBUG"; else flags="-O2 -DNDEBUG"; fi
  options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=$flags")
fi

if [ "${TEST_PER_PROGRAM:-0}" = 1 ]; then per_program=ON; else per_program=OFF; fi
# BENCH=0 leaves the benchmarks out (continuous integration does not run them).
if [ "${BENCH:-1}" = 0 ]; then options+=(-DBREVANTO_BENCH=OFF); fi
options+=("-DBREVANTO_TEST_PER_PROGRAM=$per_program"
          "-DBREVANTO_TEST_COMPILE_OPTIONS=${TEST_COMPILE_OPTIONS:-}")

# The build's own output goes to the error output, so that a failed build is
# seen; the standard output is the build folder alone.
cmake -S . -B "$build_dir" -G Ninja "${options[@]}" >/dev/null
cmake --build "$build_dir" -- -j "${JOBS:-$(nproc)}" >&2
echo "$build_dir"
