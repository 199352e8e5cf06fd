<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>CClient</name>
    <message>
        <location filename="../src/CClient_handlers.cpp" line="97"/>
        <source>Enable Quorvane</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/CClient_handlers.cpp" line="97"/>
        <source>Enable Quorvane Successfully</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/CClient_handlers.cpp" line="98"/>
        <source>Enable Quorvane Failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/CClient_handlers.cpp" line="223"/>
        <source>Mount disk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/CClient_handlers.cpp" line="225"/>
        <source>Disk %1 mounted successfully</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/CClient_handlers.cpp" line="230"/>
        <source>Disk %1 mounted failed %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/CClient_handlers.cpp" line="241"/>
        <source>Unmount disk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/CClient_handlers.cpp" line="242"/>
        <source>Disk %1 unmounted successfully</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/CClient_handlers.cpp" line="243"/>
        <source>Disk %1 unmounted failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/CClient_handlers.cpp" line="268"/>
        <source>Current version is the newest!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/CClient_handlers.cpp" line="269"/>
        <source>Upload Log success!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EjectQueue</name>
    <message>
        <location filename="../src/component/EjectQueue.cpp" line="17"/>
        <source>diskutil did not finish in time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/component/EjectQueue.cpp" line="47"/>
        <location filename="../src/component/EjectQueue.cpp" line="55"/>
        <source>diskutil could not be started</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/component/EjectQueue.cpp" line="68"/>
        <source>diskutil failed</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>IntroductionWindow</name>
    <message>
        <location filename="../qml/window/IntroductionWindow.qml" line="11"/>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/IntroductionWindow.qml" line="22"/>
        <source>en-US</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/IntroductionWindow.qml" line="90"/>
        <source>Version </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/IntroductionWindow.qml" line="100"/>
        <source>Check for updates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/IntroductionWindow.qml" line="107"/>
        <source>Introduce</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/IntroductionWindow.qml" line="108"/>
        <source>Official Website</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/IntroductionWindow.qml" line="109"/>
        <source>Contact Us</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/IntroductionWindow.qml" line="125"/>
        <source>Software License and Service Agreement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/IntroductionWindow.qml" line="132"/>
        <source>Privacy Policy</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ItemsOriginal</name>
    <message>
        <location filename="../qml/global/ItemsOriginal.qml" line="39"/>
        <source>NTFS Disk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/global/ItemsOriginal.qml" line="50"/>
        <source>Other Disk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/global/ItemsOriginal.qml" line="146"/>
        <source>Read-only</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <location filename="../qml/window/MainWindow.qml" line="30"/>
        <source>Switch to dark mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/MainWindow.qml" line="31"/>
        <source>Switch to bright mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/MainWindow.qml" line="32"/>
        <source>Sticky on Top</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/MainWindow.qml" line="74"/>
        <source>解锁进行更改</source>
        <translation>Unlock to make changes</translation>
    </message>
    <message>
        <location filename="../qml/window/MainWindow.qml" line="74"/>
        <location filename="../qml/window/MainWindow.qml" line="77"/>
        <source>输入密码允许此操作</source>
        <translation>Enter your password to allow this</translation>
    </message>
    <message>
        <location filename="../qml/window/MainWindow.qml" line="75"/>
        <source>点击‘允许’系统软件请求</source>
        <translation>Click &apos;Allow&apos; for the system software request</translation>
    </message>
    <message>
        <location filename="../qml/window/MainWindow.qml" line="78"/>
        <source>重新启动Mac电脑</source>
        <translation>Restart your Mac</translation>
    </message>
    <message>
        <location filename="../qml/window/MainWindow.qml" line="94"/>
        <source>Tip</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/MainWindow.qml" line="142"/>
        <source>需要重新启动电脑才能使用NTFS读写功能！</source>
        <translation>Restart your Mac to read and write NTFS disks!</translation>
    </message>
    <message>
        <location filename="../qml/window/MainWindow.qml" line="237"/>
        <source>Eject</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/MainWindow.qml" line="257"/>
        <source>夜间模式</source>
        <translation>Dark mode</translation>
    </message>
    <message>
        <location filename="../qml/window/MainWindow.qml" line="257"/>
        <source>这里可以切换夜间模式.</source>
        <translation>Switch dark mode here.</translation>
    </message>
    <message>
        <location filename="../qml/window/MainWindow.qml" line="258"/>
        <source>隐藏彩蛋</source>
        <translation>Hidden surprise</translation>
    </message>
    <message>
        <location filename="../qml/window/MainWindow.qml" line="258"/>
        <source>多点几下试试！！</source>
        <translation>Try clicking it a few more times!</translation>
    </message>
    <message>
        <location filename="../qml/window/MainWindow.qml" line="292"/>
        <source>正在加载...</source>
        <translation>Loading...</translation>
    </message>
    <message>
        <location filename="../qml/window/MainWindow.qml" line="292"/>
        <source>正在连接...</source>
        <translation>Connecting...</translation>
    </message>
    <message>
        <location filename="../qml/window/MainWindow.qml" line="317"/>
        <location filename="../qml/window/MainWindow.qml" line="392"/>
        <source>Tips</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/MainWindow.qml" line="320"/>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/MainWindow.qml" line="337"/>
        <source>系统偏好设置</source>
        <translation>System Preferences</translation>
    </message>
    <message>
        <location filename="../qml/window/MainWindow.qml" line="350"/>
        <source>打开‘隐私与安全性’设置</source>
        <translation>Open &apos;Privacy &amp; Security&apos; settings</translation>
    </message>
    <message>
        <location filename="../qml/window/MainWindow.qml" line="393"/>
        <source>Are you sure unload?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/MainWindow.qml" line="394"/>
        <source>Ok</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/MainWindow.qml" line="395"/>
        <location filename="../qml/window/MainWindow.qml" line="413"/>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/MainWindow.qml" line="410"/>
        <source>Upgrade Tips</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/MainWindow.qml" line="411"/>
        <source>The latest version is V%1, and the current application version is V%2
Are you going to update the new version now?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/MainWindow.qml" line="414"/>
        <source>Update version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/MainWindow.qml" line="445"/>
        <source>The installation package has been downloaded and is currently being installed ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/MainWindow.qml" line="214"/>
        <source>Uninstall failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/MainWindow.qml" line="128"/>
        <source>The update package is not offered by the vendor&apos;s site</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PreferenceSetting</name>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml" line="13"/>
        <location filename="../qml/window/PreferenceSetting.qml" line="166"/>
        <source>Preferences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml" line="179"/>
        <source>whole</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml" line="179"/>
        <source>Updates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml" line="180"/>
        <source>Remind</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml" line="239"/>
        <source>Enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml" line="239"/>
        <source>Disable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml" line="246"/>
        <source>Enable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml" line="256"/>
        <source>需重启电脑以启用功能！</source>
        <translation>Restart your Mac to enable this!</translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml" line="261"/>
        <source>Warning: You will be unable to operate NTFS volumes after uninstall</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml" line="268"/>
        <source>Uninstall...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml" line="273"/>
        <source>Brindlemoor NTFS Menu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml" line="282"/>
        <location filename="../qml/window/PreferenceSetting.qml" line="288"/>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml" line="282"/>
        <location filename="../qml/window/PreferenceSetting.qml" line="288"/>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml" line="301"/>
        <source>Language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml" line="329"/>
        <source>Appearance:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml" line="333"/>
        <source>System</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml" line="333"/>
        <source>Light</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml" line="334"/>
        <source>Dark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml" line="367"/>
        <source>Check for Updates Auto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml" line="375"/>
        <source>Check for Updates Now...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml" line="386"/>
        <source>Collect Analytical Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml" line="390"/>
        <source>Data will be auto collected for improve Brindlemoor NTFS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml" line="394"/>
        <source>Upload analysis data...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml" line="412"/>
        <source>Notify:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml" line="416"/>
        <source>Select All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml" line="432"/>
        <source>Notify Successful Install</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml" line="440"/>
        <source>Notify Install Failure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml" line="459"/>
        <source>How to handle bad volumes?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml" line="460"/>
        <source>Auth Before Install</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml" line="460"/>
        <source>Directly Install</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml" line="465"/>
        <source>How to handle hibernated Windows?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml" line="466"/>
        <source>Ask for Action</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml" line="466"/>
        <source>Ignore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml" line="466"/>
        <source>Force Install</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml" line="466"/>
        <source>Install in Read-Only Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml" line="471"/>
        <source>System Report Format:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml" line="472"/>
        <source>Verbose Mode OFF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml" line="472"/>
        <source>Extended (Verbose Mode OFF)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml" line="483"/>
        <source>Friendly Reminder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml" line="497"/>
        <source>This action requires a restart of the program to take effect, is it restarted?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml" line="501"/>
        <location filename="../qml/window/PreferenceSetting.qml" line="516"/>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml" line="502"/>
        <location filename="../qml/window/PreferenceSetting.qml" line="517"/>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml" line="515"/>
        <source>Warn</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml" line="532"/>
        <source>Are you sure you want to uninstall? This operation will delete all program files and user data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml" line="544"/>
        <source>Warm Tips</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml" line="553"/>
        <source>Uninstalling,please wait...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SystemTrayManager</name>
    <message>
        <location filename="../src/component/SystemTrayManager.cpp" line="93"/>
        <source>Open Wrenfallow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/component/SystemTrayManager.cpp" line="96"/>
        <source>NTFS disk list:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/component/SystemTrayManager.cpp" line="98"/>
        <source>All released</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/component/SystemTrayManager.cpp" line="118"/>
        <source>Eject failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/component/SystemTrayManager.cpp" line="254"/>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/component/SystemTrayManager.cpp" line="258"/>
        <source>Eject</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>T_Home</name>
    <message>
        <location filename="../qml/page/T_Home.qml" line="24"/>
        <source>The start-up volume cannot be formatted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/page/T_Home.qml" line="25"/>
        <source>Internal volumes cannot be formatted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/page/T_Home.qml" line="67"/>
        <source>总共:</source>
        <translation>Total:</translation>
    </message>
    <message>
        <location filename="../qml/page/T_Home.qml" line="69"/>
        <location filename="../qml/page/T_Home.qml" line="460"/>
        <source>Used:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/page/T_Home.qml" line="69"/>
        <location filename="../qml/page/T_Home.qml" line="468"/>
        <source>Free:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/page/T_Home.qml" line="163"/>
        <source>Failed to unmount disk!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/page/T_Home.qml" line="168"/>
        <source>Failed to mount disk!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/page/T_Home.qml" line="175"/>
        <source>Format successful!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/page/T_Home.qml" line="182"/>
        <source>Format failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/page/T_Home.qml" line="248"/>
        <source>Eject</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/page/T_Home.qml" line="248"/>
        <source>Mount</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/page/T_Home.qml" line="262"/>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/page/T_Home.qml" line="276"/>
        <location filename="../qml/page/T_Home.qml" line="617"/>
        <location filename="../qml/page/T_Home.qml" line="619"/>
        <location filename="../qml/page/T_Home.qml" line="683"/>
        <source>Format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/page/T_Home.qml" line="338"/>
        <source>File System:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/page/T_Home.qml" line="340"/>
        <source>Permissions:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/page/T_Home.qml" line="343"/>
        <source>Read-only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/page/T_Home.qml" line="343"/>
        <source>Read-write</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/page/T_Home.qml" line="345"/>
        <source>Device:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/page/T_Home.qml" line="347"/>
        <source>Path:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/page/T_Home.qml" line="364"/>
        <source>Mounting...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/page/T_Home.qml" line="364"/>
        <source>Unmounting...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/page/T_Home.qml" line="382"/>
        <source>Record file access time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/page/T_Home.qml" line="389"/>
        <source>Enable Focused Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/page/T_Home.qml" line="396"/>
        <source>Install in Read-Only Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/page/T_Home.qml" line="404"/>
        <source>Auto Install</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/page/T_Home.qml" line="454"/>
        <source>Total:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/page/T_Home.qml" line="489"/>
        <source>NTFS volume is in read-only mode. To enable write permissions, select &apos;Enable Quorvane&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/page/T_Home.qml" line="494"/>
        <source>Enable Quorvane</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/page/T_Home.qml" line="514"/>
        <source>需重启电脑以启用功能！</source>
        <translation>Restart your Mac to enable this!</translation>
    </message>
    <message>
        <location filename="../qml/page/T_Home.qml" line="595"/>
        <location filename="../qml/page/T_Home.qml" line="604"/>
        <source>Tips</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/page/T_Home.qml" line="596"/>
        <source>Read/write loading of NTFS disk failed, do you want to try forcing loading?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/page/T_Home.qml" line="597"/>
        <location filename="../qml/page/T_Home.qml" line="606"/>
        <location filename="../qml/page/T_Home.qml" line="618"/>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/page/T_Home.qml" line="598"/>
        <source>Force loading</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/page/T_Home.qml" line="605"/>
        <source>You have not enabled Quorvane Please contact the administrator!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/page/T_Home.qml" line="607"/>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/page/T_Home.qml" line="643"/>
        <source>Are you sure you want to format the disk “%1” ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/page/T_Home.qml" line="645"/>
        <source>Formatting a disk will permanently delete all data stored on it but will not affect other volumes on the same disk。</source>
        <translation>Formatting a disk will permanently delete all data stored on it but will not affect other volumes on the same disk.</translation>
    </message>
    <message>
        <location filename="../qml/page/T_Home.qml" line="646"/>
        <source>Select a disk file system (format) and enter a name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/page/T_Home.qml" line="649"/>
        <source>Disk file system (format) :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/page/T_Home.qml" line="660"/>
        <source>Disk Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/page/T_Home.qml" line="687"/>
        <source>Complete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/page/T_Home.qml" line="688"/>
        <source>Hide Details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/page/T_Home.qml" line="688"/>
        <source>Show Details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/page/T_Home.qml" line="689"/>
        <source>Uninstalling disk ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/page/T_Home.qml" line="690"/>
        <source>Format in progress, please wait ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/page/T_Home.qml" line="691"/>
        <source>Loading disk, please wait ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/page/T_Home.qml" line="692"/>
        <source>Disk loading completed, formatting successful!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/page/T_Home.qml" line="705"/>
        <source>Formatting disk“</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/page/T_Home.qml" line="706"/>
        <source>Fully formatted: No errors。</source>
        <translation>Fully formatted: No errors.</translation>
    </message>
</context>
</TS>
