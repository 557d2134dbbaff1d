#pragma once
#include <QByteArray>
#include <QString>

#include <future>
#include <optional>

// The loaded list's own text, for a reader on a worker thread (the guide looks for the
// guide addresses and channel tags in it): the copy kept of an address source's text, or
// the source's file.
struct LoadedListText
{
    QString source; // the address or file; empty when unknown
    bool fromAddress = false;
    std::shared_future<std::optional<QByteArray>> stored; // an address source's kept text, protected

    // Blocks on the store and the disk: call it on a worker.
    QString read() const;
};
