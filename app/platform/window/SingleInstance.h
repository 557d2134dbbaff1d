#pragma once
#include <QObject>
#include <QString>

class QLocalServer;
class QWindow;

// One running program per user and settings folder: a second start asks the running one to
// come to the front and then ends, so two copies never share the preference store.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    // key: what makes two starts the same program (the settings folder).
    explicit SingleInstance(const QString &key, QObject *parent = nullptr);

    // True when another copy runs; it has been asked to come to the front.
    bool raiseRunning();
    // Takes the name, and brings window to the front whenever a later start asks.
    void serve(QWindow *window);

    QString serverName() const { return m_name; }

private:
    QString m_name;
    QLocalServer *m_server = nullptr;
};
