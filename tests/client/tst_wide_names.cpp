// A volume named in wide capitals, end to end: the installed client and the real service on a
// simulated Mac under an X server with a window manager. Measured in screenshots: the list row's
// title ends before the read-only badge and the eject button, the page's path stays in its card
// right of its label and on the label's baseline, and the chart's centre text keeps a margin
// inside the ring's hole. Light, dark and Chinese; the screenshots go into the build tree.
#include "ClientDesk.h"

#include <QtMath>
#include <QtTest>
#include <functional>

using namespace XDesktop;

namespace {

// 24 capitals: cut to 18 characters by the list, and still wider than the row.
const QString kWideName = QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWW");

// The first row of the list, in the window's units: below the 20-high title strip, the 43-high
// header bar and the 25.5-high group header; 46 high. The pane is 275 wide; the row's disk
// picture ends 59 from its left edge.
constexpr qreal kRowTop = 20 + 43 + 25.5;
constexpr int kRowHeight = 46;
constexpr int kPaneWidth = 275;
constexpr int kPictureEnd = 59;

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
                && desk.mac.macsim({"mount", stick + "s1", "--read-only"}).exitCode == 0;
        }), desk.fail().constData());
        QVERIFY2(desk.waitForSettingsLoad(1), desk.fail().constData());
        const qreal ratio = desk.ratio();
        const QPoint corner = desk.onPage(QPoint());
        QVERIFY2(!corner.isNull(), "the volume page does not show");
        const QRect page(corner.x(), desk.area.top() + qRound(20 * ratio), desk.area.right() - corner.x(),
                         desk.area.height() - qRound(20 * ratio));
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

        // The card: its fill, its four lines; the last is "Path:" and the path, the label dark at
        // the card's left, the path in the accent colour. The path stays in the card, right of
        // the label, and its W and ellipsis stand on the label's baseline (the label's lowest ink:
        // it has no descenders).
        const QColor cardColour = dark ? QColor(163, 163, 163) : QColor(196, 196, 194);
        // (The light card is a shade darker than the action bar above it.)
        const QRect card = fill(image, page, cardColour, qRound(300 * ratio), 3);
        QVERIFY2(card.height() >= 100 * ratio, qPrintable("no details card: " + text(card)));
        // The last line: the rows of the last run of rows with dark ink at the card's left.
        int lineTop = -1, lineBottom = -1;
        for (int y = card.top(); y <= card.bottom(); ++y) {
            if (!pixels(image, QRect(card.left(), y, card.width() / 3, 1), black).isValid())
                continue;
            if (y > lineBottom + 1)
                lineTop = y;
            lineBottom = y;
        }
        QVERIFY2(lineTop > card.center().y(), qPrintable(QStringLiteral("no last line in the card %1").arg(text(card))));
        const QRect lastLine(QPoint(card.left(), lineTop - qRound(6 * ratio)), QPoint(card.right(), lineBottom + qRound(6 * ratio)));
        const QRect path = pixels(image, lastLine, accent);
        QVERIFY2(path.isValid(), qPrintable("no path in " + text(lastLine)));
        const QRect label = pixels(image, QRect(lastLine.left(), lastLine.top(), card.width() / 3, lastLine.height()), black);
        const QRect pathEnd = pixels(image, QRect(QPoint(path.center().x(), path.top()), path.bottomRight()), accent);
        const QString inCard = QStringLiteral("path %1 ending %2, label %3, card %4 (wide-name-%5.png)")
                                   .arg(text(path), text(pathEnd), text(label), text(card), tag);
        QVERIFY2(label.isValid() && label.width() > 15 * ratio, qPrintable(inCard));
        QVERIFY2(path.left() > label.right() + 4 && path.right() < card.right() - 4, qPrintable(inCard));
        QVERIFY2(qAbs(pathEnd.bottom() - label.bottom()) <= 1, qPrintable(inCard));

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
        qInfo().noquote() << where << '\n' << inCard << '\n' << inHole;
    }
};

QTEST_MAIN(WideNamesTest)
#include "tst_wide_names.moc"
