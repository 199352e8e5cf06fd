// Test helper: changes one simulated Mac's state COUNT times, alternating the typed and the raw
// update, so several copies running at once show whether any update gets lost.
#include "sim/SimState.h"

#include <QCoreApplication>
#include <QJsonArray>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4)
        return 2;
    SimState state(args[1]);
    const QString id = args[2];
    const int count = args[3].toInt();
    for (int i = 0; i < count; ++i) {
        bool ok;
        if (i % 2 == 0) {
            ok = state.modify([&](Sim::State &s) {
                Sim::Disk d;
                d.bsdName = QStringLiteral("w%1-%2").arg(id).arg(i);
                s.disks << d;
                return true;
            });
        } else {
            ok = state.update([&](QJsonObject &s) {
                QJsonArray seen = s.value(QLatin1String("seen")).toArray();
                seen.append(QStringLiteral("%1-%2").arg(id).arg(i));
                s[QStringLiteral("seen")] = seen;
            });
        }
        if (!ok || !state.appendCall(QJsonObject{{QStringLiteral("tool"), id}, {QStringLiteral("i"), i}}))
            return 1;
    }
    return 0;
}
