#!/usr/bin/env bash
# Builds and runs every test, then the remote, media and match tests once more under
# AddressSanitizer and UndefinedBehaviorSanitizer (KX_SANITIZE=0 leaves that run out).
# Exits non-zero on any failure.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
# Where the time went, said at the end: each build, each pass and its slowest entries.
began=$(date +%s)
times=()
took() { times+=("$1 $(($(date +%s) - $2)) s"); }
jobs="${KX_JOBS:-$(nproc)}"
build="${KX_BUILD_DIR:-$root/build}"
sanitize="${KX_SANITIZE:-1}"
sanitized="${KX_SANITIZE_BUILD_DIR:-$root/build-asan}"
# Both builds need the build's packages: installed once, before either starts. What only the
# programs and the tests need as they run (the X servers, the window manager and compositor, the
# fonts of other scripts, ffmpeg) is installed beside the builds, which leave apt's unpacking the
# cores it needs, and waited for before the tests (a fresh machine: about 100 s of set-up, nearly
# all on one core, had seven cores idle before the build began).
bash "$root/scripts/install-deps.sh" --build
took "set-up (the build's packages)" "$began"
mkdir -p "$build"
bash "$root/scripts/install-deps.sh" >"$build/install-deps.log" 2>&1 &
depsPid=$!
# (Whatever ends the script waits for apt first: one cut off leaves dpkg to mend.)
trap 'wait "$depsPid" 2>/dev/null || true' EXIT
depsDone() {
  if ! wait "$depsPid"; then
    echo "test.sh: installing what the tests need failed:" >&2
    cat "$build/install-deps.log" >&2
    return 1
  fi
}
buildBegan=$(date +%s)
if ! KX_SKIP_DEPS=1 bash "$root/scripts/build.sh"; then
  exit 1
fi
took build "$buildBegan"
if [ "$sanitize" != 0 ]; then
  # A use after free or undefined behaviour fails a test here instead of a match. Only the test
  # programs of these folders are built (the match tests start both programs, which are built too).
  # After the plain build, not beside it: the two side by side, eight jobs each on eight cores, took
  # a fresh machine 442 s, one after the other 189 and 155 s (each build's jobs fill the cores; twice
  # as many slowed every one of them). Not beside the tests either: a build there took the web
  # tests' CPU (the fitting table's shards ran into their time limits).
  # -O1 with line tables only (enough for the sanitizers' reports): a file compiles in two thirds
  # of the time of -O2 with full debug info.
  asanBegan=$(date +%s)
  mkdir -p "$sanitized"
  if ! (
    export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
    cmake -S "$root" -B "$sanitized" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER_LAUNCHER=ccache \
      -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
      -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined" \
      -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null &&
      cmake --build "$sanitized" -j "$jobs" --target remote_tests media_tests match_tests
  ) >"$sanitized/build.log" 2>&1; then
    echo "test.sh: the sanitized build failed:" >&2
    tail -n 60 "$sanitized/build.log" >&2
    exit 1
  fi
  took "sanitized build" "$asanBegan"
fi
depsDone
took "both builds and the tests' packages, set-up included" "$began"

# Tests run headless; the web engine needs these in a container without a GPU.
export QT_QPA_PLATFORM=offscreen
export QTWEBENGINE_DISABLE_SANDBOX=1
export QTWEBENGINE_CHROMIUM_FLAGS="--disable-gpu --no-sandbox"
status=0
# One pass of CTest in a build folder (each entry has its own time limit there), its output also
# kept, and its five slowest entries said at the end.
pass() {
  local name="$1" dir="$2" passBegan rc=0
  shift 2
  passBegan=$(date +%s)
  (cd "$dir" && ctest --output-on-failure -j "$jobs" "$@") 2>&1 | tee "$dir/ctest.log" || rc=$?
  took "$name" "$passBegan"
  times+=("  slowest: $(slowest "$dir/ctest.log")")
  return "$rc"
}
slowest() {
  { grep -E '^ *[0-9]+/[0-9]+ Test +#' "$1" | sed -E 's/.*Test +#[0-9]+: ([^ ]+) .* ([0-9.]+) sec$/\2 s \1/' |
    sort -rn | head -n 5 | paste -sd ',' | sed 's/,/, /g'; } || true
}

pass "first pass" "$build" || status=$?

if [ "$sanitize" != 0 ]; then
  # Leaks are not looked for (Qt, fontconfig and the web engine keep memory to the end on
  # purpose); Chromium's own sized deletes inside the web engine are not ours to mend; freed
  # memory is filled, so that a use after free inside Qt's own code (which ASan does not see)
  # crashes at once. The entries run are those labelled "sanitized" (SANITIZED of kx_add_test:
  # every entry of the remote, media and match tests, however split, but the hostile-network
  # load, which measures the server's speed that the sanitizers change). The restore table's
  # shards kill and start the sanitized program again and again; the remote's stress test
  # (remote_tests_web) runs the whole program under several phones.
  export ASAN_OPTIONS="detect_leaks=0:new_delete_type_mismatch=0:max_free_fill_size=4096:free_fill_byte=165"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  pass "sanitized pass" "$sanitized" -L '^sanitized$' || status=$?
fi
took "test.sh" "$began"
# Each failed entry, case and assertion once more at the end, where a long run's output is read
# first.
failures() {
  grep -E '\*\*\*(Failed|Timeout|Exception)|^\[  FAILED  \] [A-Za-z]' "$1" | awk '!seen[$0]++'
  grep -E -A8 ': Failure$|ERROR: AddressSanitizer|runtime error:' "$1"
}
if [ "$status" != 0 ]; then
  for log in "$build/ctest.log" "$sanitized/ctest.log"; do
    [ -f "$log" ] && { failures "$log" | head -n 150 | sed 's/^/test.sh: failed: /' || true; }
  done
fi
printf 'test.sh: %s\n' "${times[@]}"
exit "$status"
