#pragma once
#include "models/Channel.h"

#include <QString>
#include <QStringView>

// The addresses a channel list may hand to the engine: network streams and local files.
// The engine's own protocols (lavfi://, av://, edl://, memory://, fd://, subfile://…) would
// let a downloaded list make it synthesise, splice or read anything; they stay out.
namespace StreamAddress {

// http(s), rtmp and its variants, rtsp(s), rtp, udp, srt, mms and HLS over HTTP (the scheme
// in any letter case), file:// addresses and absolute paths.
bool isPlayable(QStringView url);

// Where a list came from. A list fetched from an address is someone else's text: it may not
// make the program open files on this machine.
enum class ListOrigin { Downloaded, LocalFile };

// file:// addresses (the scheme in any letter case) and absolute paths.
bool isLocal(QStringView url);
// The file a local address names, when it is a regular file now (symbolic links followed).
// A FIFO, device, socket or folder is not: opening one may block its reader for good.
bool isRegularLocalFile(QStringView url);
// What a list of that origin may hand to the engine or read: a playable address, and a
// local one only from a local list and only when it is a regular file.
bool mayOpen(QStringView url, ListOrigin origin);

// Whether the text begins as an address does: an absolute path or "scheme://" (any scheme,
// allowed or not). What tells a comma between two addresses from one inside an address.
bool startsAddress(QStringView text);

// http:// or https://: what logos are fetched from; a list cannot make the screens read
// local files as pictures.
bool isWebAddress(QStringView url);

// "address|Name=value&Name2=value2": the request headers some lists attach to an address.
// Values may be percent-encoded; a part without "=" is ignored.
struct WithHeaders
{
    QStringView address;
    ChannelHeaders headers;
};
WithHeaders split(QStringView url);

// Headers from an "#EXTVLCOPT:http-user-agent=…" style option line (after the tag); an
// option that names no request header gives nothing.
ChannelHeaders fromPlayerOption(QStringView option);

} // namespace StreamAddress
