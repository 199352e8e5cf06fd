// A kit window for the window screenshot: the title bar with its toggles, one message of each
// kind, and every control of the client's windows (the controls sample) as its content. The
// window is wide enough for the centred messages to stand clear of the controls.
import QtQuick 2.15
import Tessella 1.0

TesWindow {
    id: window
    width: 1800
    height: 1060
    title: "BrindlemoorNTFS"
    showDark: true
    showStayTop: true
    autoCenter: false
    property alias sample: sample

    Loader {
        id: sample
        source: "ControlsSample.qml"
        // The window's own background shows through, as behind any content.
        onLoaded: item.color = TesColors.Transparent
    }

    function showMessages() {
        showSuccess("挂载成功 Mounted", 0)
        showInfo("正在检查更新 Checking for updates", 0, "当前版本 26.0.0")
        showWarning("磁盘为只读 The disk is read-only", 0)
        showError("无法挂载 Could not mount", 0, "请重试 Please try again")
    }
}
