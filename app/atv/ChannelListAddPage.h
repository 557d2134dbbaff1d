#pragma once
#include "common/Screen.h"
#include "tool/OverlayHold.h"
#include "models/MyChannelList.h"
#include <QtQml/qqmlregistration.h>

// Adds a channel-list source from an address or from a file. A source is accepted only
// when its text yields at least one group. Closes with the new source (a MyChannelList),
// or with nothing when the user goes back. The name may be left empty: it follows the
// address's host until the user gives one, and a file's name when added from a file.
class ChannelListAddPage : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("screens come from C++")
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
public:
    explicit ChannelListAddPage(const ScreenContext &context, QObject *parent = nullptr);

    QString name() const { return m_name; }
    void setName(const QString &name);
    QString url() const { return m_url; }
    void setUrl(const QString &url);
    bool busy() const { return m_busy; }

    // "iptv.example/a.m3u" -> "http://iptv.example/a.m3u"; an address with a scheme, or a path, stays.
    static QString withScheme(const QString &address);
    // The name a source gets when the user gives none.
    static QString nameForAddress(const QString &address);
    static QString nameForFile(const QString &path);

    // "Done": from the address.
    Q_INVOKABLE void done();
    // "Add From File(m3u/txt)".
    Q_INVOKABLE void addFromFile();

Q_SIGNALS:
    void nameChanged();
    void urlChanged();
    void busyChanged();

protected:
    void closing() override;

private:
    void _importFile(const QString &name, const QString &path);
    void setBusy(bool busy);

    QString m_name; // the two text fields
    QString m_url;
    QString m_suggestedName; // the name set from the address, replaced as the address changes
    bool m_busy = false;
    OverlayHold m_overlay; // a check or an import in flight
};
