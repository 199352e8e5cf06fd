#pragma once

// The macOS tool outputs kept under tests/fixtures/macos-samples, read as the service reads a tool's
// standard output.
#include <QFile>
#include <QString>
#include <QtTest>

inline QString macosSample(const QString &name)
{
    QFile file(QStringLiteral(BM_MACOS_SAMPLES "/") + name);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning() << "missing sample" << file.fileName();
        return QString();
    }
    return QString::fromUtf8(file.readAll());
}
