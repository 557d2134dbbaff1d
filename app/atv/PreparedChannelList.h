#pragma once
#include <QByteArray>
#include <QString>

// A source's text parsed and protected, as a load writes it: multi-MB lists are parsed and
// encrypted off the UI thread, only the store writes stay on it.
struct PreparedChannelList
{
    QString url;        // the source's address or file
    QByteArray lists;   // protected groups; empty: nothing parsed
    QByteArray content; // protected text as fetched, kept for an address source's update check
    int skipped = 0;    // entries that gave no playable channel

    bool parsed() const { return !lists.isEmpty(); }

    // Pure, for a worker thread. Local files are channels only in a list read from a file.
    static PreparedChannelList from(const QString &url, const QString &text, const QString &defaultGroup, bool fromAddress);
};
