#pragma once

// The client's process-wide helpers: one instance per class, created without parent on first use
// (thread-safe), never destroyed, so QML may hold it until the very end.
template <typename T>
class SingletonUI
{
public:
    static T *getInstance()
    {
        static T *instance = new T();
        return instance;
    }
};
