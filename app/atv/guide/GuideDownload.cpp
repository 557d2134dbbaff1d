/*
 * Feeds one guide address to a GuideLoader and blocks until that is done. A local address is
 * opened and read in place if the caller allows it; any other is downloaded to a part file in the
 * work folder, read from there and removed. The part file has a fixed name, so a work folder
 * serves one call at a time. The loader must have been begun, or its read() fails.
 */
#include "atv/guide/GuideDownload.h"

#include "platform/http/FailureText.h"
#include "platform/http/HttpClient.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QUrl>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kConnectTimeoutMs = 15000;
constexpr int kReceiveTimeoutMs = 30000;

// Translations are looked up under the context "GuideRefresh", not this class's name.
QString tr(const char *text)
{
    return QCoreApplication::translate("GuideRefresh", text);
}

// Opened without waiting and checked on the open file itself: a FIFO or device put where
// a guide was expected would otherwise hold the idle thread for the rest of the run.
bool openRegularFile(const QString &path, QFile &file)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat status{};
    // On success AutoCloseHandle makes the QFile close the descriptor; on failure it is closed by
    // hand.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

GuideDownload::Outcome readFile(GuideLoader &loader, QFile &file)
{
    const GuideLoader::Result result = loader.read(file);
    if (result.ok)
        return {};
    return {GuideInfo::NotRead, result.error};
}

} // namespace

QString GuideDownload::localPathOf(const QString &address)
{
    // A plain path is taken as it stands, before QUrl could read a "%" or "#" in a file name as
    // URL syntax.
    if (address.startsWith(u'/'))
        return address;
    const QUrl url(address);
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

GuideDownload::Outcome GuideDownload::readInto(GuideLoader &loader, const QString &address, bool localAllowed, const QString &workFolder)
{
    if (const QString path = localPathOf(address); !path.isEmpty()) {
        if (!localAllowed)
            return {GuideInfo::NotRead, tr("A list from the network may not name a guide on this machine.")};
        QFile file;
        if (!openRegularFile(path, file))
            return {GuideInfo::NotRead, tr("The programme guide could not be read.")};
        return readFile(loader, file);
    }
    const QString path = workFolder + QStringLiteral("/guide-download.part");
    QDir().mkpath(workFolder);
    HttpClient http;
    http.options().connectTimeoutMs = kConnectTimeoutMs;
    http.options().receiveTimeoutMs = kReceiveTimeoutMs;
    // The download reports through a callback; this local loop keeps events running until the
    // callback has stored the answer and quits it.
    QEventLoop loop;
    HttpResponse answer;
    http.download(address, path, {}, &loop, {}, [&](const HttpResponse &response) {
        answer = response;
        loop.quit();
    });
    loop.exec();
    // A body that ended early is a transport failure too: no file is left for it.
    if (!answer.isSuccess())
        return {GuideInfo::NotDownloaded, FailureText::of(answer, FailureText::Wanted::Guide)};
    QFile file(path);
    Outcome outcome = file.open(QIODevice::ReadOnly) ? readFile(loader, file) : Outcome{GuideInfo::NotRead, tr("The programme guide could not be read.")};
    file.close();
    // Removed whether or not the read succeeded; the outcome is already held.
    QFile::remove(path);
    return outcome;
}
