/*
 * Starts the service and holds its shared state. Run checks the command line, and runStart brings
 * the parts up in an order that matters: root check, instance lock, serial number, log, kernel
 * extension, web settings, database, then the disk watcher, timer and socket server. Later steps
 * use what earlier ones set, such as the client id in the log header and the database behind the
 * preferences. After that, work arrives through signals: the timer's timeouts and the client
 * records handed to processUiMsg.
 */
#include "ntfsservice.h"

#include "DatabaseManager.h"
#include "DeviceToolOutput.h"
#include "KernelExtension.h"
#include "Log.h"
#include "ProductVersion.h"
#include "ZAVLocalService.h"
#include "platform/Platform.h"
#include "platform/ToolRunner.h"
#include "platform/TrustStore.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include "ZAVPeerSocket.h"
#include <QNetworkAccessManager>
#include <QTimer>
#include <cstdlib>
#include <unistd.h>

// The vendor web service base URL, a build-time setting of at most 63 bytes, no trailing slash.
static const char g_strBrindelmoorUrl[64] = BM_VENDOR_BASE_URL;

namespace {

const char kInstanceLockFile[] = "BrindlemoorNTFS.d.lock";

} // namespace

// Members are initialised in declaration order, so m_strInstallDir must stay declared ahead of
// m_strDataDir and m_strInfoPlistPath, which are built from it.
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

ntfsservice::~ntfsservice()
{
    // The network manager is created without a parent, so it is deleted by hand; it is null, and
    // this does nothing, when runStart never ran. The timer and the socket server are children of
    // this object.
    delete m_networkManager;
}

int ntfsservice::Run(int argc, char **argv)
{
    if (argc <= 1) {
        qInfo() << "Param Info Error.";
        std::exit(0);
    }
    // Any other word skips the start-up, and the event loop in main then runs with nothing to
    // serve.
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
    QDir().mkpath(installDir);
    // Taken before the log, database and devices are touched, so a second instance leaves before
    // it can disturb the first.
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

    // Must precede Log::setup, which writes the client id into the log header.
    readMachineSerialNumber();
    Log::setup(m_strAppName, Platform::path(m_strDataDir), m_strClientId, 4, false);

    QString kextOutput;
    // A failed load is only logged and start-up goes on. The text is empty when the extension was
    // registered already, as kmutil isn't run then.
    const bool kextLoaded = kextload_ntfs(kextOutput);
    qInfo() << "Load ntfskext:" << (kextLoaded ? "true" : "false");
    qInfo() << "Load ntfskext result:" << kextOutput;

    readVendorBaseUrl();
    // Set up before the network manager exists, so no request can go out ahead of it.
    Platform::useSystemTrustStore();
    m_networkManager = new QNetworkAccessManager;

    m_database = DatabaseManager::instance();
    // Has to come before loadPreferences, which reads from this database.
    m_database->initDatabase(Platform::path(m_strDataDir));

    qInfo() << "ClientID:" << m_strClientId;

    readProductVersion();
    initUsbWatcher();
    loadPreferences();

    // The first upload comes five minutes after start-up; each run rearms the timer for an hour.
    m_hourlyTimer = new QTimer(this);
    connect(m_hourlyTimer, &QTimer::timeout, this, &ntfsservice::actvieHourlyTask);
    m_hourlyTimer->start(300000);

    m_localService = new ZAVLocalService(this);
    m_localService->init();
    // The signal carries a pointer to the record; with a direct connection processUiMsg runs
    // inside the emit, before the sender continues.
    connect(m_localService, &ZAVLocalService::newUiMessage, this, &ntfsservice::processUiMsg,
            Qt::DirectConnection);
}

void ntfsservice::readProductVersion()
{
    const QString text = readBundleVersion(Platform::path(m_strInfoPlistPath));
    const ProductVersion version = parseProductVersion(text);
    // On a missing or short version the members keep the 26.0.0 they were constructed with.
    if (!version.valid) {
        qWarning() << "Invalid version string";
        return;
    }
    qInfo() << "Version:" << text;
    m_strVersion = version.text;
    m_iMajorVersion = version.major;
    m_iMinorVersion = version.minor;
    m_iPatchVersion = version.patch;
}

void ntfsservice::loadPreferences()
{
    const QVariantMap preferences = m_database->loadPreferenceSettings();
    // With no stored settings both flags stay false; a single missing key also reads as false.
    if (preferences.isEmpty())
        return;
    m_bAutoCheckUpdate = preferences.value(QStringLiteral("autoCheckUpdate")).toBool();
    m_bCollectData = preferences.value(QStringLiteral("collectData")).toBool();
}

void ntfsservice::readMachineSerialNumber()
{
    // The matching ioreg line has the form "IOPlatformSerialNumber" = "ABC123", so awk's third
    // field is the quoted value; trimming and removing the quotes leaves ABC123. If the tool
    // prints nothing, the id is empty.
    const Platform::ToolResult result = Platform::ToolRunner::runFixedShell(
        "ioreg -rd1 -c IOPlatformExpertDevice | awk '/IOPlatformSerialNumber/ { print $3 }'");
    m_strClientId = toolTextUpToZero(result.standardOutput).trimmed().remove(QLatin1Char('"'));
}

void ntfsservice::SendUiMsg(void *data, int size, qint64 descriptor)
{
    // The socket server is created last in runStart, so earlier messages are dropped silently.
    if (m_localService)
        m_localService->SendUiMsg(data, size, descriptor);
}

void ntfsservice::replyTo(const QPointer<ZAVPeerSocket> &client, void *data, int size)
{
    // The client is held by QPointer, which turns null when the socket object is destroyed; a bare
    // descriptor number could by then belong to a newer connection. A negative result means
    // nothing was sent.
    if (m_localService && m_localService->SendUiMsgTo(data, size, client) < 0)
        qInfo() << "Reply dropped: the client has gone away";
}
