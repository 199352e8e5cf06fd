#!/usr/bin/env bash
# Benchmark (not a test): formats sparse loop-backed devices with fresh_ntfs and compares each
# format with dd writing the same bytes to the same device in 1 MiB blocks with one fsync: the
# bytes the first format put into the sparse image (its data extents in a row). The content
# matters: the storage under a loop device may take zeros faster than other bytes, and a format
# writes mostly 0xFF ($LogFile). Format, dd of those bytes and dd of as many zeros alternate RUNS
# times per size; printed are the bytes a format writes (from the loop device's I/O statistics),
# its write and flush calls (strace, when installed), the median times, the ratio of the format's
# median to that of dd of the same bytes, and dd's median for zeros.
#
#   bench_fresh_ntfs.sh FRESH_NTFS [SIZE...]     sizes as truncate takes them; default 1G 16G 256G
#   RUNS=7 bench_fresh_ntfs.sh ...               runs per size (default 9)
#
# Needs root for the loop devices and python3. Images live in a scratch directory on the disk that
# holds TMPDIR; only the blocks written take space.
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

# The data extents of sparse image $1 one after another, cut or padded with zeros to $3 bytes,
# into $2.
payload() {
  python3 - "$@" <<'PY'
import os, sys
src, dst, size = sys.argv[1], sys.argv[2], int(sys.argv[3])
fd = os.open(src, os.O_RDONLY)
end = os.fstat(fd).st_size
left, pos = size, 0
with open(dst, 'wb') as out:
    while left > 0 and pos < end:
        try:
            pos = os.lseek(fd, pos, os.SEEK_DATA)
        except OSError:
            break
        hole = os.lseek(fd, pos, os.SEEK_HOLE)
        data = os.pread(fd, min(hole - pos, left), pos)
        out.write(data)
        left -= len(data)
        pos = hole
    out.write(bytes(left))
PY
}

# Appends the seconds the command takes to file $1. Each timed command starts with nothing dirty
# anywhere, so none pays for another's (or another program's) writes.
timed() {
  local out=$1 t0 t1
  shift
  sync
  t0=$(now)
  "$@"
  t1=$(now)
  awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.6f\n", b - a }' >>"$out"
}

printf '%-6s %5s %14s %7s %6s %12s %10s %8s %10s\n' \
  size runs bytes_written writes syncs format_med_s dd_med_s ratio zeros_med_s
for size in "${sizes[@]}"; do
  img=$work/disk.img
  truncate -s "$size" "$img"
  loop=$(losetup -f --show "$img")

  # One format first, for the bytes it writes and its calls; a fresh image each time would make
  # dd and the format meet different block allocations in the image file.
  before=$(bytes_written "$loop")
  format
  bytes=$(( $(bytes_written "$loop") - before ))
  payload "$img" "$work/payload" "$bytes"
  writes=-
  syncs=-
  if command -v strace >/dev/null; then
    strace -f -c -o "$work/calls" -e trace=write,pwrite64,fsync,fdatasync "$fresh" "$loop" 2>/dev/null
    writes=$(awk '$NF == "write" || $NF == "pwrite64" { n += $(NF - 1) } END { print n + 0 }' "$work/calls")
    syncs=$(awk '$NF == "fsync" || $NF == "fdatasync" { n += $(NF - 1) } END { print n + 0 }' "$work/calls")
  fi

  : >"$work/format_s"
  : >"$work/dd_s"
  : >"$work/zeros_s"
  for _ in $(seq "$runs"); do
    timed "$work/format_s" format
    timed "$work/dd_s" dd if="$work/payload" of="$loop" bs=1M conv=fsync status=none
    timed "$work/zeros_s" dd if=/dev/zero of="$loop" bs=1M count="$bytes" iflag=count_bytes \
      conv=fsync status=none
  done
  f=$(median <"$work/format_s")
  d=$(median <"$work/dd_s")
  z=$(median <"$work/zeros_s")
  awk -v s="$size" -v r="$runs" -v b="$bytes" -v w="$writes" -v y="$syncs" -v f="$f" -v d="$d" \
    -v z="$z" 'BEGIN {
    printf "%-6s %5d %14d %7s %6s %12.3f %10.3f %8.2f %10.3f\n", s, r, b, w, y, f, d,
      (d > 0 ? f / d : 0), z
  }'

  losetup -d "$loop"
  loop=""
  rm -f "$img" "$work/payload"
done
