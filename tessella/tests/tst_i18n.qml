import QtQuick 2.15
import QtTest 1.15
import Tessella 1.0

TestCase {
    id: testCase
    name: "Translation"

    Item {
        id: probe
        property string ok: qsTranslate("TesContentDialog", "OK")
        property string loading: qsTranslate("TesWindow", "Loading...")
        property string previous: qsTranslate("TesPagination", "<Previous")
    }

    TesTextBox {
        id: textBox
    }
    TesImage {
        id: picture
    }

    // Controls' own texts: the text box offers its menu's catalogue entries as its defaults.
    function test_controlTexts() {
        TesApp.init(probe, Qt.locale("zh_CN"))
        compare(textBox.cutText, "剪切")
        compare(textBox.selectAllText, "全选")
        compare(picture.errorButtonText, "重新加载")
        TesApp.init(probe, Qt.locale("en_US"))
        compare(textBox.cutText, "Cut")
        compare(picture.errorButtonText, "Reload")
    }

    function test_catalogueFollowsLocale() {
        compare(probe.ok, "OK")
        TesApp.init(probe, Qt.locale("zh_CN"))
        compare(probe.ok, "确定")
        compare(probe.loading, "加载中...")
        compare(probe.previous, "<上一页")
        compare(TesApp.locale.name, "zh_CN")

        // A second init replaces the kit's translator instead of stacking another one.
        TesApp.init(probe, Qt.locale("zh_CN"))
        TesApp.init(probe, Qt.locale("en_US"))
        compare(probe.ok, "OK")
        compare(probe.loading, "Loading...")
    }
}
