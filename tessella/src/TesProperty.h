#pragma once

#include <type_traits>

// A QML-visible property with a stored value: the setter stores and emits only on a change.
// moc expands the macro, so the Q_PROPERTY line inside it is seen as usual.
#define TES_PROPERTY(Type, name, setter)                                                          \
    Q_PROPERTY(Type name READ name WRITE setter NOTIFY name##Changed)                             \
public:                                                                                           \
    Type name() const { return m_##name; }                                                        \
    void setter(const std::decay_t<Type> &value)                                                  \
    {                                                                                             \
        if (m_##name == value)                                                                    \
            return;                                                                               \
        m_##name = value;                                                                         \
        emit name##Changed();                                                                     \
    }                                                                                             \
    Q_SIGNAL void name##Changed();                                                                \
                                                                                                  \
private:                                                                                          \
    Type m_##name {};
