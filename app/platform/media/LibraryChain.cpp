#include "platform/media/LibraryChain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <dlfcn.h>
#include <elf.h>
#include <link.h>

#include <cstring>
#include <memory>
#include <optional>
#include <thread>

namespace {

// What a library's dynamic section says about finding the ones it needs.
struct DynamicSection
{
    QList<QByteArray> needed;
    QList<QByteArray> runpath; // DT_RUNPATH, or DT_RPATH without it
};

ElfW(Half) ownMachine()
{
    static const ElfW(Half) machine = [] {
        QFile self(QStringLiteral("/proc/self/exe"));
        ElfW(Ehdr) header{};
        if (!self.open(QIODevice::ReadOnly) || self.read(reinterpret_cast<char *>(&header), sizeof header) != sizeof header)
            return ElfW(Half)(EM_NONE);
        return header.e_machine;
    }();
    return machine;
}

// Bytes [offset, offset + length) of a file; empty when the file is shorter.
QByteArray readAt(QFile &file, quint64 offset, quint64 length)
{
    if (offset > quint64(file.size()) || length > quint64(file.size()) - offset || !file.seek(qint64(offset)))
        return {};
    QByteArray bytes = file.read(qint64(length));
    return quint64(bytes.size()) == length ? bytes : QByteArray();
}

// The header of a library of this process's own kind; nothing for any other file.
std::optional<ElfW(Ehdr)> readHeader(QFile &file)
{
    const QByteArray bytes = readAt(file, 0, sizeof(ElfW(Ehdr)));
    if (bytes.isEmpty())
        return std::nullopt;
    ElfW(Ehdr) header;
    std::memcpy(&header, bytes.constData(), sizeof header);
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != (sizeof(void *) == 8 ? ELFCLASS64 : ELFCLASS32) ||
        header.e_machine != ownMachine() || header.e_phentsize != sizeof(ElfW(Phdr)))
        return std::nullopt;
    return header;
}

// Reads the dynamic section of a library of this process's own kind, only the parts it
// needs (a whole mapping of each of the chain's files cost more than the rest of the walk);
// nothing for any other file, or one cut short.
std::optional<DynamicSection> readDynamicSection(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const std::optional<ElfW(Ehdr)> header = readHeader(file);
    if (!header)
        return std::nullopt;
    const QByteArray segments = readAt(file, header->e_phoff, quint64(header->e_phnum) * sizeof(ElfW(Phdr)));
    if (segments.isEmpty())
        return std::nullopt;
    QList<ElfW(Phdr)> loads;
    std::optional<ElfW(Phdr)> dynamic;
    for (int i = 0; i < header->e_phnum; ++i) {
        ElfW(Phdr) segment;
        std::memcpy(&segment, segments.constData() + i * sizeof segment, sizeof segment);
        if (segment.p_type == PT_LOAD)
            loads.append(segment);
        else if (segment.p_type == PT_DYNAMIC)
            dynamic = segment;
    }
    const QByteArray entries = dynamic ? readAt(file, dynamic->p_offset, dynamic->p_filesz) : QByteArray();
    if (entries.isEmpty())
        return std::nullopt;
    // The string table is given by its address once loaded: found through the segments.
    const auto fileOffsetOf = [&loads](quint64 address) -> std::optional<quint64> {
        for (const ElfW(Phdr) &load : loads) {
            if (address >= load.p_vaddr && address - load.p_vaddr < load.p_filesz)
                return load.p_offset + (address - load.p_vaddr);
        }
        return std::nullopt;
    };
    QList<quint64> neededAt, runpathAt, rpathAt;
    quint64 stringsAddress = 0, stringsSize = 0;
    for (qsizetype at = 0; at + qsizetype(sizeof(ElfW(Dyn))) <= entries.size(); at += sizeof(ElfW(Dyn))) {
        ElfW(Dyn) entry;
        std::memcpy(&entry, entries.constData() + at, sizeof entry);
        if (entry.d_tag == DT_NULL)
            break;
        switch (entry.d_tag) {
        case DT_NEEDED: neededAt.append(entry.d_un.d_val); break;
        case DT_RUNPATH: runpathAt.append(entry.d_un.d_val); break;
        case DT_RPATH: rpathAt.append(entry.d_un.d_val); break;
        case DT_STRTAB: stringsAddress = entry.d_un.d_ptr; break;
        case DT_STRSZ: stringsSize = entry.d_un.d_val; break;
        default: break;
        }
    }
    const std::optional<quint64> stringsAt = fileOffsetOf(stringsAddress);
    const QByteArray strings = stringsAt ? readAt(file, *stringsAt, stringsSize) : QByteArray();
    if (strings.isEmpty())
        return std::nullopt;
    const auto stringAt = [&strings](quint64 offset) {
        if (offset >= quint64(strings.size()))
            return QByteArray();
        const char *start = strings.constData() + offset;
        return QByteArray(start, qsizetype(qstrnlen(start, uint(quint64(strings.size()) - offset))));
    };
    DynamicSection section;
    for (quint64 offset : neededAt) {
        if (const QByteArray name = stringAt(offset); !name.isEmpty())
            section.needed.append(name);
    }
    for (quint64 offset : runpathAt.isEmpty() ? rpathAt : runpathAt)
        section.runpath += stringAt(offset).split(':');
    return section;
}

// The loader's own default folders (after LD_LIBRARY_PATH's).
QStringList systemFolders()
{
    QStringList folders;
    void *self = dlopen(nullptr, RTLD_LAZY);
    Dl_serinfo size{};
    if (!self || dlinfo(self, RTLD_DI_SERINFOSIZE, &size) != 0)
        return folders;
    auto buffer = std::make_unique<char[]>(size.dls_size);
    auto *info = reinterpret_cast<Dl_serinfo *>(buffer.get());
    *info = size;
    if (dlinfo(self, RTLD_DI_SERINFO, info) == 0) {
        for (unsigned i = 0; i < info->dls_cnt; ++i)
            folders.append(QString::fromLocal8Bit(info->dls_serpath[i].dls_name));
    }
    return folders;
}

bool alreadyLoaded(const QByteArray &soname)
{
    void *handle = dlopen(soname.constData(), RTLD_LAZY | RTLD_NOLOAD);
    if (handle)
        dlclose(handle);
    return handle != nullptr;
}

class Walk
{
public:
    QStringList order;

    void visit(const QString &path)
    {
        if (const std::optional<DynamicSection> section = readDynamicSection(path))
            visit(path, *section);
    }

private:
    struct Found
    {
        QString path;
        DynamicSection section;
    };

    void visit(const QString &path, const DynamicSection &section)
    {
        QStringList ownFolders;
        const QString origin = QFileInfo(path).absolutePath();
        for (const QByteArray &entry : section.runpath) {
            if (!entry.isEmpty())
                ownFolders.append(QString::fromLocal8Bit(entry).replace(QLatin1String("$ORIGIN"), origin));
        }
        for (const QByteArray &soname : section.needed) {
            if (m_seen.contains(soname))
                continue;
            m_seen.insert(soname);
            if (alreadyLoaded(soname))
                continue;
            // Searched in the loader's order. Loaded by name from the loader's own folders,
            // so it picks the very file it would pick for the dependent; by path from the
            // dependent's run path, which only the dependent has.
            QString loadAs = QString::fromLocal8Bit(soname);
            std::optional<Found> found = find(soname, m_libraryPath);
            if (!found && (found = find(soname, ownFolders)))
                loadAs = found->path;
            if (!found)
                found = find(soname, m_system);
            if (found)
                visit(found->path, found->section);
            order.append(loadAs);
        }
    }

    // The first library of that name in those folders, read once for the walk to go on.
    static std::optional<Found> find(const QByteArray &soname, const QStringList &folders)
    {
        const QString name = QString::fromLocal8Bit(soname);
        const QStringList candidates = name.contains(QLatin1Char('/')) ? QStringList{name} : [&] {
            QStringList paths;
            for (const QString &folder : folders)
                paths.append(QDir(folder).filePath(name));
            return paths;
        }();
        for (const QString &candidate : candidates) {
            // A file of another kind is passed over, as the loader does.
            if (std::optional<DynamicSection> section = readDynamicSection(candidate))
                return Found{candidate, std::move(*section)};
        }
        return std::nullopt;
    }

    const QStringList m_libraryPath = qEnvironmentVariable("LD_LIBRARY_PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    const QStringList m_system = systemFolders();
    QSet<QByteArray> m_seen;
};

} // namespace

QStringList LibraryChain::unloadedDependencies(const QString &path)
{
    Walk walk;
    walk.visit(path);
    return walk.order;
}

int LibraryChain::loadDependencies(const QString &path)
{
    int loaded = 0;
    // The handles stay open for the rest of the run, as the engine's does.
    for (const QString &soname : unloadedDependencies(path)) {
        loaded += dlopen(soname.toLocal8Bit().constData(), RTLD_LAZY | RTLD_LOCAL) != nullptr;
        // The lock goes to a thread waiting for it only if this one does not take it straight
        // back: software GL asks the loader for every shader it sets up, and a render thread
        // kept waiting holds up the UI thread at its next frame.
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    return loaded;
}
