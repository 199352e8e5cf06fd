#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>

// A QML object whose declared properties are shared by every instance with the same key: the
// objectName for scope Application, the objectName and the top-level window for scope Window.
class TesViewModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(int scope READ scope WRITE setScope NOTIFY scopeChanged)
public:
    explicit TesViewModel(QObject *parent = nullptr);
    ~TesViewModel() override;

    int scope() const { return m_scope; }
    void setScope(int scope);

    QString key() const { return m_key; }
    bool propagating() const { return m_propagating; }
    void setPropagating(bool on) { m_propagating = on; }

    void classBegin() override {}
    void componentComplete() override;

signals:
    void scopeChanged();
    void initData();

private:
    QObject *findWindow() const;
    QString computeKey(QObject *window) const;
    void observeEveryProperty(QObject *state);

    int m_scope = 0;
    QString m_key;
    QPointer<QObject> m_window;
    bool m_propagating = true;
};
