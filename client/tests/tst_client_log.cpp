// The client's log variant: its file under <dir>/log, its header, the "Warning" label, source
// locations and thread ids, and the rotation of an oversized file before the header.
#include "StderrCapture.h"
#include "common/Log.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

// Plants an oversized log, sets up logging over it and sends three messages. The rotated file, the
// new log and the captured stderr are then checked against each other. The order matters: the old
// file must be in place before Log::setup, and the checks by line index rely on the line count
// being verified first.
class ClientLogTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_root{QStringLiteral("/tmp/bm.XXXXXX")};

    QStringList fileLines() const
    {
        QFile file(m_root.path() + QStringLiteral("/data/clientui/log/clientui.log"));
        // A log that cannot be opened gives an empty list, so the line count check in logs() fails
        // before any line is indexed.
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

private slots:
    void logs()
    {
        QVERIFY(m_root.isValid());
        // The data folder does not exist yet; the log folder is made with it. An oversized log of
        // an earlier run lies where the log folder will be.
        const QString dir = m_root.path() + QStringLiteral("/data/clientui");
        QVERIFY(QDir().mkpath(dir + QStringLiteral("/log")));
        QFile old(dir + QStringLiteral("/log/clientui.log"));
        QVERIFY(old.open(QIODevice::WriteOnly));
        // 20971521 is 20 * 1024 * 1024 + 1, one byte over 20 MiB.
        QVERIFY(old.resize(20971521));
        old.close();

        StderrCapture err;
        Log::setup(QStringLiteral("clientui"), dir, 4);
        // The warning must stay on the line right after this one, since its expected source
        // location is this line's number plus one.
        const QByteArray line = QByteArray::number(__LINE__ + 1);
        qWarning() << "disk" << QStringLiteral("/dev/disk4s1");
        // Qt's own messages come without a source location.
        messageHandler(QtInfoMsg, QMessageLogContext(), QStringLiteral("without context"));
        qDebug() << "";
        const QString stderrText = QString::fromUtf8(err.take());

        // The backup has the exact old size, so the earlier log was moved whole.
        QCOMPARE(QFileInfo(dir + QStringLiteral("/log/clientui.log.bak")).size(), 20971521);
        const QStringList lines = fileLines();
        // Twelve header lines (0 to 11), the warning (12) and the message without context (13);
        // the empty debug message adds no line.
        QCOMPARE(lines.size(), 14);
        const QString tid = QString::number(quintptr(QThread::currentThreadId()));
        const QString stamp = QStringLiteral("\\d{4}/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3}");
        // The line number in Log.cpp is left open so that edits there don't break the test, while
        // the thread id must match exactly.
        const QString location = QStringLiteral("\\[Log\\.cpp:\\d+\\]\\[") + tid + QStringLiteral("\\]:");
        const QStringList header{
            QString(51, QLatin1Char('=')),
            QStringLiteral("[AppName] \"clientui\""),
            QStringLiteral("[AppVersion] 1.0.0"),
            QStringLiteral("[ProcessId] \"%1\"").arg(QCoreApplication::applicationPid()),
            QStringLiteral("[GitHashCode] 1.0.0"),
            QStringLiteral("[DeviceInfo]"),
            QStringLiteral("[DeviceId] \"%1\"").arg(QString::fromLatin1(QSysInfo::machineUniqueId())),
        };
        for (int i = 0; i < header.size(); ++i) {
            // The header texts hold brackets and dots, so they are escaped to match literally.
            const QRegularExpression pattern(QStringLiteral("^") + stamp + QStringLiteral("\\[Info\\]")
                                             + location + QRegularExpression::escape(header[i]) + QStringLiteral("$"));
            QVERIFY2(pattern.match(lines[i]).hasMatch(), qPrintable(lines[i]));
        }
        QVERIFY(lines[7].contains(QLatin1String("[Manufacturer] \"")));
        QVERIFY(lines[8].contains(QLatin1String("[CPU_ABI] \"")));
        QVERIFY(lines[9].endsWith(QLatin1String("[LOG_LEVEL] 4")));
        QVERIFY(lines[10].endsWith(QStringLiteral("[LOG_PATH] \"%1/log/clientui.log\"").arg(dir)));
        // The rule of 51 equals signs that opens the header also closes it.
        QVERIFY(lines[11].endsWith(header[0]));

        // QDebug puts a space between the two values and quotes the QString, but not the plain
        // literal.
        const QString warning = QStringLiteral("[Warning][tst_client_log.cpp:%1][%2]:disk \"/dev/disk4s1\"")
                                    .arg(QString::fromLatin1(line), tid);
        QVERIFY2(lines[12].endsWith(warning), qPrintable(lines[12]));
        QVERIFY(stderrText.contains(warning));
        // Without a source file the location bracket is dropped, and the thread id follows the
        // label directly.
        QVERIFY2(lines[13].endsWith(QStringLiteral("[Info][%1]:without context").arg(tid)), qPrintable(lines[13]));
    }
};

QTEST_GUILESS_MAIN(ClientLogTest)
#include "tst_client_log.moc"
