// Theme, colours and text styles, checked on the process-wide objects the kit publishes.
#include "Singleton.h"
#include "TesColors.h"
#include "TesTextStyle.h"
#include "TesTheme.h"
#include "platform/Platform.h"

#include <QFontInfo>
#include <QGuiApplication>
#include <QPalette>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtTest>

namespace {

// Bare names; ColourRecorder turns each into a signature at run time. A misspelt one still
// compiles but gives a spy that never counts, which darkModeSignals() shows as 0 where 1 is
// expected.
const char *const kColorSignals[] = {
    "primaryColorChanged", "backgroundColorChanged", "dividerColorChanged", "windowBackgroundColorChanged",
    "windowActiveBackgroundColorChanged", "fontPrimaryColorChanged", "fontSecondaryColorChanged",
    "fontTertiaryColorChanged", "itemNormalColorChanged", "frameColorChanged", "frameActiveColorChanged",
    "itemHoverColorChanged", "itemPressColorChanged", "itemCheckColorChanged",
};

void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

// Starts from the current application palette and changes the Window role alone, so other roles
// keep their colours. Setting it on the application raises the palette change that the theme tests
// wait for.
void setWindowColour(const QColor &colour)
{
    QPalette palette = QGuiApplication::palette();
    palette.setColor(QPalette::Window, colour);
    QGuiApplication::setPalette(palette);
}

} // namespace

// One spy per colour signal of the theme.
class ColourRecorder : public QObject
{
public:
    explicit ColourRecorder(TesTheme *theme)
    {
        for (const char *name : kColorSignals) {
            // The names are plain strings, so the "2" that the SIGNAL() macro would put in front
            // is added by hand: "primaryColorChanged" becomes "2primaryColorChanged()".
            spies.append(new QSignalSpy(theme, QByteArray("2" + QByteArray(name) + "()").constData()));
            // The recorder owns its spies, so they stop listening to the theme when the test
            // function ends, although the theme lives on.
            spies.last()->setParent(this);
        }
    }
    QList<QSignalSpy *> spies;
};

// The tests share one theme and one colour table for the whole run, so a change made by one test
// would reach the next. init() resets the mode and the window colour before each function and data
// row; the accent colour and the blur switch are put back by the tests that touch them. Mode 0
// follows the window colour, 1 is light and 2 is dark.
class TestTheme : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        theme()->setDarkMode(1);
        // #ececec reads as light, so a test that switches to mode 0 also starts from light.
        // paletteChangeFollowedInSystemMode() depends on it.
        setWindowColour(QColor("#ececec"));
    }

    void colourTables_data()
    {
        QTest::addColumn<int>("darkMode");
        QTest::addColumn<QVariantList>("expected");
        // primary, background, divider, window, windowActive, font 1-3, itemNormal, frame,
        // frameActive, hover, press, check
        QTest::newRow("light") << 1 << QVariantList{
            QColor("#0066b4"), QColor(255, 255, 255), QColor(210, 210, 210), QColor(237, 237, 237),
            QColor(243, 243, 243), QColor(7, 7, 7), QColor(102, 102, 102), QColor(153, 153, 153),
            QColor(0, 0, 0, 0), QColor(243, 243, 243, 204), QColor(255, 255, 255, 204), QColor(0, 0, 0, 8),
            QColor(0, 0, 0, 15), QColor(0, 0, 0, 23)};
        QTest::newRow("dark") << 2 << QVariantList{
            QColor("#4ca0e0"), QColor(0, 0, 0), QColor(80, 80, 80), QColor(32, 32, 32), QColor(26, 26, 26),
            QColor(248, 248, 248), QColor(222, 222, 222), QColor(200, 200, 200), QColor(255, 255, 255, 0),
            QColor(56, 56, 56, 204), QColor(48, 48, 48, 204), QColor(255, 255, 255, 15),
            QColor(255, 255, 255, 23), QColor(255, 255, 255, 31)};
        QTest::newRow("out of range counts as light") << 5 << QVariantList{
            QColor("#0066b4"), QColor(255, 255, 255), QColor(210, 210, 210), QColor(237, 237, 237),
            QColor(243, 243, 243), QColor(7, 7, 7), QColor(102, 102, 102), QColor(153, 153, 153),
            QColor(0, 0, 0, 0), QColor(243, 243, 243, 204), QColor(255, 255, 255, 204), QColor(0, 0, 0, 8),
            QColor(0, 0, 0, 15), QColor(0, 0, 0, 23)};
    }

    void colourTables()
    {
        QFETCH(int, darkMode);
        QFETCH(QVariantList, expected);
        TesTheme *t = theme();
        t->setDarkMode(darkMode);
        QCOMPARE(t->dark(), darkMode == 2);
        // Colours are matched by index alone, so the order must be that of the rows in
        // colourTables_data(). A new colour needs an entry here and in each row.
        const QList<QColor> actual = {
            t->primaryColor(), t->backgroundColor(), t->dividerColor(), t->windowBackgroundColor(),
            t->windowActiveBackgroundColor(), t->fontPrimaryColor(), t->fontSecondaryColor(),
            t->fontTertiaryColor(), t->itemNormalColor(), t->frameColor(), t->frameActiveColor(),
            t->itemHoverColor(), t->itemPressColor(), t->itemCheckColor()};
        QCOMPARE(actual.size(), expected.size());
        // rgba() compares the 8-bit channels including alpha, so the transparent item colour,
        // white-based in dark mode and black-based in light, is still told apart. QColor's own
        // comparison would also look at the colour's internal format.
        for (int i = 0; i < actual.size(); ++i)
            QVERIFY2(actual.at(i).rgba() == expected.at(i).value<QColor>().rgba(),
                     qPrintable(QString("colour %1 is %2").arg(i).arg(actual.at(i).name(QColor::HexArgb))));
    }

    // init() has already set mode 1, so the first call repeats the current value and must stay
    // silent. The change to 2 must then signal the mode, the dark flag and each colour exactly
    // once.
    void darkModeSignals()
    {
        TesTheme *t = theme();
        QSignalSpy mode(t, &TesTheme::darkModeChanged);
        QSignalSpy dark(t, &TesTheme::darkChanged);
        ColourRecorder colours(t);

        t->setDarkMode(1);
        QCOMPARE(mode.count(), 0);
        QCOMPARE(dark.count(), 0);
        for (QSignalSpy *spy : colours.spies)
            QCOMPARE(spy->count(), 0);

        t->setDarkMode(2);
        QCOMPARE(mode.count(), 1);
        QCOMPARE(dark.count(), 1);
        for (QSignalSpy *spy : colours.spies)
            QCOMPARE(spy->count(), 1);
    }

    // The three weights add up to 1, so the luminance of a grey is its channel value: #ececec
    // gives 236 and #323232 gives 50, on either side of the 127.5 limit.
    void systemAppearance_data()
    {
        QTest::addColumn<QColor>("window");
        QTest::addColumn<bool>("dark");
        QTest::newRow("#ececec") << QColor("#ececec") << false;
        QTest::newRow("#323232") << QColor("#323232") << true;
        // 0.2126 * 255 + 0.7152 * 150 + 0.0722 * 0 = 161.493: light.
        QTest::newRow("green-heavy") << QColor(255, 150, 0) << false;
        // 2126 * 0 + 7152 * 125 + 722 * 200 = 1038400 (103.84): dark.
        QTest::newRow("blue-heavy") << QColor(0, 125, 200) << true;
        // 2126 * 13 + 7152 * 163 + 722 * 113 = 1275000: luminance exactly 127.5 counts as dark.
        QTest::newRow("exactly 127.5") << QColor(13, 163, 113) << true;
        // One more step of blue adds 722, making 1275722, or 127.5722. Together with the row above
        // it pins the limit to a single step, so a rounding error in the sum would show.
        QTest::newRow("just above") << QColor(13, 163, 114) << false;
    }

    void systemAppearance()
    {
        QFETCH(QColor, window);
        QFETCH(bool, dark);
        TesTheme *t = theme();
        setWindowColour(window);
        QCOMPARE(systemDark(), dark);
        // The palette changed while the theme was in mode 1, so entering mode 0 must take up the
        // current window colour without waiting for another palette change.
        t->setDarkMode(0);
        QCOMPARE(t->dark(), dark);
    }

    void paletteChangeFollowedInSystemMode()
    {
        TesTheme *t = theme();
        t->setDarkMode(0);
        QVERIFY(!t->dark());
        // Created after the switch to mode 0, so it counts just what the palette change causes.
        QSignalSpy darkSpy(t, &TesTheme::darkChanged);
        setWindowColour(QColor("#323232"));
        QVERIFY(darkSpy.count() >= 1);
        QVERIFY(t->dark());
        QCOMPARE(t->backgroundColor(), QColor(0, 0, 0));
    }

    // Light mode ignores the dark #202020 and the values stay as they were, yet the signals still
    // fire. Calling setDarkMode() with an unchanged value, by contrast, is silent.
    void paletteChangeInLightModeStillSignals()
    {
        TesTheme *t = theme();
        QSignalSpy darkSpy(t, &TesTheme::darkChanged);
        QSignalSpy primary(t, &TesTheme::primaryColorChanged);
        QSignalSpy check(t, &TesTheme::itemCheckColorChanged);
        setWindowColour(QColor("#202020"));
        QVERIFY(darkSpy.count() >= 1);
        QVERIFY(primary.count() >= 1);
        QVERIFY(check.count() >= 1);
        QVERIFY(!t->dark());
        QCOMPARE(t->primaryColor(), QColor("#0066b4"));
    }

    void paletteEventReachesItsReceiver()
    {
        // The theme observes palette changes; it must not keep them from windows and controls.
        class Receiver : public QObject
        {
        public:
            int seen = 0;
            bool event(QEvent *e) override
            {
                if (e->type() == QEvent::ApplicationPaletteChange)
                    ++seen;
                return QObject::event(e);
            }
        } receiver;
        // Called for its side effect: the theme must exist before the event is sent, or nothing
        // could hold the event back. An application event filter that returned true would swallow
        // it and leave seen at 0.
        theme();
        QEvent event(QEvent::ApplicationPaletteChange);
        QCoreApplication::sendEvent(&receiver, &event);
        QCOMPARE(receiver.seen, 1);
    }

    void accentColour()
    {
        TesTheme *t = theme();
        TesColors *colors = Singleton<TesColors>::getInstance();
        QCOMPARE(t->accentColor(), colors->Blue());
        QSignalSpy primary(t, &TesTheme::primaryColorChanged);

        // The colour table becomes the parent and so owns the new accent; the test must not delete
        // it.
        TesAccentColor *custom = colors->createAccentColor(QColor("#0078d4"));
        QCOMPARE(custom->parent(), colors);
        QCOMPARE(custom->normal(), QColor("#0078d4"));
        // The shades of a custom accent keep its RGB and differ in opacity, and the dark and light
        // sides match step by step: 230, 204 and 179 are 0.9, 0.8 and 0.7 of 255, rounded.
        QCOMPARE(custom->dark(), custom->light());
        QCOMPARE(custom->dark().alpha(), 230);
        QCOMPARE(custom->darker(), custom->lighter());
        QCOMPARE(custom->darker().alpha(), 204);
        QCOMPARE(custom->darkest(), custom->lightest());
        QCOMPARE(custom->darkest().alpha(), 179);
        QCOMPARE(custom->darkest().rgb(), QColor("#0078d4").rgb());

        t->setAccentColor(custom);
        QCOMPARE(primary.count(), 1);
        QCOMPARE(t->primaryColor(), custom->dark());
        t->setAccentColor(custom);
        QCOMPARE(primary.count(), 1);
        // The theme outlives this test, so without this the tests that expect Blue's primary
        // colour would depend on the run order.
        t->setAccentColor(colors->Blue());
    }

    void palette()
    {
        TesColors *colors = Singleton<TesColors>::getInstance();
        QCOMPARE(colors->Transparent(), QColor(0, 0, 0, 0));
        QCOMPARE(colors->Grey70(), QColor("#beb9b8"));
        QCOMPARE(colors->Grey220(), QColor("#11100f"));
        QCOMPARE(colors->Magenta()->darkest(), QColor(111, 0, 79));
        QCOMPARE(colors->Green()->lightest(), QColor("#6aad6a"));
        QCOMPARE(colors->Yellow()->normal(), QColor("#ffeb3b"));
        QCOMPARE(colors->Blue()->parent(), colors);
        // A setter given the value already held must not signal. The count of 0 therefore also
        // pins Grey10 to #faf9f8, since any other stored value would count as a change.
        QSignalSpy grey(colors, &TesColors::Grey10Changed);
        colors->setGrey10(QColor("#faf9f8"));
        QCOMPARE(grey.count(), 0);
    }

    // Starts a lookup that hangs, asks again meanwhile, releases it, then changes the picture. The
    // script logs before it waits, so a process counts as soon as it runs, while the gate file
    // decides when it answers.
    void wallpaperLookupRunsOneAtATime()
    {
        // A stand-in osascript that logs each call and answers only once the gate file exists.
        QTemporaryDir dir(QStringLiteral("/tmp/bm.XXXXXX"));
        const QString log = dir.filePath(QStringLiteral("calls"));
        const QString gate = dir.filePath(QStringLiteral("gate"));
        const QString picture = dir.filePath(QStringLiteral("sea.jpg"));
        writeFile(picture, "jpeg");
        const QString script = dir.filePath(QStringLiteral("usr/bin/osascript"));
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("usr/bin"))));
        writeFile(script, QStringLiteral("#!/bin/sh\necho call >> '%1'\nwhile [ ! -e '%2' ]; do sleep 0.05; done\n"
                                         "printf '%3'\n").arg(log, gate, picture).toUtf8());
        QFile::setPermissions(script, QFile::permissions(script) | QFileDevice::ExeOwner);
        // Must be set before the blur is switched on, because that starts the first lookup.
        qputenv(Platform::kSysrootVariable, dir.path().toLocal8Bit());
        const auto calls = [&] {
            QFile file(log);
            return file.open(QIODevice::ReadOnly) ? file.readAll().count('\n') : 0;
        };

        TesTheme *t = theme();
        QSignalSpy changed(t, &TesTheme::desktopImagePathChanged);
        QThread *signalThread = nullptr;
        QMetaObject::Connection probe = connect(t, &TesTheme::desktopImagePathChanged, this,
                                                [&] { signalThread = QThread::currentThread(); });

        t->setBlurBehindWindowEnabled(true);
        QTRY_COMPARE(calls(), 1);
        // While the first process waits for the gate, none of these requests may start a second
        // one.
        for (int i = 0; i < 5; ++i)
            t->checkUpdateDesktopImage();
        QTest::qWait(1500); // at least one timer tick while the lookup still runs
        QCOMPARE(calls(), 1);
        QVERIFY(t->desktopImagePath().isEmpty());

        writeFile(gate, "");
        QTRY_COMPARE(t->desktopImagePath(), picture);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(signalThread, qApp->thread());

        // A changed file keeps its path and tells QML to reload it.
        QTest::qWait(50);
        // The content grows from 4 to 15 bytes, so the size changes as well as the time stamp. The
        // path stays equal, so the signal has to come without a change of value.
        writeFile(picture, "another picture");
        QTRY_VERIFY(changed.count() >= 2);
        QCOMPARE(t->desktopImagePath(), picture);

        t->setBlurBehindWindowEnabled(false);
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        // The probe's lambda refers to a local variable, so the connection must not outlive this
        // function as the theme does.
        disconnect(probe);
        qunsetenv(Platform::kSysrootVariable);
    }

    // Weights use Qt 5's scale, where 63 is DemiBold, 75 Bold and 87 Black. They are independent
    // of the style name: ItemTip asks for the Medium face at weight 87, although Medium itself is
    // 57. An empty style name skips the face checks.
    void textStyles_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<int>("weight");
        QTest::addColumn<QString>("styleName");
        const int plain = QFont().weight();
        QTest::newRow("Caption") << "Caption" << 12 << plain << "";
        QTest::newRow("Body") << "Body" << 13 << plain << "";
        QTest::newRow("BodyStrong") << "BodyStrong" << 13 << 63 << "";
        QTest::newRow("Subtitle") << "Subtitle" << 20 << 63 << "";
        QTest::newRow("Title") << "Title" << 28 << 63 << "";
        QTest::newRow("TitleLarge") << "TitleLarge" << 40 << 63 << "";
        QTest::newRow("Display") << "Display" << 24 << 75 << "";
        QTest::newRow("ItemHeader") << "ItemHeader" << 14 << 75 << "Bold";
        QTest::newRow("ItemTitle") << "ItemTitle" << 13 << 87 << "Medium";
        QTest::newRow("ItemTip") << "ItemTip" << 10 << 87 << "Medium";
        QTest::newRow("PageTitle") << "PageTitle" << 17 << 75 << "Medium";
        QTest::newRow("SizeTitle") << "SizeTitle" << 14 << 87 << "Medium";
        QTest::newRow("OptionBody") << "OptionBody" << 10 << plain << "Regular";
    }

    void textStyles()
    {
        QFETCH(QString, role);
        QFETCH(int, pixelSize);
        QFETCH(int, weight);
        QFETCH(QString, styleName);
        // The role is looked up by name at run time. An unknown name yields an invalid variant and
        // then a default font, so it shows as a wrong size or weight, not as a missing property.
        const QFont font = Singleton<TesTextStyle>::getInstance()->property(role.toLatin1()).value<QFont>();
        QCOMPARE(font.pixelSize(), pixelSize);
        QCOMPARE(font.weight(), weight);
        QCOMPARE(font.styleName(), styleName);
        // QFontInfo reports the face the font system really chose, so this part fails when that
        // face is not available, even if the request itself is right.
        if (!styleName.isEmpty()) {
            // The role selects the shipped face of its style name.
            QCOMPARE(QFontInfo(font).styleName(), styleName);
            QCOMPARE(font.styleHint(), QFont::SansSerif);
            QCOMPARE(font.styleStrategy(), role == "ItemHeader" ? QFont::PreferDefault : QFont::PreferAntialias);
        }
        if (role == "ItemTip") {
            QCOMPARE(font.letterSpacingType(), QFont::AbsoluteSpacing);
            QCOMPARE(font.letterSpacing(), 0.5);
        }
    }

private:
    static TesTheme *theme() { return Singleton<TesTheme>::getInstance(); }
};

QTEST_MAIN(TestTheme)
#include "tst_theme.moc"
