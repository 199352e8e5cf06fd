// Header-only, for the screenshot tests: how legible what a window draws is, measured in its
// pixels. Contrast is the ratio of relative luminances (WCAG 2): 4.5 for text, 3 for the edges of
// a control.
#pragma once

#include <QColor>
#include <QHash>
#include <QImage>
#include <QList>
#include <QRect>
#include <QtMath>
#include <functional>

namespace ScreenContrast {

inline double luminance(const QColor &c)
{
    const auto linear = [](int channel) {
        const double v = channel / 255.0;
        return v <= 0.04045 ? v / 12.92 : qPow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.red()) + 0.7152 * linear(c.green()) + 0.0722 * linear(c.blue());
}

inline double ratio(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

inline bool alike(const QColor &a, const QColor &b, int tolerance = 24)
{
    return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) <= tolerance;
}

// The most frequent colour of the area: the fill that text or a control stands on.
inline QColor commonest(const QImage &image, const QRect &area)
{
    QHash<QRgb, int> counts;
    QRgb best = 0;
    int most = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb pixel = image.pixel(x, y) | 0xFF000000u;
            if (++counts[pixel] > most) {
                most = counts[pixel];
                best = pixel;
            }
        }
    }
    return QColor(best);
}

// What is drawn on the background `back` in `area` (pixels unlike it, for which `skip` does not
// hold), as the boxes of its pieces: pixels at most `gap` apart across, or in touching rows,
// belong together. A button's fill holds its text; a word is one piece; a check box or radio
// button stands apart from its label when they are further apart than `gap`.
inline QList<QRect> pieces(const QImage &image, const QRect &area, const QColor &back, int gap,
                           const std::function<bool(const QPoint &)> &skip = {})
{
    const int w = area.width(), h = area.height();
    QVector<char> ink(w * h, 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const QPoint at(area.left() + x, area.top() + y);
            ink[y * w + x] = !alike(image.pixelColor(at), back) && !(skip && skip(at));
        }
    }
    QVector<int> seen(w * h, 0);
    QList<QRect> found;
    for (int start = 0; start < w * h; ++start) {
        if (!ink[start] || seen[start])
            continue;
        QRect box;
        QVector<int> todo{start};
        seen[start] = 1;
        while (!todo.isEmpty()) {
            const int at = todo.takeLast();
            const int x = at % w, y = at / w;
            box |= QRect(area.left() + x, area.top() + y, 1, 1);
            for (int ny = qMax(0, y - 1); ny <= qMin(h - 1, y + 1); ++ny) {
                for (int nx = qMax(0, x - gap); nx <= qMin(w - 1, x + gap); ++nx) {
                    const int next = ny * w + nx;
                    if (ink[next] && !seen[next]) {
                        seen[next] = 1;
                        todo << next;
                    }
                }
            }
        }
        found << box;
    }
    return found;
}

// The strongest contrast between a pixel of the box and the fill it stands on (the box's most
// frequent colour): for a label, that of its text's solid strokes.
inline double textContrast(const QImage &image, const QRect &box, QColor *ink = nullptr, QColor *fill = nullptr)
{
    const QColor back = commonest(image, box);
    double best = 1;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            const double r = ratio(image.pixelColor(x, y), back);
            if (r > best) {
                best = r;
                if (ink)
                    *ink = image.pixelColor(x, y);
            }
        }
    }
    if (fill)
        *fill = back;
    return best;
}

// How well a control's shape (a check box's square, a radio button's circle; `box` holds it
// tightly) stands out: the strongest contrast of one of its pixels with its inside (a few pixels
// below its top edge, clear of a check mark) or with the background `back`.
inline double shapeContrast(const QImage &image, const QRect &box, const QColor &back)
{
    const QColor inside = image.pixelColor(box.center().x(), box.top() + qMax(2, box.height() / 6));
    double best = ratio(inside, back);
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            best = qMax(best, qMax(ratio(pixel, inside), ratio(pixel, back)));
        }
    }
    return best;
}

} // namespace ScreenContrast
