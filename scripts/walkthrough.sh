#!/usr/bin/env bash
# The command-line walk-through: installs what is needed, builds, sets up a simulated Mac, starts the root service
# BrindlemoorNTFS.d and lets clients talk to it over the local socket while a sample NTFS USB disk
# is attached, recognised, mounted through the kernel extension, listed, ejected and detached, and
# a blank stick is formatted as NTFS.
# Everything it made is removed at the end.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$here/build}

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"

step() { printf '\n== %s\n' "$*"; }

step "Installing packages and building"
BUILD_DIR=$build bash "$here/scripts/prepare.sh"

macsim=$build/platform/tools/macsim
client_bin=$build/tests/client/bm-client

step "Setting up a simulated Mac"
# Where the installed client's set-group-ID bit works (sysroot-folder.sh).
. "$here/scripts/sysroot-folder.sh"
folder=$(sysroot_folder)
root=$(mktemp -d "$folder/bm.XXXX")
chmod 755 "$root"
export BRINDLEMOOR_SYSROOT=$root
service_pid=""
disk=""
cleanup() {
  [ -n "$service_pid" ] && $SUDO kill "$service_pid" 2>/dev/null && wait "$service_pid" 2>/dev/null || true
  [ -n "$disk" ] && $SUDO env BRINDLEMOOR_SYSROOT="$root" "$macsim" detach "$disk" >/dev/null 2>&1 || true
  $SUDO rm -rf "$root"
}
trap cleanup EXIT
$SUDO env BRINDLEMOOR_SYSROOT="$root" "$macsim" init --serial C02DEMO0SERIAL
echo "sysroot: $root"

step "Installing the product into it (cmake --install, as root)"
# The service and the kernel extension in the install directory, the formatter in the
# file-system bundle, the application bundle and the launchd jobs. The command-line bm-client
# then stands in for the desktop client as the application bundle's executable, as the install
# leaves the client: owned by root, set-group-ID to the product group (the service serves only
# processes holding it).
$SUDO cmake --install "$build" --prefix "$root" | sed 's/^/  /'
install_dir=$root/usr/local/BrindlemoorNTFS
group=$(sed -n 's/^BM_PRODUCT_GROUP:STRING=//p' "$build/CMakeCache.txt")
$SUDO install -o root -g "$group" -m 2755 "$client_bin" \
  "$root/Applications/BrindlemoorNTFS.app/Contents/MacOS/BrindlemoorNTFS"

client=$root/Applications/BrindlemoorNTFS.app/Contents/MacOS/BrindlemoorNTFS
serial=4C530001230518117325

step "Starting BrindlemoorNTFS.d start (as root)"
$SUDO env BRINDLEMOOR_SYSROOT="$root" "$install_dir/BrindlemoorNTFS.d" start >"$root/service.out" 2>&1 &
service_pid=$!
for _ in $(seq 1 150); do
  grep -q "Local service start listen." "$install_dir/BrindlemoorNTFS.log" 2>/dev/null && break
  sleep 0.2
done
echo "service log so far:"
sed 's/^/  /' "$install_dir/BrindlemoorNTFS.log"

step "The installed client connects and sends a connect-init"
"$client"

step "The client asks whether the kernel extension is there and loaded"
"$client" --send 2003 --send 2001 --quiet-ms 500

# Waits until the file holds the text (at most 30 s).
wait_for() {
  for _ in $(seq 1 150); do
    grep -q -- "$2" "$1" 2>/dev/null && return 0
    sleep 0.2
  done
  echo "(timed out waiting for: $2)"
}

step "A client saves \"Auto Install\" for the stick's device id ($serial) and stays connected"
"$client" --auto-install "$serial" --quiet-ms 3000 >"$root/client-plug.out" 2>&1 &
listener=$!
sleep 0.5

step "Attaching a sample NTFS USB disk"
image=$root/sample-ntfs.img
xz -dc /usr/share/forensics-samples/fs.ntfs.xz > "$image"
attached=$($SUDO env BRINDLEMOOR_SYSROOT="$root" "$macsim" attach --image "$image" --fs ntfs \
  --name "Sample NTFS" --serial "$serial")
echo "$attached"
disk=$(grep -o 'disk[0-9]*' <<<"$attached" | head -1)

step "The service recognises it (2006), mounts it through the kernel extension (2015) and sends the mounted record (2007)"
wait_for "$root/client-plug.out" '"action": "mount"'
wait "$listener" || true
sed 's/^/  /' "$root/client-plug.out"

step "The disk as diskutil lists it now"
"$root/usr/sbin/diskutil" list
"$root/usr/sbin/diskutil" info "${disk}s1" | grep -E "Volume Name|Mounted|Mount Point|Volume Read-Only|Volume Free Space"

step "A client that connects now gets the device list (2005)"
"$client" --quiet-ms 1000

step "The client ejects the volume through the service (2008, diskutil unmount)"
"$client" --diskutil-unmount "/dev/${disk}s1" --quiet-ms 1500

step "Detaching the disk: the clients hear of its removal"
"$client" --send 2001 --quiet-ms 2000 >"$root/client-unplug.out" 2>&1 &
listener=$!
sleep 0.5
$SUDO env BRINDLEMOOR_SYSROOT="$root" "$macsim" detach "$disk" && disk=""
wait_for "$root/client-unplug.out" '"action": "remove"'
wait "$listener" || true
sed 's/^/  /' "$root/client-unplug.out"

step "A blank 64 MB USB stick (an empty FAT volume) is formatted as NTFS on a client's request (2018)"
blank=$root/blank.img
truncate -s 64M "$blank"
attached=$($SUDO env BRINDLEMOOR_SYSROOT="$root" "$macsim" attach --image "$blank" --fs msdos \
  --name "NO NAME" --serial DEMO2)
disk=$(grep -o 'disk[0-9]*' <<<"$attached" | head -1)
wait_for "$install_dir/BrindlemoorNTFS.log" "slotDeviceAdded ${disk}s1"
"$root/usr/sbin/diskutil" info "${disk}s1" | grep -E "Volume Name|Type \(Bundle\)|Name \(User Visible\)"
"$client" --format "/dev/${disk}s1" --quiet-ms 1000
echo "after the format:"
"$root/usr/sbin/diskutil" info "${disk}s1" | grep -E "Type \(Bundle\)|Name \(User Visible\)"

step "The stick is plugged in again: its new record (2006) says NTFS"
$SUDO env BRINDLEMOOR_SYSROOT="$root" "$macsim" detach "$disk" && disk=""
"$client" --send 2001 --quiet-ms 2000 >"$root/client-replug.out" 2>&1 &
listener=$!
sleep 0.5
attached=$($SUDO env BRINDLEMOOR_SYSROOT="$root" "$macsim" attach --image "$blank" --fs none --serial DEMO2)
disk=$(grep -o 'disk[0-9]*' <<<"$attached" | head -1)
wait_for "$root/client-replug.out" '"action": "add"'
wait "$listener" || true
grep -E '"(action|fileSystem|name)"' "$root/client-replug.out" | sed 's/^/  /'
$SUDO env BRINDLEMOOR_SYSROOT="$root" "$macsim" detach "$disk" && disk=""

step "A second service refuses to start"
$SUDO env BRINDLEMOOR_SYSROOT="$root" "$install_dir/BrindlemoorNTFS.d" start || echo "(exit status $?)"

step "A program that is not the installed client is refused"
"$client_bin" || echo "(exit status $?)"

step "The service's log"
sed 's/^/  /' "$install_dir/BrindlemoorNTFS.log"
