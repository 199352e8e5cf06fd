// A volume named in wide capitals, end to end: the installed client and the real service on a
// simulated Mac under an X server with a window manager. Measured in screenshots: the list row's
// title ends before the read-only badge and the eject button, the page's path stays in its card
// right of its label, on the label's baseline and ends where the values above it end, the
// chart's centre text keeps a margin inside the ring's hole, the format dialog's name box shows
// the name's start elided at its end and the progress dialog's line keeps inside the dialog. A
// long path cut to 33 characters ends in an ellipsis, also with the client run by the
// unprivileged user. No binding loop is logged. Light, dark and Chinese; the screenshots go into
// the build tree.
#include "ClientDesk.h"

#include <QtMath>
#include <QtTest>
#include <functional>

using namespace XDesktop;

namespace {

// The volume page: right of the list pane, below the window's 20-unit title strip. Waits until it
// shows; null when it does not.
QRect volumePage(const ClientDesk &desk)
{
    const QPoint corner = desk.onPage(QPoint());
    if (corner.isNull())
        return QRect();
    const int top = qRound(20 * desk.ratio());
    return QRect(corner.x(), desk.area.top() + top, desk.area.right() - corner.x(), desk.area.height() - top);
}

// 24 capitals: cut to 18 characters by the list, and still wider than the row.
const QString kWideName = QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWW");

// The first row of the list, in the window's units: below the 20-high title strip, the 43-high
// header bar and the 25.5-high group header; 46 high. The pane is 275 wide; the row's disk
// picture ends 59 from its left edge.
constexpr qreal kRowTop = 20 + 43 + 25.5;
constexpr int kRowHeight = 46;
constexpr int kPaneWidth = 275;
constexpr int kPictureEnd = 59;
// The page's Format button from the left edge of its action bar: after the Mount/Eject and Open
// buttons (42 and 44 wide, from 20, 7 and 10 apart).
const QPoint kFormatButton(20 + 42 + 7 + 44 + 10 + 20, 27);

// The box of the pixels in `area` for which `wanted` holds.
QRect pixels(const QImage &image, const QRect &area, const std::function<bool(const QColor &)> &wanted)
{
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (wanted(image.pixelColor(x, y)))
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// The box of the runs of at least `run` pixels near `colour` in `area`: a filled shape, not the
// anti-aliased edges of text.
QRect fill(const QImage &image, const QRect &area, const QColor &colour, int run, int tolerance = 8)
{
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        int length = 0;
        for (int x = area.left(); x <= area.right(); ++x) {
            length = near(image.pixelColor(x, y), colour, tolerance) ? length + 1 : 0;
            if (length >= run)
                box |= QRect(x - run + 1, y, run, 1);
        }
    }
    return box;
}

bool white(const QColor &c) { return qMin(c.red(), qMin(c.green(), c.blue())) > 200; }
bool black(const QColor &c) { return c.lightness() < 90 && qAbs(c.red() - c.blue()) < 30; }
// The path's text button: the theme's accent colour, a blue.
bool accent(const QColor &c) { return c.blue() - c.red() > 40; }
const QColor kFreeRing(0, 167, 209);

QString text(const QRect &box)
{
    return QStringLiteral("%1,%2 %3x%4").arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height());
}

// The columns of an ellipsis in a line of text: the last run of columns of `line` whose ink (by
// `wanted`) lies only just above the baseline, holding at least three separate dots. The
// baseline is the lowest ink of most columns. Null when the line has none.
QRect ellipsis(const QImage &image, const QRect &line, const std::function<bool(const QColor &)> &wanted, qreal ratio)
{
    QVector<QRect> columns;
    QMap<int, int> bottoms;
    for (int x = line.left(); x <= line.right(); ++x) {
        columns.append(pixels(image, QRect(x, line.top(), 1, line.height()), wanted));
        if (columns.last().isValid())
            ++bottoms[columns.last().bottom()];
    }
    int baseline = line.bottom();
    for (auto it = bottoms.cbegin(); it != bottoms.cend(); ++it) {
        if (it.value() > bottoms.value(baseline))
            baseline = it.key();
    }
    const int dotHeight = qCeil(3 * ratio);
    QRect found;
    int runStart = -1, dots = 0;
    bool inDot = false;
    for (int i = 0; i <= columns.size(); ++i) {
        const QRect &column = i < columns.size() ? columns.at(i) : QRect();
        const bool low = i < columns.size()
                         && (!column.isValid() || (column.top() >= baseline - dotHeight && column.bottom() <= baseline + 1));
        if (low) {
            if (runStart < 0) {
                runStart = i;
                dots = 0;
            }
            if (column.isValid() && !inDot)
                ++dots;
            inDot = column.isValid();
            continue;
        }
        if (runStart >= 0 && dots >= 3)
            found = pixels(image, QRect(line.left() + runStart, line.top(), i - runStart, line.height()), wanted);
        runStart = -1;
        inDot = false;
    }
    return found;
}

// The last line of the page's details card, "Path:" and the path: the card's fill, the label's
// dark ink at its left and the path's accent ink right of it.
struct PathLine
{
    QRect card, line, label, path;
    QString failure;
};
PathLine pathLine(const QImage &image, const QRect &page, bool dark, qreal ratio)
{
    PathLine found;
    const QColor cardColour = dark ? QColor(163, 163, 163) : QColor(196, 196, 194);
    // (The light card is a shade darker than the action bar above it.)
    found.card = fill(image, page, cardColour, qRound(300 * ratio), 3);
    if (found.card.height() < 100 * ratio) {
        found.failure = "no details card: " + text(found.card);
        return found;
    }
    // The rows of the last run of rows with dark ink at the card's left.
    const QRect &card = found.card;
    int lineTop = -1, lineBottom = -1;
    for (int y = card.top(); y <= card.bottom(); ++y) {
        if (!pixels(image, QRect(card.left(), y, card.width() / 3, 1), black).isValid())
            continue;
        if (y > lineBottom + 1)
            lineTop = y;
        lineBottom = y;
    }
    if (lineTop <= card.center().y()) {
        found.failure = QStringLiteral("no last line in the card %1").arg(text(card));
        return found;
    }
    found.line = QRect(QPoint(card.left(), lineTop - qRound(6 * ratio)), QPoint(card.right(), lineBottom + qRound(6 * ratio)));
    found.path = pixels(image, found.line, accent);
    found.label = pixels(image, QRect(found.line.left(), found.line.top(), card.width() / 3, found.line.height()), black);
    if (!found.path.isValid())
        found.failure = "no path in " + text(found.line);
    return found;
}

// The right ends of the card's values above its last line: per run of rows with dark ink, the
// rightmost dark ink in the card's right half (the labels stand at its left).
QVector<int> valueEnds(const QImage &image, const PathLine &found, qreal ratio)
{
    const QRect &card = found.card;
    const QRect values(QPoint(card.center().x(), card.top()), QPoint(card.right(), found.line.top() + qRound(6 * ratio) - 1));
    QVector<int> ends;
    bool inLine = false;
    for (int y = values.top(); y <= values.bottom(); ++y) {
        const QRect ink = pixels(image, QRect(values.left(), y, values.width(), 1), black);
        if (ink.isValid() && !inLine)
            ends.append(ink.right());
        else if (ink.isValid())
            ends.last() = qMax(ends.last(), ink.right());
        inLine = ink.isValid();
    }
    return ends;
}

// Whether the path ends within a pixel of each of the other values, and they are the three
// lines above it; what was found, for a failure message.
bool pathAligned(const QImage &image, const PathLine &found, qreal ratio, QString *measured)
{
    const QVector<int> ends = valueEnds(image, found, ratio);
    QStringList texts;
    bool aligned = ends.size() == 3;
    for (int end : ends) {
        texts.append(QString::number(end));
        aligned = aligned && qAbs(end - found.path.right()) <= 1;
    }
    *measured = QStringLiteral("path ends at %1, the values above it at %2").arg(found.path.right()).arg(texts.join(QLatin1Char(',')));
    return aligned;
}

// The first line of the client's output that reports a binding loop, or nothing.
QString bindingLoop(ClientDesk &desk)
{
    for (const QString &line : desk.client->output().split(QLatin1Char('\n'))) {
        if (line.contains(QLatin1String("Binding loop")))
            return line;
    }
    return QString();
}

// The ink of text in a dialog: near black on the light dialog, near white on the dark one.
std::function<bool(const QColor &)> dialogInk(bool dark)
{
    if (dark)
        return [](const QColor &c) { return c.lightness() > 150 && c.hslSaturation() < 40; };
    return [](const QColor &c) { return c.lightness() < 110 && c.hslSaturation() < 40; };
}

// Waits until `measure` gives the same valid box on two screenshots in a row (a dialog's fade-in
// done) and returns it; null when it does not within 10 s.
QRect settled(const std::function<QRect(const QImage &)> &measure)
{
    QRect box, previous;
    const bool still = QTest::qWaitFor([&] {
        box = measure(screen());
        const bool same = box.isValid() && box == previous;
        previous = box;
        return same;
    }, 10000);
    return still ? box : QRect();
}

} // namespace

class WideNamesTest : public QObject
{
    Q_OBJECT

    QProcess m_openbox;
    const QString m_shots = QStringLiteral(BM_SHOT_DIR);

private slots:
    void initTestCase()
    {
        if (const QString cannot = ClientDesk::cannotRun({"xdotool"}); !cannot.isEmpty())
            QSKIP(qPrintable(cannot));
        QVERIFY2(startWindowManager(m_openbox), "openbox is needed");
    }

    void cleanupTestCase() { stop(m_openbox); }

    void wideName_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << "en_US" << false;
        QTest::newRow("dark") << "en_US" << true;
        QTest::newRow("chinese") << "zh_CN" << false;
    }

    // The stick mounted read-only as Finder mounts NTFS: its row shows the badge and the eject
    // button, its page the mount path "/Volumes/" and the name (33 characters, shown whole by
    // the character rule) and the free ring all round with "100.0%" in its hole.
    void wideName()
    {
        QFETCH(QString, language);
        QFETCH(bool, dark);
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        ClientDesk desk;
        QString stick;
        QVERIFY2(desk.start(language, dark, [&] {
            return !(stick = desk.attachNtfs(kWideName, "0792181A2BDD")).isEmpty()
                && desk.mac.macsim({"mount", stick + "s1", "--read-only"}).exitCode == 0
                // The format below stops at its unmount, which fails after a while: its
                // progress dialog shows meanwhile, and the stick stays as it is.
                && desk.mac.macsim({"fault", "diskutil unmount", "--exit", "1", "--delay", "10000"}).exitCode == 0;
        }), desk.fail().constData());
        QVERIFY2(desk.waitForSettingsLoad(1), desk.fail().constData());
        const qreal ratio = desk.ratio();
        const QRect page = volumePage(desk);
        QVERIFY2(page.isValid(), "the volume page does not show");
        // The pointer off the chart (its tooltip hides the centre text) and off the row.
        xdotool({"mousemove", QString::number(page.right() - 5), QString::number(page.bottom() - 5)});

        // The ring whole and settled (a record coming in rebuilds the chart, which opens again).
        // The legend's dot right of it is blue too: the ring is as wide as it is high.
        QRect blue, previous;
        const bool whole = QTest::qWaitFor([&] {
            blue = pixels(screen(), page, [](const QColor &c) { return near(c, kFreeRing); });
            const bool settled = blue.height() >= 120 * ratio && blue == previous;
            previous = blue;
            return settled;
        }, 10000);
        QVERIFY2(whole, qPrintable("no whole free ring: " + text(blue)));
        const QRect ring(blue.topLeft(), QSize(blue.height(), blue.height()));
        QVERIFY(shoot(m_shots, "wide-name-" + tag + ".png", desk.area));
        const QImage image = screen();

        // The row: the badge is the white fill on its lower half, the eject glyph the white right
        // of it. The title is the white from the picture's end to past the pane's edge above the
        // badge, left and right of the glyph's columns (a title that runs under the glyph shows
        // right of it): it ends before the badge's left edge.
        const QRect row(desk.area.left(), desk.area.top() + qRound(kRowTop * ratio), qRound(kPaneWidth * ratio),
                        qRound(kRowHeight * ratio));
        const QRect badge = fill(image, row, Qt::white, qRound(15 * ratio));
        QVERIFY2(badge.isValid() && badge.bottom() > row.center().y(), qPrintable("no read-only badge: " + text(badge)));
        const QRect glyph = pixels(image, QRect(QPoint(badge.right() + 2, row.top()), row.bottomRight()), white);
        QVERIFY2(glyph.isValid(), "no eject button");
        const QRect titleBand(QPoint(row.left() + qRound(kPictureEnd * ratio) + 2, row.top()),
                              QPoint(row.right() + qRound(15 * ratio), badge.top() - 1));
        QRect title;
        for (const QRect &part : {QRect(titleBand.topLeft(), QPoint(glyph.left() - 1, titleBand.bottom())),
                                  QRect(QPoint(glyph.right() + 1, titleBand.top()), titleBand.bottomRight())})
            title |= pixels(image, part, white);
        const QString where = QStringLiteral("title %1, badge %2, eject %3 (wide-name-%4.png)")
                                  .arg(text(title), text(badge), text(glyph), tag);
        QVERIFY2(title.width() > 60 * ratio, qPrintable(where));
        QVERIFY2(title.right() < badge.left() - 1, qPrintable(where));

        // The card's last line: "Path:" and the path, the label dark at the card's left, the
        // path in the accent colour. The path stays in the card, right of the label, and its W
        // and ellipsis stand on the label's baseline (the label's lowest ink: it has no
        // descenders).
        const PathLine found = pathLine(image, page, dark, ratio);
        QVERIFY2(found.failure.isEmpty(), qPrintable(found.failure + " (wide-name-" + tag + ".png)"));
        const QRect &path = found.path, &label = found.label, &card = found.card;
        const QRect pathEnd = pixels(image, QRect(QPoint(path.center().x(), path.top()), path.bottomRight()), accent);
        const QString inCard = QStringLiteral("path %1 ending %2, label %3, card %4 (wide-name-%5.png)")
                                   .arg(text(path), text(pathEnd), text(label), text(card), tag);
        QVERIFY2(label.isValid() && label.width() > 15 * ratio, qPrintable(inCard));
        QVERIFY2(path.left() > label.right() + 4 && path.right() < card.right() - 4, qPrintable(inCard));
        QVERIFY2(qAbs(pathEnd.bottom() - label.bottom()) <= 1, qPrintable(inCard));
        QString ends;
        QVERIFY2(pathAligned(image, found, ratio, &ends), qPrintable(ends + " (wide-name-" + tag + ".png)"));

        // The chart's hole: from the ring's centre out to the blue on its middle row. The centre
        // text's ink keeps 4 pixels inside it at every corner.
        const QPoint centre = ring.center();
        int left = centre.x(), right = centre.x();
        while (left > ring.left() && !near(image.pixelColor(left, centre.y()), kFreeRing, 30))
            --left;
        while (right < ring.right() && !near(image.pixelColor(right, centre.y()), kFreeRing, 30))
            ++right;
        const qreal hole = (right - left - 1) / 2.0;
        const QRect ink = pixels(image, QRect(centre - QPoint(qFloor(hole), qFloor(hole)), centre + QPoint(qFloor(hole), qFloor(hole))), black);
        qreal reach = 0;
        for (const QPoint &inkCorner : {ink.topLeft(), ink.topRight(), ink.bottomLeft(), ink.bottomRight()}) {
            const QPoint away = inkCorner - centre;
            reach = qMax(reach, qSqrt(away.x() * away.x() + away.y() * away.y()));
        }
        const QString inHole = QStringLiteral("centre text %1 reaches %2 from the centre %3,%4 of a hole of radius %5 (wide-name-%6.png)")
                                   .arg(text(ink)).arg(reach).arg(centre.x()).arg(centre.y()).arg(hole).arg(tag);
        QVERIFY2(ink.width() > 30 * ratio && ink.height() > 8 * ratio, qPrintable(inHole));
        QVERIFY2(reach <= hole - 4 * ratio, qPrintable(inHole));
        qInfo().noquote() << where << '\n' << inCard << '\n' << ends << '\n' << inHole;

        // The format dialog: its read-only "Disk Name" box shows the name's start, its end
        // elided. The box is found by its bottom line, 250 wide; its text is the ink inside.
        click(desk.onPage(kFormatButton));
        const QColor boxLine = dark ? QColor(166, 166, 166) : QColor(134, 134, 134);
        const auto textInk = dialogInk(dark);
        QRect dialog;
        const QRect nameBox = settled([&](const QImage &shot) {
            dialog = dialogBox(desk.area, dark);
            if (!dialog.isValid())
                return QRect();
            const QRect line = fill(shot, dialog, boxLine, qRound(200 * ratio), 4);
            return line.height() > 3 ? QRect() : QRect(line.left(), line.bottom() - qRound(27 * ratio) + 1, line.width(), qRound(27 * ratio));
        });
        QVERIFY(shoot(m_shots, "wide-name-format-dialog-" + tag + ".png", desk.area));
        QVERIFY2(nameBox.isValid(), qPrintable("no Disk Name box in wide-name-format-dialog-" + tag + ".png"));
        const QImage dialogShot = screen();
        // (In the dark the box's fill is grey and its text white.)
        const auto nameInk = dark ? std::function<bool(const QColor &)>([](const QColor &c) { return c.lightness() > 200; }) : textInk;
        const QRect nameText = pixels(dialogShot, nameBox.adjusted(2, 3, -2, -3), nameInk);
        const QRect nameDots = ellipsis(dialogShot, nameBox.adjusted(2, 3, -2, -3), nameInk, ratio);
        const QString inBox = QStringLiteral("name %1 ending in an ellipsis %2, box %3 (wide-name-format-dialog-%4.png)")
                                  .arg(text(nameText), text(nameDots), text(nameBox), tag);
        QVERIFY2(nameText.width() > 150 * ratio && nameText.left() >= nameBox.left() + 8 * ratio, qPrintable(inBox));
        QVERIFY2(nameDots.isValid() && nameDots.right() >= nameText.right() - 1, qPrintable(inBox));

        // Format: the progress dialog while the unmount takes its time. Its first line, right of
        // the 80-wide picture, keeps 20 inside the dialog's right edge: the name elided, the size
        // after it (more than the closing quote).
        click(dialogRightButton(desk.area, dark));
        const QColor barColour = dark ? QColor(76, 160, 224) : QColor(0, 102, 180);
        QRect bar;
        const QRect formatLine = settled([&](const QImage &shot) {
            dialog = dialogBox(desk.area, dark);
            if (!dialog.isValid())
                return QRect();
            bar = fill(shot, dialog, barColour, qRound(4 * ratio), 12);
            if (!bar.isValid())
                return QRect();
            const QRect beside(QPoint(dialog.left() + qRound(110 * ratio), dialog.top() + qRound(30 * ratio)),
                               QPoint(dialog.right(), bar.top() - 2));
            // The first run of rows with ink.
            int top = -1, bottom = -1;
            for (int y = beside.top(); y <= beside.bottom(); ++y) {
                if (pixels(shot, QRect(beside.left(), y, beside.width(), 1), textInk).isValid()) {
                    if (top < 0)
                        top = y;
                    bottom = y;
                } else if (top >= 0) {
                    break;
                }
            }
            return top < 0 ? QRect() : pixels(shot, QRect(beside.left(), top, beside.width(), bottom - top + 1), textInk);
        });
        QVERIFY(shoot(m_shots, "wide-name-format-progress-" + tag + ".png", desk.area));
        const QImage progressShot = screen();
        const QRect lineDots = formatLine.isValid() ? ellipsis(progressShot, formatLine, textInk, ratio) : QRect();
        const QString inDialog = QStringLiteral("format line %1 with an ellipsis %2 in the dialog %3 (wide-name-format-progress-%4.png)")
                                     .arg(text(formatLine), text(lineDots), text(dialog), tag);
        QVERIFY2(formatLine.isValid() && formatLine.width() > 200 * ratio, qPrintable(inDialog));
        QVERIFY2(formatLine.right() <= dialog.right() - qRound(20 * ratio) + 1, qPrintable(inDialog));
        QVERIFY2(lineDots.isValid() && formatLine.right() - lineDots.right() > 25 * ratio, qPrintable(inDialog));
        qInfo().noquote() << inBox << '\n' << inDialog;

        // Nothing of the page made the engine warn of a binding loop.
        QVERIFY2(bindingLoop(desk).isEmpty(), qPrintable(bindingLoop(desk)));
    }

    void cutPath_data() { ClientDesk::addLooks(true); }

    // A mount path longer than 33 characters shows its first 33 and an ellipsis ("/Volumes/little
    // tilt of lilies in…"), so it does not read as a whole, other path. Narrow letters: the
    // card's width alone would cut nothing. It ends where the values above it end, whoever runs
    // the client.
    void cutPath()
    {
        QFETCH(bool, dark);
        QFETCH(QString, language);
        QFETCH(bool, asNobody);
        if (asNobody && !TestSysroot::userCanRunTools())
            QSKIP("the unprivileged user cannot reach this build tree");
        const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
        ClientDesk desk;
        desk.asNobody = asNobody;
        QString stick;
        QVERIFY2(desk.start(language, dark, [&] {
            return !(stick = desk.attachNtfs("little tilt of lilies in a field", "0792181A2BDD")).isEmpty()
                && desk.mac.macsim({"mount", stick + "s1"}).exitCode == 0;
        }), desk.fail().constData());
        // (A process's folder in /proc belongs to its user.)
        QCOMPARE(QFileInfo(QStringLiteral("/proc/%1").arg(desk.client->process().processId())).ownerId(), asNobody ? 65534u : 0u);
        QVERIFY2(desk.waitForSettingsLoad(1), desk.fail().constData());
        const qreal ratio = desk.ratio();
        const QRect page = volumePage(desk);
        QVERIFY2(page.isValid(), "the volume page does not show");
        xdotool({"mousemove", QString::number(page.right() - 5), QString::number(page.bottom() - 5)});
        PathLine found;
        const QRect path = settled([&](const QImage &shot) { found = pathLine(shot, page, dark, ratio); return found.path; });
        QVERIFY(shoot(m_shots, "cut-path-" + tag + ".png", desk.area));
        const QImage image = screen();
        QVERIFY2(found.failure.isEmpty() && path.isValid(), qPrintable(found.failure + " (cut-path-" + tag + ".png)"));
        const QRect dots = ellipsis(image, found.line.adjusted(found.label.right() - found.line.left() + 2, 0, 0, 0), accent, ratio);
        const QString shown = QStringLiteral("path %1 ending in an ellipsis %2, card %3 (cut-path-%4.png)")
                                  .arg(text(path), text(dots), text(found.card), tag);
        QVERIFY2(path.width() > 100 * ratio && path.right() < found.card.right() - 4, qPrintable(shown));
        QVERIFY2(dots.isValid() && dots.right() >= path.right() - 1, qPrintable(shown));
        QString ends;
        QVERIFY2(pathAligned(image, found, ratio, &ends), qPrintable(ends + " (cut-path-" + tag + ".png)"));
        qInfo().noquote() << shown << '\n' << ends;
        QVERIFY2(bindingLoop(desk).isEmpty(), qPrintable(bindingLoop(desk)));
    }
};

QTEST_MAIN(WideNamesTest)
#include "tst_wide_names.moc"
