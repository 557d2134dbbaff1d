#pragma once
#include <QDBusAbstractAdaptor>
#include <QStringList>

// org.mpris.MediaPlayer2: who is playing. The window is neither raised nor closed from
// outside, so Raise and Quit do nothing, as CanRaise and CanQuit say.
class MprisRootAdaptor : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
    Q_PROPERTY(bool CanQuit READ no)
    Q_PROPERTY(bool CanRaise READ no)
    Q_PROPERTY(bool HasTrackList READ no)
    Q_PROPERTY(QString Identity READ identity)
    Q_PROPERTY(QString DesktopEntry READ desktopEntry)
    Q_PROPERTY(QStringList SupportedUriSchemes READ none)
    Q_PROPERTY(QStringList SupportedMimeTypes READ none)
public:
    explicit MprisRootAdaptor(QObject *service) : QDBusAbstractAdaptor(service) {}

    bool no() const { return false; }
    QString identity() const { return QStringLiteral("Tandrel"); }
    QString desktopEntry() const { return QStringLiteral("tandrel"); }
    QStringList none() const { return {}; }

public Q_SLOTS:
    void Raise() {}
    void Quit() {}
};
