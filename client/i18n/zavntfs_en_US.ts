<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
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
        <location filename="../qml/global/ItemsOriginal.qml" line="136"/>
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
        <translation>Click 'Allow' for the system software request</translation>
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
        <location filename="../qml/window/MainWindow.qml" line="136"/>
        <source>需要重新启动电脑才能使用NTFS读写功能！</source>
        <translation>Restart your Mac to read and write NTFS disks!</translation>
    </message>
    <message>
        <location filename="../qml/window/MainWindow.qml" line="220"/>
        <source>Eject</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/MainWindow.qml" line="264"/>
        <source>正在加载...</source>
        <translation>Loading...</translation>
    </message>
    <message>
        <location filename="../qml/window/MainWindow.qml" line="264"/>
        <source>正在连接...</source>
        <translation>Connecting...</translation>
    </message>
    <message>
        <location filename="../qml/window/MainWindow.qml" line="272"/>
        <location filename="../qml/window/MainWindow.qml" line="331"/>
        <source>Tips</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/MainWindow.qml" line="274"/>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/MainWindow.qml" line="288"/>
        <source>系统偏好设置</source>
        <translation>System Preferences</translation>
    </message>
    <message>
        <location filename="../qml/window/MainWindow.qml" line="297"/>
        <source>打开‘隐私与安全性’设置</source>
        <translation>Open 'Privacy &amp; Security' settings</translation>
    </message>
    <message>
        <location filename="../qml/window/MainWindow.qml" line="332"/>
        <source>Are you sure unload?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/MainWindow.qml" line="333"/>
        <source>Ok</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/MainWindow.qml" line="334"/>
        <location filename="../qml/window/MainWindow.qml" line="352"/>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/MainWindow.qml" line="349"/>
        <source>Upgrade Tips</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/MainWindow.qml" line="350"/>
        <source>The latest version is V%1, and the current application version is V%2
Are you going to update the new version now?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/MainWindow.qml" line="353"/>
        <source>Update version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/MainWindow.qml" line="384"/>
        <source>The installation package has been downloaded and is currently being installed ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/MainWindow.qml"/>
        <source>Uninstall failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/MainWindow.qml"/>
        <source>The update package is not offered by the vendor's site</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PreferenceSetting</name>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml"/>
        <source>Preferences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml"/>
        <source>whole</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml"/>
        <source>Updates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml"/>
        <source>Remind</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml"/>
        <source>Enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml"/>
        <source>Disable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml"/>
        <source>Enable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml"/>
        <source>Warning: You will be unable to operate NTFS volumes after uninstall</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml"/>
        <source>Uninstall...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml"/>
        <source>Brindlemoor NTFS Menu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml"/>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml"/>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml"/>
        <source>Language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml"/>
        <source>Appearance:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml"/>
        <source>System</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml"/>
        <source>Light</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml"/>
        <source>Dark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml"/>
        <source>Check for Updates Auto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml"/>
        <source>Check for Updates Now...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml"/>
        <source>Collect Analytical Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml"/>
        <source>Data will be auto collected for improve Brindlemoor NTFS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml"/>
        <source>Upload analysis data...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml"/>
        <source>Notify:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml"/>
        <source>Select All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml"/>
        <source>Notify Successful Install</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml"/>
        <source>Notify Install Failure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml"/>
        <source>Friendly Reminder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml"/>
        <source>This action requires a restart of the program to take effect, is it restarted?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml"/>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml"/>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml"/>
        <source>Warn</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml"/>
        <source>Are you sure you want to uninstall? This operation will delete all program files and user data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml"/>
        <source>Warm Tips</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/PreferenceSetting.qml"/>
        <source>Uninstalling,please wait...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>IntroductionWindow</name>
    <message>
        <location filename="../qml/window/IntroductionWindow.qml"/>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/IntroductionWindow.qml"/>
        <source>en-US</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/IntroductionWindow.qml"/>
        <source>Version </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/IntroductionWindow.qml"/>
        <source>Check for updates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/IntroductionWindow.qml"/>
        <source>Introduce</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/IntroductionWindow.qml"/>
        <source>Official Website</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/IntroductionWindow.qml"/>
        <source>Contact Us</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/IntroductionWindow.qml"/>
        <source>Software License and Service Agreement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../qml/window/IntroductionWindow.qml"/>
        <source>Privacy Policy</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
