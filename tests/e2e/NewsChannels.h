#pragma once
// A channel list for the journeys that zap: four channels in the group "News", each playing
// MediaClips::redOverBlue, listed at /list.m3u and streamed from /c1.ts … /c4.ts.
#include "MediaClips.h"
#include "TestHttpServer.h"

#include <QtTest>

namespace NewsChannels {

inline void serve(TestHttpServer &server)
{
    const QString clip = MediaClips::redOverBlue(30);
    QVERIFY(!clip.isEmpty());
    TestHttpServer::Answer stream;
    stream.filePath = clip;
    for (const char *path : {"/c1.ts", "/c2.ts", "/c3.ts", "/c4.ts"})
        server.setAnswer(QString::fromLatin1(path), stream);
    TestHttpServer::Answer list;
    QByteArray m3u = "#EXTM3U\n";
    for (int i = 1; i <= 4; ++i)
        m3u += QStringLiteral("#EXTINF:-1 group-title=\"News\",Channel %1\n%2\n")
                   .arg(i)
                   .arg(server.url(QStringLiteral("/c%1.ts").arg(i)).toString())
                   .toUtf8();
    list.body = m3u;
    server.setAnswer("/list.m3u", list);
}

} // namespace NewsChannels
