#pragma once

#include <QString>

// The client's message database "message.db" in its clientui folder: opened at start-up with its
// table of application history, kept open until the event loop ends.
class MessageDatabase
{
public:
    static constexpr const char *kConnectionName = "message_db_conn";

    static void open(const QString &folder);
    static void close();

private:
    static void createTable();
};
