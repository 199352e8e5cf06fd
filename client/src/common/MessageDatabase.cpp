// The client's message database.
#include "MessageDatabase.h"

#include <QDebug>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

// Registers a named SQLite connection and makes sure its table exists. The name in Qt's connection
// registry is the only state the methods share: opening checks it to avoid a second connection,
// and closing checks it to do nothing when none was made.
void MessageDatabase::open(const QString &folder)
{
    const QString name = QString::fromLatin1(kConnectionName);
    if (QSqlDatabase::contains(name)) {
        qDebug() << "Message DB already connected!";
        return;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(QStringLiteral("%1/message.db").arg(folder));
    if (!db.open()) {
        qDebug() << "Error: Unable to connect to database" << db.lastError().text();
        return;
    }
    qDebug() << "Database connected successfully";
    createTable();
}

void MessageDatabase::createTable()
{
    // Runs on the connection that open() has just opened under this name.
    QSqlQuery query(QSqlDatabase::database(QString::fromLatin1(kConnectionName)));
    if (query.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS apply_history_table ("
                                  "id INTEGER PRIMARY KEY AUTOINCREMENT, reason TEXT NOT NULL)")))
        qDebug() << "Table created successfully or already exists.";
    else
        qDebug() << "Error creating table:" << query.lastError().text();
}

void MessageDatabase::close()
{
    const QString name = QString::fromLatin1(kConnectionName);
    if (!QSqlDatabase::contains(name))
        return;
    // The false keeps the lookup from opening a closed connection. The temporary handle is gone by
    // the end of this statement, as removeDatabase() needs no handle left in use.
    QSqlDatabase::database(name, false).close();
    QSqlDatabase::removeDatabase(name);
}
