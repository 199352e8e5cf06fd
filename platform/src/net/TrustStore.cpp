// The simulated Mac's trust store: the PEM bundle /etc/ssl/cert.pem of the sysroot.
#include "platform/TrustStore.h"

#include "platform/Platform.h"

#include <QSslCertificate>
#include <QSslConfiguration>

namespace Platform {

void useSystemTrustStore()
{
    const QList<QSslCertificate> anchors =
        QSslCertificate::fromPath(path(QStringLiteral("/etc/ssl/cert.pem")), QSsl::Pem);
    if (anchors.isEmpty())
        return;
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.addCaCertificates(anchors);
    QSslConfiguration::setDefaultConfiguration(configuration);
}

} // namespace Platform
