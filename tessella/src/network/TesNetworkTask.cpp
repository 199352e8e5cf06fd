// The common part of the kit's request and download tasks on the global thread pool.
#include "TesNetworkTask.h"

#include "TesNetworkCallable.h"
#include "TesRequestRelay.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

// Keeps its own share of the control, which therefore stays valid up to the destructor even if the
// relay goes earlier.
TesNetworkTask::TesNetworkTask(const TesRequestData &data, TesRequestRelay *relay)
    : m_data(data), m_relay(relay), m_control(relay->control())
{
}

TesNetworkTask::~TesNetworkTask()
{
    // The handler captures this task and its manager, so it is removed before the members are
    // destroyed.
    m_control->setAbortHandler({});
}

void TesNetworkTask::postStart()
{
    m_relay->post([](TesNetworkCallable *c) { emit c->start(); });
}

void TesNetworkTask::postCache(const QString &text)
{
    m_relay->post([text](TesNetworkCallable *c) { emit c->cache(text); });
}

void TesNetworkTask::postSuccess(const QString &text)
{
    m_relay->post([text](TesNetworkCallable *c) { emit c->success(text); });
}

// The lambda may run later on the callable's thread, so it captures copies of the arguments, never
// references.
void TesNetworkTask::postError(int status, const QString &errorString, const QString &result)
{
    m_relay->post([=](TesNetworkCallable *c) { emit c->error(status, errorString, result); });
}

void TesNetworkTask::postDownloadProgress(qint64 received, qint64 total)
{
    m_relay->post([=](TesNetworkCallable *c) { emit c->downloadProgress(received, total); });
}

void TesNetworkTask::postUploadProgress(qint64 sent, qint64 total)
{
    m_relay->post([=](TesNetworkCallable *c) { emit c->uploadProgress(sent, total); });
}

void TesNetworkTask::finish()
{
    m_relay->finish();
}

bool TesNetworkTask::aborted() const
{
    return m_control->aborted();
}

bool TesNetworkTask::callableAlive() const
{
    return m_control->callableAlive();
}

// Must run on the pool thread, because both objects belong to the thread that creates them, and
// before waitFor() or pause(), which use the loop.
QNetworkAccessManager &TesNetworkTask::openNetwork()
{
    m_loop = std::make_unique<QEventLoop>();
    m_manager = std::make_unique<QNetworkAccessManager>();
    m_manager->setTransferTimeout(m_data.timeout);
    // The abort is posted to the manager, so it runs on this thread inside the event loop.
    QNetworkAccessManager *manager = m_manager.get();
    m_control->setAbortHandler([this, manager] {
        QMetaObject::invokeMethod(
            manager, [this] {
                // There is no current reply during pause(); quitting the loop is then what ends
                // the wait.
                if (m_current)
                    m_current->abort();
                m_loop->quit();
            },
            Qt::QueuedConnection);
    });
    return *m_manager;
}

void TesNetworkTask::waitFor(QNetworkReply *reply)
{
    // The abort may have come before openNetwork() installed the handler, so the flag is checked
    // before waiting.
    if (aborted()) {
        reply->abort();
        return;
    }
    m_current = reply;
    QObject::connect(reply, &QNetworkReply::finished, m_loop.get(), &QEventLoop::quit);
    // A reply that is already finished would never quit the loop, so it is not entered; a quit
    // from elsewhere only leads to another round.
    while (!reply->isFinished())
        m_loop->exec();
    // The caller may delete the reply next, and a late abort must not reach it.
    m_current = nullptr;
}

// Does not tell whether the time ran out or an abort cut it short; the caller has to ask
// aborted().
void TesNetworkTask::pause(int ms)
{
    if (aborted())
        return;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, m_loop.get(), &QEventLoop::quit);
    timer.start(ms);
    m_loop->exec();
}

// Gives 0 when no HTTP response arrived, for instance after a failed connection, as the attribute
// is then invalid.
int TesNetworkTask::statusOf(QNetworkReply *reply)
{
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

// Needs a 2xx status as well as no error: 206 for a resumed download passes, 304 does not.
bool TesNetworkTask::isSuccess(QNetworkReply *reply)
{
    const int status = statusOf(reply);
    return reply->error() == QNetworkReply::NoError && status >= 200 && status < 300;
}
