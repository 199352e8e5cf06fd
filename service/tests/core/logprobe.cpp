// Runs the service's log facility in a process of its own, driven by its arguments, so tests
// can look at what a whole run leaves on the console and in the file:
//   logprobe setup:APP:DIR:LEVEL:LOGERROR | debug:TEXT | info:TEXT | warning:TEXT |
//            critical:TEXT | value:TEXT | grow:BYTES | fill:PATH | remove:PATH |
//            threads:N:COUNT ...
#include "Log.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QThread>
#include <vector>

// Actions run one after another in the order given. A failed file action ends the run at once with
// exit code 2, and an unknown verb is skipped.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    for (const QString &action : app.arguments().mid(1)) {
        const QString verb = action.section(QLatin1Char(':'), 0, 0);
        // Everything after the first colon, so a text may hold colons itself: "info:a:b" logs
        // "a:b".
        const QString rest = action.section(QLatin1Char(':'), 1);
        if (verb == QLatin1String("setup")) {
            // Splitting at each colon means the directory cannot contain one. Missing fields read
            // as empty: the level is then 0 and LOGERROR is off.
            const QStringList p = rest.split(QLatin1Char(':'));
            Log::setup(p.value(0), p.value(1), QStringLiteral("SERIAL123"), p.value(2).toInt(),
                       p.value(3) == QLatin1String("1"));
        } else if (verb == QLatin1String("debug")) {
            qDebug().noquote() << rest;
        } else if (verb == QLatin1String("info")) {
            qInfo().noquote() << rest;
        } else if (verb == QLatin1String("warning")) {
            qWarning().noquote() << rest;
        } else if (verb == QLatin1String("critical")) {
            qCritical().noquote() << rest;
        } else if (verb == QLatin1String("value")) {
            // Without noquote the text is logged in quotes, unlike in the verbs above.
            qInfo() << "Volume:" << rest;
        } else if (verb == QLatin1String("grow")) {
            QFile file(Log::logPath());
            // ReadWrite keeps the present content, which WriteOnly would truncate; resize then
            // sets the exact length.
            if (!file.open(QIODevice::ReadWrite) || !file.resize(rest.toLongLong()))
                return 2;
        } else if (verb == QLatin1String("fill")) {
            // Writes until the file system is full.
            QFile file(rest);
            // Unbuffered, so each block goes straight to the file system and a full disk shows as
            // a short or failed write, which ends the loop below.
            if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
                return 2;
            const QByteArray block(4096, 'f');
            while (file.write(block) == block.size()) {
            }
        } else if (verb == QLatin1String("remove")) {
            if (!QFile::remove(rest))
                return 2;
        } else if (verb == QLatin1String("threads")) {
            // "threads:4:100" starts 4 threads that log 100 lines each, 400 in all.
            const int threads = rest.section(QLatin1Char(':'), 0, 0).toInt();
            const int count = rest.section(QLatin1Char(':'), 1, 1).toInt();
            std::vector<QThread *> workers;
            for (int t = 0; t < threads; ++t) {
                // Both numbers are captured by value, because t changes while the threads already
                // run.
                workers.push_back(QThread::create([t, count] {
                    for (int i = 0; i < count; ++i)
                        qInfo() << "thread" << t << "line" << i;
                }));
                workers.back()->start();
            }
            for (QThread *worker : workers) {
                // A QThread must not be deleted while it runs. Waiting also means that the next
                // action starts after the last line of these threads.
                worker->wait();
                delete worker;
            }
        }
    }
    return 0;
}
