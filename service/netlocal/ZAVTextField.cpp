#include "ZAVTextField.h"

#include <QByteArray>
#include <cstring>

QString CharAryToQStr(const char *text, int width)
{
    if (!text || width <= 0)
        return QString();
    const void *zero = std::memchr(text, 0, size_t(width));
    const int length = zero ? int(static_cast<const char *>(zero) - text) : width;
    return QString::fromUtf8(text, length);
}

void QStrToCharAry(const QString &text, char *dst, int width)
{
    if (!dst || width <= 0)
        return;
    const QByteArray utf8 = text.toUtf8();
    const int length = qMin(width - 1, utf8.size());
    std::memcpy(dst, utf8.constData(), size_t(length));
    dst[length] = '\0';
}
