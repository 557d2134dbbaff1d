#pragma once
#include "atv/guide/GuideLoader.h"

#include <QString>

// One guide address read into a loader: downloaded to a file beside the store and read from
// it, or read where it is when it names a file on this machine. Blocks: for the idle thread.
class GuideDownload
{
public:
    struct Outcome
    {
        GuideInfo::Failure failure = GuideInfo::NoFailure;
        QString error; // for the user
        bool ok() const { return failure == GuideInfo::NoFailure; }
    };

    // localAllowed: the address may name a file on this machine (only a list on this
    // machine, or the user, may send the reader there); it must be a regular file.
    static Outcome readInto(GuideLoader &loader, const QString &address, bool localAllowed, const QString &workFolder);
    // The file an address names on this machine; empty for a network address.
    static QString localPathOf(const QString &address);
};
