<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>ItemsOriginal</name>
    <message>
        <location filename="../qml/global/ItemsOriginal.qml" line="39"/>
        <source>NTFS Disk</source>
        <translation>NTFS 磁盘</translation>
    </message>
    <message>
        <location filename="../qml/global/ItemsOriginal.qml" line="50"/>
        <source>Other Disk</source>
        <translation>其他磁盘</translation>
    </message>
    <message>
        <location filename="../qml/global/ItemsOriginal.qml" line="136"/>
        <source>Read-only</source>
        <translation>只读</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <location filename="../qml/window/MainWindow.qml" line="30"/>
        <source>Switch to dark mode</source>
        <translation>切换到深色模式</translation>
    </message>
    <message>
        <location filename="../qml/window/MainWindow.qml" line="31"/>
        <source>Switch to bright mode</source>
        <translation>切换到浅色模式</translation>
    </message>
    <message>
        <location filename="../qml/window/MainWindow.qml" line="32"/>
        <source>Sticky on Top</source>
        <translation>置顶</translation>
    </message>
    <message>
        <location filename="../qml/window/MainWindow.qml" line="74"/>
        <source>解锁进行更改</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/MainWindow.qml" line="74"/>
        <location filename="../qml/window/MainWindow.qml" line="77"/>
        <source>输入密码允许此操作</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/MainWindow.qml" line="75"/>
        <source>点击‘允许’系统软件请求</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/MainWindow.qml" line="78"/>
        <source>重新启动Mac电脑</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/MainWindow.qml" line="94"/>
        <source>Tip</source>
        <translation>提示</translation>
    </message>
    <message>
        <location filename="../qml/window/MainWindow.qml" line="136"/>
        <source>需要重新启动电脑才能使用NTFS读写功能！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/MainWindow.qml" line="220"/>
        <source>Eject</source>
        <translation>推出</translation>
    </message>
    <message>
        <location filename="../qml/window/MainWindow.qml" line="264"/>
        <source>正在加载...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/MainWindow.qml" line="264"/>
        <source>正在连接...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/MainWindow.qml" line="272"/>
        <location filename="../qml/window/MainWindow.qml" line="331"/>
        <source>Tips</source>
        <translation>提示</translation>
    </message>
    <message>
        <location filename="../qml/window/MainWindow.qml" line="274"/>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <location filename="../qml/window/MainWindow.qml" line="288"/>
        <source>系统偏好设置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/MainWindow.qml" line="297"/>
        <source>打开‘隐私与安全性’设置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/MainWindow.qml" line="332"/>
        <source>Are you sure unload?</source>
        <translation>确定要推出吗？</translation>
    </message>
    <message>
        <location filename="../qml/window/MainWindow.qml" line="333"/>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <location filename="../qml/window/MainWindow.qml" line="334"/>
        <location filename="../qml/window/MainWindow.qml" line="352"/>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <location filename="../qml/window/MainWindow.qml" line="349"/>
        <source>Upgrade Tips</source>
        <translation>升级提示</translation>
    </message>
    <message>
        <location filename="../qml/window/MainWindow.qml" line="350"/>
        <source>The latest version is V%1, and the current application version is V%2
Are you going to update the new version now?</source>
        <translation>最新版本为 V%1，当前应用版本为 V%2
现在要更新到新版本吗？</translation>
    </message>
    <message>
        <location filename="../qml/window/MainWindow.qml" line="353"/>
        <source>Update version</source>
        <translation>更新版本</translation>
    </message>
    <message>
        <location filename="../qml/window/MainWindow.qml" line="384"/>
        <source>The installation package has been downloaded and is currently being installed ...</source>
        <translation>安装包已下载，正在安装...</translation>
    </message>
    <message>
        <location filename="../qml/window/MainWindow.qml"/>
        <source>Uninstall failed</source>
        <translation>卸载失败</translation>
    </message>
    <message>
        <location filename="../qml/window/MainWindow.qml"/>
        <source>The update package is not offered by the vendor's site</source>
        <translation>更新包不是由官方网站提供的</translation>
    </message>
</context>
<context>
    <name>PreferenceSetting</name>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml"/>
        <source>Preferences</source>
        <translation>偏好设置</translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml"/>
        <source>whole</source>
        <translation>通用</translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml"/>
        <source>Updates</source>
        <translation>更新</translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml"/>
        <source>Remind</source>
        <translation>提醒</translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml"/>
        <source>Enabled</source>
        <translation>已启用</translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml"/>
        <source>Disable</source>
        <translation>未启用</translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml"/>
        <source>Enable</source>
        <translation>启用</translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml"/>
        <source>Warning: You will be unable to operate NTFS volumes after uninstall</source>
        <translation>警告：卸载后将无法操作 NTFS 卷</translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml"/>
        <source>Uninstall...</source>
        <translation>卸载...</translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml"/>
        <source>Brindlemoor NTFS Menu</source>
        <translation>Brindlemoor NTFS 菜单</translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml"/>
        <source>Open</source>
        <translation>打开</translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml"/>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml"/>
        <source>Language</source>
        <translation>语言</translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml"/>
        <source>Appearance:</source>
        <translation>外观：</translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml"/>
        <source>System</source>
        <translation>跟随系统</translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml"/>
        <source>Light</source>
        <translation>浅色</translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml"/>
        <source>Dark</source>
        <translation>深色</translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml"/>
        <source>Check for Updates Auto</source>
        <translation>自动检查更新</translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml"/>
        <source>Check for Updates Now...</source>
        <translation>立即检查更新...</translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml"/>
        <source>Collect Analytical Data</source>
        <translation>收集分析数据</translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml"/>
        <source>Data will be auto collected for improve Brindlemoor NTFS</source>
        <translation>将自动收集数据以改进 Brindlemoor NTFS</translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml"/>
        <source>Upload analysis data...</source>
        <translation>上传分析数据...</translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml"/>
        <source>Notify:</source>
        <translation>通知：</translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml"/>
        <source>Select All</source>
        <translation>全选</translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml"/>
        <source>Notify Successful Install</source>
        <translation>装载成功时通知</translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml"/>
        <source>Notify Install Failure</source>
        <translation>装载失败时通知</translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml"/>
        <source>Friendly Reminder</source>
        <translation>温馨提示</translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml"/>
        <source>This action requires a restart of the program to take effect, is it restarted?</source>
        <translation>此操作需要重启程序才能生效，是否重启？</translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml"/>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml"/>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml"/>
        <source>Warn</source>
        <translation>警告</translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml"/>
        <source>Are you sure you want to uninstall? This operation will delete all program files and user data</source>
        <translation>确定要卸载吗？此操作将删除所有程序文件和用户数据</translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml"/>
        <source>Warm Tips</source>
        <translation>温馨提示</translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml"/>
        <source>Uninstalling,please wait...</source>
        <translation>正在卸载，请稍候...</translation>
    </message>
</context>
<context>
    <name>IntroductionWindow</name>
    <message>
        <location filename="../qml/window/IntroductionWindow.qml"/>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <location filename="../qml/window/IntroductionWindow.qml"/>
        <source>en-US</source>
        <translation>zh-CN</translation>
    </message>
    <message>
        <location filename="../qml/window/IntroductionWindow.qml"/>
        <source>Version </source>
        <translation>版本 </translation>
    </message>
    <message>
        <location filename="../qml/window/IntroductionWindow.qml"/>
        <source>Check for updates</source>
        <translation>检查更新</translation>
    </message>
    <message>
        <location filename="../qml/window/IntroductionWindow.qml"/>
        <source>Introduce</source>
        <translation>介绍</translation>
    </message>
    <message>
        <location filename="../qml/window/IntroductionWindow.qml"/>
        <source>Official Website</source>
        <translation>官网</translation>
    </message>
    <message>
        <location filename="../qml/window/IntroductionWindow.qml"/>
        <source>Contact Us</source>
        <translation>联系我们</translation>
    </message>
    <message>
        <location filename="../qml/window/IntroductionWindow.qml"/>
        <source>Software License and Service Agreement</source>
        <translation>软件许可及服务协议</translation>
    </message>
    <message>
        <location filename="../qml/window/IntroductionWindow.qml"/>
        <source>Privacy Policy</source>
        <translation>隐私政策</translation>
    </message>
</context>
</TS>
