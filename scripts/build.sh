#!/usr/bin/env bash
# Configures and builds into build/ (programs laid out ready to run in build/bin): everything, or
# only the targets named (scripts/run.sh: kx_programs, the two programs and their folder).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
# (scripts/test.sh installs the packages itself: KX_SKIP_DEPS=1.)
[ "${KX_SKIP_DEPS:-0}" = 1 ] || bash "$root/scripts/install-deps.sh"
build="${KX_BUILD_DIR:-$root/build}"
# ccache keeps rebuilds of other work trees and clean clones quick.
export CCACHE_BASEDIR="$root"
# Debug info would otherwise tie each object to its build folder, and no other tree could use it.
export CCACHE_NOHASHDIR=1
# Line tables only (-g1): a crash's backtrace still names each function and line, and a fresh
# machine compiles each file in less time than with full debug info (KX_BUILD_TYPE=Debug for a
# debugger's view of every variable).
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${KX_BUILD_TYPE:-RelWithDebInfo}" \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_CXX_COMPILER_LAUNCHER=ccache >/dev/null
cmake --build "$build" -j "${KX_JOBS:-$(nproc)}" ${1:+--target "$@"}
