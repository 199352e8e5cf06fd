// Brings the scale variables into the range of device-pixel ratios the client draws safely at.
#include "ScaleBounds.h"

#include <QDebug>
#include <QList>
#include <cmath>

namespace {

// The variables ScaleBounds::variable() answers for; the ones Qt reads to scale.
const char *const kVariables[] = {"QT_SCALE_FACTOR",          "QT_DEVICE_PIXEL_RATIO",       "QT_SCREEN_SCALE_FACTORS",
                                  "QT_FONT_DPI",              "QT_ENABLE_HIGHDPI_SCALING",   "QT_AUTO_SCREEN_SCALE_FACTOR",
                                  "QT_DPI_ADJUSTMENT_POLICY"};

// A scale factor as Qt reads it (a decimal number it takes when above 0), brought into the range:
// `text` itself when Qt may take it as it is, else the bounded factor; empty when Qt ignores it.
QByteArray factor(const QString &text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || std::isnan(value) || value <= 0)
        return QByteArray();
    const double bounded = ScaleBounds::bounded(value);
    return bounded == value ? text.toUtf8() : QByteArray::number(bounded);
}

// QT_SCREEN_SCALE_FACTORS: "factor;factor;..." for the screens in order, or "name=factor;...".
// Each entry keeps its place (a plain factor's place picks its screen); one Qt ignores is left
// empty, which Qt ignores too.
QByteArray screenFactors(const QByteArray &value)
{
    QStringList entries;
    bool any = false;
    for (const QString &entry : QString::fromUtf8(value).split(QLatin1Char(';'))) {
        const int equals = entry.lastIndexOf(QLatin1Char('='));
        const QString name = equals > 0 ? entry.left(equals + 1) : QString();
        const QByteArray bounded = factor(equals > 0 ? entry.mid(equals + 1) : entry);
        entries << (bounded.isEmpty() ? QString() : name + QString::fromUtf8(bounded));
        any = any || !bounded.isEmpty();
    }
    return any ? entries.join(QLatin1Char(';')).toUtf8() : QByteArray();
}

// An integer as qEnvironmentVariableIntValue() reads it (decimal, 0x hexadecimal, 0 octal).
int integer(const QByteArray &value, bool *ok)
{
    return value.trimmed().toInt(ok, 0);
}

} // namespace

constexpr double ScaleBounds::kMinRatio;
constexpr double ScaleBounds::kMaxRatio;
constexpr int ScaleBounds::kBaseDpi;
constexpr QSize ScaleBounds::kSmallestScreen;

double ScaleBounds::bounded(double ratio)
{
    if (std::isnan(ratio))
        return 1;
    return qBound(kMinRatio, ratio, kMaxRatio);
}

bool ScaleBounds::largeEnough(const QSize &size)
{
    return qMax(size.width(), size.height()) >= kSmallestScreen.width()
           && qMin(size.width(), size.height()) >= kSmallestScreen.height();
}

QByteArray ScaleBounds::variable(const QByteArray &name, const QByteArray &value, bool set)
{
    // The font dpi stays Qt's base dpi whatever the screen's dpi: the dpi scales the device-pixel
    // ratio, which is bounded, and never the fonts, which are not (Qt otherwise adjusts the fonts'
    // dpi by the ratio's rounding, and a screen of no number of dots per inch gives them none).
    if (name == "QT_DPI_ADJUSTMENT_POLICY")
        return QByteArrayLiteral("DontAdjustDpi");
    if (!set)
        return QByteArray();
    if (name == "QT_SCALE_FACTOR") {
        // A factor Qt ignores is the factor 1, and keeps QT_DEVICE_PIXEL_RATIO ignored as well.
        const QByteArray bounded = factor(QString::fromUtf8(value));
        return bounded.isEmpty() ? QByteArrayLiteral("1") : bounded;
    }
    if (name == "QT_SCREEN_SCALE_FACTORS")
        return screenFactors(value);
    bool ok = false;
    const int number = integer(value, &ok);
    if (name == "QT_DEVICE_PIXEL_RATIO") {
        // Qt's older global factor: a whole number, or "auto" for the screen's dpi.
        if (value.trimmed().compare("auto", Qt::CaseInsensitive) == 0)
            return value;
        if (!ok || number <= 0)
            return QByteArray();
        const int bounded = qBound(int(std::ceil(kMinRatio)), number, int(kMaxRatio));
        return bounded == number ? value : QByteArray::number(bounded);
    }
    if (name == "QT_FONT_DPI") {
        // The dpi Qt takes for the screen's, which gives its ratio over the base dpi.
        if (!ok || number <= 0)
            return QByteArray();
        const int bounded = qBound(int(std::ceil(kMinRatio * kBaseDpi)), number, int(kMaxRatio * kBaseDpi));
        return bounded == number ? value : QByteArray::number(bounded);
    }
    // QT_ENABLE_HIGHDPI_SCALING and QT_AUTO_SCREEN_SCALE_FACTOR at 0 would stop the scaling by the
    // screen's dpi and give that dpi, unbounded, to the fonts instead: the client always scales.
    return ok && number < 1 ? QByteArray() : value;
}

void ScaleBounds::clampEnvironment()
{
    for (const char *name : kVariables) {
        const bool set = qEnvironmentVariableIsSet(name);
        const QByteArray value = qgetenv(name);
        const QByteArray used = variable(name, value, set);
        if (used == value && set == !used.isNull())
            continue;
        if (used.isNull())
            qunsetenv(name);
        else
            qputenv(name, used);
        if (set) {
            qWarning().noquote() << QStringLiteral("Scale: %1 is \"%2\"; the client uses %3 (device-pixel ratios %4 to %5)")
                                        .arg(QString::fromLatin1(name), QString::fromUtf8(value),
                                             used.isNull() ? QStringLiteral("it unset")
                                                           : QStringLiteral("\"%1\"").arg(QString::fromUtf8(used)))
                                        .arg(kMinRatio)
                                        .arg(kMaxRatio);
        }
    }
}
