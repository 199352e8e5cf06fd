// Every control of the kit in one window, each in a cell named after it, for the gallery
// screenshot. Pop-ups stand open in their cells; the window types are grabbed apart and pasted
// into their cells by the test.
import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Window 2.15
import Tessella 1.0

Rectangle {
    id: root
    width: 1870
    height: flow.height + 20
    color: TesTheme.windowBackgroundColor
    property alias dialogWindow: dialogWindow

    component Cell: Rectangle {
        id: cell
        property string name
        property int span: 1
        property int rowSpan: 1
        default property alias content: holder.data
        objectName: "cell:" + name
        width: 300 * span + 10 * (span - 1)
        height: 150 * rowSpan + 10 * (rowSpan - 1)
        radius: 4
        color: TesTheme.dark ? "#2B2B2B" : "#FFFFFF"
        border.width: 1
        border.color: TesTheme.dark ? "#3A3A3A" : "#E2E5EA"
        Text {
            x: 8
            y: 4
            text: cell.name
            font: TesTextStyle.Caption
            color: TesTheme.fontSecondaryColor
        }
        Item {
            id: holder
            x: 10
            y: 24
            width: cell.width - 20
            height: cell.height - 32
        }
    }

    Flow {
        id: flow
        x: 10
        y: 10
        width: root.width - 20
        spacing: 10

        // The message stack stands in the window's overlay at the left edge, so this cell comes first.
        Cell { name: "TesInfoBar"
            Item { id: infoHost; width: 280; height: 110
                TesInfoBar { id: infoBar; root: infoHost }
                Timer { running: true; interval: 1; onTriggered: { infoBar.layoutY = infoHost.mapToItem(null, 0, 0).y; infoBar.showSuccess("Disk mounted 已挂载", 0) } } }
        }
        Cell { name: "TesAcrylic"
            Rectangle { id: acrylicBack; width: 280; height: 110; gradient: Gradient { GradientStop { position: 0; color: TesTheme.primaryColor } GradientStop { position: 1; color: TesColors.Orange.normal } } }
            TesAcrylic { target: acrylicBack; x: 40; y: 20; width: 200; height: 70; targetRect: Qt.rect(40, 20, 200, 70) }
        }
        Cell { name: "TesAppBar"
            TesAppBar { width: 280; height: 30; title: "BrindlemoorNTFS"; showDark: true }
        }
        Cell { name: "TesFrame"; TesFrame { width: 200; height: 80; TesText { anchors.centerIn: parent; text: "Frame" } } }
        Cell { name: "TesArea"; TesArea { width: 200; height: 80; paddings: 10; TesText { text: "Area" } } }
        Cell { name: "TesAutoSuggestBox"; TesAutoSuggestBox { width: 260; placeholderText: "Search volumes"; items: [{title: "NTFS"}] } }
        Cell { name: "TesBadge"
            Row { spacing: 30; y: 20
                Rectangle { width: 40; height: 40; radius: 4; color: TesTheme.itemHoverColor; TesBadge { topRight: true; count: 5 } }
                Rectangle { width: 40; height: 40; radius: 4; color: TesTheme.itemHoverColor; TesBadge { topRight: true; count: 120 } }
                Rectangle { width: 40; height: 40; radius: 4; color: TesTheme.itemHoverColor; TesBadge { topRight: true; isDot: true; count: 1 } }
            }
        }
        Cell { name: "TesBreadcrumbBar"; TesBreadcrumbBar { items: [{title: "Home"}, {title: "Disks"}, {title: "USB 磁盘"}] } }
        Cell { name: "TesButton"; TesButton { text: "Eject 推出" } }
        Cell { name: "TesCalendarPicker"; TesCalendarPicker { current: new Date(2026, 11, 17) } }
        Cell { name: "TesCarousel"
            TesCarousel { width: 280; height: 110; autoPlay: false; model: 3
                delegate: Rectangle { width: 280; height: 110; color: [TesTheme.primaryColor, TesColors.Green.normal, TesColors.Orange.normal][index]
                    TesText { anchors.centerIn: parent; text: "Slide " + (index + 1); textColor: TesColors.White } }
            }
        }
        Cell { name: "TesChart"
            TesChart { width: 110; height: 110; chartType: "doughnut"; animationDuration: 1
                chartData: ({labels: ["Used", "Free"], datasets: [{data: [41.6, 22.4], backgroundColor: [String(TesTheme.primaryColor), TesTheme.dark ? "#4A4F5A" : "#DCDFE6"], borderWidth: 0}]})
                chartOptions: ({legend: {display: false}, tooltips: {enabled: false}, cutoutPercentage: 62}) }
        }
        Cell { name: "TesCheckBox"; Column { spacing: 6; TesCheckBox { text: "Auto mount"; checked: true } TesCheckBox { text: "Read-only 只读" } TesCheckBox { text: "Some"; indeterminate: true } } }
        Cell { name: "TesColorPicker"; TesColorPicker { current: TesTheme.primaryColor } }
        Cell { name: "TesComboBox"; TesComboBox { width: 200; model: ["NTFS", "exFAT", "APFS"] } }
        Cell { name: "TesContentDialog"; rowSpan: 2
            Item { id: dialogHost; width: 280; height: 270
                TesContentDialog { parent: dialogHost; visible: true; modal: false; x: 0; y: 0; width: 280; closePolicy: Popup.NoAutoClose
                    title: "Format disk"; message: "All data on the disk will be erased. 磁盘上的数据将被清除。" } }
        }
        Cell { name: "TesContentPage"; TesContentPage { width: 280; height: 110; title: "Volumes"; iconSource: TessellaIcons.UsbIcon; TesText { text: "Content" } } }
        Cell { name: "TesControl"; TesControl { width: 200; height: 40; TesText { anchors.centerIn: parent; text: "Custom clickable row" } } }
        Cell { name: "TesCopyableText"; TesCopyableText { text: "Serial: 4C530001230517" } }
        Cell { name: "TesDatePicker"; TesDatePicker { width: 270; current: new Date(2026, 11, 17) } }
        Cell { name: "TesDivider"; Column { width: 260; spacing: 10; TesText { text: "Above" } TesDivider {} TesText { text: "Below" } } }
        Cell { name: "TesDropDownButton"; TesDropDownButton { text: "Auto Install"; TesMenuItem { text: "Auto Install" } } }
        Cell { name: "TesExpander"; TesExpander { width: 280; headerText: "Advanced 高级"; expand: true; contentHeight: 50; TesText { x: 12; y: 14; text: "Hidden settings" } } }
        Cell { name: "TesFilledButton"; TesFilledButton { text: "Mount 挂载" } }
        Cell { name: "TesFlipView"; TesFlipView { width: 280; height: 110; Rectangle { color: TesTheme.primaryColor } Rectangle { color: TesColors.Green.normal } } }
        Cell { name: "TesFocusRectangle"; Rectangle { width: 120; height: 40; x: 4; y: 4; color: TesTheme.itemHoverColor; TesFocusRectangle {} } }
        Cell { name: "TesIcon"; Row { spacing: 10; TesIcon { iconSource: TessellaIcons.Eject } TesIcon { iconSource: TessellaIcons.UsbIcon } TesIcon { iconSource: TessellaIcons.SettingIcon } TesIcon { iconSource: TessellaIcons.Search } } }
        Cell { name: "TesIconButton"; Row { spacing: 6; TesIconButton { iconSource: TessellaIcons.Settings } TesIconButton { iconSource: TessellaIcons.Sync; text: "Refresh"; display: Button.TextBesideIcon } } }
        Cell { name: "TesImage"; TesImage { width: 100; height: 100; source: "qrc:/qt/qml/Tessella/Image/btn_close_normal.png"; fillMode: Image.PreserveAspectFit } }
        Cell { name: "TesImageButton"; Row { spacing: 8
            TesImageButton { normalImage: "../Image/btn_close_normal.png"; hoveredImage: "../Image/btn_close_hovered.png"; pushedImage: "../Image/btn_close_pushed.png" }
            TesImageButton { normalImage: "../Image/btn_min_normal.png"; hoveredImage: "../Image/btn_min_hovered.png"; pushedImage: "../Image/btn_min_pushed.png" }
            TesImageButton { normalImage: "../Image/btn_max_normal.png"; hoveredImage: "../Image/btn_max_hovered.png"; pushedImage: "../Image/btn_max_pushed.png" } } }
        Cell { name: "TesItemDelegate"; Column { width: 260; TesItemDelegate { width: 260; text: "NTFS" } TesItemDelegate { width: 260; text: "exFAT (highlighted)"; highlighted: true } } }
        Cell { name: "TesMenu"; rowSpan: 2
            TesMenu { visible: true; x: 0; y: 0; closePolicy: Popup.NoAutoClose; modal: false
                TesMenuItem { text: "Open 打开"; iconSource: TessellaIcons.Search }
                TesMenuItem { text: "Checked"; checkable: true; checked: true }
                TesMenuSeparator {}
                TesMenuItem { text: "Eject"; iconSource: TessellaIcons.Eject } }
        }
        Cell { name: "TesMenuBar"; TesMenuBar { TesMenu { title: "File 文件" } TesMenu { title: "Edit" } TesMenu { title: "Help" } } }
        Cell { name: "TesMenuBarItem"; TesMenuBarItem { text: "View"; highlighted: true } }
        Cell { name: "TesMenuItem"; TesMenuItem { width: 200; text: "Menu entry"; iconSource: TessellaIcons.Copy } }
        Cell { name: "TesMenuSeparator"; Column { spacing: 8; y: 20; TesText { text: "Above" } TesMenuSeparator {} TesText { text: "Below" } } }
        Cell { name: "TesMultilineTextBox"; TesMultilineTextBox { width: 270; height: 100; text: "Line one\n第二行" } }
        Cell { name: "TesNavigationView"; span: 2; rowSpan: 2
            TesObject { id: paneItems
                TesPaneItemHeader { title: "Disks" }
                TesPaneItem { title: "SANDISK NTFS"; mytip: "64.0GB"; icontype: "External"; iconurl: "disk"; mounted: true; isMountedColor: "#76F6BD"; url: Qt.resolvedUrl("PlainPage.qml") }
                TesPaneItemSeparator {}
                TesPaneItemEmpty {}
                TesPaneItemExpander { title: "More"; icon: TessellaIcons.HistoryIcon; TesPaneItem { title: "BACKUP"; mytip: "1.0 TB"; icontype: "External"; iconurl: "disk"; url: Qt.resolvedUrl("PlainPage.qml") } }
            }
            TesNavigationView { width: 510; height: 278; items: paneItems; pageMode: TesNavigationViewType.NoStack; displayMode: TesNavigationViewType.Open; footerTitle: "BrindlemoorNTFS"; unmountText: "Eject"
                Component.onCompleted: setCurrentIndex(1) }
            // The narrow pane: the info badge turns into its dot.
            TesObject { id: compactItems
                TesPaneItem { title: "SANDISK NTFS"; icon: TessellaIcons.UsbIcon; isMountedColor: "#76F6BD"; infoBadge: Component { TesBadge { count: 3 } } }
                TesPaneItem { title: "BACKUP"; icon: TessellaIcons.UsbIcon; isMountedColor: "#DCDCDC" }
            }
            TesNavigationView { x: 530; width: 60; height: 278; items: compactItems; pageMode: TesNavigationViewType.NoStack; displayMode: TesNavigationViewType.Compact }
        }
        Cell { name: "TesObject"; TesText { width: 270; wrapMode: Text.Wrap; text: "Holds the navigation view's pane items (no look of its own)."; textColor: TesTheme.fontSecondaryColor } }
        Cell { name: "TesPage"; TesPage { width: 280; height: 110; Rectangle { anchors.fill: parent; color: TesTheme.itemHoverColor; TesText { anchors.centerIn: parent; text: "A page" } } } }
        Cell { name: "TesPagination"; span: 2; TesPagination { itemCount: 95; pageCurrent: 5; pageButtonCount: 3 } }
        Cell { name: "TesPaneItem"; TesText { text: "Shown in TesNavigationView"; textColor: TesTheme.fontSecondaryColor } }
        Cell { name: "TesPaneItemEmpty"; TesText { text: "Shown in TesNavigationView"; textColor: TesTheme.fontSecondaryColor } }
        Cell { name: "TesPaneItemExpander"; TesText { text: "Shown in TesNavigationView"; textColor: TesTheme.fontSecondaryColor } }
        Cell { name: "TesPaneItemHeader"; TesText { text: "Shown in TesNavigationView"; textColor: TesTheme.fontSecondaryColor } }
        Cell { name: "TesPaneItemSeparator"; TesText { text: "Shown in TesNavigationView"; textColor: TesTheme.fontSecondaryColor } }
        Cell { name: "TesPasswordBox"; TesPasswordBox { width: 260; text: "secret" } }
        Cell { name: "TesPivot"
            TesPivot { width: 280; height: 110; textSize: 20; headerHeight: 32
                TesPivotItem { title: "All"; contentItem: Component { TesText { text: "Every volume" } } }
                TesPivotItem { title: "NTFS"; contentItem: Component { TesText { text: "NTFS only" } } } }
        }
        Cell { name: "TesPivotItem"; TesText { text: "Shown as the tabs of TesPivot"; textColor: TesTheme.fontSecondaryColor } }
        Cell { name: "TesPopup"; rowSpan: 1
            Item { id: popupHost; width: 280; height: 110
                TesPopup { parent: popupHost; visible: true; modal: false; x: 0; y: 0; width: 260; height: 90; closePolicy: Popup.NoAutoClose
                    TesText { anchors.centerIn: parent; text: "A popup 弹出" } } }
        }
        Cell { name: "TesProgressBar"; Column { spacing: 14; y: 10; TesProgressBar { width: 260 } TesProgressBar { width: 260; indeterminate: false; value: 0.6; progressVisible: true } } }
        Cell { name: "TesProgressRing"; Row { spacing: 20; TesProgressRing {} TesProgressRing { indeterminate: false; value: 0.7; progressVisible: true } } }
        Cell { name: "TesQRCode"; TesQRCode { size: 100; text: "https://brindlemoor.example/ntfs"; color: TesColors.Black; bgColor: TesColors.White } }
        Cell { name: "TesRadioButton"; Column { spacing: 6; TesRadioButton { text: "NTFS"; checked: true } TesRadioButton { text: "exFAT" } } }
        Cell { name: "TesRadioButtons"; TesRadioButtons { currentIndex: 1; orientation: Qt.Horizontal; TesRadioButton { text: "A" } TesRadioButton { text: "B" } TesRadioButton { text: "C" } } }
        Cell { name: "TesRatingControl"; TesRatingControl { value: 3 } }
        Cell { name: "TesRemoteLoader"; TesRemoteLoader { width: 280; height: 110; source: Qt.resolvedUrl("RemotePage.qml") } }
        Cell { name: "TesScrollBar"
            Flickable { width: 280; height: 110; contentHeight: 400; clip: true
                ScrollBar.vertical: TesScrollBar { policy: ScrollBar.AlwaysOn }
                Column { Repeater { model: 12; TesText { text: "Line " + (index + 1) } } } }
        }
        Cell { name: "TesScrollIndicator"
            Flickable { width: 280; height: 110; contentHeight: 400; clip: true
                ScrollIndicator.vertical: TesScrollIndicator { active: true }
                Column { Repeater { model: 12; TesText { text: "Row " + (index + 1) } } } }
        }
        Cell { name: "TesScrollablePage"; TesScrollablePage { y: 48; width: 280; height: 70; TesText { text: "Scrollable page content" } } }
        Cell { name: "TesShadow"; Rectangle { x: 20; y: 20; width: 120; height: 60; radius: 4; color: TesTheme.dark ? "#3A3A3A" : "#FFFFFF"; TesShadow {} } }
        Cell { name: "TesSlider"; TesSlider { width: 260; value: 40 } }
        Cell { name: "TesSpinBox"; TesSpinBox { value: 7; to: 99 } }
        Cell { name: "TesStatusLayout"; TesStatusLayout { width: 280; height: 110; statusMode: TesStatusLayoutType.Empty } }
        Cell { name: "TesTabView"; span: 2
            TesTabView { id: tabs; width: 590; height: 110
                Component.onCompleted: { appendTab(TessellaIcons.UsbIcon, "SANDISK", tabPage); appendTab(0, "BACKUP", tabPage); currentIndex = 0 } }
        }
        Cell { name: "TesTableView"; span: 2; rowSpan: 2
            TesTableView { width: 590; height: 270
                columnSource: [{title: "Name", dataIndex: "name", width: 160}, {title: "File system", dataIndex: "fs", width: 120}, {title: "Size", dataIndex: "size", width: 100}]
                dataSource: [{name: "SANDISK NTFS", fs: "NTFS", size: "64.0GB"}, {name: "BACKUP", fs: "NTFS", size: "1.0 TB"}, {name: "Macintosh HD", fs: "APFS", size: "494.4GB"}, {name: "相机存储卡", fs: "exFAT", size: "128.0GB"}] }
        }
        Cell { name: "TesText"; TesText { text: "Text 文本 0123" } }
        Cell { name: "TesTextBox"; TesTextBox { width: 260; text: "SANDISK NTFS" } }
        Cell { name: "TesTextBoxBackground"; TesTextBoxBackground { width: 200; height: 32 } }
        Cell { name: "TesTextBoxMenu"; rowSpan: 2
            TesTextBoxMenu { visible: true; x: 0; y: 0; closePolicy: Popup.NoAutoClose; modal: false; inputItem: menuInput }
            TextInput { id: menuInput; visible: false; text: "text"; Component.onCompleted: selectAll() }
        }
        Cell { name: "TesTextButton"; TesTextButton { text: "Show details" } }
        Cell { name: "TesTimePicker"; TesTimePicker { width: 270; current: new Date(2026, 0, 1, 15, 5) } }
        Cell { name: "TesTimeline"; rowSpan: 2; TesTimeline { width: 280; mode: TesTimelineType.Alternate; model: [{lable: "08:00", text: "Plugged in"}, {lable: "08:01", text: "Mounted 已挂载"}, {lable: "08:05", text: "Ejected"}] } }
        Cell { name: "TesToggleButton"; Row { spacing: 8; TesToggleButton { text: "Bold"; checked: true } TesToggleButton { text: "Italic" } } }
        Cell { name: "TesToggleSwitch"; Column { spacing: 8; TesToggleSwitch { text: "Spotlight"; checked: true } TesToggleSwitch { text: "Auto Install" } } }
        Cell { name: "TesTooltip"; Rectangle { id: tipHost; x: 60; y: 60; width: 120; height: 30; color: TesTheme.itemHoverColor; TesTooltip { visible: true; text: "A tooltip 提示"; closePolicy: Popup.NoAutoClose } } }
        Cell { name: "TesTour"; TesText { width: 270; wrapMode: Text.Wrap; text: "Dims the whole window around its target when started (not opened here)."; textColor: TesTheme.fontSecondaryColor } TesTour { steps: [] } }
        Cell { name: "TesTreeView"; rowSpan: 2
            TesTreeView { width: 280; height: 270; checkable: true
                dataSource: [{title: "Disks", key: "d", children: [{title: "SANDISK", key: "s"}, {title: "BACKUP", key: "b", children: [{title: "Photos", key: "p"}]}]}, {title: "Network", key: "n"}]
                Component.onCompleted: model.checkRow(1, true) }
        }
        Cell { name: "TesWindow" }
        Cell { name: "TesWindowDialog" }
        Cell { name: "TesRangeSlider"; TesRangeSlider { width: 260; first.value: 20; second.value: 70 } }
        Cell { name: "TesStaggeredLayout"
            TesStaggeredLayout { width: 280; itemWidth: 85; model: [40, 70, 30, 55, 45]
                delegate: Rectangle { height: modelData; radius: 4; color: TesTools.withOpacity(TesTheme.primaryColor, 0.3 + index * 0.12) } }
        }
        Cell { name: "TesProgressButton"; Row { spacing: 8; TesProgressButton { text: "Upload"; progress: 0.5 } TesProgressButton { text: "Done"; progress: 1 } } }
        Cell { name: "TesLoadingButton"; TesLoadingButton { text: "Enable"; loading: true } }
        Cell { name: "TesClip"; TesClip { width: 100; height: 100; radius: [50, 50, 50, 50]; Rectangle { anchors.fill: parent; color: TesTheme.primaryColor } } }
        Cell { name: "TesLoader"; TesLoader { sourceComponent: Component { TesText { text: "Loaded by TesLoader" } } } }
        Cell { name: "TesShortcutPicker"; TesShortcutPicker {} }
        Cell { name: "TesSplitLayout"
            TesSplitLayout { width: 280; height: 110
                Rectangle { SplitView.preferredWidth: 120; color: TesTheme.itemHoverColor; TesText { anchors.centerIn: parent; text: "Left" } }
                Rectangle { SplitView.fillWidth: true; color: TesTheme.itemPressColor; TesText { anchors.centerIn: parent; text: "Right" } } }
        }
        Cell { name: "TesControlBackground"; TesControlBackground { width: 200; height: 40 } }
    }

    Component { id: tabPage; TesText { text: "Tab page" } }

    TesWindowDialog {
        id: dialogWindow
        width: 320
        height: 140
        title: "Window dialog"
        contentDelegate: Component {
            Item {
                TesText { anchors.centerIn: parent; text: "TesWindow / TesWindowDialog 窗口" }
            }
        }
    }
}
