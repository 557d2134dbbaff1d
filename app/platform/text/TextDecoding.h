#pragma once
#include <QByteArray>
#include <QString>

#include <optional>

// Text of unknown encoding from files and servers (subtitles, channel lists).
namespace TextDecoding {

// The detector's name for the bytes' encoding in lower case ("gb18030", "utf-16le",
// "utf-8", "ascii", …); empty when it cannot tell. A byte-order mark decides on its own.
QString detect(const QByteArray &bytes);

// GBK family, UTF-16 and UTF-32 as detected; anything else must be well-formed UTF-8.
// nullopt when the bytes cannot be read that way.
std::optional<QString> decode(const QByteArray &bytes);

} // namespace TextDecoding
