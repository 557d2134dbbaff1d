#pragma once
#include "tool/Preferences.h"

#include <QObject>

#include <functional>

class HttpClient;

// Once per opening of the player: fetches the loaded list's address again and, when the
// text changed and still parses, keeps the new groups and text aside for a reload the
// user may accept. Every failure is silent.
class ChannelListUpdateCheck : public QObject
{
    Q_OBJECT
public:
    ChannelListUpdateCheck(Preferences prefs, QObject *parent = nullptr);

    // changeFound runs on the UI thread once the new lists are stored.
    void run(std::function<void()> changeFound);

private:
    bool sourceUnchanged(const QString &storedUrl, quint64 contentVersion) const;

    Preferences m_prefs;
    HttpClient *m_http;
};
