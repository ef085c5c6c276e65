#!/usr/bin/env bash
# Sets up, builds and runs every test: the full build (GUI tests under Xvfb),
# then the core tests again under AddressSanitizer and UndefinedBehaviorSanitizer,
# then the core with clang in the fuzz configuration: the libFuzzer targets run
# once over their saved corpora (fuzzing itself is done by hand, see tests/fuzz);
# last, the default generator builds the targets that link the core's moc output.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=$(nproc)

scripts/build.sh
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --test-dir build --output-on-failure -j "$jobs"

cmake -S . -B build-asan -G Ninja -DPIXVANE_CORE_ONLY=ON -DPIXVANE_SANITIZE=ON \
  -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build-asan
ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DPIXVANE_CORE_ONLY=ON -DPIXVANE_FUZZ=ON \
  -DPIXVANE_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build-fuzz
UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir build-fuzz -L fuzz --output-on-failure -j "$jobs"

# Unix Makefiles, the generator packaging uses, only the core and two tests.
cmake -S . -B build-make -G "Unix Makefiles" >/dev/null
cmake --build build-make -j "$jobs" --target test_capture test_capture_portal
