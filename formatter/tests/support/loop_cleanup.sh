#!/usr/bin/env bash
# Detaches every loop device whose backing file lies under one of the given scratch directories
# and removes those directories: the safety net behind each test's own detach, for tests that
# crashed or timed out. Loop devices of anything else on the machine are left alone.
set -u
for scratch in "$@"; do
  # Also when the directory itself is gone: its images may still back a loop device.
  scratch=${scratch%/}
  if [ -d "$scratch" ]; then scratch=$(cd "$scratch" && pwd -P); fi
  if command -v losetup >/dev/null && [ "$(id -u)" -eq 0 ]; then
    losetup -l -n -O NAME,BACK-FILE 2>/dev/null | while read -r dev back; do
      back=${back% (deleted)}
      case "$back" in
        "$scratch"/*) losetup -d "$dev" || echo "could not detach $dev ($back)" >&2 ;;
      esac
    done
  fi
  rm -rf -- "$scratch"
done
exit 0
