#include "files/local/LocalListing.h"

#include "files/FileKinds.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>

LocalListing LocalListing::read(const QString &path, const QString &type)
{
    LocalListing listing;
    const QDir dir(path);
    if (!QFileInfo(path).isDir() || !dir.isReadable()) {
        listing.failed = true;
        return listing;
    }
    // System takes in broken links, which the folder holds as much as any file.
    const QFileInfoList infos =
        dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::NoSort);
    listing.entities.reserve(infos.size());
    for (const QFileInfo &info : infos) {
        const bool isFile = info.isFile();
        listing.entities.append(
            {info.filePath(), info.isDir(), isFile, isFile ? info.size() : 0, info.lastModified()});
    }
    sort(listing.entities);
    listing.ventities = visible(listing.entities, type);
    return listing;
}

QList<FolderEntry> LocalListing::visible(const QList<FolderEntry> &entities, const QString &type)
{
    QList<FolderEntry> shown;
    for (const FolderEntry &entry : entities) {
        if (entry.name().startsWith(QLatin1Char('.')) || entry.path.endsWith(QLatin1String(".db")))
            continue;
        if (entry.isDir || FileKinds::listedIn(type, entry.path))
            shown.append(entry);
    }
    return shown;
}

void LocalListing::sort(QList<FolderEntry> &entries)
{
    // Qt collates the C locale by code points, without numbers or letter case; natural order
    // needs a language's rules, so a C locale falls back to English ones.
    const QLocale locale = QLocale().language() == QLocale::C ? QLocale(QLocale::English) : QLocale();
    QCollator collator(locale);
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Sort keys once per entry rather than collating both names on every comparison.
    struct Keyed
    {
        QCollatorSortKey key;
        FolderEntry entry;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(entries.size());
    for (FolderEntry &entry : entries)
        keyed.push_back({collator.sortKey(entry.name()), std::move(entry)});
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed &a, const Keyed &b) {
        if (a.entry.isDir != b.entry.isDir)
            return a.entry.isDir;
        const int order = a.key.compare(b.key);
        // Names equal but for letter case still come in one fixed order.
        return order != 0 ? order < 0 : a.entry.name() < b.entry.name();
    });
    entries.clear();
    for (Keyed &k : keyed)
        entries.append(std::move(k.entry));
}
