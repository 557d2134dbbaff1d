#pragma once
#include <QDBusConnection>
#include <QList>
#include <QObject>
#include <QPointer>

#include <optional>

class MediaSession;
class MprisService;

// The program's one connection for the desktop's media controls. Only the newest open
// service is on the bus (a player replacing another overlaps it briefly); the name is owned
// while any is open. Without a session bus nothing is attempted and nothing is printed:
// the connection is made only to an address the environment names, never by autolaunch.
// Connecting happens off the UI thread.
class MprisBus : public QObject
{
    Q_OBJECT
public:
    static MprisBus &instance();
    // The session bus the environment points at; empty when there is none to talk to.
    static QString sessionAddress();

    void add(MprisService *service);
    void remove(MprisService *service);
    bool isShown(const MprisService *service) const { return m_shown && m_shown == service; }
    // The open players' sessions, oldest first, whether on the bus or not.
    QList<MediaSession *> sessions() const;
    // Sends a signal of the shown service.
    void send(const MprisService *service, const QDBusMessage &signal);

private:
    MprisBus() = default;
    void connectToBus();
    void showNewest();

    QList<QPointer<MprisService>> m_services; // oldest first
    std::optional<QDBusConnection> m_connection;
    bool m_connecting = false;
    QPointer<MprisService> m_shown;
    bool m_ownsName = false;
};
