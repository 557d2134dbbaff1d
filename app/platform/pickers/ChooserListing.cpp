#include "platform/pickers/ChooserListing.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>

ChooserListing ChooserListing::read(const QString &folder, const QStringList &extensions)
{
    ChooserListing listing;
    const QFileInfo info(folder);
    // Without the search right a folder's names can be read but none of them opened.
    if (!info.isDir() || !info.isReadable() || !info.isExecutable()) {
        listing.unreadable = true;
        return listing;
    }
    // Without QDir::Hidden, names starting with a dot stay out; without QDir::System,
    // broken links do too.
    const QDir::Filters filter = QDir::Dirs | QDir::NoDotAndDotDot | (extensions.isEmpty() ? QDir::Filters() : QDir::Filters(QDir::Files));
    ChooserEntries folders;
    ChooserEntries files;
    for (const QFileInfo &entry : QDir(folder).entryInfoList(filter, QDir::NoSort)) {
        if (entry.isDir())
            folders.append({ChooserEntry::Kind::Folder, entry.fileName(), entry.absoluteFilePath(), {}});
        else if (extensions.contains(entry.suffix(), Qt::CaseInsensitive))
            files.append({ChooserEntry::Kind::File, entry.fileName(), entry.absoluteFilePath(), {}});
    }
    sortByName(folders);
    sortByName(files);
    listing.entries = folders + files;
    return listing;
}

void ChooserListing::sortByName(ChooserEntries &entries)
{
    // The C locale collates by code points, without numbers or letter case: natural order
    // needs a language's rules.
    const QLocale locale = QLocale().language() == QLocale::C ? QLocale(QLocale::English) : QLocale();
    QCollator collator(locale);
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(entries.begin(), entries.end(), [&collator](const ChooserEntry &a, const ChooserEntry &b) {
        const int order = collator.compare(a.name, b.name);
        return order != 0 ? order < 0 : a.name < b.name;
    });
}
