/*
 * Keeps the open media services in order of arrival and puts the newest on the session bus, so the
 * desktop's controls see one player at a time. Adding the first service starts a connection on a
 * worker thread; its continuation comes back to this object's thread and publishes whatever is
 * newest by then. Later additions and removals go through the same selection, which moves the
 * object path between services and requests or releases the bus name to match.
 */
#include "platform/mpris/MprisBus.h"

#include "platform/mpris/MprisService.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QFileInfo>
#include <QFuture>
#include <QtConcurrent/QtConcurrentRun>

namespace {

const QString kConnectionName = QStringLiteral("tandrel-mpris");

QDBusMessage busCall(const QString &method)
{
    return QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                          QStringLiteral("org.freedesktop.DBus"), method);
}

} // namespace

MprisBus &MprisBus::instance()
{
    static MprisBus bus;
    return bus;
}

// An empty result means no usable bus, and no connection is tried. An autolaunch address counts as
// that, without a look at the runtime directory. With the variable unset and
// XDG_RUNTIME_DIR=/run/user/1000, an existing socket gives "unix:path=/run/user/1000/bus".
QString MprisBus::sessionAddress()
{
    const QString address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    if (!address.isEmpty())
        return address.startsWith(QLatin1String("autolaunch:")) ? QString() : address;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QString socket = runtime + QLatin1String("/bus");
    if (!runtime.isEmpty() && QFileInfo::exists(socket))
        return QLatin1String("unix:path=") + socket;
    return {};
}

void MprisBus::add(MprisService *service)
{
    m_services.append(service);
    if (m_connection)
        showNewest();
    else
        connectToBus();
}

QList<MediaSession *> MprisBus::sessions() const
{
    QList<MediaSession *> open;
    for (const QPointer<MprisService> &service : m_services) {
        if (service)
            open.append(service->session());
    }
    return open;
}

void MprisBus::remove(MprisService *service)
{
    m_services.removeAll(service);
    if (m_connection)
        showNewest();
}

void MprisBus::send(const MprisService *service, const QDBusMessage &signal)
{
    if (m_connection && isShown(service))
        m_connection->send(signal);
}

void MprisBus::connectToBus()
{
    const QString address = sessionAddress();
    // A service added while a connection is pending needs no second attempt: it is already in the
    // list when the continuation picks the newest.
    if (m_connecting || address.isEmpty())
        return;
    m_connecting = true;
    // Connecting waits for the bus's answer: not on the UI thread.
    QtConcurrent::run([address] {
        QDBusConnection connection = QDBusConnection::connectToBus(address, kConnectionName);
        // Qt keeps connections by name, so a failed one is dropped to let a later attempt reuse
        // the name.
        if (!connection.isConnected())
            QDBusConnection::disconnectFromBus(kConnectionName);
        return connection;
    }).then(this, [this](const QDBusConnection &connection) {
        m_connecting = false;
        if (!connection.isConnected())
            return; // no desktop controls this time; the next player tries again
        m_connection = connection;
        // Let go of the bus while the application object still exists.
        qAddPostRoutine([] {
            MprisBus &bus = instance();
            bus.m_connection.reset();
            bus.m_shown = nullptr;
            bus.m_ownsName = false;
            QDBusConnection::disconnectFromBus(kConnectionName);
        });
        showNewest();
    });
}

// Needs m_connection set. With A shown, adding B moves the path to B; removing B brings A back,
// and the name is held throughout.
void MprisBus::showNewest()
{
    m_services.removeAll(nullptr);
    MprisService *newest = m_services.isEmpty() ? nullptr : m_services.constLast().data();
    const bool watched = m_ownsName; // clients hold the name: a new service must tell its state
    if (newest != m_shown) {
        const QString path = QString::fromLatin1(MprisService::objectPath);
        if (m_shown)
            m_connection->unregisterObject(path);
        // Stays null if registration fails, so the name is released below and the next call tries
        // again.
        m_shown = nullptr;
        if (newest && m_connection->registerObject(path, newest, QDBusConnection::ExportAdaptors)) {
            m_shown = newest;
            if (watched)
                newest->announceAll();
        }
    }
    // The name follows whether anything is shown. Asked asynchronously: the bus answers later.
    const bool wantName = m_shown != nullptr;
    if (wantName == m_ownsName)
        return;
    // Records what was asked for, not the bus's reply.
    m_ownsName = wantName;
    QDBusMessage call = busCall(wantName ? QStringLiteral("RequestName") : QStringLiteral("ReleaseName"));
    if (wantName)
        call << QString::fromLatin1(MprisService::busName) << 0u;
    else
        call << QString::fromLatin1(MprisService::busName);
    m_connection->asyncCall(call);
}
