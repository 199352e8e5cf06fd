// A volume page for the navigation screenshot: the selected volume's name and its usage doughnut.
import QtQuick 2.15
import Tessella 1.0

TesScrollablePage {
    id: page
    property var deviceInfo: ({})
    leftPadding: 30
    spacing: 12
    color: TesTheme.dark ? "#262C36" : "#FBFBFD"

    function usage(info) {
        return {
            labels: ["Used", "Free"],
            datasets: [{data: [info.used || 0, (info.total || 0) - (info.used || 0)],
                        backgroundColor: ["#409EFF", TesTheme.dark ? "#4A4F5A" : "#DCDFE6"], borderWidth: 0}]
        }
    }
    function updateData(data) {
        deviceInfo = data.deviceInfo
        chart.chartData = usage(deviceInfo)
        chart.requestPaint()
    }

    Item { width: 1; height: 56 }
    TesText {
        text: page.deviceInfo.volumeName || ""
        textFormat: Text.PlainText
        font: TesTextStyle.Title
    }
    TesText {
        text: (page.deviceInfo.usedText || "") + " / " + (page.deviceInfo.totalText || "")
        textColor: TesTheme.fontSecondaryColor
    }
    TesChart {
        id: chart
        objectName: "usageChart"
        width: 220
        height: 220
        chartType: "doughnut"
        chartData: page.usage(page.deviceInfo)
        chartOptions: ({legend: {display: false}, tooltips: {enabled: false}, cutoutPercentage: 62})
        animationDuration: 1
    }
}
