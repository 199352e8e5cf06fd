#!/usr/bin/env bash
# Benchmark (not a test): formats sparse loop-backed devices with fresh_ntfs and prints, for each
# size, the time of the format, the bytes it wrote (from the loop device's I/O statistics), the
# time dd needs to write as many bytes to the same device, and the ratio of the two.
#
#   bench_fresh_ntfs.sh FRESH_NTFS [SIZE...]     sizes as truncate takes them; default 1G 16G 256G
#
# Needs root for the loop devices. Images live in a scratch directory on the disk that holds
# TMPDIR; only the blocks written take space.
set -euo pipefail

fresh=${1:?usage: bench_fresh_ntfs.sh FRESH_NTFS [SIZE...]}
shift
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(1G 16G 256G)
[ "$(id -u)" -eq 0 ] || { echo "bench_fresh_ntfs: loop devices need root" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/bm.bench.XXXX")
loop=""
cleanup() {
  if [ -n "$loop" ]; then losetup -d "$loop" || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

now() { date +%s.%N; }
# Field 7 of the block statistics: sectors (of 512 bytes) written to the device.
bytes_written() { awk '{ printf "%.0f\n", $7 * 512 }' "/sys/block/$(basename "$1")/stat"; }

printf '%-6s %10s %14s %10s %8s\n' size format_s bytes_written dd_s ratio
for size in "${sizes[@]}"; do
  img=$work/disk.img
  truncate -s "$size" "$img"
  loop=$(losetup -f --show "$img")

  before=$(bytes_written "$loop")
  t0=$(now)
  if ! "$fresh" "$loop" 2>"$work/stderr"; then
    echo "bench_fresh_ntfs: fresh_ntfs failed on $size:" >&2
    cat "$work/stderr" >&2
    exit 1
  fi
  t1=$(now)
  bytes=$(( $(bytes_written "$loop") - before ))

  # The same amount written in one sequential stream, synced as the formatter syncs.
  t2=$(now)
  dd if=/dev/zero of="$loop" bs=1M count="$bytes" iflag=count_bytes conv=fsync status=none
  t3=$(now)

  awk -v s="$size" -v b="$bytes" -v t0="$t0" -v t1="$t1" -v t2="$t2" -v t3="$t3" 'BEGIN {
    f = t1 - t0; d = t3 - t2
    printf "%-6s %10.3f %14d %10.3f %8.2f\n", s, f, b, d, (d > 0 ? f / d : 0)
  }'

  losetup -d "$loop"
  loop=""
  rm -f "$img"
done
