// The service's reading of vendor answers and failures, the version comparison and the log
// bundle's name and blocks.
#include "JsonDuplicateKeys.h"
#include "LogUploadFile.h"
#include "VendorAnswer.h"

#include <QJsonDocument>
#include <QtTest>

// Tests functions that turn input into a value, without a network or a server: answers and
// failures are passed in as bytes and error codes. The answer tests look at the code and msg of
// the resulting object, where -1 stands for an answer that could not be used.
class TestVendorAnswer : public QObject
{
    Q_OBJECT
private slots:
    void answers_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("msg");

        QTest::newRow("object with data") << QByteArray(R"({"code":1,"msg":"ok","data":{"info":{}}})") << 1 << "ok";
        QTest::newRow("no data: msg kept as text") << QByteArray(R"({"code":1,"msg":"fine"})") << 1 << "fine";
        // A null data is accepted just like an absent one. The number in msg does not become text:
        // it reads back as an empty string.
        QTest::newRow("null data, msg not text") << QByteArray(R"({"code":1,"msg":5,"data":null})") << 1 << "";
        // The answer's own code 1 does not survive: data of the wrong type turns the whole result
        // into a failure.
        QTest::newRow("data not an object") << QByteArray(R"({"code":1,"data":[1]})") << -1 << "Network data error, is not Object!";
        QTest::newRow("array answer") << QByteArray("[1,2]") << -1 << "Network total data error, is not Object!";
        QTest::newRow("not JSON") << QByteArray("<html>") << -1 << "Network data error:illegal value";
        // An empty body is a failure with the same text as a body that is not JSON, not an empty
        // success.
        QTest::newRow("empty") << QByteArray() << -1 << "Network data error:illegal value";
    }

    void answers()
    {
        QFETCH(QByteArray, body);
        const QJsonObject result = VendorAnswer::fromBody(body);
        // toInt() gives 0 for a missing code. No row expects 0, so a result without a code fails
        // here.
        QTEST(result.value(QStringLiteral("code")).toInt(), "code");
        QTEST(result.value(QStringLiteral("msg")).toString(), "msg");
    }

    void repeatedKeys_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("repeated");

        QTest::newRow("distinct keys") << QByteArray(R"({"a":1,"b":{"c":[1,2]}})") << false;
        QTest::newRow("top level") << QByteArray(R"({"a":1,"a":2})") << true;
        QTest::newRow("nested object") << QByteArray(R"({"x":{"a":1,"a":2}})") << true;
        QTest::newRow("object in an array") << QByteArray(R"([1,{"a":1,"b":2,"a":3}])") << true;
        // The outer object's keys must still be known after the nested object and the array have
        // closed, or the second "a" would pass as new.
        QTest::newRow("after a nested object") << QByteArray(R"({"a":{"b":1},"c":[{}],"a":2})") << true;
        // Keys are compared within one object only, so each element of the array starts afresh.
        QTest::newRow("sibling objects") << QByteArray(R"([{"a":1},{"a":2}])") << false;
        QTest::newRow("same key one level down") << QByteArray(R"({"a":{"a":1}})") << false;
        QTest::newRow("values equal to a key") << QByteArray(R"({"a":"a","b":"a"})") << false;
        QTest::newRow("escaped spelling") << QByteArray("{\"a\":1,\"\\u0061\":2}") << true;
        // The value of k contains braces, a bracket and what looks like a second "k" key, all
        // behind escaped quotes. The value of m is one escaped backslash, so the quote after it
        // really ends the string.
        QTest::newRow("quotes and brackets inside strings")
            << QByteArray("{\"k\":\"}{\\\",\\\"k\\\":[\",\"m\":\"\\\\\"}") << false;
        QTest::newRow("key with an escaped quote") << QByteArray("{\"k\\\"\":1,\"k\\\"\":2}") << true;
        // The text stops inside the second key, and an unfinished key does not count as a repeat.
        QTest::newRow("no JSON") << QByteArray("{\"a\":1,\"a") << false;
        // Each turn adds 10 bytes, so the finished answer is about 38 KB with 3800 equal keys in
        // one object.
        QByteArray many = R"({"code":1)";
        for (int i = 0; i < 3800; ++i)
            many += R"(,"data":{})";
        QTest::newRow("3800 times data") << many + '}' << true;
    }

    void repeatedKeys()
    {
        QFETCH(QByteArray, json);
        QTEST(JsonDuplicateKeys::found(json), "repeated");
    }

    void repeatedKeysAreRefused()
    {
        // The last "data" would offer a newer version if the answer were read.
        const QByteArray answer = R"({"code":1,"data":{},"data":{"info":{"patch_version":"9"}}})";
        // The answer is well-formed and says code 1, so the -1 below can only come from the
        // repeated key.
        const QJsonObject result = VendorAnswer::fromBody(answer);
        QCOMPARE(result.value(QStringLiteral("code")).toInt(), -1);
        QCOMPARE(result.value(QStringLiteral("msg")).toString(), QStringLiteral("Network data error:repeated key"));
        QString error;
        // parse() returns a null document and the bare reason; fromBody() puts "Network data
        // error:" in front of the same reason.
        QVERIFY(VendorAnswer::parse(answer, &error).isNull());
        QCOMPARE(error, QStringLiteral("repeated key"));
    }

    void logText()
    {
        QCOMPARE(VendorAnswer::logText(R"({"code":1})"), QStringLiteral("QJsonDocument({\"code\":1})"));
        const QString big = VendorAnswer::logText("{\"msg\":\"" + QByteArray(60000, 'x') + "\"}");
        // 512 characters and the three dots. The closing quote, brace and parenthesis are cut off
        // with the rest, which is why the text ends in x before the dots.
        QCOMPARE(big.size(), 515);
        QVERIFY(big.endsWith(QStringLiteral("xxx...")));
    }

    void networkFailures_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("msg");

        // The column type is int, so rows store the error code as a number and the test casts it
        // back to the enum.
        const int refused = QNetworkReply::ConnectionRefusedError;
        QTest::newRow("refused, English") << refused << "en_US" << "Connection refused";
        QTest::newRow("refused, no language") << refused << "" << "Connection refused";
        QTest::newRow("refused, Chinese") << refused << "zh_CN" << "连接被拒绝";
        QTest::newRow("refused, zh_CN.UTF-8") << refused << "zh_CN.UTF-8" << "连接被拒绝";
        // The language alone does not decide: zh_CN gets Chinese text, with or without an encoding
        // suffix, while zh_TW gets the original message.
        QTest::newRow("refused, zh_TW stays English") << refused << "zh_TW" << "Connection refused";
        QTest::newRow("host not found") << int(QNetworkReply::HostNotFoundError) << "zh_CN" << "无法连接到服务器,请检查计算机网络！";
        QTest::newRow("time-out") << int(QNetworkReply::TimeoutError) << "zh_CN" << "请求超时";
        QTest::newRow("not found") << int(QNetworkReply::ContentNotFoundError) << "zh_CN" << "请求的资源未找到";
        // An error without a wording of its own keeps the original message behind a Chinese
        // prefix, so its detail is not lost.
        QTest::newRow("other") << int(QNetworkReply::OperationCanceledError) << "zh_CN" << "网络错误：Connection refused";
    }

    void networkFailures()
    {
        QFETCH(int, error);
        QFETCH(QString, language);
        // Every row passes the same English message, whatever its error code. A Chinese text in
        // the result must therefore come from the code and the language.
        const QJsonObject result = VendorAnswer::fromNetworkError(QNetworkReply::NetworkError(error),
                                                                  QStringLiteral("Connection refused"), language);
        QCOMPARE(result.value(QStringLiteral("code")).toInt(), -1);
        QTEST(result.value(QStringLiteral("msg")).toString(), "msg");
    }

    void versions_data()
    {
        QTest::addColumn<QStringList>("offered");
        QTest::addColumn<bool>("newer");
        // Own version 26.1.5.
        QTest::newRow("same") << QStringList{"26", "1", "5"} << false;
        QTest::newRow("patch higher") << QStringList{"26", "1", "6"} << true;
        // The parts are compared from the left, and the first difference decides: 2 is above 1, so
        // the patch of 0 against 5 no longer matters.
        QTest::newRow("minor higher, patch lower") << QStringList{"26", "2", "0"} << true;
        QTest::newRow("major higher") << QStringList{"27", "0", "0"} << true;
        QTest::newRow("older minor, higher patch") << QStringList{"26", "0", "9"} << false;
        QTest::newRow("older major, higher patch") << QStringList{"25", "9", "9"} << false;
        // A part that cannot be read as a number must not lead to an update being offered.
        QTest::newRow("patch is no number") << QStringList{"26", "1", "x"} << false;
        // Parts are compared as numbers: 10 is above 5, whereas as text "10" would sort before
        // "5".
        QTest::newRow("two-digit patch") << QStringList{"26", "1", "10"} << true;
    }

    void versions()
    {
        QFETCH(QStringList, offered);
        // Each row must supply exactly the three parts major, minor and patch, as they are indexed
        // without a check of the size.
        QTEST(VendorAnswer::isNewer(offered[0], offered[1], offered[2], 26, 1, 5), "newer");
    }

    void uploadFileName()
    {
        const QDateTime at(QDate(2026, 3, 4), QTime(5, 6, 7));
        // Letters, digits and the underscore stay; the space, dash, slash, accented letter and
        // quote are dropped, so nothing in the name can act as a path separator. The time goes
        // down to minutes, so the 7 seconds do not appear.
        QCOMPARE(LogUploadFile::fileName(QStringLiteral("C02 X-1/y_é\"z"), at), QStringLiteral("C02X1y_z2026-03-04_05-06.log"));
        // Without a serial the name is just the time, with no separator left in front.
        QCOMPARE(LogUploadFile::fileName(QString(), at), QStringLiteral("2026-03-04_05-06.log"));
    }

    void uploadBlocks()
    {
        const QByteArray rule = QByteArray(67, '=') + '\n';
        // Two empty lines follow the service log and set it apart from a block appended after it;
        // the log show block below adds nothing behind its text.
        QCOMPARE(LogUploadFile::serviceLogBlock("LOG"),
                 rule + "======================= Brindlemoor Service =======================\n" + rule + "LOG\n\n\n");
        QCOMPARE(LogUploadFile::logShowBlock("SHOW"),
                 rule + "========================== log show QX-fs =========================\n" + rule + "SHOW");
    }
};

QTEST_MAIN(TestVendorAnswer)
#include "tst_vendoranswer.moc"
