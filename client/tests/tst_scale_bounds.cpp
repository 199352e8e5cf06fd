// The scale variables as the client passes them to Qt: in range as they are, brought into the range,
// or unset where Qt would not read them as a factor.
#include "common/ScaleBounds.h"

#include <QtTest>

// Checks ScaleBounds from the inside out: the clamp of a single ratio, the size test for a screen,
// the text of a single variable, and last the change to the real environment. The first three
// depend on their arguments alone. clampEnvironment() writes to the process's environment and sets
// the variables it needs itself.
class ScaleBoundsTest : public QObject
{
    Q_OBJECT

private slots:
    void bounded_data()
    {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<double>("bounded");
        QTest::newRow("in range") << 1.5 << 1.5;
        QTest::newRow("least") << 1.0 << 1.0;
        // Ratios are held between 1 and 4, both ends included, so 0.75 becomes 1 and 40 becomes 4.
        QTest::newRow("below") << 0.75 << 1.0;
        QTest::newRow("most") << 4.0 << 4.0;
        QTest::newRow("crashing band") << 40.0 << 4.0;
        QTest::newRow("huge") << 1e300 << 4.0;
        QTest::newRow("infinite") << qInf() << 4.0;
        QTest::newRow("tiny") << 1.0 / 3 << 1.0;
        QTest::newRow("zero") << 0.0 << 1.0;
        QTest::newRow("negative") << -2.0 << 1.0;
        // NaN compares false with every number, so a clamp made of comparisons alone can let it
        // through. It has to come out as 1.
        QTest::newRow("no number") << qQNaN() << 1.0;
    }

    void bounded()
    {
        QFETCH(double, ratio);
        QFETCH(double, bounded);
        // For doubles QCOMPARE allows a tiny relative difference, so rounding in the last digits
        // does not fail a row.
        QCOMPARE(ScaleBounds::bounded(ratio), bounded);
    }

    void largeEnough_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("large");
        QTest::newRow("desktop") << QSize(1920, 1080) << true;
        // QVGA passes either way round, while one pixel less on the shorter side fails. Area does
        // not decide: 4000 by 100 has 400,000 pixels against 76,800 for QVGA, and is still too
        // small.
        QTest::newRow("QVGA") << QSize(320, 240) << true;
        QTest::newRow("QVGA portrait") << QSize(240, 320) << true;
        QTest::newRow("narrower") << QSize(239, 320) << false;
        QTest::newRow("lower") << QSize(320, 239) << false;
        QTest::newRow("wide strip") << QSize(4000, 100) << false;
        QTest::newRow("one pixel") << QSize(1, 1) << false;
        QTest::newRow("none") << QSize(0, 0) << false;
    }

    void largeEnough()
    {
        QFETCH(QSize, size);
        QFETCH(bool, large);
        QCOMPARE(ScaleBounds::largeEnough(size), large);
    }

    void variable_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("set");
        // A null array: the variable unset.
        QTest::addColumn<QByteArray>("used");
        const QByteArray unset;
        // Every row made here counts as set. A string literal "" becomes an empty array that is
        // not null, whereas the unset constant is null, and variable() compares the two apart.
        // Rows for a variable that is not set are written out in full, with false for the third
        // column.
        const auto row = [](const char *tag, const char *name, const QByteArray &value, const QByteArray &used) {
            QTest::newRow(tag) << QByteArray(name) << value << true << used;
        };

        row("factor in range", "QT_SCALE_FACTOR", "1.25", "1.25");
        row("factor least", "QT_SCALE_FACTOR", "1", "1");
        row("factor below", "QT_SCALE_FACTOR", "0.75", "1");
        row("factor most", "QT_SCALE_FACTOR", "4", "4");
        // A value in range is handed on as the text it was, spaces included, not as a number
        // written out again.
        row("factor spaced", "QT_SCALE_FACTOR", " 2 ", " 2 ");
        row("factor huge", "QT_SCALE_FACTOR", "100", "4");
        row("factor crashing band", "QT_SCALE_FACTOR", "40", "4");
        row("factor exponent", "QT_SCALE_FACTOR", "1e300", "4");
        // 1e999 does not fit into a double, so it is treated like unreadable text and gives 1.
        // 1e300 does fit, and "inf" is read as infinite, so both of these go to the upper bound of
        // 4.
        row("factor overflowing", "QT_SCALE_FACTOR", "1e999", "1");
        row("factor infinite", "QT_SCALE_FACTOR", "inf", "4");
        row("factor tiny", "QT_SCALE_FACTOR", "0.1", "1");
        row("factor a third", "QT_SCALE_FACTOR", "0.333333", "1");
        row("factor zero", "QT_SCALE_FACTOR", "0", "1");
        row("factor negative", "QT_SCALE_FACTOR", "-3", "1");
        row("factor negative infinite", "QT_SCALE_FACTOR", "-inf", "1");
        row("factor nan", "QT_SCALE_FACTOR", "nan", "1");
        row("factor garbage", "QT_SCALE_FACTOR", "large", "1");
        row("factor empty", "QT_SCALE_FACTOR", "", "1");
        // The decimal sign is a point whatever the locale. "1,5" is unreadable and becomes 1, not
        // 1.5.
        row("factor comma", "QT_SCALE_FACTOR", "1,5", "1");
        // A factor that is not set stays that way, whereas one set to an empty string becomes "1".
        QTest::newRow("factor unset") << QByteArray("QT_SCALE_FACTOR") << QByteArray() << false << unset;

        row("legacy ratio in range", "QT_DEVICE_PIXEL_RATIO", "2", "2");
        row("legacy ratio huge", "QT_DEVICE_PIXEL_RATIO", "40", "4");
        // Unlike QT_SCALE_FACTOR, which falls back to "1", an unusable legacy ratio is taken away
        // altogether. The word "auto" is kept although it is no number.
        row("legacy ratio zero", "QT_DEVICE_PIXEL_RATIO", "0", unset);
        row("legacy ratio garbage", "QT_DEVICE_PIXEL_RATIO", "x", unset);
        row("legacy ratio auto", "QT_DEVICE_PIXEL_RATIO", "auto", "auto");

        row("screens plain", "QT_SCREEN_SCALE_FACTORS", "1.5;2", "1.5;2");
        row("screens plain huge", "QT_SCREEN_SCALE_FACTORS", "100;1", "4;1");
        // Entries without a name count by position. The unusable 0 therefore leaves an empty place
        // between the semicolons, and the 2 still belongs to the third screen.
        row("screens plain tiny and zero", "QT_SCREEN_SCALE_FACTORS", "0.1;0;2", "1;;2");
        row("screens plain nan and infinite", "QT_SCREEN_SCALE_FACTORS", "nan;inf", ";4");
        row("screens plain garbage keeps places", "QT_SCREEN_SCALE_FACTORS", "x;-1;3", ";;3");
        row("screens named", "QT_SCREEN_SCALE_FACTORS", "DP-1=2;HDMI-1=1.25", "DP-1=2;HDMI-1=1.25");
        row("screens named huge and tiny", "QT_SCREEN_SCALE_FACTORS", "DP-1=45;HDMI-1=0.2", "DP-1=4;HDMI-1=1");
        // An unusable factor takes its screen's name with it, but the separator stays.
        row("screens named garbage", "QT_SCREEN_SCALE_FACTORS", "DP-1=x;HDMI-1=2", ";HDMI-1=2");
        // The factor follows the last equals sign, so the name here is "a=b" and 40 is brought
        // down to 4.
        row("screens name with equals", "QT_SCREEN_SCALE_FACTORS", "a=b=40", "a=b=4");
        row("screens mixed", "QT_SCREEN_SCALE_FACTORS", "DP-1=40;0.1", "DP-1=4;1");
        // When no entry is usable the variable is unset, instead of being left as a row of bare
        // semicolons.
        row("screens none usable", "QT_SCREEN_SCALE_FACTORS", "x;0;nan", unset);
        row("screens empty", "QT_SCREEN_SCALE_FACTORS", "", unset);

        row("font dpi in range", "QT_FONT_DPI", "144", "144");
        // 0x60 is 96, the lower bound, and the hexadecimal spelling is kept.
        row("font dpi hexadecimal", "QT_FONT_DPI", "0x60", "0x60");
        // The DPI limits are the ratio limits times 96: 96 × 1 = 96 and 96 × 4 = 384. So 100000
        // becomes 384, and 10 becomes 96.
        row("font dpi huge", "QT_FONT_DPI", "100000", "384");
        row("font dpi crashing band", "QT_FONT_DPI", "3840", "384");
        row("font dpi tiny", "QT_FONT_DPI", "10", "96");
        // Zero, negative numbers, fractions and text are not clamped to 96. They leave the
        // variable unset.
        row("font dpi zero", "QT_FONT_DPI", "0", unset);
        row("font dpi negative", "QT_FONT_DPI", "-96", unset);
        row("font dpi fraction", "QT_FONT_DPI", "96.5", unset);
        row("font dpi garbage", "QT_FONT_DPI", "many", unset);

        row("scaling on", "QT_ENABLE_HIGHDPI_SCALING", "1", "1");
        // A switch set to zero or less is unset rather than passed on. Text that is no number,
        // such as "no", goes through unchanged.
        row("scaling off", "QT_ENABLE_HIGHDPI_SCALING", "0", unset);
        row("scaling negative", "QT_ENABLE_HIGHDPI_SCALING", "-1", unset);
        row("scaling garbage", "QT_ENABLE_HIGHDPI_SCALING", "no", "no");
        row("auto screen factor off", "QT_AUTO_SCREEN_SCALE_FACTOR", "0", unset);
        row("auto screen factor on", "QT_AUTO_SCREEN_SCALE_FACTOR", "1", "1");

        // Here the result does not depend on the input: asked for or not set at all, the policy
        // comes out as DontAdjustDpi.
        row("dpi adjustment asked", "QT_DPI_ADJUSTMENT_POLICY", "AdjustDpi", "DontAdjustDpi");
        QTest::newRow("dpi adjustment unset") << QByteArray("QT_DPI_ADJUSTMENT_POLICY") << QByteArray() << false
                                              << QByteArray("DontAdjustDpi");
    }

    void variable()
    {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, value);
        QFETCH(bool, set);
        QFETCH(QByteArray, used);
        const QByteArray result = ScaleBounds::variable(name, value, set);
        QCOMPARE(result, used);
        // QCOMPARE takes a null and an empty array as equal. Without this line a variable set to
        // nothing would pass for one that is unset.
        QCOMPARE(result.isNull(), used.isNull());
    }

    // The process's environment changed, with a line for each change saying what was asked and
    // what is used.
    void clampEnvironment()
    {
        // One variable for each outcome: out of range, in range, not set, and set to a value that
        // has to be removed. Just the first and the last should produce a line.
        qputenv("QT_SCALE_FACTOR", "40");
        qputenv("QT_SCREEN_SCALE_FACTORS", "1.5");
        qunsetenv("QT_FONT_DPI");
        qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
        // A message handler is a plain function pointer, so the lambda cannot capture anything.
        // The list is static for it to be reachable.
        static QStringList lines;
        const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &line) {
            lines << line;
        });
        ScaleBounds::clampEnvironment();
        // The earlier handler goes back before the checks, because a failing check returns from
        // the function and would leave later messages going into the list.
        qInstallMessageHandler(previous);
        QCOMPARE(lines, QStringList({"Scale: QT_SCALE_FACTOR is \"40\"; the client uses \"4\" (device-pixel ratios 1 to 4)",
                                     "Scale: QT_ENABLE_HIGHDPI_SCALING is \"0\"; the client uses it unset (device-pixel "
                                     "ratios 1 to 4)"}));
        QCOMPARE(qgetenv("QT_SCALE_FACTOR"), QByteArray("4"));
        QCOMPARE(qgetenv("QT_SCREEN_SCALE_FACTORS"), QByteArray("1.5"));
        QVERIFY(!qEnvironmentVariableIsSet("QT_FONT_DPI"));
        QVERIFY(!qEnvironmentVariableIsSet("QT_ENABLE_HIGHDPI_SCALING"));
        // The policy is set as well, although the list above holds no line for it.
        QCOMPARE(qgetenv("QT_DPI_ADJUSTMENT_POLICY"), QByteArray("DontAdjustDpi"));
    }
};

// The tests need numbers, text and the environment but no window, so a QCoreApplication is enough
// and no display is required.
QTEST_GUILESS_MAIN(ScaleBoundsTest)
#include "tst_scale_bounds.moc"
