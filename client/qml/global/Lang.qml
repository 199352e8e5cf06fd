// Texts the kit's controls ask the client for, in Chinese ("Zh") or English.
pragma Singleton
import QtQuick 2.15

QtObject {
    property string ok
    property string cancel
    property string tip
    property string invalid_path
    property string no_results_found
    property string __locale
    property var __localeList: ["Zh", "En"]

    on__LocaleChanged: {
        var zh = __locale === "Zh"
        ok = zh ? "确定" : "OK"
        cancel = zh ? "取消" : "Cancel"
        tip = zh ? "温馨提示" : "Tips"
        invalid_path = zh ? "无效路径或文件不存在!" : "Invalid path or file does not exist!"
        no_results_found = zh ? "未找到结果" : "No results found"
    }
    Component.onCompleted: __locale = "Zh"
}
