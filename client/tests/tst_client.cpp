// CClient against a scriptable fake service: the connect-init exchange, the connection state over
// a restart of the service, every handler's properties and signals, and the exact bytes of every
// request.
#include "CClient.h"
#include "FakeService.h"
#include "TesNetworkCallable.h"
#include "common/UrlOpener.h"
#include "component/SystemTrayManager.h"
#include "helper/SettingsHelper.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QMetaMethod>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>
#include <functional>
#include <map>
#include <memory>

using Request = std::function<void(CClient *)>;
// Lets a std::function travel in a test table: addColumn and QFETCH keep their values in a
// QVariant, which needs the type declared.
Q_DECLARE_METATYPE(Request)

// Records every signal of the client, in order, as "name" or "name(arg,arg)".
class SignalRecorder : public QObject
{
    Q_OBJECT
public:
    // Gives each signal its own spy and connects them all to the one slot mark(), which finds the
    // spy again by the signal's index. Only emissions after construction are recorded, so the
    // place where a test creates its recorder decides which signals it sees.
    explicit SignalRecorder(CClient *client)
    {
        const QMetaObject *meta = client->metaObject();
        const QMetaMethod mark = staticMetaObject.method(staticMetaObject.indexOfSlot("mark()"));
        // Starting at methodOffset() leaves out what CClient inherits, such as destroyed and
        // objectNameChanged, so expected lists need not name them.
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            // A signal with a default argument has clones; its full form carries every emission.
            if (method.methodType() != QMetaMethod::Signal || (method.attributes() & QMetaMethod::Cloned))
                continue;
            // The spy connects first, so it holds the arguments when mark() runs.
            m_spies[i] = std::make_unique<QSignalSpy>(client, method);
            // mark() takes no arguments, which lets it accept a signal of any signature; the
            // arguments come from the spy instead.
            connect(client, method, this, mark);
        }
    }

    QStringList events;

private slots:
    void mark()
    {
        // senderSignalIndex() is valid only while the slot runs as a direct call from the signal.
        // It returns the same meta-method index the constructor used as the map's key.
        QSignalSpy &spy = *m_spies.at(senderSignalIndex());
        QStringList args;
        // Taking the emission out of the spy leaves it empty for the next one, so the first entry
        // is the emission being handled.
        for (const QVariant &arg : spy.takeFirst())
            args << arg.toString();
        // The spy holds the whole signature, for example "checkUpdate(QString,QString,int)";
        // everything before the first bracket is the name.
        const QString name = QString::fromLatin1(spy.signal()).section(QLatin1Char('('), 0, 0);
        events << (args.isEmpty() ? name : name + QLatin1Char('(') + args.join(QLatin1Char(',')) + QLatin1Char(')'));
    }

private:
    std::map<int, std::unique_ptr<QSignalSpy>> m_spies;
};

namespace {

// A zero-filled record of `size` bytes with its 64-bit type.
QByteArray record(quint32 type, int size)
{
    // The size counts the whole record, type included, so it must be at least 8. Payload offsets
    // in the tests are counted from the record's start and therefore begin at 8.
    QByteArray bytes(size, '\0');
    qToLittleEndian<quint64>(type, bytes.data());
    return bytes;
}

// Overwrites as many bytes as the value has, so the record keeps its length as long as the value
// ends inside it; a longer one would make the record grow. Text needs no terminator, because the
// bytes behind it are already zero. The returned reference lets calls be nested or streamed into a
// table row.
QByteArray &put(QByteArray &bytes, int offset, const QByteArray &value)
{
    bytes.replace(offset, value.size(), value);
    return bytes;
}

QByteArray &putByte(QByteArray &bytes, int offset, char value)
{
    bytes[offset] = value;
    return bytes;
}

// Writes four bytes, least significant first, at an offset that need not be aligned: 2 becomes 02
// 00 00 00 and -1 becomes FF FF FF FF.
QByteArray &putInt(QByteArray &bytes, int offset, qint32 value)
{
    qToLittleEndian<qint32>(value, bytes.data() + offset);
    return bytes;
}

// Builds a full 2015 record: four flags at 8 to 11, the device at 12 and the error text at 140,
// each text with 128 bytes of room (12 + 128 = 140, 140 + 128 = 268). put() returns a reference to
// the local array, but the return type is a value, so a copy leaves the function.
QByteArray mountResult(bool mount, bool hasError, bool ok, bool format, const QByteArray &error)
{
    QByteArray bytes = record(2015, 268);
    putByte(bytes, 8, mount);
    putByte(bytes, 9, hasError);
    putByte(bytes, 10, ok);
    putByte(bytes, 11, format);
    put(bytes, 12, "/dev/disk4s1");
    return put(bytes, 140, error);
}

// Indented on purpose for the comparison: the 2005 row expects each element back in compact form,
// which shows that the client parses the list and writes every device out anew. Only the first
// device has a serial number.
const QByteArray kDevices = R"([
    {
        "action": "add",
        "name": "/dev/disk4s1",
        "serialNumber": "S1"
    },
    {
        "action": "add",
        "name": "/dev/disk5s1"
    },
    {
        "action": "add",
        "name": "/dev/disk6s1"
    }
])";

} // namespace

// Most tests start with connectClient(), act on the client or let the fake service send a record,
// and then compare recorded signals, properties and sentUntilNow(). Tests that need no connection
// build a CClient of their own. The sysroot and the settings folder are shared by all tests of the
// run, so files one test leaves there are seen by the next.
class ClientTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_root{QStringLiteral("/tmp/bm.XXXXXX")};
    // Both are empty between tests, as cleanup() resets them. The client is declared second, so it
    // also goes first when the test object is destroyed.
    std::unique_ptr<FakeService> m_service;
    std::unique_ptr<CClient> m_client;

    // A fresh client connected to the fake service, the connect-init exchange behind it.
    void connectClient()
    {
        // The service listens before the client connects, so the first attempt finds it. The 2012
        // record is the last of the opening exchange, after the language record, so clearing once
        // it has arrived removes both, and later comparisons begin with an empty list.
        m_service = std::make_unique<FakeService>();
        QVERIFY(m_service->listen());
        m_client = std::make_unique<CClient>();
        m_client->connectService();
        QVERIFY(m_service->waitForType(2012));
        QTRY_VERIFY(m_client->bConnectStatus());
        m_service->clearReceived();
    }

    // The records the client sent since the last call, up to a marker request that this sends.
    QList<QByteArray> sentUntilNow()
    {
        // Requests arrive in the order they were sent, so once this 2023 record is in, everything
        // sent before it is in as well. That also makes "nothing was sent" provable without
        // waiting for a fixed time.
        m_client->onCollectAnalyticalData();
        // On a timeout the result is a list with one impossible record, as an empty list would
        // pass for a client that rightly sent nothing.
        if (!m_service->waitForType(2023))
            return {QByteArray("marker never arrived")};
        QList<QByteArray> sent = m_service->received();
        // The last record is the marker itself, which the caller did not ask for.
        sent.removeLast();
        m_service->clearReceived();
        return sent;
    }


    // A stand-in for a macOS tool in the simulated Mac: it writes its arguments, one a line, to
    // <sysroot>/<name>.args and ends with `exitCode`.
    void installTool(const QString &name, int exitCode)
    {
        // The tool goes below the simulated root, where the client looks for it through the
        // sysroot variable, so the machine's own program of that name is not run.
        const QString path = m_root.path() + QStringLiteral("/usr/bin/") + name;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        const QByteArray args = QFile::encodeName(m_root.path() + QLatin1Char('/') + name + QStringLiteral(".args"));
        // The script writes to a ".tmp" file and renames it when complete. toolArgs() takes the
        // existence of the ".args" file as the sign that the tool ran, and without the rename it
        // could read a half-written one.
        file.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > " + args + ".tmp; mv " + args + ".tmp " + args
                   + "\nexit " + QByteArray::number(exitCode) + "\n");
        file.close();
        QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        // Clears what an earlier run of the same tool left. Without this, toolArgs() would find
        // the old file at once and return the previous arguments.
        QFile::remove(QString::fromLocal8Bit(args));
    }

    QString toolArgs(const QString &name)
    {
        QFile file(m_root.path() + QLatin1Char('/') + name + QStringLiteral(".args"));
        // The wait keeps the event loop turning, so a client that starts the tool from an event
        // can still do so. A tool that has not run after 5 seconds yields a text that no expected
        // argument list equals.
        if (!QTest::qWaitFor([&] { return file.exists(); }, 5000) || !file.open(QIODevice::ReadOnly))
            return QStringLiteral("(never ran)");
        return QString::fromUtf8(file.readAll());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        QVERIFY(QDir().mkpath(m_root.path() + QStringLiteral("/tmp")));
        // The environment has to be complete before the first client or settings object exists. Qt
        // Test calls initTestCase() once, ahead of all other slots, which gives that order.
        qputenv(Platform::kSysrootVariable, QFile::encodeName(m_root.path()));
        // The language the client announces comes from its settings; none are stored here, and
        // any the test stores stay in its own folder.
        qputenv("LANG", "C");
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_root.path() + QStringLiteral("/share")));
    }

    void cleanup()
    {
        // Runs after every test and every table row, failed ones too. The client goes first, so it
        // does not see its service vanish and start reconnecting.
        m_client.reset();
        m_service.reset();
    }

    void initialState()
    {
        CClient client;
        // The values a client shows before any service has spoken. The three notification
        // preferences and the two tray properties start as true, and the handler rows build on
        // these defaults when their preset is empty.
        const QVariantMap expected{
            {"bWindowFullScreen", false}, {"bMountState", false}, {"bKextState", false},
            {"bKextExists", false}, {"bSaveLastVisit", false}, {"bEnableSpotlight", false},
            {"bReadOnlyInstall", false}, {"bAutoInstall", false}, {"bHasSavedConfig", false},
            {"strIconPath", QString()}, {"bIsOpenOtherWindow", false}, {"bAutoCheckUpdate", false},
            {"bCollectAnalyseData", false}, {"bNotifyAllTime", true}, {"bNotifySuccessInstall", true},
            {"bNotifyFailureInstall", true}, {"iInstallStrategy", 0}, {"iHibernatedAction", 0},
            {"iReportFormat", 0}, {"iUninstallResult", 0}, {"strBrindlemoorUrl", QString()},
            {"strVersion", QString()}, {"iFormatResult", 0}, {"bConnectStatus", false},
            {"bDataLoading", false}, {"bMountResult", false}, {"bUnmountResult", false},
            {"bTrayVisible", true}, {"bTrayAvailable", true}, {"strAppName", QString()}, {"bKextReboot", false},
            {"iMacMajorVersion", 0}};
        const QMetaObject *meta = client.metaObject();
        // Equal counts, together with the contains() check in the loop, tie the table to the class
        // in both directions: a property added to CClient without an entry here fails, and so does
        // an entry whose property is gone.
        QCOMPARE(meta->propertyCount() - meta->propertyOffset(), expected.size());
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            QVERIFY2(expected.contains(property.name()), property.name());
            QCOMPARE(property.read(&client), expected.value(property.name()));
            // Each property notifies through its own name plus "Changed", such as bMountState and
            // bMountStateChanged. The event lists of the other tests are written by this pattern.
            QCOMPARE(QByteArray(property.notifySignal().name()), QByteArray(property.name()) + "Changed");
            QVERIFY(property.isWritable());
        }
    }

    // A write from QML notifies only when the value changes.
    void writesNotifyOnChange()
    {
        CClient client;
        QSignalSpy changed(&client, &CClient::iReportFormatChanged);
        // The first write moves the value from 0 to 2 and notifies; the second finds 2 already
        // there. setProperty() returns true both times, so only the spy tells them apart.
        QVERIFY(client.setProperty("iReportFormat", 2));
        QVERIFY(client.setProperty("iReportFormat", 2));
        QCOMPARE(changed.count(), 1);
    }

    // Connecting announces the language, then the connect-init; the client shows itself connected
    // and loading.
    void connectInitExchange()
    {
        m_service = std::make_unique<FakeService>();
        QVERIFY(m_service->listen());
        m_client = std::make_unique<CClient>();
        // Attached before connectService(), because both expected signals are raised while the
        // connection is being made.
        SignalRecorder recorder(m_client.get());
        m_client->connectService();
        QVERIFY(m_service->waitForRecords(2));
        // The language text has 64 bytes of room behind the type (8 + 64 = 72). The connect-init
        // that follows is all zeros apart from its type, at the full 968 bytes of the reply.
        QByteArray language = record(2019, 72);
        put(language, 8, "en_US");
        QCOMPARE(m_service->received(), (QList<QByteArray>{language, record(2012, 968)}));
        QCOMPARE(recorder.events, (QStringList{"bConnectStatusChanged", "bDataLoadingChanged"}));
        QVERIFY(m_client->bConnectStatus());
        QVERIFY(m_client->bDataLoading());
    }

    // The service goes away and comes back: bConnectStatus turns false only when the next attempt
    // fails, loading and the rest stay; the reconnection repeats the whole exchange.
    void connectionStateOverServiceRestart()
    {
        connectClient();
        // Gives the client a value that came from the service, so the test can see later that
        // losing the connection does not wipe it.
        QByteArray url = record(2012, 968);
        put(url, 8, "https://vendor.example");
        m_service->sendRecord(url);
        QTRY_COMPARE(m_client->strBrindlemoorUrl(), QStringLiteral("https://vendor.example"));
        SignalRecorder recorder(m_client.get());

        QElapsedTimer clock;
        clock.start();
        m_service->stop();
        m_service.reset();
        QTRY_VERIFY_WITH_TIMEOUT(!m_client->bConnectStatus(), 5000);
        // The clock started before the service stopped. At least 1.8 seconds must pass before the
        // status drops, which shows that the closed socket alone does not change it and that the
        // failed retry does.
        QVERIFY2(clock.elapsed() >= 1800, QByteArray::number(clock.elapsed()));
        QCOMPARE(recorder.events, QStringList{"bConnectStatusChanged"});
        QVERIFY(m_client->bDataLoading());
        QCOMPARE(m_client->strBrindlemoorUrl(), QStringLiteral("https://vendor.example"));

        m_service = std::make_unique<FakeService>();
        QVERIFY(m_service->listen());
        // Nothing calls connectService() again here: the client must find the new service by its
        // own retry, for which 5 seconds are allowed.
        QVERIFY(m_service->waitForRecords(2, 5000));
        QCOMPARE(zavMsgType(m_service->received().at(0)), 2019u);
        QCOMPARE(zavMsgType(m_service->received().at(1)), 2012u);
        QTRY_VERIFY(m_client->bConnectStatus());
        // Down, then up again, then loading. bDataLoading was still true from the first
        // connection, so its signal is expected although the value does not change.
        QCOMPARE(recorder.events, (QStringList{"bConnectStatusChanged", "bConnectStatusChanged",
                                               "bDataLoadingChanged"}));
    }

    void handlers_data()
    {
        // One row is one run of handlers(): the preset is written to the client first, the
        // received record comes through the socket, then the signals are compared in order, the
        // listed properties are read, and the requests the client sent in answer are compared byte
        // for byte. Properties a row does not list are not checked.
        QTest::addColumn<QVariantMap>("preset");
        QTest::addColumn<QByteArray>("received");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QVariantMap>("properties");
        QTest::addColumn<QList<QByteArray>>("sent");

        const QVariantMap none;
        // These three start as true, so a row with an empty preset runs with all notices on and
        // this one turns them off.
        const QVariantMap quiet{{"bNotifyAllTime", false},
                                {"bNotifySuccessInstall", false},
                                {"bNotifyFailureInstall", false}};
        // Reused for row after row. The helpers change it in place and return a reference, but
        // streaming stores a copy in the table, so a later assignment leaves earlier rows as they
        // were.
        QByteArray r;

        r = record(2001, 9);
        QTest::newRow("2001 loaded")
            << none << putByte(r, 8, 1)
            << QStringList{"sendSystemTrayMsg(Enable Quorvane,Enable Quorvane Successfully)",
                           "bKextStateChanged"}
            << QVariantMap{{"bKextState", true}} << QList<QByteArray>{};
        // bKextState is false from the start and stays false, yet the change signal is expected:
        // this handler notifies on every answer. A negative answer also makes the client send a
        // 2003 request.
        QTest::newRow("2001 not loaded asks whether it exists")
            << none << record(2001, 9)
            << QStringList{"sendSystemTrayMsg(Enable Quorvane,Enable Quorvane Failed)",
                           "bKextStateChanged"}
            << QVariantMap{{"bKextState", false}} << QList<QByteArray>{record(2003, 9)};

        // Whatever the 2002 answer says, the client asks for the state again with a 2001 request.
        // A positive answer raises no signal itself; the state changes when the 2001 reply comes.
        r = record(2002, 521);
        QTest::newRow("2002 loaded") << none << putByte(r, 8, 1) << QStringList{} << none
                                     << QList<QByteArray>{record(2001, 9)};
        // The failure text starts at byte 9, behind the flag, and has 512 bytes (9 + 512 = 521).
        // The client searches it for known phrases: "blocked" and "not permitted" lead to
        // signSystemKextSet(false), a reboot phrase to true, and an unknown text to no signal.
        r = record(2002, 521);
        QTest::newRow("2002 blocked") << none << put(r, 9, "System Extension Blocked")
                                      << QStringList{"signSystemKextSet(false)"} << none
                                      << QList<QByteArray>{record(2001, 9)};
        r = record(2002, 521);
        QTest::newRow("2002 not permitted, any case")
            << none << put(r, 9, "kmutil: Operation NOT PERMITTED")
            << QStringList{"signSystemKextSet(false)"} << none << QList<QByteArray>{record(2001, 9)};
        r = record(2002, 521);
        QTest::newRow("2002 reboot")
            << none << put(r, 9, "Extension requires a reboot to load")
            << QStringList{"bKextRebootChanged", "signSystemKextSet(true)"}
            << QVariantMap{{"bKextReboot", true}} << QList<QByteArray>{record(2001, 9)};
        r = record(2002, 521);
        QTest::newRow("2002 other failure") << none << put(r, 9, "no such file") << QStringList{}
                                            << QVariantMap{{"bKextReboot", false}}
                                            << QList<QByteArray>{record(2001, 9)};

        r = record(2003, 9);
        QTest::newRow("2003") << none << putByte(r, 8, 1) << QStringList{"bKextExistsChanged"}
                              << QVariantMap{{"bKextExists", true}} << QList<QByteArray>{};
        r = record(2004, 273);
        QTest::newRow("2004 only logged") << none << putByte(r, 8, 1) << QStringList{} << none
                                          << QList<QByteArray>{};

        // Every array element becomes a signal of its own between a begin and an end signal, in
        // the order of the list. Loading ends last, so whoever waits for it finds the list
        // complete.
        r = record(2005, 4104);
        QTest::newRow("2005 three devices in order")
            << none << put(r, 8, kDevices)
            << QStringList{
                   "signalUSBListBegin",
                   R"(signalUpdateUSBList({"action":"add","name":"/dev/disk4s1","serialNumber":"S1"}))",
                   R"(signalUpdateUSBList({"action":"add","name":"/dev/disk5s1"}))",
                   R"(signalUpdateUSBList({"action":"add","name":"/dev/disk6s1"}))",
                   "signalUSBListEnd", "bDataLoadingChanged"}
            << QVariantMap{{"bDataLoading", false}} << QList<QByteArray>{};
        // The first 60 bytes stop inside the first device's name, right after "/dev/disk4", so the
        // text is not valid JSON. No list signal may come, but loading still has to end.
        r = record(2005, 4104);
        QTest::newRow("2005 cut list still ends loading")
            << QVariantMap{{"bDataLoading", true}} << put(r, 8, kDevices.left(60))
            << QStringList{"bDataLoadingChanged"} << QVariantMap{{"bDataLoading", false}}
            << QList<QByteArray>{};

        // Unlike the 2005 list, this text is handed on untouched, line breaks and spaces included.
        r = record(2006, 4104);
        QTest::newRow("2006 as received")
            << none << put(r, 8, "{\n    \"action\": \"remove\"\n}")
            << QStringList{"signalUpdateUSBList({\n    \"action\": \"remove\"\n})"} << none
            << QList<QByteArray>{};
        // The text has the 4096 bytes from 10 to 4106, and the device field behind it the last
        // 128. That field is filled to show that the handler takes nothing from it.
        r = record(2007, 4234);
        put(r, 4106, "/dev/ignored");
        QTest::newRow("2007 record at offset 10")
            << none << put(r, 10, "{\"action\": \"mount\"}")
            << QStringList{"signalUpdateUSBList({\"action\": \"mount\"})"} << none
            << QList<QByteArray>{};

        // Bytes 9 to 13 are 1, 0, 1, 1, 0 in the order of the five properties below, and the
        // serial number fills the 128 bytes from 14 on. Spotlight and the saved configuration were
        // false already but still notify. volumeSettingLoaded comes last, when all five values are
        // in place.
        r = record(2011, 142);
        put(r, 9, QByteArray::fromHex("0100010100"));
        QTest::newRow("2011 volume settings")
            << none << put(r, 14, "S1")
            << QStringList{"bSaveLastVisitChanged", "bEnableSpotlightChanged",
                           "bReadOnlyInstallChanged", "bAutoInstallChanged", "bHasSavedConfigChanged",
                           "volumeSettingLoaded(S1)"}
            << QVariantMap{{"bSaveLastVisit", true}, {"bEnableSpotlight", false},
                           {"bReadOnlyInstall", true}, {"bAutoInstall", true},
                           {"bHasSavedConfig", false}}
            << QList<QByteArray>{};

        // Three texts of 320 bytes each, at 8, 328 and 648 (648 + 320 = 968). The middle one is
        // filled with a text that must not show up in any signal.
        r = record(2012, 968);
        put(r, 8, "https://vendor.example");
        put(r, 328, "reserved is not read");
        QTest::newRow("2012 identity")
            << none << put(r, 648, "26.1.7")
            << QStringList{"strBrindlemoorUrlChanged", "strVersionChanged"}
            << QVariantMap{{"strBrindlemoorUrl", "https://vendor.example"}, {"strVersion", "26.1.7"}}
            << QList<QByteArray>{};

        // Bytes 9, 10 and 11 hold 1, 0, 1 for the first three properties, byte 12 is skipped
        // although set, and bytes 13 and 14 hold 0 and 1 for success and failure notices. Three
        // numbers follow without padding at 15, 19 and 23. The values -1 and 70000 show that they
        // are read as signed and in full 32 bits.
        r = record(2013, 27);
        put(r, 9, QByteArray::fromHex("01000101" "0001"));
        putInt(r, 15, 2);
        putInt(r, 19, -1);
        QTest::newRow("2013 preferences, byte 12 ignored")
            << none << putInt(r, 23, 70000)
            << QStringList{"bAutoCheckUpdateChanged", "bCollectAnalyseDataChanged",
                           "bNotifyAllTimeChanged", "bNotifySuccessInstallChanged",
                           "bNotifyFailureInstallChanged", "iInstallStrategyChanged",
                           "iHibernatedActionChanged", "iReportFormatChanged"}
            << QVariantMap{{"bAutoCheckUpdate", true}, {"bCollectAnalyseData", false},
                           {"bNotifyAllTime", true}, {"bNotifySuccessInstall", false},
                           {"bNotifyFailureInstall", true}, {"iInstallStrategy", 2},
                           {"iHibernatedAction", -1}, {"iReportFormat", 70000}}
            << QList<QByteArray>{};

        r = record(2014, 12);
        QTest::newRow("2014") << none << putInt(r, 8, 7) << QStringList{"iUninstallResultChanged"}
                              << QVariantMap{{"iUninstallResult", 7}} << QList<QByteArray>{};

        const QString mounted = QStringLiteral("Disk /dev/disk4s1 mounted successfully");
        // On a mount the tray notice goes out first, then the state changes, then the result is
        // announced with the same text.
        QTest::newRow("2015 mounted, notified")
            << none << mountResult(true, true, true, false, "")
            << QStringList{"sendSystemTrayMsg(Mount disk," + mounted + ")", "bMountStateChanged",
                           "mountStateResult(true," + mounted + ")"}
            << QVariantMap{{"bMountState", true}} << QList<QByteArray>{};
        QTest::newRow("2015 mounted, notifications off")
            << quiet << mountResult(true, true, true, false, "")
            << QStringList{"bMountStateChanged", "mountStateResult(true," + mounted + ")"}
            << QVariantMap{{"bMountState", true}} << QList<QByteArray>{};
        // With the general preference off, the success preference alone is enough for a notice of
        // a successful mount.
        QTest::newRow("2015 mounted, only success notices")
            << QVariantMap{{"bNotifyAllTime", false}, {"bNotifyFailureInstall", false}}
            << mountResult(true, true, true, false, "")
            << QStringList{"sendSystemTrayMsg(Mount disk," + mounted + ")", "bMountStateChanged",
                           "mountStateResult(true," + mounted + ")"}
            << QVariantMap{{"bMountState", true}} << QList<QByteArray>{};

        const QString notConfigured =
            QStringLiteral("Disk /dev/disk4s1 mounted failed Device not configured");
        // The failure preference alone is enough for a failed mount. This error text also raises
        // sendFouceTip ahead of everything else, and the next row shows that it does so with all
        // notices off and in any letter case, while the message keeps the case received.
        QTest::newRow("2015 device not configured, failure notices")
            << QVariantMap{{"bNotifyAllTime", false}, {"bNotifySuccessInstall", false}}
            << mountResult(true, true, false, false, "Device not configured")
            << QStringList{"sendFouceTip", "sendSystemTrayMsg(Mount disk," + notConfigured + ")",
                           "bMountStateChanged", "mountStateResult(false," + notConfigured + ")"}
            << QVariantMap{{"bMountState", false}} << QList<QByteArray>{};
        QTest::newRow("2015 device not configured, notifications off")
            << quiet << mountResult(true, true, false, false, "device NOT configured")
            << QStringList{"sendFouceTip", "bMountStateChanged",
                           "mountStateResult(false,Disk /dev/disk4s1 mounted failed device NOT configured)"}
            << QVariantMap{{"bMountState", false}} << QList<QByteArray>{};
        // Byte 9 is 0 here, so the error text is left out although the record carries one. The
        // message therefore ends in a space, and sendFouceTip is not raised for the text that
        // would otherwise cause it.
        QTest::newRow("2015 diskutil failure carries no text")
            << quiet << mountResult(true, false, false, false, "Device not configured")
            << QStringList{"bMountStateChanged", "mountStateResult(false,Disk /dev/disk4s1 mounted failed )"}
            << QVariantMap{{"bMountState", false}} << QList<QByteArray>{};
        // bMountState takes the success flag of the operation, not whether the volume is mounted:
        // after a successful unmount it is true.
        QTest::newRow("2015 unmounted, noticed whatever the preferences")
            << quiet << mountResult(false, false, true, false, "")
            << QStringList{"sendSystemTrayMsg(Unmount disk,Disk /dev/disk4s1 unmounted successfully)",
                           "bMountStateChanged",
                           "mountStateResult(true,Disk /dev/disk4s1 unmounted successfully)"}
            << QVariantMap{{"bMountState", true}} << QList<QByteArray>{};
        // The format flag at byte 11 adds formatMountResult behind the usual signals of an
        // unmount.
        QTest::newRow("2015 unmount failed during a format")
            << none << mountResult(false, false, false, true, "")
            << QStringList{"sendSystemTrayMsg(Unmount disk,Disk /dev/disk4s1 unmounted failed)",
                           "bMountStateChanged",
                           "mountStateResult(false,Disk /dev/disk4s1 unmounted failed)",
                           "formatMountResult(false,false)"}
            << QVariantMap{{"bMountState", false}} << QList<QByteArray>{};

        r = record(2018, 140);
        QTest::newRow("2018") << none << putInt(r, 8, 1) << QStringList{"iFormatResultChanged"}
                              << QVariantMap{{"iFormatResult", 1}} << QList<QByteArray>{};

        // The version has the 320 bytes from 12 to 332, where the package address begins. The
        // address is passed on as received, a bare path included.
        r = record(2021, 656);
        putInt(r, 8, 1);
        put(r, 12, "26.2.0");
        QTest::newRow("2021") << none << put(r, 332, "/download/x.pkg")
                              << QStringList{"checkUpdate(26.2.0,/download/x.pkg,0)"} << none
                              << QList<QByteArray>{};

        // The text has the 512 bytes from 76 to 588. An empty first argument leaves nothing in
        // front of the first comma of the recorded event.
        r = record(2022, 590);
        putInt(r, 8, 1);
        put(r, 76, "Current version is the newest!");
        putByte(r, 588, 1);
        QTest::newRow("2022") << none << r
                              << QStringList{"showMsg(,Current version is the newest!,true,false,1,3000)"}
                              << none << QList<QByteArray>{};

        // One byte less than the 268 a 2015 record needs. It is dropped whole, not read in part,
        // and the marker sent behind it must still be handled, so a short record does not disturb
        // the stream.
        QTest::newRow("short record dropped")
            << none << mountResult(true, true, true, false, "").left(267) << QStringList{} << none
            << QList<QByteArray>{};
        // Sent at 4234 bytes, as long as the longest record of this table, so that the type and
        // not a lack of length is the reason they are ignored.
        for (quint32 type : {2008u, 2017u, 2019u, 2023u, 2016u, 9999u}) {
            QTest::newRow(qPrintable(QStringLiteral("%1 ignored").arg(type)))
                << none << record(type, 4234) << QStringList{} << none << QList<QByteArray>{};
        }
    }

    // Each record through the socket: the signals in order, the properties after it, and the
    // requests the handler sends.
    void handlers()
    {
        QFETCH(QVariantMap, preset);
        QFETCH(QByteArray, received);
        QFETCH(QStringList, events);
        QFETCH(QVariantMap, properties);
        QFETCH(QList<QByteArray>, sent);

        // The presets are written before the recorder is attached, so the change signals they
        // cause do not appear among the handler's.
        connectClient();
        for (auto it = preset.cbegin(); it != preset.cend(); ++it)
            QVERIFY(m_client->setProperty(qPrintable(it.key()), it.value()));
        SignalRecorder recorder(m_client.get());

        // A marker behind the record: once it is handled, so is the record. The uninstall result
        // is the marker, except behind an uninstall result itself.
        const bool markFormat = zavMsgType(received) == 2014;
        // Both marker records carry their number at byte 8, so one putInt() serves either. Behind
        // a 2014 record the 2018 is used, because that record's own signal could not be told from
        // the marker's.
        QByteArray marker = markFormat ? record(2018, 140) : record(2014, 12);
        putInt(marker, 8, 424242);
        m_service->sendRecord(received);
        m_service->sendRecord(marker);
        // Waits with the event loop running until a number that no row uses shows up. The socket
        // keeps the order, so by then the record under test has been dealt with.
        QTRY_COMPARE((markFormat ? m_client->iFormatResult() : m_client->iUninstallResult()), 424242);
        // Removes the marker's own signal, which leaves exactly what the record under test caused.
        QCOMPARE(recorder.events.takeLast(),
                 markFormat ? QStringLiteral("iFormatResultChanged") : QStringLiteral("iUninstallResultChanged"));
        QCOMPARE(recorder.events, events);
        for (auto it = properties.cbegin(); it != properties.cend(); ++it)
            QCOMPARE(m_client->property(qPrintable(it.key())), it.value());
        QCOMPARE(sentUntilNow(), sent);
    }

    void requests_data()
    {
        // Each row pairs a call on the client with the one record it must put on the wire. Bytes
        // not set in the expected record must arrive as zero.
        QTest::addColumn<Request>("request");
        QTest::addColumn<QByteArray>("expected");
        QByteArray r;

        QTest::newRow("enabledQuorvane") << Request([](CClient *c) { c->enabledQuorvane(); })
                                         << record(2002, 521);
        // Byte 8 is 1 when the settings are asked for and stays 0 in the save below, though both
        // use type 2011.
        r = record(2011, 142);
        putByte(r, 8, 1);
        putByte(r, 12, 1);
        QTest::newRow("initVolumeSetting")
            << Request([](CClient *c) { c->initVolumeSetting("4C530001230518117325"); })
            << put(r, 14, "4C530001230518117325");
        // The four arguments true, false, true, false land in bytes 9 to 12, and byte 13 is set as
        // well: the place where the reply carries bHasSavedConfig.
        r = record(2011, 142);
        put(r, 9, QByteArray::fromHex("0100010001"));
        QTest::newRow("saveVolumeSetting")
            << Request([](CClient *c) { c->saveVolumeSetting("S1", true, false, true, false); })
            << put(r, 14, "S1");
        // Byte 8 again marks the question. Bytes 11, 13 and 14 are 1, which are the places of the
        // three notification preferences and the values the client starts with.
        r = record(2013, 27);
        QTest::newRow("initPreferenceSetting")
            << Request([](CClient *c) { c->initPreferenceSetting(); })
            << put(r, 8, QByteArray::fromHex("01000001000101"));
        // The arguments true, false, true go to bytes 9 to 11 and false, true to 13 and 14. The
        // fourth argument is passed as true, yet byte 12 must be 0. The numbers 2, 3 and 4 follow
        // at 15, 19 and 23.
        r = record(2013, 27);
        put(r, 8, QByteArray::fromHex("00010001000001"));
        putInt(r, 15, 2);
        putInt(r, 19, 3);
        QTest::newRow("savePreferenceSetting, reserved byte stays 0")
            << Request([](CClient *c) { c->savePreferenceSetting(true, false, true, true, false, true, 2, 3, 4); })
            << putInt(r, 23, 4);
        r = record(2018, 140);
        QTest::newRow("formatDisk") << Request([](CClient *c) { c->formatDisk("/dev/disk4s1"); })
                                    << put(r, 12, "/dev/disk4s1");
        // The field has 128 bytes (12 + 128 = 140), so of 200 characters 127 are sent and the last
        // byte stays zero as the terminator.
        r = record(2018, 140);
        QTest::newRow("formatDisk, text cut to the field")
            << Request([](CClient *c) { c->formatDisk(QString(200, 'd')); })
            << put(r, 12, QByteArray(127, 'd'));
        // Four interface languages are sent under a shorter code, two under their own name, and an
        // unknown or empty one as "en_US".
        for (const auto &pair : {std::make_pair("ja_JP", "jp"), std::make_pair("ko_KR", "kr"),
                                 std::make_pair("ru_RU", "ru"), std::make_pair("de_DE", "de"),
                                 std::make_pair("zh_CN", "zh_CN"), std::make_pair("en_US", "en_US"),
                                 std::make_pair("fr_FR", "en_US"), std::make_pair("", "en_US")}) {
            r = record(2019, 72);
            // Copied into the lambda below by value, because the request runs long after this loop
            // has ended.
            const QString ui = QString::fromLatin1(pair.first);
            QTest::newRow(qPrintable("saveLanguage " + ui))
                << Request([ui](CClient *c) { c->saveLanguage(ui); }) << put(r, 8, pair.second);
        }
        // A mount and an unmount share one layout and differ in type, 2007 here and 2008 in the
        // next row. The device sits at 4106 in both, and the flag at byte 9 is set only in this
        // one.
        r = record(2007, 4234);
        putByte(r, 9, 1);
        QTest::newRow("unmountDevice, mount through diskutil")
            << Request([](CClient *c) { c->unmountDevice("/dev/disk4s1", true, true); })
            << put(r, 4106, "/dev/disk4s1");
        r = record(2008, 4234);
        QTest::newRow("unmountDevice, unmount")
            << Request([](CClient *c) { c->unmountDevice("/dev/disk4s1", false, false); })
            << put(r, 4106, "/dev/disk4s1");
        // The device has 128 bytes from 9, the label 128 from 137, then comes a number at 265 and
        // four flags from 269 to 272, which makes 273. The flags true, false, true, true give 01
        // 00 01 01.
        r = record(2004, 273);
        put(r, 9, "/dev/disk4s1");
        put(r, 137, "Stick");
        putInt(r, 265, 1);
        QTest::newRow("mountNtfsDevice")
            << Request([](CClient *c) { c->mountNtfsDevice("/dev/disk4s1", "Stick", 1, true, false, true, true); })
            << put(r, 269, QByteArray::fromHex("01000101"));
        // Leaving out the last argument sends a 0 in byte 272. The label is sent as UTF-8, so its
        // two Chinese characters take three bytes each.
        r = record(2004, 273);
        put(r, 9, "/dev/disk4s1");
        QTest::newRow("mountNtfsDevice, format flag omitted")
            << Request([](CClient *c) { c->mountNtfsDevice("/dev/disk4s1", "Stick 中文", 0, false, true, false); })
            << put(put(r, 137, "Stick 中文"), 269, QByteArray::fromHex("00010000"));
        r = record(2017, 137);
        putByte(r, 8, 1);
        QTest::newRow("enabledSpotLight")
            << Request([](CClient *c) { c->enabledSpotLight("/Volumes/Stick", true); })
            << put(r, 9, "/Volumes/Stick");
        r = record(2021, 656);
        QTest::newRow("onCheckUpdate") << Request([](CClient *c) { c->onCheckUpdate(); })
                                       << putInt(r, 8, 1);
    }

    void requests()
    {
        QFETCH(Request, request);
        QFETCH(QByteArray, expected);
        // Clears the opening exchange first, so the comparison also fails when a call sends a
        // second record beside the expected one.
        connectClient();
        request(m_client.get());
        QCOMPARE(sentUntilNow(), QList<QByteArray>{expected});
    }

    // The upload request is the bare type, and the frame around every record is exact.
    void uploadRequestFrame()
    {
        connectClient();
        m_service->clearReceived();
        m_client->onCollectAnalyticalData();
        // The 20 bytes are three 4-byte words and the 8-byte type. The first word is 16, the
        // number of bytes behind it, and the third is 8, the record's length; both are big-endian.
        // The record itself is little-endian: 2023 is 0x07E7 and so starts with E7 07.
        QTRY_COMPARE(m_service->raw().size(), 20);
        QCOMPARE(m_service->raw(), QByteArray::fromHex("00000010" "885588FF" "00000008" "E707000000000000"));
    }

    // Saved preferences become what QML shows, each notifying when it changes.
    void savedPreferencesNotify()
    {
        connectClient();
        SignalRecorder recorder(m_client.get());
        // Of the values passed, only three differ from the defaults: the update check goes from
        // false to true, success notices from true to false, and the hibernation action from 0 to
        // 5. The rest must stay silent. No reply from the service is involved.
        m_client->savePreferenceSetting(true, false, true, false, false, true, 0, 5, 0);
        QCOMPARE(recorder.events, (QStringList{"bAutoCheckUpdateChanged", "bNotifySuccessInstallChanged",
                                               "iHibernatedActionChanged"}));
        QVERIFY(m_client->bAutoCheckUpdate());
        QVERIFY(!m_client->bNotifySuccessInstall());
        QCOMPARE(m_client->iHibernatedAction(), 5);
    }

    // The uninstall request leaves only after an administrator confirmed the system prompt.
    void uninstallAsksFirst_data()
    {
        QTest::addColumn<int>("promptExit");
        QTest::addColumn<bool>("installed");
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("confirmed") << 0 << true << true;
        QTest::newRow("cancelled") << 1 << true << false;
        // Without the tool the prompt cannot start. The client still has to answer, and the answer
        // counts as a refusal.
        QTest::newRow("no prompt") << 0 << false << false;
    }

    void uninstallAsksFirst()
    {
        QFETCH(int, promptExit);
        QFETCH(bool, installed);
        QFETCH(bool, confirmed);
        // The simulated root outlives a row, so the tool of the previous row has to go before the
        // row that expects none.
        QFile::remove(m_root.path() + QStringLiteral("/usr/bin/osascript"));
        if (installed)
            installTool(QStringLiteral("osascript"), promptExit);
        connectClient();
        QSignalSpy answered(m_client.get(), &CClient::authUninstallResult);
        m_client->unInstallBrindlemoor();
        QTRY_COMPARE_WITH_TIMEOUT(answered.count(), 1, 10000);
        QCOMPARE(answered.first().first().toBool(), confirmed);
        if (installed)
            QCOMPARE(toolArgs(QStringLiteral("osascript")),
                     QStringLiteral("-e\ndo shell script \"echo Are you sure you want to uninstall?\" "
                                    "with administrator privileges\n"));
        // When the prompt was refused, the list is empty and only the marker came through.
        QCOMPARE(sentUntilNow(), confirmed ? QList<QByteArray>{record(2014, 12)} : QList<QByteArray>{});
    }

    // The Finder and the Security pane open through the system's "open".
    void opens()
    {
        CClient client;
        installTool(QStringLiteral("open"), 0);
        client.openSystemKextSet();
        QCOMPARE(toolArgs(QStringLiteral("open")),
                 QStringLiteral("x-apple.systempreferences:com.apple.preference.security?General\n"));
        // Installing the tool again also deletes the argument file of the call before, so each
        // toolArgs() waits for its own call.
        installTool(QStringLiteral("open"), 0);
        client.openRootDir();
        QCOMPARE(toolArgs(QStringLiteral("open")), QStringLiteral("/\n"));

        // So do the URLs the QML and the tray open, never through a program found on the PATH.
        QObject application;
        UrlOpener::install(&application);
        installTool(QStringLiteral("open"), 0);
        QVERIFY(QDesktopServices::openUrl(QUrl::fromLocalFile(QStringLiteral("/Volumes/MY STICK"))));
        // A local file is passed as a plain path with its space kept, in a single argument. The
        // web address below keeps its encoded form instead, with the space as "%20".
        QCOMPARE(toolArgs(QStringLiteral("open")), QStringLiteral("/Volumes/MY STICK\n"));
        installTool(QStringLiteral("open"), 0);
        QVERIFY(QDesktopServices::openUrl(QUrl(QStringLiteral("https://example.com/a b?x=1"))));
        QCOMPARE(toolArgs(QStringLiteral("open")), QStringLiteral("https://example.com/a%20b?x=1\n"));
    }

    void trayAndWindowSlots()
    {
        CClient client;
        SignalRecorder recorder(&client);
        client.slotHideSystemTray();
        // Repeating the call changes nothing but is expected to notify again, as is
        // openOtherWindow(false), whose value is false already. This differs from property writes,
        // which are silent without a change.
        client.slotHideSystemTray();
        client.slotShowSystemTray();
        client.openOtherWindow(false);
        client.openSystemTray();
        client.closeSystemTray();
        client.slotOpenMainWidnow();
        QCOMPARE(recorder.events,
                 (QStringList{"bTrayVisibleChanged", "bTrayVisibleChanged", "bTrayVisibleChanged",
                              "bIsOpenOtherWindowChanged", "showSystemTray", "hideSystemTray",
                              "openMainWindow"}));
        QVERIFY(client.bTrayVisible());
    }

    // The offscreen platform shows no tray: the icon is off and cannot be turned on, and the
    // tray's notices go to the main window.
    void trayWithoutATray()
    {
        CClient client;
        QTemporaryDir icons;
        SystemTrayManager tray(icons.path());
        // Both tray properties are true in a new client; connecting a manager that finds no tray
        // is what turns them off.
        client.connectTray(&tray);
        QVERIFY(!client.bTrayAvailable());
        QVERIFY(!client.bTrayVisible());
        QSignalSpy shown(&client, &CClient::showMsg);
        // Raised from outside, as a handler would do. Without a tray, the title and text must come
        // out unchanged in exactly one showMsg.
        emit client.sendSystemTrayMsg(QStringLiteral("Mount disk"), QStringLiteral("Disk /dev/disk4s1 mounted successfully"));
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.at(0), (QVariantList{QStringLiteral("Mount disk"), QStringLiteral("Disk /dev/disk4s1 mounted successfully"),
                                            false, true, 0, 3000}));
    }

    void menuBar_data()
    {
        // The events are the signals of CClient that choosing the item raises. An empty list means
        // the item must exist and can be triggered without the client signalling anything.
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QStringList>("events");
        QTest::newRow("about") << "NTFS" << "" << QStringList{"introductionRequested"};
        QTest::newRow("preferences") << "NTFS" << "偏好设置..." << QStringList{"preferencesRequested"};
        QTest::newRow("undo") << "编辑" << "撤销" << QStringList{};
        QTest::newRow("emoji") << "编辑" << "表情与符号" << QStringList{};
        QTest::newRow("minimise") << "窗口" << "最小化" << QStringList{"minimizeRequested"};
        QTest::newRow("zoom") << "窗口" << "缩放" << QStringList{"zoomRequested"};
        QTest::newRow("left") << "窗口" << "将窗口拼贴到屏幕左侧" << QStringList{"windowToLeftRequested"};
        QTest::newRow("right") << "窗口" << "将窗口拼贴到屏幕右侧" << QStringList{"windowToRightRequested"};
        QTest::newRow("all to front") << "窗口" << "前置全部窗口" << QStringList{};
        QTest::newRow("help") << "帮助" << "Tallowmere NTFS 帮助" << QStringList{};
    }

    void menuBar()
    {
        QFETCH(QString, menu);
        QFETCH(QString, item);
        QFETCH(QStringList, events);
        CClient client;
        // The caller owns the bar, so the test holds it and deletes it ahead of the client, which
        // is declared first.
        const std::unique_ptr<QMenuBar> bar(client.setupAppMenu());
        QStringList titles;
        QAction *found = nullptr;
        for (QAction *top : bar->actions()) {
            titles << top->text();
            if (top->text() != menu)
                continue;
            for (QAction *action : top->menu()->actions())
                if (!action->isSeparator() && action->text() == item && !found)
                    found = action;
        }
        // The order counts as well as the names: fullScreenItem() picks the window menu by its
        // position.
        QCOMPARE(titles, (QStringList{"NTFS", "编辑", "窗口", "帮助"}));
        QVERIFY(found);
        SignalRecorder recorder(&client);
        found->trigger();
        QCOMPARE(recorder.events, events);
    }

    // The full-screen item follows the window: twice chosen, it is back where it began.
    void fullScreenItem()
    {
        CClient client;
        const std::unique_ptr<QMenuBar> bar(client.setupAppMenu());
        // What the main window does when asked.
        connect(&client, &CClient::fullScreenRequested, &client,
                [&client] { client.setBWindowFullScreen(!client.bWindowFullScreen()); });
        // Position 2 is the window menu, in the order menuBar() checks.
        QMenu *window = bar->actions().at(2)->menu();
        QList<QAction *> items = window->actions();
        auto item = [&](const QString &text) {
            for (QAction *action : items)
                if (action->text() == text)
                    return action;
            // The cast gives both return statements the type QAction *, without which the lambda's
            // return type could not be deduced.
            return static_cast<QAction *>(nullptr);
        };
        // Looked up once and kept, since the item's text changes and a second search for it would
        // fail.
        QAction *fullScreen = item(QStringLiteral("进入全屏幕"));
        QVERIFY(fullScreen);
        const QList<QAction *> others{item("最小化"), item("缩放"), item("将窗口拼贴到屏幕左侧"),
                                      item("将窗口拼贴到屏幕右侧")};
        // The trigger raises fullScreenRequested, the connection above flips the property, and the
        // menu must follow the property: a new text, and the four window actions disabled until
        // full screen ends.
        fullScreen->trigger();
        QCOMPARE(fullScreen->text(), QStringLiteral("退出全屏幕"));
        for (QAction *other : others)
            QVERIFY(!other->isEnabled());
        fullScreen->trigger();
        QCOMPARE(fullScreen->text(), QStringLiteral("进入全屏幕"));
        for (QAction *other : others)
            QVERIFY(other->isEnabled());
    }

    // "zavclient" 1.0 offers the kit's request callback as NetworkCallable.
    void qmlModule()
    {
        CClient::registerQmlTypes();
        QQmlEngine engine;
        QQmlComponent component(&engine);
        // The type has to be registered before this text is compiled, because the import is
        // resolved here.
        component.setData("import zavclient 1.0\nNetworkCallable {}\n", QUrl());
        const std::unique_ptr<QObject> callable(component.create());
        QVERIFY2(callable, qPrintable(component.errorString()));
        // Checks the C++ class behind the QML name, as a successful creation alone would not show
        // which type was registered.
        QVERIFY(qobject_cast<TesNetworkCallable *>(callable.get()));
    }

    // The vendor's token goes only where the vendor base URL points.
    void requestToken_data()
    {
        QTest::addColumn<QString>("vendor");
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("sent");
        const QString vendor = QStringLiteral("https://api.brindlemoor.example");
        QTest::newRow("vendor") << vendor << "https://api.brindlemoor.example/api/index/getVersion" << true;
        // A host matches in any letter case, and a port named as 443 equals the one https implies.
        QTest::newRow("vendor, default port named") << vendor << "https://API.brindlemoor.example:443/x.pkg" << true;
        QTest::newRow("other scheme") << vendor << "http://api.brindlemoor.example/x" << false;
        QTest::newRow("other port") << vendor << "https://api.brindlemoor.example:8443/x" << false;
        // As plain text this begins with the vendor's address, but its host is a longer one, so
        // the parsed parts have to be compared and not a prefix.
        QTest::newRow("longer host") << vendor << "https://api.brindlemoor.example.evil.test/x" << false;
        QTest::newRow("vendor in the query") << vendor << "https://evil.test/?u=https://api.brindlemoor.example" << false;
        // What stands before the "@" is a user name; the host is the part behind it.
        QTest::newRow("vendor as user name") << vendor << "https://api.brindlemoor.example@evil.test/x" << false;
        QTest::newRow("no vendor announced") << QString() << "https://api.brindlemoor.example/x" << false;
    }

    void requestToken()
    {
        QFETCH(QString, vendor);
        QFETCH(QString, url);
        QFETCH(bool, sent);
        CClient client;
        client.setStrBrindlemoorUrl(vendor);
        QCOMPARE(client.requestToken(url), sent ? QStringLiteral(BM_REQUEST_TOKEN) : QString());
    }

    // A token stored in the settings replaces the built-in one.
    void requestTokenFromSettings()
    {
        char program[] = "tst_client";
        char *argv[] = {program, nullptr};
        SettingsHelper *settings = SingletonUI<SettingsHelper>::getInstance();
        // Opens the settings file below the data folder that initTestCase() set, so the stored
        // token stays inside the test's own root.
        settings->init(argv);
        // The value stays in the process-wide settings from here on. Qt Test runs slots in the
        // order they are declared, so this test has to remain behind requestToken(), whose rows
        // expect the built-in token.
        settings->save(QStringLiteral("requestToken"), QStringLiteral("111"));
        CClient client;
        client.setStrBrindlemoorUrl(QStringLiteral("https://api.brindlemoor.example"));
        QCOMPARE(client.requestToken(QStringLiteral("https://api.brindlemoor.example/x")), QStringLiteral("111"));
    }

    // Sending without a connection loses the record; nothing is queued for later.
    void requestWhileDisconnectedIsLost()
    {
        // Takes away a socket an earlier test may have left, so that the first connection attempt
        // finds nothing to connect to.
        QFile::remove(FakeService::socketPath());
        CClient client;
        client.connectService();
        client.formatDisk("/dev/disk4s1");
        FakeService service;
        QVERIFY(service.listen());
        // A queued record would have gone out ahead of the connect-init.
        QVERIFY(service.waitForType(2012, 5000));
        // The connect-init has arrived by now, so a stored 2018 record would already be in this
        // list.
        for (const QByteArray &sent : service.received())
            QVERIFY(zavMsgType(sent) != 2018);
    }
};

// Creates the application object and its event loop, which the sockets, the menus and the tray
// tests depend on.
QTEST_MAIN(ClientTest)
#include "tst_client.moc"
