#!/usr/bin/env bash
# Builds with AddressSanitizer and UndefinedBehaviorSanitizer into ${BUILD_DIR:-build-asan} and runs
# every test with ctest (arguments go to ctest); fails on a failed test or on any sanitizer report,
# from a test or from a program it ran (the reports are in build-asan/sanitizer-reports/).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$here/build-asan}
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
# Every test's limit, which QtTest's function watchdog shares, is scaled by it (cmake/BmTesting.cmake).
BUILD_DIR=$build bash "$here/scripts/build.sh" -DBM_SANITIZE=ON -DBM_TIMEOUT_SCALE="${BM_TIMEOUT_SCALE:-4}" "${launcher[@]}"
reports=$build/sanitizer-reports
rm -f "$reports"/report.*
status=0
(cd "$build" && ctest --output-on-failure --parallel "$(nproc)" "$@") || status=$?
if compgen -G "$reports/report.*" >/dev/null; then
  cat "$reports"/report.*
  echo "Sanitizer reports: $(ls "$reports"/report.* | wc -l) (in $reports)"
  status=1
fi
exit "$status"
