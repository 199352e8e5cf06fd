// The installed client (set-group-ID to the product group, so drawn by the software scene graph) at
// scale settings from every source: QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS, QT_FONT_DPI, Xft.dpi,
// the screen's physical dpi, and their products; huge, tiny, zero, infinite, no number, and the
// ratios around 40 at which Qt's drawing once faulted. Each row runs on an X server of its own
// (screen size, dpi and resources as the row says), as the unprivileged user and for some rows as
// root. The client draws its window at the ratio brought into its range, legibly (screenshots
// into the build tree), served by the service, within its usual memory; or, on a screen too small
// to draw on, ends with one line and the exit code 1. Never by a signal, never spinning.
#include "ClientProcess.h"
#include "ResidentMemory.h"
#include "TestSysroot.h"
#include "Unprivileged.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QtTest>
#include <memory>
#include <unistd.h>

namespace {

const char kServed[] = "trace: bDataLoading = false";
const char kFirstFrame[] = "trace: first frame";
const char kTooSmall[] = "The client cannot draw on the screen ";
// The main window's size at the ratio 1, its title strip included.
const QSize kWindow(812, 533);
// The client's peak resident memory at any ratio in its range, with room: about 75 MiB at 1 and
// 100 MiB at 4 on this machine. Out of range it grew past 600 MiB before its first frame. Built
// with AddressSanitizer, its shadow memory and quarantine add about 200 MiB to any ratio.
#ifdef __SANITIZE_ADDRESS__
constexpr qint64 kMemoryLimitKiB = 450 * 1024;
#else
constexpr qint64 kMemoryLimitKiB = 200 * 1024;
#endif

// An X server of the test's own: Xvfb with `args`, on a display it chose itself, keeping its
// resources when its last client goes (xrdb's).
class OwnDisplay
{
public:
    explicit OwnDisplay(const QStringList &args)
    {
        m_xvfb.start(QStringLiteral("Xvfb"), QStringList{"-displayfd", "1", "-nolisten", "tcp", "-noreset"} + args);
        QByteArray number;
        while (!number.contains('\n') && m_xvfb.waitForReadyRead(15000))
            number += m_xvfb.readAllStandardOutput();
        if (number.contains('\n'))
            m_name = QLatin1Char(':') + QString::fromLatin1(number.trimmed());
    }
    ~OwnDisplay()
    {
        m_xvfb.terminate();
        m_xvfb.waitForFinished(5000);
    }

    // ":N", or empty when the server did not start.
    QString name() const { return m_name; }

    // Runs an X client on this display to its end: whether it succeeded, and what it printed.
    bool run(const QString &program, const QStringList &args, const QByteArray &input = QByteArray(),
             QByteArray *output = nullptr) const
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), m_name);
        process.setProcessEnvironment(env);
        process.start(program, args);
        process.write(input);
        process.closeWriteChannel();
        if (!process.waitForFinished(20000) || process.exitCode() != 0)
            return false;
        if (output)
            *output = process.readAllStandardOutput().trimmed();
        return true;
    }

    // What an X client printed on this display; empty when it failed.
    QByteArray output(const QString &program, const QStringList &args) const
    {
        QByteArray printed;
        return run(program, args, QByteArray(), &printed) ? printed : QByteArray();
    }

    // The client `pid`'s main window, once mapped; empty until then.
    QString window(qint64 pid) const
    {
        return QString::fromLatin1(output(QStringLiteral("xdotool"),
                                       {"search", "--onlyvisible", "--pid", QString::number(pid), "--name", "Brindlemoor NTFS"}))
            .section(QLatin1Char('\n'), 0, 0);
    }

    QSize windowSize(const QString &window) const
    {
        QSize size;
        for (const QByteArray &line : output(QStringLiteral("xdotool"), {"getwindowgeometry", "--shell", window}).split('\n')) {
            if (line.startsWith("WIDTH="))
                size.setWidth(line.mid(6).toInt());
            if (line.startsWith("HEIGHT="))
                size.setHeight(line.mid(7).toInt());
        }
        return size;
    }

    // The window's pixels as the X server has them.
    QImage shot(const QString &window) const
    {
        return QImage::fromData(output(QStringLiteral("import"), {"-window", window, "png:-"}), "PNG");
    }

private:
    QProcess m_xvfb;
    QString m_name;
};

// Whether the image shows the whole window drawn: the dark list pane and the light page beside
// it, the many shades of antialiased text and icons, and the product's blue logo in the bottom
// left corner, which a window drawn larger than its size (and so clipped) does not show.
bool drawn(const QImage &image)
{
    if (image.isNull())
        return false;
    QSet<QRgb> colours;
    int dark = 0;
    int light = 0;
    int logo = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            colours.insert(colour.rgb());
            dark += colour.lightness() < 80;
            light += colour.lightness() > 200;
            logo += y > image.height() * 0.85 && x < image.width() / 3 && colour.blue() > 150 && colour.red() < 60;
        }
    }
    const int pixels = image.width() * image.height();
    return colours.size() > 50 && dark > pixels / 20 && light > pixels / 20 && logo > pixels / 1000;
}

} // namespace

class ClientScaleTest : public QObject
{
    Q_OBJECT

    TestSysroot m_mac;

private slots:
    void initTestCase()
    {
        if (geteuid() != 0)
            QSKIP("the service runs as root");
        if (!TestSysroot::userCanRunTools())
            QSKIP("the unprivileged user cannot reach this build tree");
        for (const char *program : {"Xvfb", "xrdb", "xdotool", "import"}) {
            if (QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty())
                QSKIP(qPrintable(QStringLiteral("%1 is needed (scripts/install-deps.sh installs it)").arg(program)));
        }
        QVERIFY2(m_mac.init() && m_mac.installProduct(), qPrintable(m_mac.error()));
        QVERIFY2(m_mac.startService()->state() == QProcess::Running, qPrintable(m_mac.error()));
    }

    void scale_data()
    {
        // "NAME=value;NAME=value" for the client's environment.
        QTest::addColumn<QString>("variables");
        // Xft.dpi in the X server's resources; 0 for none.
        QTest::addColumn<int>("xftDpi");
        // The X server's screen: "WIDTHxHEIGHT" and its physical dpi.
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("physicalDpi");
        QTest::addColumn<bool>("asNobody");
        // The device-pixel ratio the window is drawn at; 0 when the client refuses the screen.
        QTest::addColumn<double>("ratio");
        // Whether the client says it changed what was asked (looked at where it draws).
        QTest::addColumn<bool>("changed");

        const QString big = QStringLiteral("3400x2200");
        const struct
        {
            const char *tag;
            const char *variables;
            int xftDpi;
            double ratio;
            bool changed;
        } rows[] = {
            // In range, as asked.
            {"normal", "", 0, 1, false},
            {"factor 1.5", "QT_SCALE_FACTOR=1.5", 0, 1.5, false},
            {"Xft.dpi 144", "", 144, 1.5, false},
            {"screen factors 2", "QT_SCREEN_SCALE_FACTORS=2", 0, 2, false},
            {"font dpi 192", "QT_FONT_DPI=192", 0, 2, false},
            {"factor 2 at Xft.dpi 192", "QT_SCALE_FACTOR=2", 192, 4, false},
            // The ratios at which Qt's drawing faulted.
            {"factor 39", "QT_SCALE_FACTOR=39", 0, 4, true},
            {"factor 40", "QT_SCALE_FACTOR=40", 0, 4, true},
            {"factor 41", "QT_SCALE_FACTOR=41", 0, 4, true},
            {"factor 45", "QT_SCALE_FACTOR=45", 0, 4, true},
            {"Xft.dpi 3840", "", 3840, 4, true},
            {"Xft.dpi 3840 unscaled", "QT_ENABLE_HIGHDPI_SCALING=0", 3840, 4, true},
            {"screen factors 40", "QT_SCREEN_SCALE_FACTORS=40", 0, 4, true},
            // Huge: memory.
            {"factor 100", "QT_SCALE_FACTOR=100", 0, 4, true},
            {"Xft.dpi 100000", "", 100000, 4, true},
            {"font dpi 100000", "QT_FONT_DPI=100000", 0, 4, true},
            {"factor 4 at Xft.dpi 960", "QT_SCALE_FACTOR=4", 960, 4, true},
            {"factors 3 and 3 at Xft.dpi 384", "QT_SCALE_FACTOR=3;QT_SCREEN_SCALE_FACTORS=3", 384, 4, true},
            // Tiny: drawn clipped, and at 1/3 spinning without a frame.
            {"factor 0.1", "QT_SCALE_FACTOR=0.1", 0, 1, true},
            {"factor 1/3", "QT_SCALE_FACTOR=0.333333", 0, 1, true},
            {"Xft.dpi 10", "", 10, 1, true},
            {"screen factors 0.2", "QT_SCREEN_SCALE_FACTORS=0.2", 0, 1, true},
            {"factor 0.75", "QT_SCALE_FACTOR=0.75", 0, 1, true},
            {"factor 2 at Xft.dpi 24", "QT_SCALE_FACTOR=2", 24, 1, true},
            // Not a factor: Qt's 1.
            {"factor 0", "QT_SCALE_FACTOR=0", 0, 1, true},
            {"factor -2", "QT_SCALE_FACTOR=-2", 0, 1, true},
            {"factor nan", "QT_SCALE_FACTOR=nan", 0, 1, true},
            {"factor inf", "QT_SCALE_FACTOR=inf", 0, 4, true},
            {"factor 1e999", "QT_SCALE_FACTOR=1e999", 0, 1, true},
            {"factor garbage", "QT_SCALE_FACTOR=large", 0, 1, true},
            {"font dpi 0", "QT_FONT_DPI=0", 0, 1, true},
        };
        for (const auto &row : rows) {
            QTest::addRow("%s", row.tag) << QString::fromLatin1(row.variables) << row.xftDpi << big << 96 << true
                                         << row.ratio << row.changed;
        }
        // The screen's physical dpi, taken where the user asks for it.
        QTest::newRow("physical dpi 4000") << "QT_USE_PHYSICAL_DPI=1" << 0 << big << 4000 << true << 4.0 << true;
        QTest::newRow("physical dpi 10") << "QT_USE_PHYSICAL_DPI=1" << 0 << big << 10 << true << 1.0 << true;
        // Too small to draw on, whatever its dpi.
        QTest::newRow("1x1 screen") << "" << 0 << "1x1" << 96 << true << 0.0 << false;
        QTest::newRow("1x1 screen, physical dpi") << "QT_USE_PHYSICAL_DPI=1" << 0 << "1x1" << 96 << true << 0.0 << false;
        QTest::newRow("200x100 screen") << "" << 0 << "200x100" << 96 << true << 0.0 << false;
        // Root, who holds the group as well.
        QTest::newRow("root factor 40") << "QT_SCALE_FACTOR=40" << 0 << big << 96 << false << 4.0 << true;
        QTest::newRow("root Xft.dpi 3840") << "" << 3840 << big << 96 << false << 4.0 << true;
        QTest::newRow("root factor 1/3") << "QT_SCALE_FACTOR=0.333333" << 0 << big << 96 << false << 1.0 << true;
        QTest::newRow("root 1x1 screen") << "" << 0 << "1x1" << 96 << false << 0.0 << false;
    }

    void scale()
    {
        QFETCH(QString, variables);
        QFETCH(int, xftDpi);
        QFETCH(QString, screen);
        QFETCH(int, physicalDpi);
        QFETCH(bool, asNobody);
        QFETCH(double, ratio);
        QFETCH(bool, changed);

        const OwnDisplay display({"-screen", "0", screen + QStringLiteral("x24"), "-dpi", QString::number(physicalDpi)});
        QVERIFY2(!display.name().isEmpty(), "Xvfb did not start");
        if (xftDpi)
            QVERIFY(display.run(QStringLiteral("xrdb"), {"-load"}, QStringLiteral("Xft.dpi: %1\n").arg(xftDpi).toUtf8()));

        // A fresh home for each start: no earlier client answers in its place.
        const QString home = m_mac.root() + QStringLiteral("/Users/") + (asNobody ? "nobody" : "root");
        QDir(home).removeRecursively();
        QProcessEnvironment env = ClientProcess::environment(home, m_mac.root(), m_mac.environment());
        env.insert(QStringLiteral("DISPLAY"), display.name());
        for (const QString &variable : variables.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            env.insert(variable.section(QLatin1Char('='), 0, 0), variable.section(QLatin1Char('='), 1));
        QVERIFY(!asNobody || chownToNobody(home));
        ClientProcess client(asNobody ? QStringLiteral("setpriv") : m_mac.installedClient(), env,
                             asNobody ? nobodyArgs(m_mac.installedClient()) : QStringList());
        const qint64 pid = client.process().processId();

        // Drawn and served, ended, or grown past its memory: never spinning without a frame.
        QString window;
        qint64 peak = 0;
        QVERIFY2(QTest::qWaitFor([&] {
            if (client.process().state() == QProcess::NotRunning)
                return true;
            peak = qMax(peak, peakResidentKiB(pid));
            if (peak > kMemoryLimitKiB)
                return true;
            const QString output = client.output();
            if (!output.contains(kServed) || !output.contains(kFirstFrame))
                return false;
            window = display.window(pid);
            return !window.isEmpty();
        }, 90000), client.failText().constData());
        QVERIFY2(peak <= kMemoryLimitKiB, qPrintable(QStringLiteral("peak resident memory %1 MiB").arg(peak / 1024)));

        if (ratio == 0) {
            QVERIFY2(client.process().state() == QProcess::NotRunning || client.waitForExit(), client.failText().constData());
            QVERIFY2(client.process().exitStatus() == QProcess::NormalExit,
                     qPrintable(QStringLiteral("ended by a signal:\n") + QString::fromUtf8(client.failText())));
            QCOMPARE(client.process().exitCode(), 1);
            const QString output = client.output();
            QCOMPARE(output.count(QLatin1String(kTooSmall)), 1);
            QVERIFY2(!output.contains(QLatin1String("[Fatal]")), qPrintable(output.right(700)));
            qInfo("%s", qPrintable(output.mid(output.indexOf(QLatin1String(kTooSmall))).section(QLatin1Char('\n'), 0, 0)));
            return;
        }
        QVERIFY2(client.process().state() == QProcess::Running,
                 qPrintable(QStringLiteral("ended (%1, code %2):\n%3")
                                .arg(client.process().exitStatus() == QProcess::CrashExit ? "by a signal" : "normally")
                                .arg(client.process().exitCode())
                                .arg(QString::fromUtf8(client.failText()))));
        // A line saying what was asked and what is used, whenever the client changed it.
        QCOMPARE(client.output().contains(QLatin1String("Scale: ")), changed);
        const QSize expected = kWindow * ratio;
        const QSize size = display.windowSize(window);
        QVERIFY2(qAbs(size.width() - expected.width()) <= 2 && qAbs(size.height() - expected.height()) <= 2,
                 qPrintable(QStringLiteral("window %1x%2, expected %3x%4")
                                .arg(size.width()).arg(size.height()).arg(expected.width()).arg(expected.height())));
        // The window's content, once painted.
        QImage image;
        QVERIFY2(QTest::qWaitFor([&] { return drawn(image = display.shot(window)); }, 15000), "the window shows no content");
        QDir().mkpath(QStringLiteral(BM_SHOT_DIR));
        image.save(QStringLiteral(BM_SHOT_DIR "/scale-%1.png").arg(QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')).replace(QLatin1Char('/'), QLatin1Char('-'))));
        // Still running after its frame, within its memory.
        QVERIFY2(client.process().state() == QProcess::Running, client.failText().constData());
        peak = peakResidentKiB(pid);
        QVERIFY2(peak > 0 && peak <= kMemoryLimitKiB, qPrintable(QStringLiteral("peak resident memory %1 MiB").arg(peak / 1024)));
        qInfo("window %dx%d, peak resident memory %lld MiB", size.width(), size.height(), peak / 1024);
    }
};

QTEST_MAIN(ClientScaleTest)
#include "tst_client_scale.moc"
