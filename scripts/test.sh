#!/usr/bin/env bash
# Builds and runs every test, then the remote, media and match tests once more under
# AddressSanitizer and UndefinedBehaviorSanitizer (KX_SANITIZE=0 leaves that run out).
# Exits non-zero on any failure.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
# Where the time went, said at the end: the build, each pass, the sanitized build beside the first.
began=$(date +%s)
times=()
took() { times+=("$1 $(($(date +%s) - $2)) s"); }
bash "$root/scripts/build.sh"
took build "$began"
build="${KX_BUILD_DIR:-$root/build}"
# Tests run headless; the web engine needs these in a container without a GPU.
export QT_QPA_PLATFORM=offscreen
export QTWEBENGINE_DISABLE_SANDBOX=1
export QTWEBENGINE_CHROMIUM_FLAGS="--disable-gpu --no-sandbox"
status=0
sanitize="${KX_SANITIZE:-1}"
if [ "$sanitize" != 0 ]; then
  # A use after free or undefined behaviour fails a test here instead of a match. Only the test
  # programs of these folders are built (the match tests start both programs, which are built too).
  # The sanitized build runs beside the first pass, whose tests mostly wait (for pages, clips and
  # programs), so the machine builds while they wait; its output goes to a log, shown if it fails.
  sanitized="${KX_SANITIZE_BUILD_DIR:-$root/build-asan}"
  export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
  cmake -S "$root" -B "$sanitized" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER_LAUNCHER=ccache \
    -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
  asanBegan=$(date +%s)
  cmake --build "$sanitized" -j "${KX_JOBS:-$(nproc)}" --target remote_tests media_tests match_tests \
    >"$sanitized/build.log" 2>&1 &
  building=$!
  trap 'kill "$building" 2>/dev/null || true' EXIT
fi

passBegan=$(date +%s)
(cd "$build" && ctest --output-on-failure -j "${KX_JOBS:-$(nproc)}" --timeout 900) || status=$?
took "first pass" "$passBegan"

if [ "$sanitize" != 0 ]; then
  built=0
  wait "$building" || built=$?
  trap - EXIT
  if [ "$built" != 0 ]; then
    echo "test.sh: the sanitized build failed:" >&2
    tail -n 60 "$sanitized/build.log" >&2
    exit 1
  fi
  # (It ended when it wrote its log's last line.)
  times+=("sanitized build $(($(stat -c %Y "$sanitized/build.log") - asanBegan)) s (beside the first pass)")
  # Leaks are not looked for (Qt, fontconfig and the web engine keep memory to the end on
  # purpose); Chromium's own sized deletes inside the web engine are not ours to mend; freed
  # memory is filled, so that a use after free inside Qt's own code (which ASan does not see)
  # crashes at once. The hostile-network load (an entry of its own) measures the server's speed,
  # which the sanitizers change: it skips itself in a sanitized build. The restore table's shards
  # run here too: they kill and start the sanitized program again and again. The remote's stress
  # test (remote_tests_web) runs the whole program under several phones here too.
  export ASAN_OPTIONS="detect_leaks=0:new_delete_type_mismatch=0:max_free_fill_size=4096:free_fill_byte=165"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  passBegan=$(date +%s)
  (cd "$sanitized" && ctest --output-on-failure -j "${KX_JOBS:-$(nproc)}" --timeout 900 -R '^(remote|media|match)_tests(_web|_MatchRestoreTableTest_[0-9]+|_TheOperatorsHandWhileBoardsLoadSlowly)?$') ||
    status=$?
  took "sanitized pass" "$passBegan"
fi
took "test.sh" "$began"
printf 'test.sh: %s\n' "${times[@]}"
exit "$status"
