#pragma once
#include <QLatin1StringView>
#include <QString>
#include <QStringList>
#include <QStringView>

// Writes compact JSON straight into one QString. QJsonObject sorts its keys, so records
// whose stored key order is fixed write themselves through this instead.
class JsonTextWriter
{
public:
    explicit JsonTextWriter(qsizetype reserve = 0);

    void beginArray() { open(u'['); }
    void endArray() { close(u']'); }
    void beginObject() { open(u'{'); }
    void endObject() { close(u'}'); }
    void key(QLatin1StringView name);
    void string(QStringView text);
    void null();
    // One JSON string holding the parts joined by the separator.
    void joinedStrings(const QStringList &parts, char16_t separator);

    QString take() { return std::move(m_out); }

private:
    void open(char16_t bracket);
    void close(char16_t bracket);
    void separate();
    void appendEscaped(QStringView text);

    QString m_out;
    bool m_first = true; // no "," before the next value
};
