#pragma once

#include "TesProperty.h"

#include <QFont>
#include <QQuickPaintedItem>

// A four-character picture code drawn over random noise, and the check of a typed answer.
class TesCaptcha : public QQuickPaintedItem
{
    Q_OBJECT
    TES_PROPERTY(QFont, font, setFont)
    TES_PROPERTY(bool, ignoreCase, setIgnoreCase)
public:
    explicit TesCaptcha(QQuickItem *parent = nullptr);
    void paint(QPainter *painter) override;

    Q_INVOKABLE void refresh();
    Q_INVOKABLE bool verify(const QString &code) const;

    QString code() const { return m_code; }

private:
    QString m_code;
};
