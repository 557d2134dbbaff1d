#pragma once
#include <QByteArray>
#include <QString>

#include <optional>

// Text of unknown encoding from files and servers (subtitles, channel lists).
namespace TextDecoding {

// A byte-order mark decides; else well-formed UTF-8, UTF-16 (LE or BE, told by where the
// zero bytes of its ASCII fall) or UTF-32 as detected, or GBK (read as GB18030). nullopt
// when the bytes are none of these.
std::optional<QString> decode(const QByteArray &bytes);

} // namespace TextDecoding
