#!/usr/bin/env bash
# The demo: the real product on a simulated Mac. Installs what is needed, builds, installs the
# product into a fresh simulated Mac, starts the root service BrindlemoorNTFS.d and the desktop
# client BrindlemoorNTFS with a FAT card in, and attaches a sample NTFS USB stick (mounted, as Finder
# would, read-only) and an NTFS backup disk; all show in the main window. With a display the window opens there and
# the demo ends when you press Enter; without one it runs under Xvfb with a window manager, saves
# screenshots of the main window (light and dark) into a folder it prints, and ends.
# BM_DEMO_LANGUAGE=zh_CN shows the window in Chinese. Everything it made is removed at the end,
# except the screenshots.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$here/build}
language=${BM_DEMO_LANGUAGE:-en_US}

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"

step() { printf '\n== %s\n' "$*"; }

if [ "${1:-}" != "--shown" ]; then
  step "Installing packages and building"
  BUILD_DIR=$build bash "$here/scripts/prepare.sh"
  if [ -z "${DISPLAY:-}" ]; then
    step "No display: running under Xvfb with openbox"
    exec xvfb-run -a -s "-screen 0 1280x800x24" bash "$0" --shown --headless
  fi
  exec bash "$0" --shown
fi
headless=false
[ "${2:-}" = "--headless" ] && headless=true

macsim=$build/platform/tools/macsim
# The simulated Mac goes where the installed client's set-group-ID bit works (sysroot-folder.sh).
. "$here/scripts/sysroot-folder.sh"
folder=$(sysroot_folder)
root=$(mktemp -d "$folder/bm.XXXX")
chmod 755 "$root"
export BRINDLEMOOR_SYSROOT=$root
shots=$(mktemp -d /tmp/bm-shots.XXXX)
service_pid=""
client_pid=""
wm_pid=""
disks=()
cleanup() {
  [ -n "$client_pid" ] && kill "$client_pid" 2>/dev/null && wait "$client_pid" 2>/dev/null || true
  [ -n "$service_pid" ] && $SUDO kill "$service_pid" 2>/dev/null && wait "$service_pid" 2>/dev/null || true
  for disk in "${disks[@]}"; do
    $SUDO env BRINDLEMOOR_SYSROOT="$root" "$macsim" detach "$disk" >/dev/null 2>&1 || true
  done
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null && wait "$wm_pid" 2>/dev/null || true
  $SUDO rm -rf "$root"
}
trap cleanup EXIT

wait_for() { # file text [tries of 0.1 s]
  for _ in $(seq 1 "${3:-200}"); do
    grep -q -- "$2" "$1" 2>/dev/null && return 0
    sleep 0.1
  done
  echo "(timed out waiting for: $2)"
  return 1
}

if $headless; then
  openbox >/dev/null 2>&1 &
  wm_pid=$!
fi

step "Setting up a simulated Mac and installing the product into it (cmake --install, as root)"
$SUDO env BRINDLEMOOR_SYSROOT="$root" "$macsim" init --serial C02DEMO0SERIAL >/dev/null
$SUDO cmake --install "$build" --prefix "$root" >/dev/null
echo "sysroot: $root"
install_dir=$root/usr/local/BrindlemoorNTFS
app=$root/Applications/BrindlemoorNTFS.app/Contents/MacOS/BrindlemoorNTFS

step "Starting the root service: BrindlemoorNTFS.d start"
$SUDO env BRINDLEMOOR_SYSROOT="$root" "$install_dir/BrindlemoorNTFS.d" start >"$root/service.out" 2>&1 &
service_pid=$!
wait_for "$install_dir/BrindlemoorNTFS.log" "Local service start listen."

# The client's user: a home of its own inside the simulated Mac.
home=$root/Users/demo
data=$home/.local/share
mkdir -p "$home/tmp" "$data/Brindlemoor/ZAVNTFS"
mkdir -m 700 "$home/run"
start_client() { # dark mode: 1 light, 2 dark
  printf '[General]\ndarkMode=%s\nlanguage=%s\n' "$1" "$language" \
    >"$data/Brindlemoor/ZAVNTFS/BrindlemoorNTFS.ini"
  : >"$root/client.out"
  env HOME="$home" XDG_DATA_HOME="$data" XDG_CONFIG_HOME="$home/.config" \
    XDG_CACHE_HOME="$home/.cache" TMPDIR="$home/tmp" XDG_RUNTIME_DIR="$home/run" BRINDLEMOOR_SYSROOT="$root" \
    QT_QPA_PLATFORM=xcb "$app" >"$root/client.out" 2>&1 &
  client_pid=$!
  wait_for "$root/client.out" "HaldInitDiskInfoMsg"
}
stop_client() {
  kill "$client_pid" 2>/dev/null && wait "$client_pid" 2>/dev/null || true
  client_pid=""
}

attach() { # image fs label serial -> disk
  local out
  out=$($SUDO env BRINDLEMOOR_SYSROOT="$root" "$macsim" attach --image "$1" --fs "$2" --name "$3" --serial "$4")
  grep -o 'disk[0-9]*' <<<"$out" | head -1
}

step "A FAT camera card is in the Mac already, mounted"
truncate -s 32M "$root/camera.img"
disk=$(attach "$root/camera.img" msdos CAMERA 058F63666433)
disks+=("$disk")
$SUDO env BRINDLEMOOR_SYSROOT="$root" "$macsim" mount "${disk}s1" >/dev/null

step "Starting the desktop client: the main window opens, connects and lists the card"
start_client 1

step "Attaching a sample NTFS USB stick; Finder mounts it read-only, as macOS does"
xz -dc /usr/share/forensics-samples/fs.ntfs.xz >"$root/sample-ntfs.img"
disk=$(attach "$root/sample-ntfs.img" ntfs "Sample NTFS" 0792181A2BDD)
disks+=("$disk")
wait_for "$root/client.out" "add ntfs device: /dev/${disk}s1"
$SUDO env BRINDLEMOOR_SYSROOT="$root" "$macsim" mount "${disk}s1" --read-only >/dev/null
wait_for "$root/client.out" "mount ntfs device: /dev/${disk}s1"
grep -E "add ntfs device|mount ntfs device" "$root/client.out" | sed 's/^/  /'

step "Attaching an NTFS backup disk, left unmounted"
truncate -s 256M "$root/backup.img"
disk=$(attach "$root/backup.img" ntfs BACKUP 4C530001230517)
disks+=("$disk")
wait_for "$root/client.out" "add ntfs device: /dev/${disk}s1"

if ! $headless; then
  step "The main window shows the volumes; press Enter to end the demo"
  read -r _ || true
  exit 0
fi

shoot() { # file
  local window
  for _ in $(seq 1 100); do
    window=$(xdotool search --onlyvisible --name "Brindlemoor NTFS" 2>/dev/null | head -1) && [ -n "$window" ] && break
    sleep 0.1
  done
  sleep 2 # the first frames and the pane's animations
  # The screen's pixels where the window is, as they are shown.
  eval "$(xdotool getwindowgeometry --shell "$window")"
  import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$1"
}

step "Screenshots of the main window"
shoot "$shots/main-window-light.png"
stop_client
start_client 2
shoot "$shots/main-window-dark.png"
stop_client
echo "screenshots: $shots"
ls "$shots" | sed 's/^/  /'
