<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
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
</context>
</TS>
