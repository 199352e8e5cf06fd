// Every control of the client's windows in its normal, hovered, pressed, checked and disabled
// looks, for the controls screenshot. Items named "hover" are shot with the mouse over them.
import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import Tessella 1.0

Rectangle {
    id: root
    width: 830
    height: 1060
    color: TesTheme.windowBackgroundColor

    component Caption: TesText {
        width: 130
        textColor: TesTheme.fontSecondaryColor
        font: TesTextStyle.Caption
        anchors.verticalCenter: parent ? parent.verticalCenter : undefined
    }

    Column {
        x: 12
        y: 12
        spacing: 10

        TesText { text: TesTheme.dark ? "Dark" : "Light"; font: TesTextStyle.Subtitle }

        Row {
            spacing: 10
            Caption { text: "TesButton" }
            TesButton { text: "确定 OK" }
            TesButton { text: "Hovered"; objectName: "hover" }
            TesButton { text: "Pressed"; down: true }
            TesButton { text: "Disabled"; disabled: true }
        }
        Row {
            spacing: 10
            Caption { text: "TesFilledButton" }
            TesFilledButton { text: "格式化 Format" }
            TesFilledButton { text: "Hovered"; objectName: "hover" }
            TesFilledButton { text: "Pressed"; down: true }
            TesFilledButton { text: "Disabled"; disabled: true }
        }
        Row {
            spacing: 10
            Caption { text: "TesTextButton" }
            TesTextButton { text: "了解更多 More" }
            TesTextButton { text: "Hovered"; objectName: "hover" }
            TesTextButton { text: "Pressed"; down: true }
            TesTextButton { text: "Disabled"; disabled: true }
        }
        Row {
            spacing: 10
            Caption { text: "TesIconButton" }
            TesIconButton { iconSource: TessellaIcons.Eject }
            TesIconButton { iconSource: TessellaIcons.Settings; objectName: "hover" }
            TesIconButton { iconSource: TessellaIcons.Sync; down: true }
            TesIconButton { iconSource: TessellaIcons.Search; disabled: true }
            TesIconButton { iconSource: TessellaIcons.UsbIcon; text: "推出 Eject"; display: T.AbstractButton.TextBesideIcon }
            TesIconButton { iconSource: TessellaIcons.SettingIcon; text: "设置"; display: T.AbstractButton.TextUnderIcon }
        }
        Row {
            spacing: 10
            Caption { text: "TesLoadingButton" }
            TesLoadingButton { text: "启用 Enable" }
            TesLoadingButton { text: "Loading"; loading: true }
            Caption { text: "TesFocusRectangle" }
            Item { width: 60; height: 28; TesFocusRectangle {} }
        }
        Row {
            spacing: 10
            Caption { text: "TesText / TesIcon" }
            TesText { text: "挂载 NTFS 磁盘 Mount" }
            TesIcon { iconSource: TessellaIcons.Eject }
            TesIcon { iconSource: TessellaIcons.CheckMark; iconSize: 16 }
            TesIcon { iconSource: TessellaIcons.ChevronDown; iconSize: 15 }
        }
        Row {
            spacing: 10
            Caption { text: "TesImage" }
            TesImage { width: 120; height: 40; source: "qrc:/no/such/picture.png" }
            Caption { text: "TesImageButton" }
            TesImageButton { normalImage: "../Image/btn_close_normal.png"; width: 14; height: 14 }
        }
        Row {
            spacing: 16
            Caption { text: "TesProgressBar" }
            TesProgressBar { anchors.verticalCenter: parent.verticalCenter }
            TesProgressBar { anchors.verticalCenter: parent.verticalCenter; indeterminate: false; value: 0.6; progressVisible: true }
        }
        Row {
            spacing: 16
            Caption { text: "TesProgressRing" }
            TesProgressRing {}
            TesProgressRing { indeterminate: false; value: 0.7; progressVisible: true }
            TesProgressRing { width: 16; height: 16; strokeWidth: 3; indeterminate: false; value: 0.3 }
        }
        Row {
            spacing: 14
            Caption { text: "TesCheckBox" }
            TesCheckBox { text: "自动挂载 Auto" }
            TesCheckBox { text: "Hovered"; objectName: "hover" }
            TesCheckBox { text: "Checked"; checked: true }
            TesCheckBox { text: "Checked hovered"; checked: true; objectName: "hover" }
            TesCheckBox { text: "Pressed"; checked: true; down: true }
        }
        Row {
            spacing: 14
            Caption { text: "" }
            TesCheckBox { text: "Indeterminate"; indeterminate: true }
            TesCheckBox { text: "Disabled"; disabled: true }
            TesCheckBox { text: "Disabled checked"; disabled: true; checked: true }
            TesCheckBox { text: "Box right"; textRight: false; checked: true }
        }
        Row {
            spacing: 14
            Caption { text: "TesRadioButton" }
            TesRadioButton { text: "只读 Read-only" }
            TesRadioButton { text: "Hovered"; objectName: "hover" }
            TesRadioButton { text: "Checked"; checked: true }
            TesRadioButton { text: "Pressed"; checked: true; down: true }
            TesRadioButton { text: "Disabled"; disabled: true }
            TesRadioButton { text: "Dis. checked"; disabled: true; checked: true }
        }
        Row {
            spacing: 14
            Caption { text: "TesRadioButtons" }
            TesRadioButtons {
                orientation: Qt.Horizontal
                currentIndex: 1
                TesRadioButton { text: "NTFS" }
                TesRadioButton { text: "ExFAT" }
                TesRadioButton { text: "FAT32" }
            }
        }
        Row {
            spacing: 10
            Caption { text: "TesDropDownButton" }
            TesDropDownButton { text: "中文 Chinese"; TesMenuItem { text: "English" } }
            TesDropDownButton { text: "Hovered"; objectName: "hover" }
            TesDropDownButton { text: "Pressed"; down: true }
            TesDropDownButton { text: "Disabled"; disabled: true }
        }
        Row {
            spacing: 10
            Caption { text: "TesTextBox" }
            TesTextBox { placeholderText: "卷标 Volume label" }
            TesTextBox { text: "Hovered"; objectName: "hover"; iconSource: TessellaIcons.Search }
            TesTextBox { text: "Disabled"; disabled: true; width: 120 }
        }
        Row {
            spacing: 10
            Caption { text: "TesTextBox focus" }
            TesTextBox { id: focusedBox; text: "Selected text"; Component.onCompleted: { forceActiveFocus(); selectAll() } }
            TesTextBox { text: "Read only"; readOnly: true }
        }
        Row {
            spacing: 16
            Caption { text: "TesMenu (open)" }
            Item {
                width: 170; height: 150
                TesMenu {
                    visible: true
                    closePolicy: T.Popup.NoAutoClose
                    TesMenuItem { text: "打开 Open"; iconSource: TessellaIcons.Eject }
                    TesMenuItem { text: "Highlighted"; highlighted: true }
                    TesMenuSeparator {}
                    TesMenuItem { text: "Checked"; checkable: true; checked: true }
                    TesMenuItem { text: "Disabled"; disabled: true }
                }
            }
            TesArea {
                width: 150; height: 90; paddings: 10
                TesText { text: "TesArea" }
            }
            Item {
                width: 100; height: 90
                Rectangle {
                    id: busy
                    anchors.fill: parent
                    gradient: Gradient { GradientStop { position: 0; color: TesColors.Red.normal } GradientStop { position: 1; color: TesColors.Blue.normal } }
                    TesText { anchors.centerIn: parent; text: "Acrylic"; font: TesTextStyle.Title }
                }
                TesAcrylic { anchors.fill: parent; anchors.margins: 10; target: busy; tintColor: TesTheme.backgroundColor; targetRect: Qt.rect(10, 10, 80, 70) }
            }
            Item {
                width: 40; height: 90
                Flickable {
                    id: scrolled
                    anchors.fill: parent
                    contentHeight: 300
                    T.ScrollBar.vertical: TesScrollBar { policy: T.ScrollBar.AlwaysOn }
                }
            }
            Item {
                width: 40; height: 90
                Flickable {
                    anchors.fill: parent
                    contentHeight: 300
                    T.ScrollBar.vertical: TesScrollBar { policy: T.ScrollBar.AsNeeded }
                }
            }
        }
        Row {
            spacing: 16
            Caption { text: "TesShadow / Divider" }
            Rectangle { width: 80; height: 40; radius: 4; color: TesTheme.backgroundColor; TesShadow {} }
            Rectangle { width: 80; height: 40; radius: 4; color: TesTheme.backgroundColor; TesShadow { elevation: 3 } }
            Item { width: 120; height: 40; TesDivider { anchors.verticalCenter: parent.verticalCenter; spacing: 4 } }
            Item { width: 40; height: 40; TesDivider { orientation: Qt.Vertical; size: 2 } }
        }
        Item { width: 1; height: 24 }
        Row {
            spacing: 16
            Caption { text: "TesClip / Tooltip" }
            TesClip {
                width: 80; height: 40; radius: [12, 12, 12, 12]
                Rectangle { width: 80; height: 40; color: TesTheme.primaryColor }
            }
            Item {
                width: 200; height: 40
                Rectangle { anchors.fill: parent; color: TesTheme.itemHoverColor }
                TesTooltip { visible: true; text: "提示 A tooltip above"; delay: 0; timeout: -1 }
            }
        }
    }
}
