// Addresses on the vendor's web service: the about window's pages, with the language as a proper
// query item so a fragment or an existing query never swallows it, and the update package's.
#pragma once

#include <QObject>
#include <QString>

class VendorLink : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // base + page (which may carry its own "?query"), then "lang" = language as an encoded query
    // item, then "#fragment" when given.
    Q_INVOKABLE static QString build(const QString &base, const QString &page, const QString &language,
                                     const QString &fragment = QString());
    // The address of an offered update package: an absolute address as it is, anything else
    // appended to base. Empty unless it is https on base's host, so an offer cannot send the
    // download (and the request token) elsewhere or in clear.
    Q_INVOKABLE static QString packageAddress(const QString &base, const QString &offered);
};
