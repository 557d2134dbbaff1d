#pragma once
#include "tool/Preferences.h"

#include <QObject>

#include <functional>

class HttpClient;

// Fetches the loaded list's address again and, when the text changed and still parses,
// hands over the new groups and text (protected) for a reload the user may accept. Every
// failure is silent.
class ChannelListUpdateCheck : public QObject
{
    Q_OBJECT
public:
    ChannelListUpdateCheck(Preferences prefs, QObject *parent = nullptr);

    using Found = std::function<void(const QByteArray &protectedGroups, const QByteArray &protectedText)>;
    // changeFound runs on the UI thread, while the list loaded is still the one checked.
    void run(Found changeFound);

private:
    bool sourceUnchanged(const QString &storedUrl, quint64 contentVersion) const;

    Preferences m_prefs;
    HttpClient *m_http;
};
