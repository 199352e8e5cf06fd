// The hourly log upload, in this process: the service started on a simulated Mac of its own with
// its hourly timer, which uploads only while data collection is allowed and always rearms itself
// for an hour.
#include "TestSysroot.h"
#include "TestWebServer.h"
#include "ZAVMessages.h"
#include "ntfsservice.h"

#include <QTimer>
#include <QtTest>
#include <unistd.h>

class ServiceHourlyTest : public QObject
{
    Q_OBJECT
private slots:
    void uploadsOnlyWhileAllowed()
    {
        if (geteuid() != 0)
            QSKIP("the service runs as root");
        TestSysroot mac;
        QVERIFY2(mac.setUp(), qPrintable(mac.error()));
        QTemporaryDir certDir;
        QSslCertificate certificate;
        QSslKey key;
        QVERIFY(TestWebServer::makeCertificate(certDir.path(), &certificate, &key));
        TestWebServer server;
        QVERIFY(server.startTls(certificate, key));
        server.setHandler([](const TestHttpRequest &) { return TestHttpResponse::json(R"({"code":1})"); });
        QVERIFY(mac.setVendorBaseUrl(server.baseUrl()) && mac.trust(certificate.toPem()));
        qputenv("BRINDLEMOOR_SYSROOT", mac.root().toUtf8());

        // The service has no orderly shutdown (its watcher thread runs until the process ends),
        // so it is not destroyed here either.
        auto *service = new ntfsservice;
        char program[] = "BrindlemoorNTFS.d", start[] = "start";
        char *argv[] = {program, start, nullptr};
        service->Run(2, argv);
        const QList<QTimer *> timers = service->findChildren<QTimer *>(QString(), Qt::FindDirectChildrenOnly);
        QCOMPARE(timers.size(), 1);
        QTimer *hourly = timers.first();
        QVERIFY(hourly->isActive());
        QCOMPARE(hourly->interval(), 300000);

        // Data collection is off by default: the task uploads nothing and rearms for an hour.
        hourly->start(10);
        QTRY_COMPARE(hourly->interval(), 3600000);
        QVERIFY(hourly->isActive());
        QTest::qWait(200);
        QCOMPARE(server.requests().size(), 0);

        // A client allows data collection: the next run uploads the log without telling anyone.
        auto allow = zavMakeRecord<ZAV_SOCKET_PREFERENCE_CONFIGURE_NTFS>();
        allow.bCollectAnalyseData = 1;
        QByteArray payload = zavRecordBytes(allow);
        QVERIFY(QMetaObject::invokeMethod(service, "processUiMsg", Qt::DirectConnection, Q_ARG(QByteArray *, &payload),
                                          Q_ARG(qintptr, -1)));
        hourly->start(10);
        QTRY_COMPARE(server.requests().size(), 1);
        QCOMPARE(server.requests()[0].path(), QByteArray("/api/Common/uploadlog"));
        QTRY_COMPARE(hourly->interval(), 3600000);
        QVERIFY(hourly->isActive());

        // And off again.
        auto forbid = zavMakeRecord<ZAV_SOCKET_PREFERENCE_CONFIGURE_NTFS>();
        payload = zavRecordBytes(forbid);
        QVERIFY(QMetaObject::invokeMethod(service, "processUiMsg", Qt::DirectConnection, Q_ARG(QByteArray *, &payload),
                                          Q_ARG(qintptr, -1)));
        hourly->start(10);
        QTRY_COMPARE(hourly->interval(), 3600000);
        QTest::qWait(200);
        QCOMPARE(server.requests().size(), 1);
    }
};

QTEST_MAIN(ServiceHourlyTest)
#include "tst_service_hourly.moc"
