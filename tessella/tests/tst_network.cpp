// The kit's HTTP helper against a local server: signal order, retries, cache modes, bodies,
// resumable downloads, the request log and the interceptor.
#include "Singleton.h"
#include "TesNetwork.h"
#include "TesNetworkCallable.h"
#include "TesNetworkParams.h"
#include "TesRequestCache.h"
#include "TesRequestData.h"
#include "TestWebServer.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Every signal of a callable as one text, in arrival order, and the thread it arrived on.
class Recorder : public QObject
{
public:
    // Connect before the request starts, or `start` may be missed. The recorder is the context
    // object of every connection, so the connections end when it is destroyed.
    explicit Recorder(TesNetworkCallable *callable)
    {
        connect(callable, &TesNetworkCallable::start, this, [this] { add(QStringLiteral("start")); });
        connect(callable, &TesNetworkCallable::finish, this, [this] { add(QStringLiteral("finish")); });
        connect(callable, &TesNetworkCallable::success, this, [this](const QString &r) { add(QStringLiteral("success:") + r); });
        connect(callable, &TesNetworkCallable::cache, this, [this](const QString &r) { add(QStringLiteral("cache:") + r); });
        // The middle argument, the message text, is left out on purpose of the recorded form, so
        // expectations such as "error:404:body" do not depend on its wording.
        connect(callable, &TesNetworkCallable::error, this, [this](int status, const QString &, const QString &r) {
            add(QStringLiteral("error:%1:%2").arg(status).arg(r));
        });
        // Progress is kept out of `events`: how many progress signals arrive depends on how the
        // data is split up, while the event list is compared exactly.
        connect(callable, &TesNetworkCallable::downloadProgress, this, [this](qlonglong recv, qlonglong total) {
            progress.append({recv, total});
        });
    }
    void add(const QString &event)
    {
        events << event;
        if (QThread::currentThread() != thread())
            offThread = true;
    }
    bool finished() const { return events.contains(QStringLiteral("finish")); }

    QStringList events;
    QList<QPair<qlonglong, qlonglong>> progress;
    bool offThread = false;
};

// Debug lines written while a test runs.
QStringList g_logLines;
// Keeps debug lines only. Messages of other types are not passed on, so once this handler is
// installed they do not show up in the test output.
void collectLog(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    if (type == QtDebugMsg)
        g_logLines << text;
}

// One object serves all tests, so settings such as the log switch, the interceptor and the cache
// directory stay in force until something sets them again.
TesNetwork *network()
{
    return Singleton<TesNetwork>::getInstance();
}

} // namespace

// QtTest calls init() and cleanup() around every data row as well as every plain test, so each row
// starts with a new server, an empty request log and no cache records from the row before.
class TestNetwork : public QObject
{
    Q_OBJECT

    QTemporaryDir m_cacheDir;
    TestWebServer *m_server = nullptr;

    // Needs a live m_server, so it can be used only between init() and cleanup().
    QString url(const char *path) const { return m_server->baseUrl() + QLatin1String(path); }

    // Starts the request and waits for its `finish`.
    QStringList run(TesNetworkParams *params, Recorder **recorderOut = nullptr)
    {
        // The callable belongs to the test object and the recorder to the callable, so both
        // outlive this call. That is what lets a test go on reading the recorder handed out
        // through recorderOut.
        auto *callable = new TesNetworkCallable(this);
        auto *recorder = new Recorder(callable);
        recorder->setParent(callable);
        params->go(callable);
        // A request that does not finish within 20 seconds returns a text no test expects, so the
        // comparison fails with a readable reason.
        if (!QTest::qWaitFor([&] { return recorder->finished(); }, 20000))
            return {QStringLiteral("no finish")};
        QTest::qWait(50); // nothing may follow `finish`
        if (recorderOut)
            *recorderOut = recorder;
        return recorder->events;
    }

    // Opens the directory the network helper itself uses, so a test can plant records before a
    // request and inspect them after it.
    TesRequestCache cache() const { return TesRequestCache(network()->cacheDir()); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_cacheDir.isValid());
        // A subdirectory, because cleanup() deletes the cache directory as a whole and the
        // temporary directory around it has to survive for the next test.
        network()->setCacheDir(m_cacheDir.path() + QStringLiteral("/network"));
        qInstallMessageHandler(collectLog);
    }

    void init()
    {
        m_server = new TestWebServer(this);
        QVERIFY(m_server->start());
        // The log switch lives in the singleton, so a value left on by one test would carry over
        // into the next.
        network()->setOpenLog(false);
        g_logLines.clear();
    }

    void cleanup()
    {
        delete m_server;
        QDir(network()->cacheDir()).removeRecursively();
    }

    void cacheKeyDependsOnTheDescriptionOnly()
    {
        // Builds the key of one fixed POST description after applying a single change, so two keys
        // can differ only through that change.
        auto key = [](std::function<void(TesRequestData &)> change) {
            TesRequestData d;
            d.method = TesRequestData::Post;
            d.url = QStringLiteral("http://h/p");
            d.param = {{QStringLiteral("a"), 1}};
            change(d);
            return d.buildCacheKey();
        };
        const QString base = key([](TesRequestData &) {});
        QCOMPARE(base.size(), 64);
        // Timeout, attempts, cache mode and logging say how a request is carried out, not what it
        // asks for. If they entered the key, changing one of them would lose the stored answer.
        QCOMPARE(key([](TesRequestData &d) { d.timeout = 1; d.retry = 9; d.cacheMode = 4; d.openLog = true; }), base);
        // Each entry changes one part of what is asked for and must lead to a key of its own.
        const QList<std::function<void(TesRequestData &)>> differing = {
            [](TesRequestData &d) { d.param.insert(QStringLiteral("b"), 2); },
            [](TesRequestData &d) { d.header.insert(QStringLiteral("h"), 1); },
            [](TesRequestData &d) { d.query.insert(QStringLiteral("q"), 1); },
            [](TesRequestData &d) { d.file.insert(QStringLiteral("f"), QStringLiteral("/x")); },
            [](TesRequestData &d) { d.body = QStringLiteral("b"); },
            [](TesRequestData &d) { d.method = TesRequestData::Put; },
            [](TesRequestData &d) { d.url += QStringLiteral("?q=1"); },
            [](TesRequestData &d) { d.download = true; d.destPath = QStringLiteral("/a"); },
        };
        QSet<QString> keys{base};
        for (const auto &change : differing)
            keys.insert(key(change));
        // The set drops equal keys, so eight changes and the base must give nine entries. Two
        // descriptions sharing a key would make it fewer.
        QCOMPARE(keys.size(), differing.size() + 1);
        // For a download the append flag is part of the key as well, so a resumable and a plain
        // download to the same path do not share a record.
        QVERIFY(key([](TesRequestData &d) { d.download = true; d.destPath = QStringLiteral("/a"); })
                != key([](TesRequestData &d) { d.download = true; d.destPath = QStringLiteral("/a"); d.append = true; }));
    }

    void cacheRecords()
    {
        // Neither `fresh` nor `network` exists yet, so the whole path has to be created.
        const QString dir = m_cacheDir.path() + QStringLiteral("/fresh/network");
        const TesRequestCache c(dir);
        QVERIFY(!c.cacheExists(QStringLiteral("k")));
        QVERIFY(QDir(dir).exists()); // a lookup creates the directory
        c.saveResponse(QStringLiteral("k"), QString());
        QVERIFY(c.cacheExists(QStringLiteral("k")));
        // An empty response is still a record. Callers must test whether the optional has a value,
        // not whether the text is empty.
        QCOMPARE(c.readCache(QStringLiteral("k")), std::optional<QString>(QString()));
        c.saveResponse(QStringLiteral("k"), QStringLiteral("中文 text"));
        QCOMPARE(*c.readCache(QStringLiteral("k")), QStringLiteral("中文 text"));
        // Not Base64, or a progress record without its numbers: absent.
        QFile garbage(c.getCacheFilePath(QStringLiteral("k")));
        QVERIFY(garbage.open(QIODevice::WriteOnly));
        garbage.write("#not base64#");
        garbage.close();
        QVERIFY(!c.readCache(QStringLiteral("k")));
        // Clearing succeeds although no progress was saved under this key, and reading afterwards
        // reports none.
        QVERIFY(c.clearProgress(QStringLiteral("p")));
        QVERIFY(!c.readProgress(QStringLiteral("p")));
        // The total length comes first and the bytes already in the file last: 400 of 1000 here.
        // Both are plain numbers, so swapping them would still compile.
        QVERIFY(c.saveProgress(QStringLiteral("p"), 1000, QStringLiteral("\"e\""), 400));
        QCOMPARE(c.readProgress(QStringLiteral("p"))->fileSize, 400);
        QCOMPARE(c.readProgress(QStringLiteral("p"))->contentLength, 1000);
        // Numbers no file size can take count as no record.
        for (const QByteArray &numbers : {QByteArray("\"contentLength\": 1e300, \"fileSize\": 400"),
                                          QByteArray("\"contentLength\": 1000, \"fileSize\": 9223372036854775808"),
                                          QByteArray("\"contentLength\": 1000, \"fileSize\": -1")}) {
            QFile record(c.getCacheFilePath(QStringLiteral("p")));
            QVERIFY(record.open(QIODevice::WriteOnly));
            // A record is JSON wrapped in Base64. The text is encoded properly here so that
            // reading gets as far as the numbers and does not stop at the decoding.
            record.write(QByteArray("{" + numbers + "}").toBase64());
            record.close();
            QVERIFY2(!c.readProgress(QStringLiteral("p")), numbers.constData());
        }
    }

    void attempts_data()
    {
        QTest::addColumn<QString>("builder");
        QTest::addColumn<int>("retry");
        QTest::addColumn<int>("answer"); // 0: close without answer, else an HTTP status
        QTest::addColumn<int>("requests");
        QTest::addColumn<QStringList>("events");

        const QString start = QStringLiteral("start"), finish = QStringLiteral("finish");
        // The retry value is the total number of attempts, not the number of repeats. 0 sends
        // nothing, yet `start` and `finish` still arrive, so code waiting for `finish` is not left
        // hanging.
        QTest::newRow("no attempts") << "get" << 0 << 200 << 0 << QStringList{start, finish};
        // Three failed attempts lead to a single `error`, after the last one. Status 0 stands for
        // a failure without an HTTP answer.
        QTest::newRow("GET network failure, 3 attempts") << "get" << 3 << 0 << 3 << QStringList{start, "error:0:", finish};
        // POST is not idempotent in HTTP: the server may have acted on a request whose answer was
        // lost, and sending it again could do the work twice. PUT, in the next row, may be
        // repeated.
        QTest::newRow("POST is not repeated") << "postBody" << 3 << 0 << 1 << QStringList{start, "error:0:", finish};
        QTest::newRow("PUT is repeated") << "putBody" << 2 << 0 << 2 << QStringList{start, "error:0:", finish};
        // A 404 is a definite answer and ends the request at the first attempt; the 503 in the
        // next row is worth another try.
        QTest::newRow("HTTP error is not repeated") << "get" << 3 << 404 << 1 << QStringList{start, "error:404:body", finish};
        QTest::newRow("GET 503 is repeated") << "get" << 3 << 503 << 3 << QStringList{start, "error:503:body", finish};
        QTest::newRow("DELETE 500 is repeated") << "deleteBody" << 2 << 500 << 2 << QStringList{start, "error:500:body", finish};
        QTest::newRow("POST 503 is not repeated") << "postJson" << 3 << 503 << 1 << QStringList{start, "error:503:body", finish};
        // PATCH is treated like POST: neither a lost answer nor a server error leads to a second
        // request.
        QTest::newRow("PATCH 502 is not repeated") << "patchBody" << 3 << 502 << 1 << QStringList{start, "error:502:body", finish};
        QTest::newRow("201 is success") << "postBody" << 3 << 201 << 1 << QStringList{start, "success:body", finish};
        // A 204 answer has no body, so `success` carries an empty text.
        QTest::newRow("204 is success") << "get" << 3 << 204 << 1 << QStringList{start, "success:", finish};
    }

    void attempts()
    {
        QFETCH(QString, builder);
        QFETCH(int, retry);
        QFETCH(int, answer);
        QFETCH(int, requests);
        QFETCH(QStringList, events);
        // Answer 0 keeps the connection open without replying, so each attempt ends only through
        // the short timeout set on the request below.
        m_server->setHandler([answer](const TestHttpRequest &) {
            if (answer == 0)
                return TestHttpResponse::stall();
            TestHttpResponse r;
            r.status = answer;
            if (answer != 204)
                r.body = "body";
            return r;
        });
        network()->setOpenLog(true);
        TesNetworkParams *params = nullptr;
        // The builder is called by name so that the data rows can choose it. A name that matches
        // no invokable method leaves params null.
        QMetaObject::invokeMethod(network(), builder.toLatin1().constData(), Q_RETURN_ARG(TesNetworkParams *, params),
                                  Q_ARG(QString, url("/a")));
        QCOMPARE(run(params->setRetry(retry)->setTimeout(300)), events);
        QCOMPARE(m_server->requests().size(), requests);
        // One start block and one end block per request that reached the network.
        QCOMPARE(g_logLines.filter(QStringLiteral("Request Start")).size(), requests ? 1 : 0);
        // The log blocks count requests, not attempts: the row with three GET attempts still
        // expects one start and one end.
        QCOMPARE(g_logLines.filter(QStringLiteral("Request End")).size(), requests ? 1 : 0);
    }

    void transferTimeoutFailsTheAttempt()
    {
        m_server->setHandler([](const TestHttpRequest &) { return TestHttpResponse::stall(); });
        // With a single attempt the timeout shows up directly as status 0 and an empty result, the
        // same form as other network failures.
        QCOMPARE(run(network()->get(url("/slow"))->setTimeout(300)->setRetry(1)),
                 (QStringList{"start", "error:0:", "finish"}));
    }

    void cacheModes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("cached");
        QTest::addColumn<bool>("serverFails");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<int>("requests");
        QTest::addColumn<QString>("storedAfter");

        // Mode 0 does not write either: the server answers "new", but the record still says "old"
        // afterwards.
        QTest::newRow("0 never reads") << 0 << true << false << QStringList{"start", "success:new", "finish"} << 1 << "old";
        // The stored answer is delivered before the server's, and the new one then replaces it. A
        // receiver gets two results for one request and must cope with both.
        QTest::newRow("4 cache then request") << 4 << true << false << QStringList{"start", "cache:old", "success:new", "finish"} << 1 << "new";
        QTest::newRow("2 cached, no request") << 2 << true << false << QStringList{"start", "cache:old", "finish"} << 0 << "old";
        // Without a record mode 2 falls back to the network and stores the answer, so the same
        // request would be served from the cache next time.
        QTest::newRow("2 not cached") << 2 << false << false << QStringList{"start", "success:new", "finish"} << 1 << "new";
        // The cached text comes first and the error still follows, so `cache` does not mean that
        // the request succeeded. The body "fail" is not stored over "old".
        QTest::newRow("1 failure reads cache") << 1 << true << true << QStringList{"start", "cache:old", "error:500:fail", "finish"} << 1 << "old";
        QTest::newRow("1 failure, nothing cached") << 1 << false << true << QStringList{"start", "error:500:fail", "finish"} << 1 << "";
    }

    void cacheModes()
    {
        QFETCH(int, mode);
        QFETCH(bool, cached);
        QFETCH(bool, serverFails);
        QFETCH(QStringList, events);
        QFETCH(int, requests);
        QFETCH(QString, storedAfter);
        m_server->setHandler([serverFails](const TestHttpRequest &) {
            TestHttpResponse r;
            r.status = serverFails ? 500 : 200;
            r.body = serverFails ? "fail" : "new";
            return r;
        });
        // One attempt only, because a GET that meets a server error is repeated and the expected
        // number of requests would no longer be 1.
        TesNetworkParams *params = network()->get(url("/c"))->setCacheMode(mode)->setRetry(1);
        // The key is taken from the description that is about to be sent, so the planted record is
        // the one the request looks up. The mode and the attempts set above do not influence it.
        const QString key = params->data().buildCacheKey();
        if (cached)
            cache().saveResponse(key, QStringLiteral("old"));
        QCOMPARE(run(params), events);
        QCOMPARE(m_server->requests().size(), requests);
        // A missing record reads as an empty text here, which is what the empty storedAfter value
        // in the last data row relies on.
        QCOMPARE(cache().readCache(key).value_or(QString()), storedAfter);
    }

    void unreadableCacheRecordIsAbsent()
    {
        m_server->setHandler([](const TestHttpRequest &) { return TestHttpResponse::json("fresh"); });
        // In mode 2 a readable record would prevent the request altogether. The damaged one must
        // not, or the caller would get neither a cached text nor a fresh one.
        TesNetworkParams *params = network()->get(url("/c"))->setCacheMode(2);
        QFile record(cache().getCacheFilePath(params->data().buildCacheKey()));
        QVERIFY(record.open(QIODevice::WriteOnly));
        record.write("%%% broken");
        record.close();
        QCOMPARE(run(params), (QStringList{"start", "success:fresh", "finish"}));
    }

    void headResultIsTheHeaders()
    {
        m_server->setHandler([](const TestHttpRequest &) {
            TestHttpResponse r;
            r.headers = {{"X-One", "1"}};
            return r;
        });
        Recorder *recorder = nullptr;
        // A HEAD answer has no body, so the headers are delivered as the result, written as a JSON
        // object.
        run(network()->head(url("/h")), &recorder);
        // mid(8) cuts off the eight characters of "success:". Without a success event value(0)
        // gives an empty text, and the header comparison below fails.
        const QString success = recorder->events.filter(QStringLiteral("success:")).value(0).mid(8);
        const QJsonObject headers = QJsonDocument::fromJson(success.toUtf8()).object();
        QCOMPARE(headers.value(QStringLiteral("X-One")).toString(), QStringLiteral("1"));
        QCOMPARE(m_server->requests().value(0).method, QByteArray("HEAD"));
    }

    void bodies_data()
    {
        QTest::addColumn<QString>("builder");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");

        // The parameters are added as b, a, c and sent as a, b, c. A space becomes %20 and a plus
        // sign %2B, so a form decoder that reads '+' as a space still restores the value;
        // %E4%B8%AD is the UTF-8 form of the last character.
        QTest::newRow("form in key order") << "postForm" << QByteArray("application/x-www-form-urlencoded")
                                           << QByteArray("a=1&b=2&c=x%2By%26z%3D1%25%20%E4%B8%AD");
        QTest::newRow("json object") << "putJson" << QByteArray("application/json;charset=utf-8")
                                     << QByteArray("{\"a\":1,\"b\":2,\"c\":\"x+y&z=1% 中\"}");
        // Each parameter becomes an object of its own, so the array form has three elements where
        // the object form has three keys.
        QTest::newRow("json array") << "patchJsonArray" << QByteArray("application/json;charset=utf-8")
                                    << QByteArray("[{\"a\":1},{\"b\":2},{\"c\":\"x+y&z=1% 中\"}]");
        // A text body is sent exactly as given, and the parameters added to the same request do
        // not appear in it.
        QTest::newRow("text body") << "deleteBody" << QByteArray("text/plain;charset=utf-8") << QByteArray("raw text");
    }

    void bodies()
    {
        QFETCH(QString, builder);
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        TesNetworkParams *params = nullptr;
        QMetaObject::invokeMethod(network(), builder.toLatin1().constData(), Q_RETURN_ARG(TesNetworkParams *, params),
                                  Q_ARG(QString, url("/b")));
        params->add(QStringLiteral("b"), 2)->add(QStringLiteral("a"), 1)->add(QStringLiteral("c"), QStringLiteral("x+y&z=1% 中"));
        // Every row gets both parameters and a raw body; the builder decides which of the two is
        // sent. Query values are escaped the same way as form values.
        params->setBody(QStringLiteral("raw text"))->addQuery(QStringLiteral("q"), QStringLiteral("1+1 &"));
        QCOMPARE(run(params).value(1), QStringLiteral("success:"));
        const TestHttpRequest request = m_server->requests().value(0);
        QCOMPARE(request.header("Content-Type"), contentType);
        QCOMPARE(request.body, body);
        QCOMPARE(request.query(), QByteArray("q=1%2B1%20%26"));
        QVERIFY(request.header("User-Agent").startsWith("Mozilla/5.0 "));
    }

    // A verb that defines a body says so even for an empty one; the others send no length.
    void emptyBodyLength_data()
    {
        QTest::addColumn<QString>("builder");
        QTest::addColumn<QByteArray>("contentLength");
        QTest::newRow("POST") << "postBody" << QByteArray("0");
        QTest::newRow("PUT") << "putBody" << QByteArray("0");
        QTest::newRow("PATCH") << "patchBody" << QByteArray("0");
        QTest::newRow("GET") << "get" << QByteArray();
        QTest::newRow("DELETE") << "deleteBody" << QByteArray();
    }
    void emptyBodyLength()
    {
        QFETCH(QString, builder);
        QFETCH(QByteArray, contentLength);
        TesNetworkParams *params = nullptr;
        QMetaObject::invokeMethod(network(), builder.toLatin1().constData(), Q_RETURN_ARG(TesNetworkParams *, params),
                                  Q_ARG(QString, url("/e")));
        QCOMPARE(run(params).value(1), QStringLiteral("success:"));
        const TestHttpRequest request = m_server->requests().value(0);
        // Presence is checked apart from the value, because the comparison below cannot tell a
        // missing header from an empty one.
        QCOMPARE(request.hasHeader("Content-Length"), !contentLength.isEmpty());
        QCOMPARE(request.header("Content-Length"), contentLength);
    }

    void multipartUpload()
    {
        QTemporaryDir dir;
        // The quotes in the file name would end the quoted filename in the part's header early, so
        // they have to be escaped; the check below expects %22 for each.
        QFile upload(dir.filePath(QStringLiteral("report \"1\".txt")));
        QVERIFY(upload.open(QIODevice::WriteOnly));
        // The content has a line break followed by two dashes, like the start of a boundary line.
        // It must come through whole, which shows that parts are split at the full boundary only.
        upload.write("file content\r\n--not a boundary");
        upload.close();
        auto *callable = new TesNetworkCallable(this);
        QSignalSpy uploadProgress(callable, &TesNetworkCallable::uploadProgress);
        Recorder recorder(callable);
        // Logging is switched on for this one request, since init() turned it off for the
        // singleton and the check of the logged Content-Type needs the lines.
        network()->postForm(url("/up"))->add(QStringLiteral("action"), QStringLiteral("upload"))
            ->addFile(QStringLiteral("file"), upload.fileName())->addHeader(QStringLiteral("category"), QStringLiteral("log"))
            ->openLog(true)->go(callable);
        QTRY_VERIFY_WITH_TIMEOUT(recorder.finished(), 20000);
        QCOMPARE(recorder.events.value(1), QStringLiteral("success:"));
        QVERIFY(!uploadProgress.isEmpty());
        const TestHttpRequest request = m_server->requests().value(0);
        QCOMPARE(request.header("category"), QByteArray("log"));
        // Qt's boundary may hold '/' or '+', which a Content-Type allows only quoted.
        const QByteArray contentType = request.header("Content-Type");
        QVERIFY2(contentType.startsWith("multipart/form-data; boundary=\"") && contentType.endsWith('"'),
                 contentType.constData());
        // The boundary is generated for each request, so the logged header must be the very one
        // that was sent, not a second one built for the log.
        QVERIFY(g_logLines.contains(QStringLiteral("<Header> Content-Type=") + QString::fromLatin1(contentType)));
        const QList<TestMultipartPart> parts = TestWebServer::parseMultipart(request.body, request.header("Content-Type"));
        // The plain field comes before the file.
        QCOMPARE(parts.size(), 2);
        QCOMPARE(parts[0].header("Content-Disposition"), QByteArray("form-data; name=\"action\""));
        QCOMPARE(parts[0].body, QByteArray("upload"));
        QCOMPARE(parts[1].header("Content-Disposition"), QByteArray("form-data; name=\"file\"; filename=\"report %221%22.txt\""));
        QCOMPARE(parts[1].body, QByteArray("file content\r\n--not a boundary"));
    }

    void missingUploadFileIsReported()
    {
        // The missing file is noticed before anything is sent. Status -1 marks a local file error,
        // the result names the path, and `finish` still follows.
        QCOMPARE(run(network()->postForm(url("/up"))->addFile(QStringLiteral("file"), QStringLiteral("/nonexistent/x"))),
                 (QStringList{"start", "error:-1:/nonexistent/x", "finish"}));
        QCOMPARE(m_server->requests().size(), 0);
    }

    void boundObjectDestroyedAbortsWithoutError()
    {
        m_server->setHandler([](const TestHttpRequest &) { return TestHttpResponse::stall(); });
        auto *window = new QObject(this);
        auto *callable = new TesNetworkCallable(this);
        Recorder recorder(callable);
        // The timeout is off, so destroying the bound object is the only thing that can end this
        // stalled request.
        network()->get(url("/s"))->bind(window)->setTimeout(0)->go(callable);
        // Waits until the server has the request, so that the deletion hits a running transfer and
        // not one that has yet to start.
        QTRY_COMPARE(m_server->requests().size(), 1);
        delete window;
        QTRY_VERIFY_WITH_TIMEOUT(recorder.finished(), 10000);
        QCOMPARE(recorder.events, (QStringList{"start", "finish"}));
        // A GET is normally repeated after a network failure; an abort through the bound object
        // must not be, so the server sees one request.
        QCOMPARE(m_server->requests().size(), 1);
    }

    void resultsArriveOnTheCallablesThread()
    {
        m_server->setHandler([](const TestHttpRequest &) { return TestHttpResponse::json("ok"); });
        Recorder *recorder = nullptr;
        run(network()->get(url("/t")), &recorder);
        QVERIFY(!recorder->offThread);
    }

    void requestLog()
    {
        m_server->setHandler([](const TestHttpRequest &) { return TestHttpResponse::json("answer"); });
        network()->setOpenLog(false);
        // The request's own switch wins over the singleton's, which is off here. The end of this
        // test checks the opposite case.
        run(network()->postJson(url("/log"))->add(QStringLiteral("k"), QStringLiteral("v"))
                ->addHeader(QStringLiteral("Authorization"), QStringLiteral("Bearer secret1"))
                ->addHeader(QStringLiteral("Cookie"), QStringLiteral("sid=secret2"))
                ->addHeader(QStringLiteral("X-Auth-Token"), QStringLiteral("secret3"))
                ->addHeader(QStringLiteral("X-Plain"), QStringLiteral("visible"))
                ->openLog(true));
        const QString log = g_logLines.join(QLatin1Char('\n'));
        // All three confidential values contain the word "secret", so one search over the joined
        // log covers them wherever they might be printed.
        QVERIFY2(!log.contains(QStringLiteral("secret")), qPrintable(log));
        // Redaction touches the log only; the server still receives the real header.
        QCOMPARE(m_server->requests().value(0).header("Authorization"), QByteArray("Bearer secret1"));
        const QString prefix = QStringLiteral("<------ Mozilla/5.0 ");
        QVERIFY(g_logLines.value(0).startsWith(prefix) && g_logLines.value(0).endsWith(QStringLiteral("Request Start ------>")));
        // The order of the block is fixed: the start line, then method and address, then the
        // headers beginning with Content-Type. The result is the last line.
        QCOMPARE(g_logLines.value(1), QStringLiteral("<POST> ") + url("/log"));
        QCOMPARE(g_logLines.value(2), QStringLiteral("<Header> Content-Type=application/json;charset=utf-8"));
        QVERIFY(g_logLines.contains(QStringLiteral("<Header> Authorization=<redacted>")));
        QVERIFY(g_logLines.contains(QStringLiteral("<Header> X-Auth-Token=<redacted>")));
        QVERIFY(g_logLines.contains(QStringLiteral("<Header> X-Plain=visible")));
        QVERIFY(g_logLines.contains(QStringLiteral("<Param> k=v")));
        QCOMPARE(g_logLines.last(), QStringLiteral("<Result> answer"));

        // The singleton's switch on, one request silenced.
        g_logLines.clear();
        network()->setOpenLog(true);
        run(network()->get(url("/quiet"))->openLog(false));
        QVERIFY(g_logLines.filter(QStringLiteral("Request")).isEmpty());
    }

    void interceptorSeesTheRequestFirst()
    {
        m_server->setHandler([](const TestHttpRequest &) { return TestHttpResponse::json("ok"); });
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData("import QtQml 2.15\nQtObject {}", QUrl());
        std::unique_ptr<QObject> owner(component.create());
        QVERIFY(owner);
        auto *callable = new TesNetworkCallable(owner.get());
        // The callable is deleted by its owner, so the engine's garbage collector must not claim
        // it as well. The ownership is set before the object is wrapped.
        engine.setObjectOwnership(callable, QQmlEngine::CppOwnership);
        // qjsEngine() finds the engine of an object the engine knows.
        engine.newQObject(callable);
        // The script adds a header and then throws. The header must be kept and the exception must
        // not stop the request.
        network()->setInterceptor(engine.evaluate(QStringLiteral("(function(r) { r.addHeader('X-Client', 'kit'); throw 'ignored'; })")));
        Recorder recorder(callable);
        network()->get(url("/i"))->go(callable);
        QTRY_VERIFY_WITH_TIMEOUT(recorder.finished(), 20000);
        // The function belongs to this local engine while the singleton lives on, so it is taken
        // out before the engine is destroyed at the end of the test.
        network()->setInterceptor(QJSValue());
        QCOMPARE(recorder.events, (QStringList{"start", "success:ok", "finish"}));
        QCOMPARE(m_server->requests().value(0).header("X-Client"), QByteArray("kit"));
    }

    void downloads_data()
    {
        QTest::addColumn<bool>("append");
        QTest::addColumn<QByteArray>("existing");    // destination content before
        QTest::addColumn<qint64>("recordSize");      // -1: no progress record
        QTest::addColumn<qint64>("recordLength");
        QTest::addColumn<int>("rangeAnswer");        // status for a Range request: 206 or 200
        QTest::addColumn<QByteArray>("rangeSent");
        QTest::addColumn<int>("requests");
        QTest::addColumn<qint64>("lastTotal");

        const QByteArray head(400, 'a');
        // The old content is replaced, not extended, and the file ends up with exactly the 1000
        // new bytes.
        QTest::newRow("fresh, append off truncates") << false << QByteArray("old old old") << qint64(-1) << qint64(0) << 206 << QByteArray() << 1 << qint64(1000);
        // The record says 1000 of 1000 and the file has that size, so success is reported without
        // asking the server.
        QTest::newRow("complete record, no traffic") << true << QByteArray(1000, 'a') + QByteArray() << qint64(1000) << qint64(1000) << 206 << QByteArray() << 0 << qint64(1000);
        QTest::newRow("resume at 400") << true << head << qint64(400) << qint64(1000) << 206 << QByteArray("bytes=400-") << 1 << qint64(1000);
        // A 200 answer to a Range request carries the whole content. Adding it to the 400 bytes on
        // disk would give 1400, so the file has to be started over.
        QTest::newRow("range answered 200 restarts") << true << head << qint64(400) << qint64(1000) << 200 << QByteArray("bytes=400-") << 1 << qint64(1000);
        // The file has 300 bytes where the record says 400, so the offset cannot be relied on. The
        // download starts from zero and sends no Range header.
        QTest::newRow("record does not match the file") << true << QByteArray(300, 'a') << qint64(400) << qint64(1000) << 206 << QByteArray() << 1 << qint64(1000);
        QTest::newRow("no record") << true << head << qint64(-1) << qint64(0) << 206 << QByteArray() << 1 << qint64(1000);
    }

    void downloads()
    {
        QFETCH(bool, append);
        QFETCH(QByteArray, existing);
        QFETCH(qint64, recordSize);
        QFETCH(qint64, recordLength);
        QFETCH(int, rangeAnswer);
        QFETCH(QByteArray, rangeSent);
        QFETCH(int, requests);
        QFETCH(qint64, lastTotal);

        // The bytes follow a repeating alphabet rather than one value, so a part written at the
        // wrong offset shows up in the comparison at the end.
        QByteArray content(1000, '\0');
        for (int i = 0; i < content.size(); ++i)
            content[i] = char('a' + i % 26);
        m_server->setHandler([content, rangeAnswer](const TestHttpRequest &request) {
            TestHttpResponse r;
            r.headers = {{"ETag", "\"v1\""}};
            const QByteArray range = request.header("Range");
            if (range.startsWith("bytes=") && rangeAnswer == 206) {
                // For "bytes=400-" the dash is at index 9, so three characters from index 6 give
                // 400, and the answer holds the remaining 600 bytes.
                const int from = range.mid(6, range.indexOf('-') - 6).toInt();
                r.status = 206;
                r.body = content.mid(from);
            } else {
                r.body = content;
            }
            return r;
        });
        QTemporaryDir dir;
        const QString dest = dir.filePath(QStringLiteral("package.pkg"));
        QFile file(dest);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A resumable file holds the first bytes of the content.
        file.write(existing.size() == 400 || existing.size() == 1000 ? content.left(existing.size()) : existing);
        file.close();
        TesNetworkParams *params = network()->postJson(url("/pkg"))->toDownload(dest, append);
        const QString key = params->data().buildCacheKey();
        if (recordSize >= 0)
            QVERIFY(cache().saveProgress(key, recordLength, QString(), recordSize));

        Recorder *recorder = nullptr;
        const QStringList events = run(params, &recorder);
        QCOMPARE(events, (QStringList{"start", "success:" + dest, "finish"}));
        QCOMPARE(m_server->requests().size(), requests);
        if (requests) {
            // The request is built with postJson(), but a download goes out as GET.
            QCOMPARE(m_server->requests()[0].method, QByteArray("GET"));
            QCOMPARE(m_server->requests()[0].header("Range"), rangeSent);
        }
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), content);
        QVERIFY(!recorder->progress.isEmpty());
        // Progress counts the whole file, including bytes from an earlier run: a resume at 400
        // also ends at 1000 of 1000. The row without any traffic reports it too.
        QCOMPARE(recorder->progress.last(), (QPair<qlonglong, qlonglong>(1000, lastTotal)));
        // Only a resumable download keeps a progress record.
        QCOMPARE(cache().readProgress(key).has_value(), append);
        // The record is kept after completion as 1000 of 1000, the state from which a repeated
        // download needs no request.
        if (append)
            QCOMPARE(cache().readProgress(key)->fileSize, 1000);
    }

    void downloadWithoutLengthReportsTotalZero()
    {
        m_server->setHandler([](const TestHttpRequest &) {
            TestHttpResponse r;
            r.action = TestHttpResponse::StallBody; // body, then the connection closes without a length
            r.body = "abc";
            // No length is announced, so the total is unknown and reported as 0. Progress code
            // must not divide by the total unchecked.
            r.announcedLength = -1;
            return r;
        });
        QTemporaryDir dir;
        auto *callable = new TesNetworkCallable(this);
        // This test returns without waiting for `finish`, so the recorder may be gone before the
        // request ends. Its connections go with it, and later signals reach nothing.
        Recorder recorder(callable);
        network()->get(url("/nolength"))->toDownload(dir.filePath(QStringLiteral("f")))->setTimeout(500)->go(callable);
        QTRY_VERIFY_WITH_TIMEOUT(!recorder.progress.isEmpty(), 10000);
        QCOMPARE(recorder.progress.first(), (QPair<qlonglong, qlonglong>(3, 0)));
    }

    void downloadAbortedKeepsItsData()
    {
        m_server->setHandler([](const TestHttpRequest &) {
            TestHttpResponse r;
            r.action = TestHttpResponse::StallBody;
            r.body = QByteArray(100, 'x');
            r.announcedLength = 1000;
            return r;
        });
        QTemporaryDir dir;
        const QString dest = dir.filePath(QStringLiteral("partial"));
        auto *window = new QObject(this);
        auto *callable = new TesNetworkCallable(this);
        Recorder recorder(callable);
        network()->get(url("/big"))->toDownload(dest, true)->bind(window)->setTimeout(0)->go(callable);
        // Waits for the first progress, so that data has arrived before the bound object is
        // destroyed.
        QTRY_VERIFY_WITH_TIMEOUT(!recorder.progress.isEmpty(), 10000);
        delete window;
        QTRY_VERIFY_WITH_TIMEOUT(recorder.finished(), 10000);
        // Unlike a plain request aborted this way, a download does report an error: status 0, with
        // the target path as its result.
        QCOMPARE(recorder.events.value(1), QStringLiteral("error:0:") + dest);
        // The 100 bytes received so far stay on disk.
        QCOMPARE(QFileInfo(dest).size(), 100);
    }

    // A resumed transfer whose announced length cannot be added to the offset reports an
    // unknown total rather than an overflowed one.
    void resumeWithHugeLengthReportsUnknownTotal()
    {
        m_server->setHandler([](const TestHttpRequest &) {
            TestHttpResponse r;
            r.status = 206;
            r.action = TestHttpResponse::StallBody;
            r.body = QByteArray(100, 'x');
            // Adding the 400 bytes already present to the largest qint64 would overflow, which is
            // the sum this test provokes.
            r.announcedLength = std::numeric_limits<qint64>::max();
            return r;
        });
        QTemporaryDir dir;
        const QString dest = dir.filePath(QStringLiteral("huge"));
        QFile file(dest);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(400, 'a'));
        file.close();
        auto *window = new QObject(this);
        TesNetworkParams *params = network()->get(url("/huge"))->toDownload(dest, true)->bind(window)->setTimeout(0);
        // The planted record has to agree with the 400-byte file, or the download would start over
        // without a Range header and there would be no offset to add.
        QVERIFY(cache().saveProgress(params->data().buildCacheKey(), 1000, QString(), 400));
        auto *callable = new TesNetworkCallable(this);
        Recorder recorder(callable);
        params->go(callable);
        QTRY_VERIFY_WITH_TIMEOUT(!recorder.progress.isEmpty(), 10000);
        delete window;
        QTRY_VERIFY_WITH_TIMEOUT(recorder.finished(), 10000);
        QCOMPARE(m_server->requests().value(0).header("Range"), QByteArray("bytes=400-"));
        // 400 bytes on disk and 100 received make 500; the total falls back to 0, the value for
        // unknown.
        QCOMPARE(recorder.progress.first(), (QPair<qlonglong, qlonglong>(500, 0)));
    }

    void downloadFileErrors()
    {
        // The target cannot be opened because its directory does not exist. This is found before
        // anything is sent, so the server sees no request, and the result is empty here.
        QCOMPARE(run(network()->get(url("/x"))->toDownload(QStringLiteral("/nonexistent/dir/f"))),
                 (QStringList{"start", "error:-1:", "finish"}));
        QCOMPARE(m_server->requests().size(), 0);
    }
};

QTEST_MAIN(TestNetwork)
#include "tst_network.moc"
