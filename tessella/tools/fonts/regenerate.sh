#!/usr/bin/env bash
# Remakes every font of the kit's Font folder from the Debian font packages.
# Development time only; see README.md for the packages it needs.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
fonts="$here/../../qml/Tessella/Font"

/usr/bin/python3 "$here/make_text_faces.py"
/usr/bin/python3 "$here/make_icon_font.py"
cp /usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Bold.ttf "$fonts/Roboto-Bold.ttf"
