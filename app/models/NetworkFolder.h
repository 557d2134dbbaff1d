#pragma once
#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QString>

#include <optional>

class JsonTextWriter;
class Preferences;

// Where a section takes its content from: a media server, a WebDAV folder or a local folder.
// Every field is optional text; absent fields are stored as JSON null.
struct NetworkFolder
{
    std::optional<QString> name;
    std::optional<QString> networkAddress;
    std::optional<QString> path;
    std::optional<QString> userName;
    std::optional<QString> password;
    std::optional<QString> auth;
    std::optional<QString> protocol;
    std::optional<QString> userID;
    std::optional<QString> token;
    std::optional<QString> type;
    // Media server: the request form the server was found to take (ServerDialect). Written
    // only when known, so records without it keep their ten keys and older ones still read.
    std::optional<QString> dialect;

    // Fails (nullopt) when a key holds something other than text or null.
    static std::optional<NetworkFolder> fromJson(const QJsonObject &object);
    QByteArray toJson() const; // the ten keys in their fixed order, then "dialect" when known
    void writeJson(JsonTextWriter &writer) const;

    // Lists: missing or empty reads as an empty list; nullopt when stored but unreadable.
    static std::optional<QList<NetworkFolder>> readList(const Preferences &prefs, const QString &keyName);
    static void writeList(Preferences &prefs, const QString &keyName, const QList<NetworkFolder> &list);
    // The chosen source: nullopt when none is stored or it cannot be read.
    static std::optional<NetworkFolder> readChosen(const Preferences &prefs, const QString &keyName);
    static void writeChosen(Preferences &prefs, const QString &keyName, const NetworkFolder &folder);

    bool operator==(const NetworkFolder &) const = default;
};

Q_DECLARE_METATYPE(NetworkFolder)
