/*
 * Makes a random code of letters and digits, paints it and compares typed answers with it. Only
 * refresh changes the code, and it then schedules a repaint. paint draws new noise, colours and
 * offsets on each call, so the look can change while the code stays.
 */
#include "TesCaptcha.h"

#include <QPainter>
#include <QRandomGenerator>

namespace {

int below(int n)
{
    return int(QRandomGenerator::global()->bounded(n));
}

QColor randomColor(int bound)
{
    return QColor(below(bound), below(bound), below(bound));
}

// The noise covers this area whatever the item's size.
constexpr int kNoiseWidth = 180;
constexpr int kNoiseHeight = 80;

} // namespace

TesCaptcha::TesCaptcha(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    QFont font;
    font.setPixelSize(28);
    font.setWeight(QFont::Bold);
    m_font = font;
    m_ignoreCase = true;
    setWidth(kNoiseWidth);
    setHeight(kNoiseHeight);
    refresh();
}

void TesCaptcha::refresh()
{
    m_code.clear();
    for (int i = 0; i < 4; ++i) {
        // The kind is drawn before the character, so each digit has a chance of 1/30 and each
        // letter 1/78.
        switch (below(3)) {
        case 0:
            m_code.append(QChar('0' + below(10)));
            break;
        case 1:
            m_code.append(QChar('A' + below(26)));
            break;
        default:
            m_code.append(QChar('a' + below(26)));
            break;
        }
    }
    update();
}

bool TesCaptcha::verify(const QString &code) const
{
    if (m_ignoreCase)
        return code.toUpper() == m_code.toUpper();
    return code == m_code;
}

void TesCaptcha::paint(QPainter *painter)
{
    painter->fillRect(boundingRect(), Qt::white);
    painter->setFont(m_font);
    for (int i = 0; i < 100; ++i) {
        painter->setPen(randomColor(256));
        painter->drawPoint(below(kNoiseWidth), below(kNoiseHeight));
    }
    for (int i = 0; i < 5; ++i) {
        painter->setPen(randomColor(256));
        painter->drawLine(below(kNoiseWidth), below(kNoiseHeight), below(kNoiseWidth), below(kNoiseHeight));
    }
    for (int i = 0; i < m_code.size(); ++i) {
        // With a bound of 255 each channel stops at 254, so a character never gets the pure white
        // of the background.
        painter->setPen(randomColor(255));
        const int t = below(15);
        // The boxes start at x = 15, 50, 85 and 120, the last ending at 150; t runs from 0 to 14,
        // so their bottoms lie between 50 and 64, inside the noise area.
        painter->drawText(QRect(15 + 35 * i, 10 + t, 30, 40), Qt::AlignCenter, m_code.mid(i, 1));
    }
}
