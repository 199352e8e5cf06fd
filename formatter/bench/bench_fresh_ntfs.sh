#!/usr/bin/env bash
# Benchmark (not a test): formats sparse loop-backed devices with fresh_ntfs and compares each
# format with dd writing as many bytes to the same device in 1 MiB blocks with one fsync. Format
# and dd alternate RUNS times per size; printed are the bytes a format writes (from the loop
# device's I/O statistics), its write and flush calls (strace, when installed), the median times
# of both and the ratio of the medians.
#
#   bench_fresh_ntfs.sh FRESH_NTFS [SIZE...]     sizes as truncate takes them; default 1G 16G 256G
#   RUNS=7 bench_fresh_ntfs.sh ...               runs per size (default 9)
#
# Needs root for the loop devices. Images live in a scratch directory on the disk that holds
# TMPDIR; only the blocks written take space.
set -euo pipefail

fresh=${1:?usage: bench_fresh_ntfs.sh FRESH_NTFS [SIZE...]}
shift
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(1G 16G 256G)
runs=${RUNS:-9}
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
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

format() {
  if ! "$fresh" "$loop" 2>"$work/stderr"; then
    echo "bench_fresh_ntfs: fresh_ntfs failed on $size:" >&2
    cat "$work/stderr" >&2
    exit 1
  fi
}

printf '%-6s %5s %14s %7s %6s %12s %10s %8s\n' \
  size runs bytes_written writes syncs format_med_s dd_med_s ratio
for size in "${sizes[@]}"; do
  img=$work/disk.img
  truncate -s "$size" "$img"
  loop=$(losetup -f --show "$img")

  # One format first, for the bytes it writes and its calls; a fresh image each time would make
  # dd and the format meet different block allocations in the image file.
  before=$(bytes_written "$loop")
  format
  bytes=$(( $(bytes_written "$loop") - before ))
  writes=-
  syncs=-
  if command -v strace >/dev/null; then
    strace -f -c -o "$work/calls" -e trace=write,pwrite64,fsync,fdatasync "$fresh" "$loop" 2>/dev/null
    writes=$(awk '$NF == "write" || $NF == "pwrite64" { n += $(NF - 1) } END { print n + 0 }' "$work/calls")
    syncs=$(awk '$NF == "fsync" || $NF == "fdatasync" { n += $(NF - 1) } END { print n + 0 }' "$work/calls")
  fi

  : >"$work/format_s"
  : >"$work/dd_s"
  # Each timed command starts with nothing dirty anywhere, so neither pays for the other's (or
  # another program's) writes.
  for _ in $(seq "$runs"); do
    sync
    t0=$(now)
    format
    t1=$(now)
    sync
    t2=$(now)
    dd if=/dev/zero of="$loop" bs=1M count="$bytes" iflag=count_bytes conv=fsync status=none
    t3=$(now)
    awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.6f\n", b - a }' >>"$work/format_s"
    awk -v a="$t2" -v b="$t3" 'BEGIN { printf "%.6f\n", b - a }' >>"$work/dd_s"
  done
  f=$(median <"$work/format_s")
  d=$(median <"$work/dd_s")
  awk -v s="$size" -v r="$runs" -v b="$bytes" -v w="$writes" -v y="$syncs" -v f="$f" -v d="$d" 'BEGIN {
    printf "%-6s %5d %14d %7s %6s %12.3f %10.3f %8.2f\n", s, r, b, w, y, f, d, (d > 0 ? f / d : 0)
  }'

  losetup -d "$loop"
  loop=""
  rm -f "$img"
done
