#!/usr/bin/env bash
# Draws the client's pictures into res/image with ImageMagick: window icon, navigation logos,
# settings button, disk pictures, the kernel-extension approval guide's step pictures (newer
# layout three, older layout four; Chinese and English). Run it by hand after changing a picture.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
out=$here/res/image
font=$here/../tessella/qml/Tessella/Font/HarmonyOS_SansSC_Regular.ttf
bold=$here/../tessella/qml/Tessella/Font/HarmonyOS_SansSC_Bold.ttf
mkdir -p "$out"
accent='#0066B4'

# Window icon and product logo: a blue rounded square with the product's initials.
convert -size 256x256 xc:none -fill "$accent" -draw 'roundrectangle 8,8 247,247 48,48' \
  -font "$bold" -pointsize 120 -fill white -gravity center -annotate +0+0 'BM' \
  -define icon:auto-resize=64,32,16 "$out/favicon.ico"
convert -size 84x96 xc:none -fill "$accent" -draw 'roundrectangle 2,10 81,89 16,16' \
  -font "$bold" -pointsize 40 -fill white -gravity center -annotate +0+0 'BM' \
  -strip "$out/Brindlemoor.png"
# A user silhouette for the navigation header, whole within the bar's 43 rows.
convert -size 42x48 xc:none -fill white -draw 'circle 21,15 21,7' \
  -draw 'ellipse 21,37 14,11 180,360' -strip "$out/userName.png"
# The settings gear: eight teeth round a ring.
gear=(-fill white)
for angle in 0 45 90 135; do
  gear+=(-draw "translate 40,48 rotate $angle rectangle -5,-24 5,24")
done
convert -size 80x96 xc:none "${gear[@]}" -draw 'circle 40,48 40,30' \
  -fill none -stroke none -draw 'circle 40,48 40,40' \
  -fill black -draw 'circle 40,48 40,40' -transparent black -strip "$out/setting.png"
# Disk pictures of the rows (the view draws the system's sidebar pictures in their place).
convert -size 64x64 xc:none -fill '#C8CCD4' -draw 'roundrectangle 6,18 57,45 6,6' \
  -fill '#76F6BD' -draw 'circle 48,32 48,29' -strip "$out/HardDisk.png"
convert -size 64x64 xc:none -fill '#C8CCD4' -draw 'roundrectangle 14,6 49,57 6,6' \
  -fill '#6E7074' -draw 'rectangle 22,6 41,16' -strip "$out/MoveHardDisk.png"

# Approval guide: a sketch of the security settings with the step of each picture highlighted.
step_picture() { # file title line1 line2 button highlight-row
  local file=$1 title=$2 line1=$3 line2=$4 button=$5 row=$6
  local y=$((200 + row * 90))
  convert -size 840x740 xc:'#F2F2F4' \
    -fill '#E3E3E6' -draw 'rectangle 0,0 839,70' \
    -fill '#FF5F57' -draw 'circle 30,35 30,43' -fill '#FEBC2E' -draw 'circle 60,35 60,43' \
    -fill '#28C840' -draw 'circle 90,35 90,43' \
    -font "$bold" -pointsize 30 -fill '#1D1D1F' -annotate +130+47 "$title" \
    -fill white -stroke '#D0D0D4' -draw 'roundrectangle 40,110 799,700 18,18' -stroke none \
    -fill '#FFE9A8' -draw "roundrectangle 60,$((y - 45)) 779,$((y + 35)) 12,12" \
    -font "$font" -pointsize 26 -fill '#1D1D1F' -annotate +80+200 "$line1" \
    -annotate +80+290 "$line2" \
    -fill "$accent" -draw 'roundrectangle 560,430 760,490 14,14' \
    -font "$bold" -pointsize 26 -fill white -annotate +590+470 "$button" \
    -fill '#8E8E93' -draw 'rectangle 80,560 760,566' -draw 'rectangle 80,610 600,616' \
    -strip "$file"
}
cn_title='隐私与安全性'
en_title='Privacy & Security'
step_picture "$out/approve1-cn.png" "$cn_title" '来自开发者的系统软件已被阻止载入。' '请滚动到"安全性"部分。' '允许' 0
step_picture "$out/approve2-cn.png" "$cn_title" '点击"允许"系统软件请求。' '勾选 Brindlemoor 的系统扩展。' '允许' 1
step_picture "$out/approve3-cn.png" "$cn_title" '输入密码允许此操作，' '然后重新启动Mac电脑。' '重新启动' 1
step_picture "$out/approve1-en.png" "$en_title" 'System software from the developer' 'was blocked from loading.' 'Allow' 0
step_picture "$out/approve2-en.png" "$en_title" 'Click "Allow" for the system' 'software request.' 'Allow' 1
step_picture "$out/approve3-en.png" "$en_title" 'Enter your password to allow it,' 'then restart your Mac.' 'Restart' 1
old_cn='安全性与隐私'
old_en='Security & Privacy'
step_picture "$out/approveOld1-cn.png" "$old_cn" '点按左下角的锁，' '解锁进行更改。' '解锁' 0
step_picture "$out/approveOld2-cn.png" "$old_cn" '输入密码允许此操作。' '' '好' 0
step_picture "$out/approveOld3-cn.png" "$old_cn" '点击"允许"系统软件请求。' '' '允许' 0
step_picture "$out/approveOld4-cn.png" "$old_cn" '重新启动Mac电脑，' '完成后即可读写NTFS。' '重新启动' 1
step_picture "$out/approveOld1-en.png" "$old_en" 'Click the lock at the bottom left' 'to make changes.' 'Unlock' 0
step_picture "$out/approveOld2-en.png" "$old_en" 'Enter your password to allow it.' '' 'OK' 0
step_picture "$out/approveOld3-en.png" "$old_en" 'Click "Allow" for the system' 'software request.' 'Allow' 0
step_picture "$out/approveOld4-en.png" "$old_en" 'Restart your Mac; NTFS disks' 'are then writable.' 'Restart' 1

# Preferences tabs: general (four tiles), updates (a circular arrow), reminders (a bell).
convert -size 40x40 xc:none -fill '#3A3A3C' -draw 'roundrectangle 4,4 18,18 3,3' \
  -draw 'roundrectangle 22,4 36,18 3,3' -draw 'roundrectangle 4,22 18,36 3,3' \
  -draw 'roundrectangle 22,22 36,36 3,3' -strip "$out/whole.png"
convert -size 40x40 xc:none -fill none -stroke '#3A3A3C' -strokewidth 4 -draw 'arc 6,6 34,34 40,320' \
  -stroke none -fill '#3A3A3C' -draw 'polygon 24,2 36,10 24,18' -strip "$out/update.png"
convert -size 40x40 xc:none -fill '#3A3A3C' -draw 'roundrectangle 9,6 31,30 10,10' \
  -draw 'rectangle 6,26 34,30' -draw 'circle 20,34 20,31' -strip "$out/remind.png"
# The uninstall warning: a red triangle with an exclamation mark.
convert -size 128x128 xc:none -fill '#C42B1C' -draw 'polygon 64,8 124,118 4,118' \
  -fill white -draw 'roundrectangle 58,40 70,88 5,5' -draw 'circle 64,102 64,95' -strip "$out/warn.png"
# The about window's logo.
convert -size 320x320 xc:none -fill "$accent" -draw 'roundrectangle 10,10 309,309 64,64' \
  -font "$bold" -pointsize 150 -fill white -gravity center -annotate +0+0 'BM' -strip "$out/logo.png"
# The tray's and the volume page's pictures: product icon, "All released", the page's four action
# symbols and the system badges.
convert -size 1024x1024 xc:none -fill "$accent" -draw 'roundrectangle 32,32 991,991 192,192' \
  -font "$bold" -pointsize 420 -fill white -gravity center -annotate +0+0 'BM' -strip "$out/icon1.png"
convert -size 64x64 xc:none -fill '#555555' -draw 'polygon 32,8 58,38 6,38' \
  -draw 'rectangle 6,46 58,56' -strip "$out/launch.png"
# Mount (red), eject (green), open (blue) and format (orange) symbols, 84 by 96.
convert -size 84x96 xc:none -fill '#E0393E' -draw 'rectangle 34,8 50,52' \
  -draw 'polygon 16,48 68,48 42,80' -draw 'rectangle 12,84 72,90' -strip "$out/load.png"
convert -size 84x96 xc:none -fill '#2FA84F' -draw 'polygon 42,10 76,56 8,56' \
  -draw 'rectangle 8,68 76,80' -strip "$out/pop.png"
convert -size 84x96 xc:none -fill '#2D7FD3' -draw 'roundrectangle 8,20 76,84 8,8' \
  -fill '#9CC8F2' -draw 'polygon 8,40 30,26 76,26 76,84 8,84' -strip "$out/open_disk.png"
convert -size 84x96 xc:none -fill '#F0922B' -draw 'roundrectangle 8,14 76,82 10,10' \
  -fill white -draw 'circle 42,48 42,30' -fill '#F0922B' -draw 'circle 42,48 42,42' -strip "$out/format.png"
# System badges: a blue label with the system's name.
badge() { # file width height text
  convert -size "$2x$3" xc:none -fill "$accent" -draw "roundrectangle 2,2 $(($2 - 3)),$(($3 - 3)) 18,18" \
    -font "$bold" -pointsize 40 -fill white -gravity center -annotate +0+0 "$4" -strip "$out/$1"
}
badge macOS.png 186 96 macOS
badge Windows.png 186 96 Windows
badge Linux.png 194 100 Linux

# Every picture keeps 8 bits a channel: drawn at ImageMagick's 16, a PNG decodes into twice the
# memory, and the client decodes some of them at their full size.
for picture in "$out"/*.png; do
  convert "$picture" -depth 8 -strip "$picture"
done

# The preferences' previews of the tray menu, dark and light, Chinese and English: the menu's own
# rows in its order and colours, with two volumes as example. Each picture carries its rows in the
# text chunk "Menu", one "kind<TAB>text" line a row (kind: item, separator, disabled, submenu),
# which the client's tests compare with the menu the client builds: rerun this script after
# changing the menu or its translation.
menu_picture() { # file dark|light open-text list-text eject-all-text volume...
  local file=$1 look=$2 open=$3 list=$4 all=$5; shift 5
  local back=white ink='#000000' grey='#A0A0A0' line='#A6A6A6'
  if [ "$look" = dark ]; then back='#2B2B2B' ink=white grey='#808080' line='#757575'; fi
  local rows=() args=() y=16 tab=$'\t'
  row() { # icon colour text: one 60-high row, its centre at y + 30
    local icon=$1 colour=$2 text=$3 middle=$((y + 30))
    if [ -n "$icon" ]; then
      args+=(\( "$icon" -resize 36x36 \) -geometry +24+$((middle - 18)) -composite)
    fi
    args+=(-font "$font" -pointsize 26 -fill "$colour" -annotate +76+$((middle + 9)) "$text")
    y=$((y + 60))
  }
  row "$out/icon1.png" "$ink" "$open"; rows+=("item$tab$open")
  args+=(-fill "$line" -draw "rectangle 16,$((y + 8)) 583,$((y + 10))"); y=$((y + 18)); rows+=("separator$tab")
  row "" "$grey" "$list"; rows+=("disabled$tab$list")
  row "$out/launch.png" "$ink" "$all"; rows+=("item$tab$all")
  for volume in "$@"; do
    args+=(-fill "$ink" -draw "polygon 566,$((y + 22)) 576,$((y + 30)) 566,$((y + 38))")
    row "$out/MoveHardDisk.png" "$ink" "$volume"; rows+=("submenu$tab$volume")
  done
  local IFS=$'\n'
  convert -size 600x400 xc:none -fill "$back" -draw "roundrectangle 0,0 599,$((y + 15)) 12,12" "${args[@]}" \
    -depth 8 -define png:exclude-chunks=all -define png:include-chunks=text +set date:create +set date:modify \
    -set Menu "${rows[*]}" "$file"
}
volumes=('Untitled  32.0 GB' 'BACKUP  500.1 GB')
for look in dark light; do
  menu_picture "$out/menu_$look.png" $look '打开 Wrenfallow' 'NTFS 磁盘列表：' '推出全部' "${volumes[@]}"
  menu_picture "$out/menu_$look-en.png" $look 'Open Wrenfallow' 'NTFS disk list:' 'All released' "${volumes[@]}"
done
