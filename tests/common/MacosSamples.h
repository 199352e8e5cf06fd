#pragma once

// The outputs of real macOS tools kept under tests/fixtures/macos-samples (the test target defines
// BM_MACOS_SAMPLES as that directory), read as UTF-8 text.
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
