# Sourced by the scripts that make a simulated Mac: `sysroot_folder` prints the folder it goes in.
# The installed client is set-group-ID to the product group, which the service requires of it, and
# on a file system mounted nosuid that bit does nothing: /tmp when it allows set-ID, else /var/tmp
# (both short, as the service's socket path inside must fit 107 bytes); otherwise it says why and
# fails.
sysroot_folder() {
  local folder
  for folder in /tmp /var/tmp; do
    if ! findmnt -n -o OPTIONS --target "$folder" | grep -Eq '(^|,)nosuid(,|$)'; then
      echo "$folder"
      return 0
    fi
  done
  echo "/tmp and /var/tmp lie on file systems mounted nosuid: the client's set-group-ID bit does" \
       "nothing there and the service would serve no client; give one of them a file system" \
       "without nosuid" >&2
  return 1
}
