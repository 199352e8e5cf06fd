#pragma once

// Process-wide objects created on first use and never deleted. The function-local static gives
// the runtime's thread-safe once-only initialisation.
template <typename T>
class Singleton
{
public:
    static T *getInstance()
    {
        static T *const instance = new T();
        return instance;
    }
};
