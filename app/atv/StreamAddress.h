#pragma once
#include <QStringView>

// The addresses a channel list may hand to the engine: network streams only. A downloaded
// list must not make the engine read local files or run its own protocols (file://,
// lavfi://, edl://, memory://…).
namespace StreamAddress {

// http(s), rtmp and its variants, rtsp(s), rtp, udp, srt, mms and HLS over HTTP; the scheme
// in any letter case.
bool isNetworkStream(QStringView url);

} // namespace StreamAddress
