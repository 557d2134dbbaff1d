#pragma once
#include "models/ChannelList.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

// Reads the stored array of groups straight into records, without building a
// QJsonDocument first: the player reads multi-MB lists at every opening. It accepts any
// valid JSON and reads it with the same rules as ChannelList::fromJson over a parsed
// document (unknown keys ignored, values of the wrong type read as empty, the last of
// duplicate keys wins).
class ChannelListJsonReader
{
public:
    explicit ChannelListJsonReader(QStringView json);

    // nullopt when the text is not valid JSON or its top level is not an array.
    std::optional<QList<ChannelList>> read();

private:
    bool readGroup(ChannelList &group);
    bool readChannels(QList<Channel> &channels);
    bool readChannel(Channel &channel);
    // "headers": per address an array of name, value, …; any other value reads as none.
    bool readHeaders(QList<ChannelHeaders> &headers);
    // "urlList": the addresses as an array of texts; nullopt for any other value.
    bool readUrlList(std::optional<QStringList> &urls);
    // A string value: view is either a slice of the input or, when it had escapes, of
    // m_scratch (valid until the next call).
    bool readString(QStringView &view);
    // A member value read as text; any other type reads as "" (as QJsonValue::toString).
    bool readTextValue(QString &text, int depth);
    bool readGroupName(QString &text);
    // depth: the nesting level the value has if it is an array or object.
    bool skipValue(int depth);
    bool skipNumber();
    bool skipWord(QLatin1StringView word);
    bool expect(char16_t c);
    void skipSpace();
    // After a member or element: true and *more set for "," (or false for the closer).
    bool next(char16_t closer, bool &more);

    const char16_t *m_p;
    const char16_t *m_end;
    QString m_scratch;
    QString m_lastGroupName;
};
