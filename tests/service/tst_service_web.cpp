// The service against a vendor web service of the test's own over HTTPS: the update check
// (by hand and on connect-init), its failures in English and Chinese, the request it sends, the
// log upload and its parts, the nested waits that keep serving other clients, and hostile
// answers: oversized, with repeated keys, redirecting elsewhere.
#include "BmClientOutput.h"
#include "TestSysroot.h"
#include "TextFile.h"
#include "TestWebServer.h"
#include "ZAVMessages.h"
#include "ZAVTextField.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>
#include <unistd.h>

namespace {

// Against the installed 26.1.7 the minor is higher (2 over 1) but the patch is lower (0 under 7),
// so 26.2.0 counts as newer only if the minor is compared before the patch.
const QByteArray kNewer = R"({"code":1,"msg":"ok","data":{"info":{"major_version":"26","minor_version":"2","patch_version":"0","file_url":"https://dl.example/pkg"}}})";
// Equal to the installed version in all three parts, so a check that gets this answer has nothing
// to offer.
const QByteArray kSame = R"({"code":1,"msg":"ok","data":{"info":{"major_version":"26","minor_version":"1","patch_version":"7","file_url":""}}})";

// Turns a record into the hex text that bm-client takes after --send-hex, for records that carry
// fields and can't be sent by number alone.
template <typename Record>
QString hex(const Record &record)
{
    return QString::fromLatin1(zavRecordBytes(record).toHex());
}

QString languageHex(const QString &language)
{
    // The language goes into a fixed-size array inside the record, so the copy is given the
    // array's size as its limit.
    auto record = zavMakeRecord<ZAV_SOCKET_LANGUAGE_SET_NTFS>();
    QStrToCharAry(language, record.language, sizeof record.language);
    return hex(record);
}

// bm-client as the installed client; the test's event loop keeps running (the web server lives
// on it) until the client ends.
class Client
{
public:
    // Starting does not wait for the process, so a test can have several clients under way at once
    // and choose when to wait for each.
    Client(const TestSysroot &mac, const QStringList &args)
    {
        m_process.setProcessEnvironment(mac.environment());
        m_process.start(mac.installedClient(), args);
    }
    // A failed QVERIFY or QCOMPARE returns from the test at once, so this is what ends a client
    // that is still running. Clients are declared after the sysroot and the server and are
    // therefore destroyed before them.
    ~Client()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    // qWaitFor keeps handling events while it polls. A blocking QProcess::waitForFinished here
    // would stop the web server in this same thread from answering, and the service would wait for
    // nothing. A client that could not start also counts as ended; its empty output then fails the
    // comparison of types.
    bool waitForEnd(int timeoutMs = 60000)
    {
        return QTest::qWaitFor([this] { return m_process.state() == QProcess::NotRunning; }, timeoutMs);
    }
    // Reading drains the process's buffer, so the text is collected in m_output and repeated calls
    // return all of it. Each piece is decoded from UTF-8 by itself, so call this after waitForEnd,
    // when no character can be cut in two.
    QString output()
    {
        m_output += QString::fromUtf8(m_process.readAllStandardOutput());
        return m_output;
    }

private:
    QProcess m_process;
    QString m_output;
};

// Reads the whole log again at each poll and is satisfied by at least `count` occurrences. Pass a
// higher count when earlier steps have already logged the same text.
bool waitForLog(const TestSysroot &mac, const QString &text, int count = 1, int timeoutMs = 30000)
{
    return QTest::qWaitFor([&] { return readAll(mac.logFile()).count(text) >= count; }, timeoutMs);
}

} // namespace

// Lets a response be a column of a test table, through addColumn and QFETCH. The macro has to
// stand outside any namespace.
Q_DECLARE_METATYPE(TestHttpResponse)

class ServiceWebTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_certDir;
    // Made once in initTestCase and shared by all the test servers, so trusting this one
    // certificate covers a second server too.
    QSslCertificate m_certificate;
    QSslKey m_key;

    // A machine whose service trusts the test's certificate and talks to `server`.
    bool setUp(TestSysroot &mac, TestWebServer &server, const QString &serial = QString())
    {
        // The installed version is 26.1.7: what the answers below are compared with.
        if (!mac.setUp() || !mac.setInstalledVersion("26.1.7") || !server.startTls(m_certificate, m_key)
            || !mac.setVendorBaseUrl(server.baseUrl())
            || !mac.trust(m_certificate.toPem()))
            return false;
        // Only the upload test passes a serial; the others keep the sysroot's own.
        if (!serial.isEmpty() && mac.macsim({QStringLiteral("machine"), QStringLiteral("--serial"), serial}).exitCode != 0)
            return false;
        // The service starts last, with the version, address, trusted certificate and serial
        // already in place.
        return mac.startService()->state() == QProcess::Running;
    }

private slots:
    // A skip or a failure here keeps all the tests of the class from running.
    void initTestCase()
    {
        if (geteuid() != 0)
            QSKIP("the service runs as root");
        QVERIFY(TestWebServer::makeCertificate(m_certDir.path(), &m_certificate, &m_key));
    }

    void manualCheck_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("answer"); // 0: stall, -1: refused, else an HTTP status with the body
        QTest::addColumn<QByteArray>("body");
        // The record types the client must print, in order. The length also picks the place to
        // look for `expected`: two entries mean the client was told something before the 2001, one
        // means that the reason is only in the log.
        QTest::addColumn<QStringList>("received");
        QTest::addColumn<QString>("expected"); // in the client's output, or after "Update check failed: "

        // 2021 is both the request for a check and the type of the record that offers a version.
        QTest::newRow("newer minor") << "en_US" << 200 << kNewer << QStringList{"2021", "2001"}
                                     << "version=\"26.2.0\" url=\"https://dl.example/pkg\" size=0";
        QTest::newRow("same version") << "en_US" << 200 << kSame << QStringList{"2022", "2001"}
                                      << "kind=1 title=\"\" text=\"Current version is the newest!\" tray=0 ui=1";
        // An answer with code 0 counts as a failed check, and the server's own msg is logged as
        // the reason.
        QTest::newRow("code 0") << "en_US" << 200 << QByteArray(R"({"code":0,"msg":"no"})") << QStringList{"2001"} << "\"no\"";
        QTest::newRow("malformed") << "en_US" << 200 << QByteArray("<html>") << QStringList{"2001"}
                                   << "\"Network data error:illegal value\"";
        // Each repeat adds 79 bytes: 20 for the start, 700 * 79 = 55300 and 1 for the closing
        // brace make 55321, under the limit of 65536. The answer is thus refused for its repeated
        // key and not for its size.
        QByteArray repeated = R"({"code":1,"msg":"ok")";
        for (int i = 0; i < 700; ++i) // within the size limit
            repeated += R"(,"data":{"info":{"major_version":"26","minor_version":"2","patch_version":"0"}})";
        QTest::newRow("repeated keys") << "en_US" << 200 << repeated + '}' << QStringList{"2001"}
                                       << "\"Network data error:repeated key\"";
        // The row runs in Chinese to show that errors about the content stay in English, unlike
        // the network errors below.
        QTest::newRow("data not an object") << "zh_CN" << 200 << QByteArray(R"({"code":1,"data":"x"})") << QStringList{"2001"}
                                            << "\"Network data error, is not Object!\"";
        // The closing quote is left out because Qt's message goes on with the URL, which differs
        // from run to run.
        QTest::newRow("not found, English") << "en_US" << 404 << QByteArray() << QStringList{"2001"} << "\"Error transferring";
        QTest::newRow("not found, Chinese") << "zh_CN" << 404 << QByteArray() << QStringList{"2001"} << "\"请求的资源未找到\"";
        QTest::newRow("refused, English") << "en_US" << -1 << QByteArray() << QStringList{"2001"} << "\"Connection refused\"";
        QTest::newRow("refused, Chinese") << "zh_CN" << -1 << QByteArray() << QStringList{"2001"} << "\"连接被拒绝\"";
        QTest::newRow("time-out, English") << "en_US" << 0 << QByteArray() << QStringList{"2001"} << "\"Operation canceled\"";
        // An error without a Chinese text of its own is logged as the Chinese prefix followed by
        // the English message.
        QTest::newRow("time-out, Chinese") << "zh_CN" << 0 << QByteArray() << QStringList{"2001"} << "\"网络错误：Operation canceled\"";
    }

    void manualCheck()
    {
        QFETCH(QString, language);
        QFETCH(int, answer);
        QFETCH(QByteArray, body);
        QFETCH(QStringList, received);
        QFETCH(QString, expected);

        TestSysroot mac;
        TestWebServer server;
        QVERIFY2(setUp(mac, server), qPrintable(mac.error()));
        // The handler refers to the test's locals, which are declared before the server's last
        // use, and it runs only while the event loop does, inside waitForEnd.
        server.setHandler([&](const TestHttpRequest &) {
            if (answer == 0)
                return TestHttpResponse::stall();
            return TestHttpResponse::json(body, answer);
        });
        // Closed only after setUp, which needs the running server's address for the service. The
        // service then connects to a port where nothing listens.
        if (answer == -1)
            server.close();

        // The 2001 after the check shows when the service turned to this client's next record.
        Client client(mac, {"--send-hex", languageHex(language), "--send", "2021", "--send", "2001", "--until",
                            "2001", "--quiet-ms", answer == 0 ? "8000" : "2000"});
        // For a stalled answer the client is given 8000 ms of quiet, since the reply to its 2001
        // comes only once the check has given up.
        QVERIFY(client.waitForEnd());
        // The whole list is compared, so an unexpected extra record fails the test as well as a
        // missing one.
        QCOMPARE(receivedTypes(client.output()), received);
        const QString log = readAll(mac.logFile());
        if (received.size() == 2) {
            QVERIFY2(client.output().contains(expected), qPrintable(client.output()));
        } else {
            QVERIFY2(log.contains(QStringLiteral("Update check failed: ") + expected), qPrintable(log));
        }
        // The time-out logs this line in both languages, besides the translated reason.
        if (answer == 0)
            QVERIFY(log.contains(QStringLiteral("Error msg: \"OperationCanceledError\"")));

        // The closed server has seen no request, so there is nothing further to compare.
        if (answer == -1)
            return;
        // The request: a JSON POST with the product code and major version, language in the query.
        QCOMPARE(server.requests().size(), 1);
        // The size is compared first because indexing an empty list is not allowed.
        const TestHttpRequest request = server.requests()[0];
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.path(), QByteArray("/api/index/getVersion"));
        QCOMPARE(request.query(), QByteArray("lang=") + language.toLatin1());
        QCOMPARE(request.header("Content-Type"), QByteArray("application/json"));
        // Compared byte for byte, including the four-space indent and the final newline. Of the
        // installed 26.1.7 only the major part, 26, is sent.
        QCOMPARE(request.body, QByteArray("{\n    \"appCode\": \"quorvane\",\n    \"appVer\": \"26\"\n}\n"));
    }

    // Answers past 64 KiB are cut off as they arrive and read as malformed; the log keeps only
    // their start and the service goes on with the client's next record.
    void oversizedAnswers_data()
    {
        QTest::addColumn<QString>("request");
        QTest::addColumn<TestHttpResponse>("response");
        QTest::addColumn<QString>("logged");

        // 1 MiB, sixteen times the limit.
        const QByteArray padding(1 << 20, 'x');
        const QByteArray newer = kNewer;
        const QString tooLarge = QStringLiteral("\"answer larger than 65536 bytes\"");
        // The last brace is taken off, a padding member added and the brace put back. The answer
        // stays valid JSON with a real offer at its start, so only the size limit can turn it
        // down.
        QTest::newRow("check: 1 MiB offering a version")
            << "2021" << TestHttpResponse::json(newer.left(newer.size() - 1) + ",\"pad\":\"" + padding + "\"}")
            << QStringLiteral("Update check failed: \"Network data error:answer larger than 65536 bytes\"");
        // 200 << 20 is 209715200 bytes, far more than the service should ever take in.
        QTest::newRow("check: 200 MB announced")
            << "2021" << TestHttpResponse::stream(padding, 200 << 20, 200 << 20)
            << QStringLiteral("Update check failed: \"Network data error:answer larger than 65536 bytes\"");
        // The body never finishes, so the check can end this way only if the size is watched
        // during the transfer. Four pieces of 16384 bytes reach exactly 65536, and the fifth goes
        // past it.
        QTest::newRow("check: without end")
            << "2021" << TestHttpResponse::stream(QByteArray(16384, '['), -1)
            << QStringLiteral("Update check failed: \"Network data error:answer larger than 65536 bytes\"");
        // Code 1 would normally bring a success notice, so its absence shows that the cut answer
        // was not used.
        QTest::newRow("upload: 1 MiB success")
            << "2023" << TestHttpResponse::json("{\"code\":1,\"msg\":\"" + padding + "\"}")
            << QStringLiteral("Json parse error: ") + tooLarge;
        QTest::newRow("upload: without end")
            << "2023" << TestHttpResponse::stream(padding, -1) << QStringLiteral("Json parse error: ") + tooLarge;
    }

    void oversizedAnswers()
    {
        QFETCH(QString, request);
        QFETCH(TestHttpResponse, response);
        QFETCH(QString, logged);

        TestSysroot mac;
        TestWebServer server;
        QVERIFY2(setUp(mac, server), qPrintable(mac.error()));
        server.setHandler([&](const TestHttpRequest &) { return response; });

        Client client(mac, {"--send", request, "--send", "2001", "--until", "2001", "--quiet-ms", "2000"});
        QVERIFY(client.waitForEnd());
        // Neither an offer nor a success notice: only the reply to the next record.
        QCOMPARE(receivedTypes(client.output()), QStringList{"2001"});
        const QString log = readAll(mac.logFile());
        QVERIFY2(log.contains(logged), qPrintable(log.right(2000)));
        // The bound is for the whole log, so writing out even the first 64 KiB of an answer would
        // break it.
        QVERIFY2(QFileInfo(mac.logFile()).size() < 64 * 1024, qPrintable(QString::number(QFileInfo(mac.logFile()).size())));
    }

    // Only the vendor server itself is asked: a redirect elsewhere is an answer without content.
    void redirectsAreNotFollowed_data()
    {
        QTest::addColumn<QString>("target"); // OTHER: a second server that would offer a version
        // A scheme that is not HTTP at all, naming a local file.
        QTest::newRow("file") << "file:///etc/passwd";
        QTest::newRow("another port") << "OTHER/api/index/getVersion";
    }

    void redirectsAreNotFollowed()
    {
        QFETCH(QString, target);
        TestSysroot mac;
        TestWebServer server;
        TestWebServer other;
        QVERIFY2(setUp(mac, server), qPrintable(mac.error()));
        // The second server uses the certificate that the service already trusts. A followed
        // redirect would therefore succeed and bring an offer, and could not be hidden by a TLS
        // failure.
        QVERIFY(other.startTls(m_certificate, m_key));
        other.setHandler([](const TestHttpRequest &) { return TestHttpResponse::json(kNewer); });
        // The second server's address is known only once it runs, so the placeholder is filled in
        // here. The file target has no placeholder and passes unchanged.
        const QByteArray location = target.replace(QStringLiteral("OTHER"), other.baseUrl()).toUtf8();
        server.setHandler([&](const TestHttpRequest &) {
            // The redirect has an empty body, which is why the check ends with a data error and
            // not with a network error.
            TestHttpResponse redirect = TestHttpResponse::json(QByteArray(), 302);
            redirect.headers.append({"Location", location});
            return redirect;
        });

        Client client(mac, {"--send", "2021", "--send", "2001", "--until", "2001", "--quiet-ms", "2000"});
        QVERIFY(client.waitForEnd());
        QCOMPARE(receivedTypes(client.output()), QStringList{"2001"});
        QCOMPARE(server.requests().size(), 1);
        QCOMPARE(other.requests().size(), 0);
        // Only the prefix is compared; the parser's wording for empty content is left open.
        QVERIFY(readAll(mac.logFile()).contains(QStringLiteral("Update check failed: \"Network data error:")));
    }

    void languageIsEncodedInTheQuery()
    {
        TestSysroot mac;
        TestWebServer server;
        QVERIFY2(setUp(mac, server), qPrintable(mac.error()));
        server.setHandler([](const TestHttpRequest &) { return TestHttpResponse::json(kSame); });
        // The language has the characters that carry meaning in a query: a bare & would begin
        // another parameter, and a bare + can be read as a space.
        Client client(mac, {"--send-hex", languageHex(QStringLiteral("a&b=c d+")), "--send", "2021", "--quiet-ms", "1500"});
        QVERIFY(client.waitForEnd());
        // value(0) gives an empty request if none came, so the comparison fails cleanly where an
        // index would be out of range.
        QCOMPARE(server.requests().value(0).query(), QByteArray("lang=a%26b%3Dc%20d%2B"));
    }

    void automaticCheckOnConnectInit()
    {
        TestSysroot mac;
        TestWebServer server;
        QVERIFY2(setUp(mac, server), qPrintable(mac.error()));
        server.setHandler([](const TestHttpRequest &) { return TestHttpResponse::json(kNewer); });

        // Automatic checks off (the default): a connect-init asks nothing.
        Client off(mac, {"--quiet-ms", "1500"});
        // This client is given nothing to send, so what it receives comes from connecting alone.
        QVERIFY(off.waitForEnd());
        QVERIFY(!receivedTypes(off.output()).contains(QStringLiteral("2021")));
        QCOMPARE(server.requests().size(), 0);

        auto save = zavMakeRecord<ZAV_SOCKET_PREFERENCE_CONFIGURE_NTFS>();
        save.bAutoCheckUpdate = 1;
        // The saver connects while the setting is still off and turns it on afterwards.
        Client saver(mac, {"--send-hex", hex(save), "--quiet-ms", "500"});
        QVERIFY(saver.waitForEnd());
        Client on(mac, {"--quiet-ms", "2000"});
        QVERIFY(on.waitForEnd());
        // Connecting brings other records too; the offer has to be the last of them.
        QCOMPARE(receivedTypes(on.output()).last(), QStringLiteral("2021"));
        // The count covers all three clients, so it also shows that neither the saver's connection
        // nor the saving itself started a check.
        QCOMPARE(server.requests().size(), 1);
        QVERIFY(readAll(mac.logFile()).contains(QStringLiteral("New version: \"26\" \"0\" \"https://dl.example/pkg\"")));
    }

    void otherClientsAreServedDuringTheWait()
    {
        TestSysroot mac;
        TestWebServer server;
        QVERIFY2(setUp(mac, server), qPrintable(mac.error()));
        // No answer ever comes, which holds each check in its wait until it times out.
        server.setHandler([](const TestHttpRequest &) { return TestHttpResponse::stall(); });

        // The asking client sends its next record at once.
        Client asking(mac, {"--send", "2021", "--send", "2003", "--quiet-ms", "8000"});
        // Once the request has reached the server, the service is known to be inside the wait.
        // Starting the other client earlier could let it be served before the check began.
        QVERIFY(QTest::qWaitFor([&] { return server.requests().size() == 1; }, 10000));
        Client other(mac, {"--send", "2001", "--until", "2001", "--quiet-ms", "300"});
        QVERIFY(other.waitForEnd());
        QCOMPARE(receivedTypes(other.output()), QStringList{"2001"});
        QVERIFY(asking.waitForEnd());
        // The failed check sends its client nothing; only the 2003 is answered.
        QCOMPARE(receivedTypes(asking.output()), QStringList{"2003"});
        // The other client was served inside the wait; the asking client's next record only after it.
        QString log = readAll(mac.logFile());
        // The log is written in order, so positions in it stand for time: the other client's 2001,
        // then the end of the check, then the asking client's 2003.
        QVERIFY(log.indexOf(QStringLiteral("Get ntfskext stat:")) < log.indexOf(QStringLiteral("Update check failed:")));
        QVERIFY(log.indexOf(QStringLiteral("Update check failed:")) < log.indexOf(QStringLiteral("Exists ntfskext:")));

        // A client that goes away while its check waits leaves the service serving the others.
        Client leaving(mac, {"--send", "2021", "--quiet-ms", "300"});
        // The client gives up after 300 ms of quiet, while the server is still holding its
        // request.
        QVERIFY(leaving.waitForEnd());
        // The second request in all, the first being the asking client's.
        QVERIFY(QTest::qWaitFor([&] { return server.requests().size() == 2; }, 10000));
        // The asking client's failure is already in the log, so two occurrences are needed to know
        // that the abandoned check has ended as well.
        QVERIFY(waitForLog(mac, QStringLiteral("Update check failed:"), 2));
        Client later(mac, {"--send", "2001", "--until", "2001", "--quiet-ms", "300"});
        QVERIFY(later.waitForEnd());
        QCOMPARE(receivedTypes(later.output()), QStringList{"2001"});
    }

    void manualUpload_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QStringList>("received");
        // 2022 is the notice record, the same type that tells of an up-to-date version.
        QTest::newRow("code 1: success told") << QByteArray(R"({"code":1,"msg":"ok"})") << QStringList{"2022", "2001"};
        QTest::newRow("code 0: nothing told") << QByteArray(R"({"code":0,"msg":"refused"})") << QStringList{"2001"};
        QTest::newRow("not JSON: nothing told") << QByteArray("oops") << QStringList{"2001"};
    }

    void manualUpload()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QStringList, received);
        TestSysroot mac;
        TestWebServer server;
        // The serial holds a dash, a slash and a dot to show where it is cleaned and where it is
        // kept: C02-X9/Q.1 becomes C02X9Q1 in the file name but goes out unchanged as the client
        // ID.
        QVERIFY2(setUp(mac, server, QStringLiteral("C02-X9/Q.1")), qPrintable(mac.error()));
        server.setHandler([&](const TestHttpRequest &) { return TestHttpResponse::json(answer); });

        Client client(mac, {"--send", "2023", "--send", "2001", "--until", "2001", "--quiet-ms", "3000"});
        QVERIFY(client.waitForEnd());
        QCOMPARE(receivedTypes(client.output()), received);
        if (received.size() == 2)
            QVERIFY(client.output().contains(QStringLiteral("text=\"Upload Log success!\"")));

        QCOMPARE(server.requests().size(), 1);
        const TestHttpRequest request = server.requests()[0];
        QCOMPARE(request.method, QByteArray("POST"));
        // The whole target is compared, so unlike the update check the upload must carry no
        // language query.
        QCOMPARE(request.target, QByteArray("/api/Common/uploadlog"));
        QCOMPARE(request.header("category"), QByteArray("log"));
        // The boundary between the parts is taken from the Content-Type header, so the body cannot
        // be split without it.
        const QList<TestMultipartPart> parts = TestWebServer::parseMultipart(request.body, request.header("Content-Type"));
        // Checked before the parts are indexed below; their order is part of what is tested.
        QCOMPARE(parts.size(), 4);
        // The date and time follow the cleaned serial directly, with no separator. A slash left in
        // the serial would have acted as a path separator.
        const QRegularExpression name(QStringLiteral("^form-data; name=\"file\"; filename=\"(C02X9Q1\\d{4}-\\d\\d-\\d\\d_\\d\\d-\\d\\d\\.log)\"$"));
        QVERIFY2(name.match(QString::fromUtf8(parts[0].header("Content-Disposition"))).hasMatch(), parts[0].header("Content-Disposition"));
        QCOMPARE(parts[0].header("Content-Type"), QByteArray("application/octet-stream"));
        QCOMPARE(parts[1].header("Content-Disposition"), QByteArray("form-data; name=\"action\""));
        QCOMPARE(parts[1].body, QByteArray("upload"));
        QCOMPARE(parts[2].header("Content-Disposition"), QByteArray("form-data; name=\"category\""));
        QCOMPARE(parts[2].body, QByteArray("log"));
        QCOMPARE(parts[3].header("Content-Disposition"), QByteArray("form-data; name=\"clientid\""));
        QCOMPARE(parts[3].body, QByteArray("C02-X9/Q.1"));

        // The bundle: the service log under its banner, then the unified-log query's output.
        const QByteArray rule = QByteArray(67, '=') + '\n';
        const QByteArray bundle = parts[0].body;
        QVERIFY(bundle.startsWith(rule + "======================= Brindlemoor Service =======================\n" + rule));
        QVERIFY(bundle.contains("ClientID: \"C02-X9/Q.1\""));
        const QByteArray showBanner = "\n\n\n" + rule + "========================== log show QX-fs =========================\n" + rule;
        QVERIFY(bundle.contains(showBanner));
        // The search begins at the second banner, so the same words in the service log above it
        // would not count.
        QVERIFY(bundle.mid(bundle.indexOf(showBanner)).contains("Filtering the log data using \"eventMessage contains \"QX-fs\"\""));
        // No copy stays in the install directory.
        QVERIFY(QDir(mac.path(QStringLiteral("/usr/local/BrindlemoorNTFS/"))).entryList({QStringLiteral("*.log")}, QDir::Files)
                == QStringList{QStringLiteral("BrindlemoorNTFS.log")});
    }

    void failedUploadTellsNothing()
    {
        TestSysroot mac;
        TestWebServer server;
        QVERIFY2(setUp(mac, server), qPrintable(mac.error()));
        // As in the refused check, the server is closed after setUp so that the service has a
        // valid address that no longer answers.
        server.close();
        Client client(mac, {"--send", "2023", "--send", "2001", "--until", "2001", "--quiet-ms", "2000"});
        QVERIFY(client.waitForEnd());
        // The upload's failure reaches only the log, and the client's next record is still
        // answered.
        QCOMPARE(receivedTypes(client.output()), QStringList{"2001"});
        QVERIFY(readAll(mac.logFile()).contains(QStringLiteral("Upload Log fail: \"Connection refused\"")));
    }
};

QTEST_MAIN(ServiceWebTest)
#include "tst_service_web.moc"
