// Builds and checks addresses on the vendor's web service through QUrl/QUrlQuery.
#include "VendorLink.h"

#include <QUrl>
#include <QUrlQuery>

QString VendorLink::build(const QString &base, const QString &page, const QString &language,
                          const QString &fragment)
{
    QUrl url(base + page, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty())
        return QString();
    // Starting from the address's own query keeps the items the page brought: "/help?id=3" with
    // "ja_JP" ends in "?id=3&lang=ja_JP".
    QUrlQuery query(url);
    // '+' would read as a space on the server: encode it as well.
    QString value = language;
    value.replace(QLatin1Char('+'), QStringLiteral("%2B"));
    query.addQueryItem(QStringLiteral("lang"), value);
    url.setQuery(query);
    if (!fragment.isEmpty())
        url.setFragment(fragment);
    return url.toString(QUrl::FullyEncoded);
}

QString VendorLink::packageAddress(const QString &base, const QString &offered)
{
    const QUrl vendor(base, QUrl::StrictMode);
    const QUrl absolute(offered, QUrl::StrictMode);
    // An offer with a leading slash is read as a path on the base, so "/download/x.pkg" is
    // appended to it; only one with a scheme stands by itself.
    const QUrl url = absolute.isValid() && !absolute.scheme().isEmpty() && !offered.startsWith(QLatin1Char('/'))
                         ? absolute
                         : QUrl(base + offered, QUrl::StrictMode);
    if (offered.isEmpty() || !vendor.isValid() || vendor.host().isEmpty() || !url.isValid())
        return QString();
    // port(443) gives an address without a port the https default, so a base without one matches
    // an offer naming ":443" but not ":8443". An offer carrying a user name is refused too.
    if (url.scheme() != QLatin1String("https") || !url.userInfo().isEmpty()
        || url.host().compare(vendor.host(), Qt::CaseInsensitive) != 0 || url.port(443) != vendor.port(443))
        return QString();
    return url.toString(QUrl::FullyEncoded);
}
