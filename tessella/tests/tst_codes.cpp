// TesQrCodeItem rendered in a real window and read back two ways: decoded by zbarimg and compared
// module by module with libqrencode's own matrix. TesCaptcha: code form, verification, drawing.
#include "TesCaptcha.h"

#include <QPainter>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <qrencode.h>

namespace {

// Distance in pixels from the window's edge to the symbol, on all four sides. render() places the
// item and sizes the window with it, and the tests add it to each sampled position, so both must
// use the same value.
constexpr int kMargin = 40;

// A default-made value holds a null image, which is how render() reports failure.
struct Rendered
{
    QImage image;
    int size = 0;
};

} // namespace

class TestCodes : public QObject
{
    Q_OBJECT
private slots:
    // Must run before the first render(), whose QML text imports Tessella through this engine.
    void initTestCase() { m_engine.addImportPath(QStringLiteral(TESSELLA_QML_IMPORT_PATH)); }

    void qrCode_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("size");
        QTest::newRow("short") << "BrindlemoorNTFS" << 210;
        QTest::newRow("url") << "https://example.invalid/download?version=26.0.0&lang=zh_CN" << 250;
        QTest::newRow("UTF-8") << QString::fromUtf8("挂载 NTFS 磁盘") << 200;
        QTest::newRow("1024 characters") << QString(1024, QLatin1Char('x')) << 600;
    }

    void qrCode()
    {
        QFETCH(QString, text);
        QFETCH(int, size);
        const Rendered shot = render(text, size, QStringLiteral("black"), QStringLiteral("white"));
        QVERIFY(!shot.image.isNull());

        // Same symbol as libqrencode makes for these settings, module for module.
        const QByteArray bytes = text.toUtf8();
        // The 2 is the smallest version allowed, and libqrencode goes higher when the text needs
        // it. The symbol is allocated by the C library, so it is freed with QRcode_free and not
        // delete.
        std::unique_ptr<QRcode, void (*)(QRcode *)> code(
            QRcode_encodeString(bytes.constData(), 2, QR_ECLEVEL_Q, QR_MODE_8, 1), QRcode_free);
        QVERIFY(code);
        const int n = code->width;
        // A symbol of version v has 17 + 4v modules a side, so the minimum version of 2 gives at
        // least 25.
        QVERIFY(n >= 25);
        // Kept fractional: 210 pixels over 25 modules is 8.4 each, and rounding here would drift
        // by several pixels across the symbol.
        const qreal cell = qreal(size) / n;
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j) {
                // Modules are stored row by row, one byte each. Only the lowest bit is the colour;
                // the others describe the module's role.
                const bool dark = code->data[i * n + j] & 1;
                // Samples the middle of the module, away from blended edges. With a cell of 8.4,
                // module 0,0 is read at 40 + int(4.2) = 44 on both axes. The column j gives x and
                // the row i gives y. This needs one image pixel per window unit.
                const QColor pixel = shot.image.pixelColor(kMargin + int((j + 0.5) * cell),
                                                           kMargin + int((i + 0.5) * cell));
                QVERIFY2((pixel.lightness() < 128) == dark, qPrintable(QString("module %1,%2").arg(i).arg(j)));
            }
        }

        const QString zbarimg = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
        // Skips only the decoding; the comparison with libqrencode has already passed by now.
        if (zbarimg.isEmpty())
            QSKIP("zbarimg (zbar-tools) is not installed");
        QTemporaryDir dir;
        const QString png = dir.filePath(QStringLiteral("qr.png"));
        QVERIFY(shot.image.save(png));
        QProcess zbar;
        // Binary output: the symbol's bytes as they are, without zbar's guess at their charset.
        zbar.start(zbarimg, {QStringLiteral("--raw"), QStringLiteral("-q"), QStringLiteral("-Sbinary"), png});
        QVERIFY(zbar.waitForFinished(30000));
        QCOMPARE(zbar.exitCode(), 0);
        // Compared without trimming, so it depends on --raw leaving out the symbol type in front
        // of the data.
        QCOMPARE(QString::fromUtf8(zbar.readAllStandardOutput()), text);
    }

    void qrCodeColours()
    {
        const Rendered shot = render(QStringLiteral("colours"), 200, QStringLiteral("#102080"), QStringLiteral("#f0e000"));
        // The top-left finder pattern: a dark module at the corner, a light ring inside it.
        QCOMPARE(shot.image.pixelColor(kMargin + 2, kMargin + 2).rgb(), QColor("#102080").rgb());
        // The short text fits the 25-module symbol, so a module is 8 pixels. The next check reads
        // 40 + int(1.5 * 8) = 52, the middle of module 1,1, which lies in the light ring.
        const qreal cell = 200.0 / 25;
        QCOMPARE(shot.image.pixelColor(kMargin + int(1.5 * cell), kMargin + int(1.5 * cell)).rgb(),
                 QColor("#f0e000").rgb());
    }

    void captchaCodes()
    {
        TesCaptcha captcha;
        QCOMPARE(captcha.width(), 180.0);
        QCOMPARE(captcha.height(), 80.0);
        const QRegularExpression form(QStringLiteral("^[0-9A-Za-z]{4}$"));
        // Gathered over all 300 codes, 1200 characters, because a single code of four need not
        // contain every kind.
        bool digit = false, upper = false, lower = false;
        for (int i = 0; i < 300; ++i) {
            captcha.refresh();
            const QString code = captcha.code();
            QVERIFY2(form.match(code).hasMatch(), qPrintable(code));
            for (const QChar c : code) {
                digit |= c.isDigit();
                upper |= c.isUpper();
                lower |= c.isLower();
            }
        }
        QVERIFY(digit && upper && lower);
    }

    void captchaVerify()
    {
        TesCaptcha captcha;
        while (captcha.code() == captcha.code().toUpper())
            captcha.refresh(); // a code with a lower-case letter, so case matters
        const QString code = captcha.code();
        // Differs from code in at least one letter thanks to the loop above. It is accepted while
        // case is ignored, which is the default, and refused at the end once case counts.
        const QString swapped = code.toUpper();
        QVERIFY(captcha.verify(code));
        QVERIFY(captcha.verify(swapped));
        QVERIFY(!captcha.verify(code.left(3)));
        QSignalSpy spy(&captcha, &TesCaptcha::ignoreCaseChanged);
        // Already the current value, so no change signal may be sent; the next call does change it
        // and must send exactly one.
        captcha.setIgnoreCase(true);
        QCOMPARE(spy.count(), 0);
        captcha.setIgnoreCase(false);
        QCOMPARE(spy.count(), 1);
        QVERIFY(captcha.verify(code));
        QVERIFY(!captcha.verify(swapped));
    }

    void captchaDrawsOnWhite()
    {
        TesCaptcha captcha;
        // Matches the item's default size, which captchaCodes() checks.
        QImage image(180, 80, QImage::Format_ARGB32);
        // Starts black so that any white counted below must have been painted by the item.
        image.fill(Qt::black);
        QPainter painter(&image);
        captcha.paint(&painter);
        painter.end();
        int white = 0, ink = 0;
        for (int y = 0; y < 80; ++y) {
            for (int x = 0; x < 180; ++x) {
                const QRgb p = image.pixel(x, y);
                if (p == qRgb(255, 255, 255))
                    ++white;
                else if (x >= 15 && x < 155 && y >= 10 && y < 65)
                    ++ink;
            }
        }
        QVERIFY(white > 180 * 80 / 2);
        QVERIFY(ink > 100); // the four characters, not just 100 noise points
    }

private:
    // Builds a small scene around a TesQrCodeItem, sets its properties from C++, shows it in a
    // window of its own and returns what was drawn. The image is null if the QML does not create
    // an item or the window is not exposed in time.
    Rendered render(const QString &text, int size, const QString &color, const QString &bgColor)
    {
        QQmlComponent component(&m_engine);
        component.setData(QStringLiteral("import QtQuick 2.15\nimport Tessella 1.0\n"
                                         "Rectangle { color: 'white'\n"
                                         "  property alias code: code\n"
                                         "  TesQrCodeItem { id: code; x: %1; y: %1 } }")
                              .arg(kMargin)
                              .toUtf8(),
                          QUrl());
        std::unique_ptr<QQuickItem> root(qobject_cast<QQuickItem *>(component.create()));
        if (!root) {
            qWarning() << component.errors();
            return {};
        }
        // The alias on the root makes the inner item reachable from here, since a QML id is not
        // visible to C++.
        auto *code = root->property("code").value<QQuickItem *>();
        code->setProperty("size", size);
        code->setProperty("color", QColor(color));
        code->setProperty("bgColor", QColor(bgColor));
        code->setProperty("text", text);
        root->setSize(QSizeF(size + 2 * kMargin, size + 2 * kMargin));

        QQuickWindow window;
        window.resize(size + 2 * kMargin, size + 2 * kMargin);
        // Sets only the visual parent; the unique_ptr still owns the item.
        root->setParentItem(window.contentItem());
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return {};
        QImage image = window.grabWindow();
        // Takes the item out of the scene while the window still exists. The window is declared
        // later than root and so is destroyed first.
        root->setParentItem(nullptr);
        return {image, size};
    }

    QQmlEngine m_engine;
};

QTEST_MAIN(TestCodes)
#include "tst_codes.moc"
