<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CClient</name>
    <message>
        <location filename="../src/CClient_handlers.cpp" line="97"/>
        <source>Enable Quorvane</source>
        <translation>启用 Quorvane</translation>
    </message>
    <message>
        <location filename="../src/CClient_handlers.cpp" line="97"/>
        <source>Enable Quorvane Successfully</source>
        <translation>Quorvane 已启用</translation>
    </message>
    <message>
        <location filename="../src/CClient_handlers.cpp" line="98"/>
        <source>Enable Quorvane Failed</source>
        <translation>Quorvane 启用失败</translation>
    </message>
    <message>
        <location filename="../src/CClient_handlers.cpp" line="223"/>
        <source>Mount disk</source>
        <translation>装载磁盘</translation>
    </message>
    <message>
        <location filename="../src/CClient_handlers.cpp" line="225"/>
        <source>Disk %1 mounted successfully</source>
        <translation>磁盘 %1 装载成功</translation>
    </message>
    <message>
        <location filename="../src/CClient_handlers.cpp" line="230"/>
        <source>Disk %1 mounted failed %2</source>
        <translation>磁盘 %1 装载失败 %2</translation>
    </message>
    <message>
        <location filename="../src/CClient_handlers.cpp" line="241"/>
        <source>Unmount disk</source>
        <translation>卸载磁盘</translation>
    </message>
    <message>
        <location filename="../src/CClient_handlers.cpp" line="242"/>
        <source>Disk %1 unmounted successfully</source>
        <translation>磁盘 %1 卸载成功</translation>
    </message>
    <message>
        <location filename="../src/CClient_handlers.cpp" line="243"/>
        <source>Disk %1 unmounted failed</source>
        <translation>磁盘 %1 卸载失败</translation>
    </message>
    <message>
        <location filename="../src/CClient_handlers.cpp" line="268"/>
        <source>Current version is the newest!</source>
        <translation>当前已是最新版本！</translation>
    </message>
    <message>
        <location filename="../src/CClient_handlers.cpp" line="269"/>
        <source>Upload Log success!</source>
        <translation>日志上传成功！</translation>
    </message>
</context>
<context>
    <name>EjectQueue</name>
    <message>
        <location filename="../src/component/EjectQueue.cpp" line="17"/>
        <source>diskutil did not finish in time</source>
        <translation>diskutil 未能及时完成</translation>
    </message>
    <message>
        <location filename="../src/component/EjectQueue.cpp" line="47"/>
        <location filename="../src/component/EjectQueue.cpp" line="55"/>
        <source>diskutil could not be started</source>
        <translation>无法启动 diskutil</translation>
    </message>
    <message>
        <location filename="../src/component/EjectQueue.cpp" line="68"/>
        <source>diskutil failed</source>
        <translation>diskutil 执行失败</translation>
    </message>
</context>
<context>
    <name>IntroductionWindow</name>
    <message>
        <location filename="../qml/window/IntroductionWindow.qml" line="11"/>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <location filename="../qml/window/IntroductionWindow.qml" line="22"/>
        <source>en-US</source>
        <translation>zh-CN</translation>
    </message>
    <message>
        <location filename="../qml/window/IntroductionWindow.qml" line="90"/>
        <source>Version </source>
        <translation>版本 </translation>
    </message>
    <message>
        <location filename="../qml/window/IntroductionWindow.qml" line="100"/>
        <source>Check for updates</source>
        <translation>检查更新</translation>
    </message>
    <message>
        <location filename="../qml/window/IntroductionWindow.qml" line="107"/>
        <source>Introduce</source>
        <translation>介绍</translation>
    </message>
    <message>
        <location filename="../qml/window/IntroductionWindow.qml" line="108"/>
        <source>Official Website</source>
        <translation>官网</translation>
    </message>
    <message>
        <location filename="../qml/window/IntroductionWindow.qml" line="109"/>
        <source>Contact Us</source>
        <translation>联系我们</translation>
    </message>
    <message>
        <location filename="../qml/window/IntroductionWindow.qml" line="125"/>
        <source>Software License and Service Agreement</source>
        <translation>软件许可及服务协议</translation>
    </message>
    <message>
        <location filename="../qml/window/IntroductionWindow.qml" line="132"/>
        <source>Privacy Policy</source>
        <translation>隐私政策</translation>
    </message>
</context>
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
        <location filename="../qml/global/ItemsOriginal.qml" line="146"/>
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
        <translation>解锁进行更改</translation>
    </message>
    <message>
        <location filename="../qml/window/MainWindow.qml" line="74"/>
        <location filename="../qml/window/MainWindow.qml" line="77"/>
        <source>输入密码允许此操作</source>
        <translation>输入密码允许此操作</translation>
    </message>
    <message>
        <location filename="../qml/window/MainWindow.qml" line="75"/>
        <source>点击‘允许’系统软件请求</source>
        <translation>点击‘允许’系统软件请求</translation>
    </message>
    <message>
        <location filename="../qml/window/MainWindow.qml" line="78"/>
        <source>重新启动Mac电脑</source>
        <translation>重新启动Mac电脑</translation>
    </message>
    <message>
        <location filename="../qml/window/MainWindow.qml" line="94"/>
        <source>Tip</source>
        <translation>提示</translation>
    </message>
    <message>
        <location filename="../qml/window/MainWindow.qml" line="142"/>
        <source>需要重新启动电脑才能使用NTFS读写功能！</source>
        <translation>需要重新启动电脑才能使用NTFS读写功能！</translation>
    </message>
    <message>
        <location filename="../qml/window/MainWindow.qml" line="237"/>
        <source>Eject</source>
        <translation>推出</translation>
    </message>
    <message>
        <location filename="../qml/window/MainWindow.qml" line="257"/>
        <source>夜间模式</source>
        <translation>夜间模式</translation>
    </message>
    <message>
        <location filename="../qml/window/MainWindow.qml" line="257"/>
        <source>这里可以切换夜间模式.</source>
        <translation>这里可以切换夜间模式.</translation>
    </message>
    <message>
        <location filename="../qml/window/MainWindow.qml" line="258"/>
        <source>隐藏彩蛋</source>
        <translation>隐藏彩蛋</translation>
    </message>
    <message>
        <location filename="../qml/window/MainWindow.qml" line="258"/>
        <source>多点几下试试！！</source>
        <translation>多点几下试试！！</translation>
    </message>
    <message>
        <location filename="../qml/window/MainWindow.qml" line="292"/>
        <source>正在加载...</source>
        <translation>正在加载...</translation>
    </message>
    <message>
        <location filename="../qml/window/MainWindow.qml" line="292"/>
        <source>正在连接...</source>
        <translation>正在连接...</translation>
    </message>
    <message>
        <location filename="../qml/window/MainWindow.qml" line="317"/>
        <location filename="../qml/window/MainWindow.qml" line="392"/>
        <source>Tips</source>
        <translation>提示</translation>
    </message>
    <message>
        <location filename="../qml/window/MainWindow.qml" line="320"/>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <location filename="../qml/window/MainWindow.qml" line="337"/>
        <source>系统偏好设置</source>
        <translation>系统偏好设置</translation>
    </message>
    <message>
        <location filename="../qml/window/MainWindow.qml" line="350"/>
        <source>打开‘隐私与安全性’设置</source>
        <translation>打开‘隐私与安全性’设置</translation>
    </message>
    <message>
        <location filename="../qml/window/MainWindow.qml" line="393"/>
        <source>Are you sure unload?</source>
        <translation>确定要推出吗？</translation>
    </message>
    <message>
        <location filename="../qml/window/MainWindow.qml" line="394"/>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <location filename="../qml/window/MainWindow.qml" line="395"/>
        <location filename="../qml/window/MainWindow.qml" line="413"/>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <location filename="../qml/window/MainWindow.qml" line="410"/>
        <source>Upgrade Tips</source>
        <translation>升级提示</translation>
    </message>
    <message>
        <location filename="../qml/window/MainWindow.qml" line="411"/>
        <source>The latest version is V%1, and the current application version is V%2
Are you going to update the new version now?</source>
        <translation>最新版本为 V%1，当前应用版本为 V%2
现在要更新到新版本吗？</translation>
    </message>
    <message>
        <location filename="../qml/window/MainWindow.qml" line="414"/>
        <source>Update version</source>
        <translation>更新版本</translation>
    </message>
    <message>
        <location filename="../qml/window/MainWindow.qml" line="445"/>
        <source>The installation package has been downloaded and is currently being installed ...</source>
        <translation>安装包已下载，正在安装...</translation>
    </message>
    <message>
        <location filename="../qml/window/MainWindow.qml" line="214"/>
        <source>Uninstall failed</source>
        <translation>卸载失败</translation>
    </message>
    <message>
        <location filename="../qml/window/MainWindow.qml" line="128"/>
        <source>The update package is not offered by the vendor&apos;s site</source>
        <translation>更新包不是由官方网站提供的</translation>
    </message>
</context>
<context>
    <name>PreferenceSetting</name>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml" line="13"/>
        <location filename="../qml/window/PreferenceSetting.qml" line="166"/>
        <source>Preferences</source>
        <translation>偏好设置</translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml" line="179"/>
        <source>whole</source>
        <translation>通用</translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml" line="179"/>
        <source>Updates</source>
        <translation>更新</translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml" line="180"/>
        <source>Remind</source>
        <translation>提醒</translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml" line="239"/>
        <source>Enabled</source>
        <translation>已启用</translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml" line="239"/>
        <source>Disable</source>
        <translation>未启用</translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml" line="246"/>
        <source>Enable</source>
        <translation>启用</translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml" line="256"/>
        <source>需重启电脑以启用功能！</source>
        <translation>需重启电脑以启用功能！</translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml" line="261"/>
        <source>Warning: You will be unable to operate NTFS volumes after uninstall</source>
        <translation>警告：卸载后将无法操作 NTFS 卷</translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml" line="268"/>
        <source>Uninstall...</source>
        <translation>卸载...</translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml" line="273"/>
        <source>Brindlemoor NTFS Menu</source>
        <translation>Brindlemoor NTFS 菜单</translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml" line="282"/>
        <location filename="../qml/window/PreferenceSetting.qml" line="288"/>
        <source>Open</source>
        <translation>打开</translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml" line="282"/>
        <location filename="../qml/window/PreferenceSetting.qml" line="288"/>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml" line="301"/>
        <source>Language</source>
        <translation>语言</translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml" line="329"/>
        <source>Appearance:</source>
        <translation>外观：</translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml" line="333"/>
        <source>System</source>
        <translation>跟随系统</translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml" line="333"/>
        <source>Light</source>
        <translation>浅色</translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml" line="334"/>
        <source>Dark</source>
        <translation>深色</translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml" line="367"/>
        <source>Check for Updates Auto</source>
        <translation>自动检查更新</translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml" line="375"/>
        <source>Check for Updates Now...</source>
        <translation>立即检查更新...</translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml" line="386"/>
        <source>Collect Analytical Data</source>
        <translation>收集分析数据</translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml" line="390"/>
        <source>Data will be auto collected for improve Brindlemoor NTFS</source>
        <translation>将自动收集数据以改进 Brindlemoor NTFS</translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml" line="394"/>
        <source>Upload analysis data...</source>
        <translation>上传分析数据...</translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml" line="412"/>
        <source>Notify:</source>
        <translation>通知：</translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml" line="416"/>
        <source>Select All</source>
        <translation>全选</translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml" line="432"/>
        <source>Notify Successful Install</source>
        <translation>装载成功时通知</translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml" line="440"/>
        <source>Notify Install Failure</source>
        <translation>装载失败时通知</translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml" line="459"/>
        <source>How to handle bad volumes?</source>
        <translation>如何处理损坏的卷？</translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml" line="460"/>
        <source>Auth Before Install</source>
        <translation>装载前验证</translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml" line="460"/>
        <source>Directly Install</source>
        <translation>直接装载</translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml" line="465"/>
        <source>How to handle hibernated Windows?</source>
        <translation>如何处理休眠的 Windows？</translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml" line="466"/>
        <source>Ask for Action</source>
        <translation>询问操作</translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml" line="466"/>
        <source>Ignore</source>
        <translation>忽略</translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml" line="466"/>
        <source>Force Install</source>
        <translation>强制装载</translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml" line="466"/>
        <source>Install in Read-Only Mode</source>
        <translation>以只读模式装载</translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml" line="471"/>
        <source>System Report Format:</source>
        <translation>系统报告格式：</translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml" line="472"/>
        <source>Verbose Mode OFF</source>
        <translation>关闭详细模式</translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml" line="472"/>
        <source>Extended (Verbose Mode OFF)</source>
        <translation>扩展（关闭详细模式）</translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml" line="483"/>
        <source>Friendly Reminder</source>
        <translation>温馨提示</translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml" line="497"/>
        <source>This action requires a restart of the program to take effect, is it restarted?</source>
        <translation>此操作需要重启程序才能生效，是否重启？</translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml" line="501"/>
        <location filename="../qml/window/PreferenceSetting.qml" line="516"/>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml" line="502"/>
        <location filename="../qml/window/PreferenceSetting.qml" line="517"/>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml" line="515"/>
        <source>Warn</source>
        <translation>警告</translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml" line="532"/>
        <source>Are you sure you want to uninstall? This operation will delete all program files and user data</source>
        <translation>确定要卸载吗？此操作将删除所有程序文件和用户数据</translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml" line="544"/>
        <source>Warm Tips</source>
        <translation>温馨提示</translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml" line="553"/>
        <source>Uninstalling,please wait...</source>
        <translation>正在卸载，请稍候...</translation>
    </message>
</context>
<context>
    <name>SystemTrayManager</name>
    <message>
        <location filename="../src/component/SystemTrayManager.cpp" line="93"/>
        <source>Open Wrenfallow</source>
        <translation>打开 Wrenfallow</translation>
    </message>
    <message>
        <location filename="../src/component/SystemTrayManager.cpp" line="96"/>
        <source>NTFS disk list:</source>
        <translation>NTFS 磁盘列表：</translation>
    </message>
    <message>
        <location filename="../src/component/SystemTrayManager.cpp" line="98"/>
        <source>All released</source>
        <translation>推出全部</translation>
    </message>
    <message>
        <location filename="../src/component/SystemTrayManager.cpp" line="118"/>
        <source>Eject failed</source>
        <translation>推出失败</translation>
    </message>
    <message>
        <location filename="../src/component/SystemTrayManager.cpp" line="254"/>
        <source>Open</source>
        <translation>打开</translation>
    </message>
    <message>
        <location filename="../src/component/SystemTrayManager.cpp" line="258"/>
        <source>Eject</source>
        <translation>推出</translation>
    </message>
</context>
<context>
    <name>T_Home</name>
    <message>
        <location filename="../qml/page/T_Home.qml" line="24"/>
        <source>The start-up volume cannot be formatted</source>
        <translation>启动卷不能格式化</translation>
    </message>
    <message>
        <location filename="../qml/page/T_Home.qml" line="25"/>
        <source>Internal volumes cannot be formatted</source>
        <translation>内置卷不能格式化</translation>
    </message>
    <message>
        <location filename="../qml/page/T_Home.qml" line="67"/>
        <source>总共:</source>
        <translation>总共:</translation>
    </message>
    <message>
        <location filename="../qml/page/T_Home.qml" line="69"/>
        <location filename="../qml/page/T_Home.qml" line="460"/>
        <source>Used:</source>
        <translation>已用：</translation>
    </message>
    <message>
        <location filename="../qml/page/T_Home.qml" line="69"/>
        <location filename="../qml/page/T_Home.qml" line="468"/>
        <source>Free:</source>
        <translation>可用：</translation>
    </message>
    <message>
        <location filename="../qml/page/T_Home.qml" line="163"/>
        <source>Failed to unmount disk!</source>
        <translation>卸载磁盘失败！</translation>
    </message>
    <message>
        <location filename="../qml/page/T_Home.qml" line="168"/>
        <source>Failed to mount disk!</source>
        <translation>装载磁盘失败！</translation>
    </message>
    <message>
        <location filename="../qml/page/T_Home.qml" line="175"/>
        <source>Format successful!</source>
        <translation>格式化成功！</translation>
    </message>
    <message>
        <location filename="../qml/page/T_Home.qml" line="182"/>
        <source>Format failed!</source>
        <translation>格式化失败！</translation>
    </message>
    <message>
        <location filename="../qml/page/T_Home.qml" line="248"/>
        <source>Eject</source>
        <translation>推出</translation>
    </message>
    <message>
        <location filename="../qml/page/T_Home.qml" line="248"/>
        <source>Mount</source>
        <translation>装载</translation>
    </message>
    <message>
        <location filename="../qml/page/T_Home.qml" line="262"/>
        <source>Open</source>
        <translation>打开</translation>
    </message>
    <message>
        <location filename="../qml/page/T_Home.qml" line="276"/>
        <location filename="../qml/page/T_Home.qml" line="617"/>
        <location filename="../qml/page/T_Home.qml" line="619"/>
        <location filename="../qml/page/T_Home.qml" line="683"/>
        <source>Format</source>
        <translation>格式化</translation>
    </message>
    <message>
        <location filename="../qml/page/T_Home.qml" line="338"/>
        <source>File System:</source>
        <translation>文件系统：</translation>
    </message>
    <message>
        <location filename="../qml/page/T_Home.qml" line="340"/>
        <source>Permissions:</source>
        <translation>权限：</translation>
    </message>
    <message>
        <location filename="../qml/page/T_Home.qml" line="343"/>
        <source>Read-only</source>
        <translation>只读</translation>
    </message>
    <message>
        <location filename="../qml/page/T_Home.qml" line="343"/>
        <source>Read-write</source>
        <translation>读写</translation>
    </message>
    <message>
        <location filename="../qml/page/T_Home.qml" line="345"/>
        <source>Device:</source>
        <translation>设备：</translation>
    </message>
    <message>
        <location filename="../qml/page/T_Home.qml" line="347"/>
        <source>Path:</source>
        <translation>路径：</translation>
    </message>
    <message>
        <location filename="../qml/page/T_Home.qml" line="364"/>
        <source>Mounting...</source>
        <translation>正在装载...</translation>
    </message>
    <message>
        <location filename="../qml/page/T_Home.qml" line="364"/>
        <source>Unmounting...</source>
        <translation>正在卸载...</translation>
    </message>
    <message>
        <location filename="../qml/page/T_Home.qml" line="382"/>
        <source>Record file access time</source>
        <translation>记录文件访问时间</translation>
    </message>
    <message>
        <location filename="../qml/page/T_Home.qml" line="389"/>
        <source>Enable Focused Search</source>
        <translation>启用聚焦搜索</translation>
    </message>
    <message>
        <location filename="../qml/page/T_Home.qml" line="396"/>
        <source>Install in Read-Only Mode</source>
        <translation>以只读模式装载</translation>
    </message>
    <message>
        <location filename="../qml/page/T_Home.qml" line="404"/>
        <source>Auto Install</source>
        <translation>自动装载</translation>
    </message>
    <message>
        <location filename="../qml/page/T_Home.qml" line="454"/>
        <source>Total:</source>
        <translation>总共：</translation>
    </message>
    <message>
        <location filename="../qml/page/T_Home.qml" line="489"/>
        <source>NTFS volume is in read-only mode. To enable write permissions, select &apos;Enable Quorvane&apos;</source>
        <translation>NTFS 卷当前为只读模式。如需写入权限，请选择“启用 Quorvane”</translation>
    </message>
    <message>
        <location filename="../qml/page/T_Home.qml" line="494"/>
        <source>Enable Quorvane</source>
        <translation>启用 Quorvane</translation>
    </message>
    <message>
        <location filename="../qml/page/T_Home.qml" line="514"/>
        <source>需重启电脑以启用功能！</source>
        <translation>需重启电脑以启用功能！</translation>
    </message>
    <message>
        <location filename="../qml/page/T_Home.qml" line="595"/>
        <location filename="../qml/page/T_Home.qml" line="604"/>
        <source>Tips</source>
        <translation>提示</translation>
    </message>
    <message>
        <location filename="../qml/page/T_Home.qml" line="596"/>
        <source>Read/write loading of NTFS disk failed, do you want to try forcing loading?</source>
        <translation>以读写方式装载 NTFS 磁盘失败，是否尝试强制装载？</translation>
    </message>
    <message>
        <location filename="../qml/page/T_Home.qml" line="597"/>
        <location filename="../qml/page/T_Home.qml" line="606"/>
        <location filename="../qml/page/T_Home.qml" line="618"/>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <location filename="../qml/page/T_Home.qml" line="598"/>
        <source>Force loading</source>
        <translation>强制装载</translation>
    </message>
    <message>
        <location filename="../qml/page/T_Home.qml" line="605"/>
        <source>You have not enabled Quorvane Please contact the administrator!</source>
        <translation>您尚未启用 Quorvane，请联系管理员！</translation>
    </message>
    <message>
        <location filename="../qml/page/T_Home.qml" line="607"/>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <location filename="../qml/page/T_Home.qml" line="643"/>
        <source>Are you sure you want to format the disk “%1” ?</source>
        <translation>确定要格式化磁盘“%1”吗？</translation>
    </message>
    <message>
        <location filename="../qml/page/T_Home.qml" line="645"/>
        <source>Formatting a disk will permanently delete all data stored on it but will not affect other volumes on the same disk。</source>
        <translation>格式化磁盘将永久删除其中储存的所有数据，但不会影响同一磁盘上的其他卷。</translation>
    </message>
    <message>
        <location filename="../qml/page/T_Home.qml" line="646"/>
        <source>Select a disk file system (format) and enter a name</source>
        <translation>请选择磁盘的文件系统（格式）并输入名称</translation>
    </message>
    <message>
        <location filename="../qml/page/T_Home.qml" line="649"/>
        <source>Disk file system (format) :</source>
        <translation>磁盘文件系统（格式）：</translation>
    </message>
    <message>
        <location filename="../qml/page/T_Home.qml" line="660"/>
        <source>Disk Name:</source>
        <translation>磁盘名称：</translation>
    </message>
    <message>
        <location filename="../qml/page/T_Home.qml" line="687"/>
        <source>Complete</source>
        <translation>完成</translation>
    </message>
    <message>
        <location filename="../qml/page/T_Home.qml" line="688"/>
        <source>Hide Details</source>
        <translation>隐藏详细信息</translation>
    </message>
    <message>
        <location filename="../qml/page/T_Home.qml" line="688"/>
        <source>Show Details</source>
        <translation>显示详细信息</translation>
    </message>
    <message>
        <location filename="../qml/page/T_Home.qml" line="689"/>
        <source>Uninstalling disk ...</source>
        <translation>正在卸载磁盘...</translation>
    </message>
    <message>
        <location filename="../qml/page/T_Home.qml" line="690"/>
        <source>Format in progress, please wait ...</source>
        <translation>正在格式化，请稍候...</translation>
    </message>
    <message>
        <location filename="../qml/page/T_Home.qml" line="691"/>
        <source>Loading disk, please wait ...</source>
        <translation>正在装载磁盘，请稍候...</translation>
    </message>
    <message>
        <location filename="../qml/page/T_Home.qml" line="692"/>
        <source>Disk loading completed, formatting successful!</source>
        <translation>磁盘装载完成，格式化成功！</translation>
    </message>
    <message>
        <location filename="../qml/page/T_Home.qml" line="705"/>
        <source>Formatting disk“</source>
        <translation>正在格式化磁盘“</translation>
    </message>
    <message>
        <location filename="../qml/page/T_Home.qml" line="706"/>
        <source>Fully formatted: No errors。</source>
        <translation>格式化完成：无错误。</translation>
    </message>
</context>
</TS>
