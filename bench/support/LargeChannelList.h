#pragma once
#include <QByteArray>
#include <QString>

// An M3U list of the given number of entries, as large real lists are written (ids, names,
// logos, groups of 500), every entry playing the same stream.
inline QByteArray makeChannelList(int entries, const QString &stream)
{
    QByteArray m3u = "#EXTM3U\n";
    m3u.reserve(qsizetype(entries) * 200);
    for (int i = 0; i < entries; ++i) {
        m3u += QStringLiteral("#EXTINF:-1 tvg-id=\"ch%1\" tvg-name=\"Channel %1\" tvg-logo=\"http://logo.example.invalid/%1.png\" "
                              "group-title=\"Group %2\",Channel %1\n%3?id=%1\n")
                   .arg(i)
                   .arg(i / 500)
                   .arg(stream)
                   .toUtf8();
    }
    return m3u;
}
