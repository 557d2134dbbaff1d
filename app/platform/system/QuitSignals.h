#pragma once
#include <QObject>

class QSocketNotifier;

// SIGTERM, SIGINT and SIGHUP (a session logging out, a service manager stopping us, Ctrl+C
// in a terminal) end the program the way closing its window does: state is saved and the
// store's last writes reach the disk, instead of dying with them. The handler only writes a
// byte to a pipe; the quit itself runs on the UI thread.
class QuitSignals : public QObject
{
    Q_OBJECT
public:
    // Once, after the application object exists.
    static void install(QObject *parent);

private:
    explicit QuitSignals(int readFd, QObject *parent);
    void onSignal();

    int m_readFd;
    QSocketNotifier *m_notifier;
};
