/*
 * Brings up the service process and passes messages to its local service. Run acts on the command
 * word "start"; runStart then demands root, takes the instance lock, reads the serial number, sets
 * up the log with it and creates the local service. That order matters, as each step relies on the
 * ones before it.
 */
#include "ntfsservice.h"

#include "Log.h"
#include "ZAVLocalService.h"
#include "platform/Platform.h"
#include "platform/ToolRunner.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <cstdlib>
#include <unistd.h>

// The vendor web service base URL, a build-time setting of at most 63 bytes, no trailing slash.
static const char g_strBrindelmoorUrl[64] = BM_VENDOR_BASE_URL;

namespace {

const char kInstanceLockFile[] = "BrindlemoorNTFS.d.lock";

} // namespace

// m_strDataDir and m_strInfoPlistPath are built from m_strInstallDir. Members initialise in
// declaration order, so the class has to declare m_strInstallDir before both.
ntfsservice::ntfsservice(QObject *parent)
    : QObject(parent),
      m_strBaseUrl(QString::fromUtf8(g_strBrindelmoorUrl)),
      m_strInstallDir(QStringLiteral("/usr/local/BrindlemoorNTFS/")),
      m_strAppName(QStringLiteral("BrindlemoorNTFS")),
      m_strAppCode(QStringLiteral("quorvane")),
      m_strVersion(QStringLiteral("26.0.0")),
      m_strDataDir(m_strInstallDir),
      m_strInfoPlistPath(m_strInstallDir + QStringLiteral("BrindlemoorNTFS.app/Contents/Info.plist"))
{
}

ntfsservice::~ntfsservice() = default;

int ntfsservice::Run(int argc, char **argv)
{
    if (argc <= 1) {
        qInfo() << "Param Info Error.";
        std::exit(0);
    }
    // With any other word Run does nothing and still returns 0.
    if (QString::fromUtf8(argv[1]) == QLatin1String("start"))
        runStart();
    return 0;
}

void ntfsservice::runStart()
{
    if (geteuid() != 0) {
        qInfo() << "Error: Permission denied,are you root?";
        std::exit(1);
    }

    // One service at a time: whoever holds the lock is running. A lock that cannot be taken at
    // all (no install directory) does not stop start-up.
    const QString installDir = Platform::path(m_strInstallDir);
    // The directory comes first because the lock file is created inside it.
    QDir().mkpath(installDir);
    switch (m_instanceLock.acquire(QDir(installDir).filePath(QLatin1String(kInstanceLockFile)))) {
    case SingleInstanceLock::HeldElsewhere:
        qInfo() << "Error: service is running!";
        std::exit(1);
    case SingleInstanceLock::Unavailable:
        qWarning() << "Instance lock unavailable:" << m_instanceLock.errorText();
        break;
    case SingleInstanceLock::Acquired:
        break;
    }

    // Fills m_strClientId, which Log::setup takes on the next line.
    readMachineSerialNumber();
    Log::setup(m_strAppName, Platform::path(m_strDataDir), m_strClientId, 4, false);

    qInfo() << "ClientID:" << m_strClientId;

    m_localService = new ZAVLocalService(this);
    m_localService->init();
}

void ntfsservice::readMachineSerialNumber()
{
    const Platform::ToolResult result = Platform::ToolRunner::runFixedShell(
        "ioreg -rd1 -c IOPlatformExpertDevice | awk '/IOPlatformSerialNumber/ { print $3 }'");
    // awk prints the value still in quotes and with a newline: "ABC123" in quotes becomes ABC123.
    // If the command gives no output, the client id is empty.
    QByteArray output = result.standardOutput;
    const int zero = output.indexOf('\0');
    if (zero >= 0)
        output.truncate(zero);
    m_strClientId = QString::fromUtf8(output).trimmed().remove(QLatin1Char('"'));
}

void ntfsservice::SendUiMsg(void *data, int size, qint64 descriptor)
{
    // Before start-up has created the local service, the message is dropped.
    if (m_localService)
        m_localService->SendUiMsg(data, size, descriptor);
}
