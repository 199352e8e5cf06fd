#!/usr/bin/env bash
# Installs the packages the project needs and builds it into ${BUILD_DIR:-build}, quietly: the
# build's output is shown only when it fails. The demo and the walk-through start with it.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/install-deps.sh"
build_log=$(mktemp)
if ! BUILD_DIR=${BUILD_DIR:-$here/build} bash "$here/scripts/build.sh" >"$build_log" 2>&1; then
  tail -n 60 "$build_log"
  rm -f "$build_log"
  exit 1
fi
rm -f "$build_log"
