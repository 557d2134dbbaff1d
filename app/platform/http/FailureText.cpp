/*
 * Turns an HTTP result that gave nothing usable into one translated sentence for the user. of()
 * goes by the status: 0 means no answer and leads to the timeout flag and the cause, while other
 * values are sorted by range. What was asked for changes the words only when nothing was found. A
 * web page in place of the expected data is recognised from the body and has sentences of its own.
 */
#include "platform/http/FailureText.h"

#include "platform/http/HttpResponse.h"

namespace {

QString nothingThere(int status, FailureText::Wanted wanted)
{
    // There is no default, so a compiler can warn when a new Wanted value lacks its sentence; the
    // return below only covers values outside the enum.
    switch (wanted) {
    case FailureText::Wanted::ChannelList: return FailureText::tr("The server answered %1: no list at this address").arg(status);
    case FailureText::Wanted::Guide:
        return FailureText::tr("The server answered %1: no programme guide at this address").arg(status);
    case FailureText::Wanted::ServerPage:
        return FailureText::tr("The server answered %1: nothing at this address; check the server's address").arg(status);
    }
    return {};
}

QString noAnswer(const HttpResponse &response)
{
    // A timeout is tested first and wins over whatever cause is set.
    if (response.timedOut)
        return FailureText::tr("The server took too long to answer; try again later");
    switch (response.cause) {
    case HttpResponse::Cause::HostNotFound:
        return FailureText::tr("No connection: the server's name was not found; check the address and the network");
    case HttpResponse::Cause::Refused:
        return FailureText::tr("No connection: the server refused it; check the address's port and that the server runs");
    case HttpResponse::Cause::TooLarge: return FailureText::tr("The answer is too large to be read");
    case HttpResponse::Cause::NotSaved:
        return FailureText::tr("The answer could not be saved on this machine; check the free disk space");
    // These two tell the user nothing specific, so they share the general sentence below.
    case HttpResponse::Cause::None:
    case HttpResponse::Cause::Other: break;
    }
    return FailureText::tr("No connection to the server; check the address and the network");
}

} // namespace

QString FailureText::of(const HttpResponse &response, Wanted wanted)
{
    // This must come first, or status 0 would fall through to the last line and claim that the
    // server answered 0.
    if (response.status == 0)
        return noAnswer(response);
    const int status = response.status;
    // A 2xx status counts as nothing there, because callers come here only when the answer was
    // unusable: 204 for a Guide says there is no programme guide at this address.
    if ((status >= 200 && status < 300) || status == 404 || status == 410)
        return nothingThere(status, wanted);
    if (status == 401 || status == 403)
        return tr("The server answered %1: it refuses access; check the address and the sign-in").arg(status);
    if (status >= 500)
        return tr("The server answered %1: it has a fault of its own; try again later").arg(status);
    // What is left includes unfollowed redirects such as 302 and request errors such as 400 or
    // 429.
    return tr("The server answered %1: check the address").arg(status);
}

bool FailureText::isWebPage(const HttpResponse &response)
{
    // By the page's own start: servers label lists text/html as often as text/plain, and a
    // list never starts with a tag.
    QByteArray start = response.body.left(512);
    // The UTF-8 byte order mark isn't whitespace to trimmed(), so it has to go first or the prefix
    // tests below would miss the tag behind it.
    if (start.startsWith("\xEF\xBB\xBF"))
        start.remove(0, 3);
    start = start.trimmed().toLower();
    if (start.startsWith("<!doctype html") || start.startsWith("<html"))
        return true;
    // Any other opening tag counts only with an HTML content type, so XML sent as application/xml
    // isn't taken for a web page. Matching the prefix lets a charset follow the type.
    return start.startsWith('<') && response.header("Content-Type").trimmed().toLower().startsWith("text/html");
}

QString FailureText::webPage(Wanted wanted)
{
    switch (wanted) {
    case Wanted::ChannelList: return tr("The address gave a web page, not a channel list; check the address");
    case Wanted::Guide: return tr("The address gave a web page, not a programme guide; check the address");
    case Wanted::ServerPage: return tr("The address gave a web page, not a media server's answer; check the address");
    }
    return {};
}
