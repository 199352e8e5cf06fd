// The about window: logo, product name and version, an update check and links to the vendor's
// pages in the current language.
import QtQuick 2.15
import QtQuick.Window 2.15
import Tessella 1.0
import zavclient 1.0

TesWindow {
    id: window
    objectName: "introductionWindow"
    title: qsTr("About")
    width: TranslateHelper.current === "ja_JP" ? 500 : TranslateHelper.current === "ru_RU" || TranslateHelper.current === "de_DE" ? 600 : 480
    height: TranslateHelper.current === "ja_JP" ? 520 : 510
    fixSize: true
    resizeBorderWidth: 0
    launchMode: TesWindowType.SingleTask
    appBar: TesAppBar { height: 0; visible: false }

    // Near-black on the light background; the dark background needs light text to be read.
    readonly property color nearBlack: TesTheme.dark ? "#F2F2F2" : Qt.rgba(1 / 255, 1 / 255, 1 / 255, 1)
    // Each translation supplies its own code; the English source is en-US.
    readonly property string languageCode: qsTr("en-US")
    readonly property color linkColor: TesTheme.dark ? Qt.rgba(62 / 255, 62 / 255, 62 / 255, 1) : Qt.rgba(254 / 255, 254 / 255, 254 / 255, 1)
    readonly property color linkHoverColor: TesTheme.dark ? Qt.rgba(68 / 255, 68 / 255, 68 / 255, 1) : Qt.rgba(246 / 255, 246 / 255, 246 / 255, 1)

    function link(page, fragment) {
        return VendorLink.build(pClient.strBrindlemoorUrl, page, languageCode, fragment || "")
    }
    readonly property var links: ({
        introduce: link("/index/product/quorvane.html"),
        website: link(""),
        contact: link("/aboutUs", "contactUs"),
        agreement: link("/index/support/article.html?code=userAgreement"),
        privacy: link("/index/support/article?code=privacyPolicy")
    })
    function open(address) {
        if (address !== "")
            Qt.openUrlExternally(address)
    }

    Item {
        z: 10
        width: parent.width
        height: 20
        TesMoveArea {
            anchors.fill: parent
        }
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.RightButton
            onPressed: window.showSystemMenu()
        }
        TesImageButton {
            objectName: "closeButton"
            x: 5; y: 5
            width: 12; height: 12
            normalImage: "../Image/btn_close_normal.png"
            hoveredImage: "../Image/btn_close_hovered.png"
            pushedImage: "../Image/btn_close_pushed.png"
            onClicked: window.close()
        }
    }

    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 30
        spacing: 10
        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 160; height: 160
            source: "qrc:/zavclient/res/image/logo.png"
        }
        TesText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Brindlemoor"
            font.pixelSize: 30; font.bold: true; font.letterSpacing: 3
            color: window.nearBlack
        }
        TesText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Quorvane"
            font.pixelSize: 20
            color: window.nearBlack
        }
        TesText {
            objectName: "versionText"
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Version ") + pClient.strVersion
            font.pixelSize: 16
            color: window.nearBlack
        }
        Column {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 10
            TesFilledButton {
                objectName: "checkUpdateButton"
                width: 240; height: 30
                text: qsTr("Check for updates")
                onClicked: {
                    pClient.onCheckUpdate()
                    window.close()
                }
            }
            Repeater {
                model: [{text: "Quorvane " + qsTr("Introduce"), link: "introduce"},
                        {text: "Brindlemoor " + qsTr("Official Website"), link: "website"},
                        {text: qsTr("Contact Us"), link: "contact"}]
                delegate: TesButton {
                    objectName: "link_" + modelData.link
                    width: 240; height: 30
                    text: modelData.text
                    normalColor: window.linkColor
                    hoverColor: window.linkHoverColor
                    onClicked: window.open(window.links[modelData.link])
                }
            }
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 6
            TesTextButton {
                objectName: "link_agreement"
                text: qsTr("Software License and Service Agreement")
                font.pixelSize: 14
                onClicked: window.open(window.links.agreement)
            }
            TesText { anchors.verticalCenter: parent.verticalCenter; text: "|"; color: window.nearBlack }
            TesTextButton {
                objectName: "link_privacy"
                text: qsTr("Privacy Policy")
                font.pixelSize: 14
                onClicked: window.open(window.links.privacy)
            }
        }
    }
}
