// bm-client: connects to the service's local socket, sends records (a connect-init unless told
// otherwise), and prints every record it receives until the service has been quiet for a while.
//
//   bm-client [--send TYPE]... [--quiet-ms MS] [--until TYPE]
//             [--auto-install DEVICE_ID] [--mount-ntfs DEVICE [--volume-name NAME] [--read-only]]
//             [--diskutil-mount DEVICE] [--diskutil-unmount DEVICE] [--send-hex HEX]...
//
// --auto-install saves the volume settings of a device id with "Auto Install" on (2011);
// --mount-ntfs asks for a mount through the kernel extension (2004); --diskutil-mount and
// --diskutil-unmount ask for a mount or an eject through diskutil (2007, 2008); --send-hex sends
// the given payload bytes as they are (any record, also a short or malformed one); --until keeps
// listening, however long the service is quiet, until a record of that type has arrived (a format
// can take longer than any quiet period), and the quiet period counts from then on.
//
// Exit status: 0 after the quiet period, 2 when it cannot connect, 3 when the service closes
// the connection.
#include "ZAVFrame.h"
#include "ZAVMessages.h"
#include "ZAVSignedWriter.h"
#include "ZAVTextField.h"
#include "platform/Platform.h"

#include <QCoreApplication>
#include <QLocalSocket>
#include <QTimer>
#include <cstdio>

namespace {

QString typeName(quint32 type)
{
    switch (type) {
#define ZAV_NAME_ENTRY(name, id, record) \
    case name:                           \
        return QStringLiteral(#name);
        ZAV_MESSAGE_TYPES(ZAV_NAME_ENTRY)
#undef ZAV_NAME_ENTRY
    }
    return QStringLiteral("unknown");
}

template <typename Field>
QString text(const Field &field)
{
    return CharAryToQStr(field, int(sizeof field));
}

// The fields worth seeing of the records a client receives.
QString describe(const QByteArray &payload)
{
    const quint32 type = zavMsgType(payload);
    QString line = QStringLiteral("%1 %2 (%3 bytes)").arg(type).arg(typeName(type)).arg(payload.size());
    switch (type) {
    case ZAV_SOCKET_CONNECT_INIT_NTFS: {
        ConnectInitMsg m;
        if (zavReadRecord(payload, &m))
            line += QStringLiteral(" url=\"%1\" version=\"%2\"").arg(text(m.strBrindlemoorUrl), text(m.strVersion));
        break;
    }
    case ZAV_SOCKET_KEXT_STATUS_NTFS: {
        KextStatusMsg m;
        if (zavReadRecord(payload, &m))
            line += QStringLiteral(" loaded=%1").arg(m.bKextState);
        break;
    }
    case ZAV_SOCKET_KEXT_EXISTS_NTFS: {
        KextExistsMsg m;
        if (zavReadRecord(payload, &m))
            line += QStringLiteral(" exists=%1").arg(m.bKextExists);
        break;
    }
    case ZAV_SOCKET_KEXT_LOAD_NTFS: {
        KextLoadMsg m;
        if (zavReadRecord(payload, &m))
            line += QStringLiteral(" result=%1 message=\"%2\"").arg(m.bLoadResult).arg(text(m.loadMessage).trimmed());
        break;
    }
    case ZAV_SOCKET_MOUNT_RESULT_NTFS: {
        MountResultMsg m;
        if (zavReadRecord(payload, &m))
            line += QStringLiteral(" mount=%1 hasErrorText=%2 result=%3 format=%4 device=\"%5\" error=\"%6\"")
                        .arg(m.bMountFlag)
                        .arg(m.bHasErrorText)
                        .arg(m.bMountResult)
                        .arg(m.bIsFormat)
                        .arg(text(m.devicePath), text(m.errorText));
        break;
    }
    case ZAV_SOCKET_DISK_MOUNT_NTFS: {
        DiskMountMsg m;
        if (zavReadRecord(payload, &m))
            line += QLatin1Char('\n') + text(m.jsonText);
        break;
    }
    case ZAV_SOCKET_INIT_DISK_INFO_NTFS:
    case ZAV_SOCKET_PLUG_DISK_INFO_NTFS: {
        DiskInfoMsg m;
        if (zavReadRecord(payload, &m))
            line += QLatin1Char('\n') + text(m.jsonText);
        break;
    }
    case ZAV_SOCKET_FORMAT_DISK_NTFS: {
        FormatDiskMsg m;
        if (zavReadRecord(payload, &m))
            line += QStringLiteral(" result=%1 disk=\"%2\"").arg(m.iFormatResult).arg(text(m.diskName));
        break;
    }
    case ZAV_SOCKET_CHECK_UPDATE_NTFS: {
        CheckUpdateMsg m;
        if (zavReadRecord(payload, &m))
            line += QStringLiteral(" version=\"%1\" url=\"%2\" size=%3").arg(text(m.strVer), text(m.strUrl)).arg(m.isize);
        break;
    }
    case ZAV_SOCKET_SHOW_UI_NTFS: {
        ShowUiMsg m;
        if (zavReadRecord(payload, &m))
            line += QStringLiteral(" kind=%1 title=\"%2\" text=\"%3\" tray=%4 ui=%5")
                        .arg(m.iMsgType).arg(text(m.strTitle), text(m.strMsg)).arg(m.bShowTray).arg(m.bShowUi);
        break;
    }
    default:
        // Settings and the rest: the bytes after the type, for tests to read field by field.
        line += QStringLiteral(" hex=") + QString::fromLatin1(payload.mid(8).toHex());
        break;
    }
    return line;
}

void print(const QString &line)
{
    std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    if (!Platform::requireSysroot("bm-client"))
        return 1;
    QCoreApplication app(argc, argv);

    QList<QByteArray> sends;
    int quietMs = 1500;
    quint32 until = 0;
    QString volumeName;
    bool readOnly = false;
    QStringList mountNtfs;
    const QStringList args = app.arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        const QString &option = args[i];
        const bool hasValue = i + 1 < args.size();
        if (option == QLatin1String("--send") && hasValue) {
            const quint32 type = args[++i].toUInt();
            const int size = zavRecordSize(type);
            if (size <= 0) {
                std::fprintf(stderr, "bm-client: %u is no message type\n", type);
                return 64;
            }
            QByteArray record(size, '\0');
            const quint64 wireType = type;
            memcpy(record.data(), &wireType, sizeof wireType);
            sends << record;
        } else if (option == QLatin1String("--send-hex") && hasValue) {
            sends << QByteArray::fromHex(args[++i].toLatin1());
        } else if (option == QLatin1String("--quiet-ms") && hasValue) {
            quietMs = args[++i].toInt();
        } else if (option == QLatin1String("--until") && hasValue) {
            until = args[++i].toUInt();
        } else if (option == QLatin1String("--auto-install") && hasValue) {
            auto m = zavMakeRecord<ZAV_SOCKET_DISK_CONFIGURE_NTFS>();
            m.bAutoInstall = 1;
            m.bHasSavedConfig = 1;
            QStrToCharAry(args[++i], m.deviceTitle, sizeof m.deviceTitle);
            sends << zavRecordBytes(m);
        } else if (option == QLatin1String("--mount-ntfs") && hasValue) {
            mountNtfs << args[++i];
        } else if (option == QLatin1String("--volume-name") && hasValue) {
            volumeName = args[++i];
        } else if (option == QLatin1String("--read-only")) {
            readOnly = true;
        } else if ((option == QLatin1String("--diskutil-mount") || option == QLatin1String("--diskutil-unmount"))
                   && hasValue) {
            auto m = zavMakeRecord<ZAV_SOCKET_DISK_MOUNT_NTFS>();
            if (option == QLatin1String("--diskutil-unmount"))
                m.msgType = ZAV_SOCKET_DISK_UNMOUNT_NTFS;
            QStrToCharAry(args[++i], m.devicePath, sizeof m.devicePath);
            sends << zavRecordBytes(m);
        } else if (option == QLatin1String("--format") && hasValue) {
            auto m = zavMakeRecord<ZAV_SOCKET_FORMAT_DISK_NTFS>();
            QStrToCharAry(args[++i], m.diskName, sizeof m.diskName);
            sends << zavRecordBytes(m);
        } else {
            std::fputs("usage: bm-client [--send TYPE]... [--quiet-ms MS] [--until TYPE] [--auto-install DEVICE_ID]\n"
                       "                 [--mount-ntfs DEVICE [--volume-name NAME] [--read-only]]\n"
                       "                 [--diskutil-mount DEVICE] [--diskutil-unmount DEVICE] [--format DEVICE]\n"
                       "                 [--send-hex HEX]\n",
                       stderr);
            return 64;
        }
    }
    for (const QString &device : mountNtfs) {
        auto m = zavMakeRecord<ZAV_SOCKET_MOUNT_NTFS>();
        QStrToCharAry(device, m.devicePath, sizeof m.devicePath);
        QStrToCharAry(volumeName, m.volumeName, sizeof m.volumeName);
        m.mountFlags = readOnly ? 1 : 0;
        sends << zavRecordBytes(m);
    }
    if (sends.isEmpty())
        sends << zavRecordBytes(zavMakeRecord<ZAV_SOCKET_CONNECT_INIT_NTFS>());

    QLocalSocket socket;
    socket.connectToServer(Platform::path(QString::fromLatin1(ZAVFrame::kSocketName)));
    if (!socket.waitForConnected(30000)) {
        std::fprintf(stderr, "bm-client: cannot connect: %s\n", qPrintable(socket.errorString()));
        return 2;
    }
    print(QStringLiteral("connected"));

    // Written as the desktop client writes: signed by the client's code.
    ZAVSignedWriter writer(socket.socketDescriptor());
    for (const QByteArray &record : sends) {
        const quint32 type = zavMsgType(record);
        writer.write(ZAVFrame::encode(record.constData(), record.size()));
        print(QStringLiteral("sent %1 %2").arg(type).arg(typeName(type)));
    }

    QTimer quiet;
    quiet.setSingleShot(true);
    QObject::connect(&quiet, &QTimer::timeout, &app, [&] {
        QObject::disconnect(&socket, nullptr, &app, nullptr); // our own close is no news
        app.exit(0);
    });
    SocketPacket packet;
    QObject::connect(&socket, &QLocalSocket::readyRead, &app, [&] {
        packet.append(socket.readAll());
        QByteArray payload;
        while (packet.takePayload(&payload)) {
            print(QStringLiteral("received ") + describe(payload));
            if (until != 0 && zavMsgType(payload) == until)
                until = 0;
        }
        if (until == 0)
            quiet.start(quietMs);
    });
    QObject::connect(&socket, &QLocalSocket::disconnected, &app, [&] {
        print(QStringLiteral("closed by service"));
        app.exit(3);
    });
    if (until == 0)
        quiet.start(quietMs);
    return app.exec();
}
