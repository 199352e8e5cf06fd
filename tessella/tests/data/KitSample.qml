// A sample of the kit's look for the screenshot test: glyphs of the icon font and every text
// style, in the theme's current colours.
import QtQuick 2.15
import Tessella 1.0

Rectangle {
    id: root
    width: 560
    height: 560
    color: TesTheme.windowBackgroundColor

    property alias ejectGlyph: ejectGlyph
    property alias settingsGlyph: settingsGlyph

    FontLoader {
        id: icons
        source: "qrc:/qt/qml/Tessella/Font/Segoe_Fluent_Icons.ttf"
    }

    Column {
        x: 20
        y: 16
        spacing: 10

        Text {
            text: TesTheme.dark ? "Dark" : "Light"
            font: TesTextStyle.Title
            color: TesTheme.fontPrimaryColor
        }

        Row {
            spacing: 14
            Text { id: ejectGlyph; font.family: icons.name; font.pixelSize: 28; color: TesTheme.primaryColor; text: String.fromCharCode(TessellaIcons.Eject) }
            Text { id: settingsGlyph; font.family: icons.name; font.pixelSize: 28; color: TesTheme.primaryColor; text: String.fromCharCode(TessellaIcons.Settings) }
            Repeater {
                model: [TessellaIcons.UsbIcon, TessellaIcons.SettingIcon, TessellaIcons.Search, TessellaIcons.ChevronDown,
                        TessellaIcons.Cancel, TessellaIcons.MusicAlbum, TessellaIcons.Sync, TessellaIcons.InfoSolid]
                Text { font.family: icons.name; font.pixelSize: 28; color: TesTheme.fontPrimaryColor; text: String.fromCharCode(modelData) }
            }
        }

        Repeater {
            model: ["Caption", "Body", "BodyStrong", "Subtitle", "Title", "Display", "ItemHeader",
                    "ItemTitle", "ItemTip", "PageTitle", "SizeTitle", "OptionBody"]
            Text {
                text: modelData + "  挂载 NTFS 磁盘 0123"
                font: TesTextStyle[modelData]
                color: index % 2 ? TesTheme.fontSecondaryColor : TesTheme.fontPrimaryColor
            }
        }

        Row {
            spacing: 8
            Repeater {
                model: [TesColors.Yellow, TesColors.Orange, TesColors.Red, TesColors.Magenta,
                        TesColors.Purple, TesColors.Blue, TesColors.Teal, TesColors.Green]
                TesRectangle { width: 40; height: 24; radius: [8, 0, 8, 0]; color: modelData.normal }
            }
        }
    }
}
