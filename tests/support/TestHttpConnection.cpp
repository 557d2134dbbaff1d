/*
 * Turns the bytes arriving on one socket into requests and streams the answers back, one at a
 * time. Incoming bytes gather in m_buffer, where processBuffer() takes one complete request and
 * hands it to startAnswer(), which asks the server what to send. respond() writes the head, at
 * once or after a delay, and pump() then sends the body in pieces, called again by the socket's
 * bytesWritten or the pace timer. finishAnswer() either closes the connection or returns to
 * processBuffer() for requests already waiting. m_answering, m_streaming and m_closed say which of
 * these steps may run.
 */
#include "TestHttpConnection.h"

#include <QMimeDatabase>
#include <QUrl>

namespace {

// pump() reads at most kChunk at a time and stops while more than kHighWater waits in the socket,
// so a large file is never queued in memory whole.
constexpr qint64 kChunk = 64 * 1024;
constexpr qint64 kHighWater = 256 * 1024;
constexpr qsizetype kMaxHead = 1024 * 1024;
constexpr int kPaceIntervalMs = 20;

using Headers = QList<QPair<QByteArray, QByteArray>>;

// The first match wins. A missing header and one with an empty value both give an empty array;
// hasHeader() tells them apart.
QByteArray findHeader(const Headers &headers, const QByteArray &name)
{
    for (const auto &h : headers) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    }
    return {};
}

bool hasHeader(const Headers &headers, const QByteArray &name)
{
    for (const auto &h : headers) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 100: return "Continue";
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 206: return "Partial Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 304: return "Not Modified";
    case 307: return "Temporary Redirect";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 416: return "Range Not Satisfiable";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

// HTTP/1.0 closes unless the client asks for keep-alive; later versions stay open unless it asks
// for close.
bool wantsClose(const TestHttpServer::Request &request, const QByteArray &version)
{
    const QByteArray connection = request.header("Connection").toLower();
    if (version == "HTTP/1.0")
        return !connection.contains("keep-alive");
    return connection.contains("close");
}

} // namespace

TestHttpConnection::TestHttpConnection(QTcpSocket *socket, TestHttpServer *server, QObject *parent)
    : QObject(parent), m_socket(socket), m_server(server)
{
    // Owning the socket means that the deleteLater() on disconnect frees both together.
    m_socket->setParent(this);
    // As web servers do: without it a client's first read of a body sometimes waited tens of
    // milliseconds for the rest of a short segment.
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    m_delay.setSingleShot(true);
    m_pace.setInterval(kPaceIntervalMs);
    connect(&m_delay, &QTimer::timeout, this, &TestHttpConnection::respond);
    connect(&m_pace, &QTimer::timeout, this, &TestHttpConnection::pump);
    connect(m_socket, &QTcpSocket::bytesWritten, this, &TestHttpConnection::pump);
    // Bytes are taken even while an answer is being sent; processBuffer() then leaves them in
    // m_buffer until that answer is done.
    connect(m_socket, &QTcpSocket::readyRead, this, [this] {
        m_buffer.append(m_socket->readAll());
        processBuffer();
    });
    connect(m_socket, &QTcpSocket::disconnected, this, &QObject::deleteLater);
}

// Parses from the start of m_buffer on every call and removes nothing until a whole request is
// there, so Incomplete simply means trying again when more bytes arrive. The caller must pass a
// fresh request each time, since headers and body are appended to it.
TestHttpConnection::Parse TestHttpConnection::takeRequest(TestHttpServer::Request &request)
{
    const qsizetype headEnd = m_buffer.indexOf("\r\n\r\n");
    // The size limit applies only while the blank line that ends the head has not been found.
    if (headEnd < 0)
        return m_buffer.size() > kMaxHead ? Parse::Bad : Parse::Incomplete;

    const QList<QByteArray> lines = m_buffer.left(headEnd).split('\n');
    const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
    if (requestLine.size() != 3 || !requestLine[2].startsWith("HTTP/"))
        return Parse::Bad;
    request.method = requestLine[0];
    m_version = requestLine[2];
    for (qsizetype i = 1; i < lines.size(); ++i) {
        QByteArray line = lines[i];
        if (line.endsWith('\r'))
            line.chop(1);
        // Refuses a line without a colon (-1) as well as one with an empty name (0).
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            return Parse::Bad;
        request.headers.append({line.left(colon), line.mid(colon + 1).trimmed()});
    }

    QByteArray target = requestLine[1];
    if (target.startsWith("http://") || target.startsWith("https://")) {
        const QUrl absolute = QUrl::fromEncoded(target);
        target = absolute.path(QUrl::FullyEncoded).toUtf8();
        if (absolute.hasQuery())
            target += '?' + absolute.query(QUrl::FullyEncoded).toUtf8();
    }
    const qsizetype question = target.indexOf('?');
    // The path is percent-decoded but the query stays as sent, because decoding it here would blur
    // an encoded "&" or "=" with the separators.
    request.path = QUrl::fromPercentEncoding(question < 0 ? target : target.left(question));
    request.query = question < 0 ? QString() : QString::fromUtf8(target.mid(question + 1));

    qsizetype pos = headEnd + 4;
    const bool chunked = request.header("Transfer-Encoding").toLower().contains("chunked");
    const QByteArray lengthText = request.header("Content-Length");
    const bool hasBody = chunked || (!lengthText.isEmpty() && lengthText != "0");
    // A client that sends Expect holds its body back until told to go on. m_continueSent outlives
    // the repeated parses of one request, so the interim answer goes out once.
    if (hasBody && !m_continueSent
        && request.header("Expect").compare("100-continue", Qt::CaseInsensitive) == 0) {
        m_continueSent = true;
        m_socket->write("HTTP/1.1 100 Continue\r\n\r\n");
    }

    if (chunked) {
        // Each chunk is a hexadecimal size line, the data and a line break. For
        // "4\r\nWiki\r\n0\r\n\r\n" the first round takes 4 bytes and moves on by 4 + 2, and the
        // zero size then leads to the trailer.
        for (;;) {
            const qsizetype lineEnd = m_buffer.indexOf("\r\n", pos);
            if (lineEnd < 0)
                return Parse::Incomplete;
            QByteArray sizeText = m_buffer.mid(pos, lineEnd - pos);
            // Anything after ";" in the size line is a chunk extension and is ignored.
            const qsizetype extension = sizeText.indexOf(';');
            if (extension >= 0)
                sizeText.truncate(extension);
            bool ok = false;
            const qint64 size = sizeText.trimmed().toLongLong(&ok, 16);
            if (!ok || size < 0)
                return Parse::Bad;
            pos = lineEnd + 2;
            if (size == 0) {
                for (;;) { // trailer lines up to the empty one
                    const qsizetype trailerEnd = m_buffer.indexOf("\r\n", pos);
                    if (trailerEnd < 0)
                        return Parse::Incomplete;
                    const bool last = trailerEnd == pos;
                    pos = trailerEnd + 2;
                    if (last)
                        break;
                }
                break;
            }
            // Waits for the data and its closing line break together, so pos never passes the end
            // of the buffer.
            if (m_buffer.size() < pos + size + 2)
                return Parse::Incomplete;
            request.body += m_buffer.mid(pos, size);
            pos += size + 2;
        }
    } else if (!lengthText.isEmpty()) {
        bool ok = false;
        const qint64 length = lengthText.toLongLong(&ok);
        if (!ok || length < 0)
            return Parse::Bad;
        if (m_buffer.size() < pos + length)
            return Parse::Incomplete;
        request.body = m_buffer.mid(pos, length);
        pos += length;
    }
    // Only this request's bytes go; a pipelined request behind them becomes the new start of the
    // buffer.
    m_buffer.remove(0, pos);
    m_continueSent = false;
    return Parse::Complete;
}

// Answers buffered requests in order until one is incomplete, one is still being answered, or the
// connection is closing. An answer that finishes later, from a timer or bytesWritten, calls this
// again to go on with what is waiting.
void TestHttpConnection::processBuffer()
{
    // An answer finishing synchronously lands back here; the outer loop goes on instead.
    if (m_processing)
        return;
    m_processing = true;
    while (!m_answering && !m_closed) {
        TestHttpServer::Request request;
        const Parse parse = takeRequest(request);
        if (parse == Parse::Incomplete)
            break;
        if (parse == Parse::Bad) {
            // After a malformed request the start of the next one can't be found, so the 400 is
            // the last answer on this connection.
            m_answering = true;
            m_closeAfter = true;
            m_headOnly = false;
            m_fromFile = false;
            m_body = "Bad request";
            m_bodyOffset = 0;
            m_remaining = m_body.size();
            // Drops the previous answer's settings, since pump() would otherwise apply its pacing
            // or stall to this body.
            m_answer = {};
            sendHead(400, {}, m_remaining);
            // pump() returns at once unless this is set.
            m_streaming = true;
            pump();
            break;
        }
        startAnswer(request);
    }
    m_processing = false;
}

// The request is copied into m_request because respond() may run from the delay timer, after the
// caller's request is gone, and still needs its Range header.
void TestHttpConnection::startAnswer(const TestHttpServer::Request &request)
{
    m_answering = true;
    m_request = request;
    m_headOnly = request.method == "HEAD";
    m_closeAfter = wantsClose(request, m_version);
    m_answer = m_server->answerFor(request);
    if (m_answer.delayMs > 0)
        m_delay.start(m_answer.delayMs);
    else
        respond();
}

void TestHttpConnection::respond()
{
    if (m_answer.dropConnection) {
        // m_answering also stays set, so nothing more is parsed while the socket disconnects.
        m_closed = true;
        m_socket->disconnectFromHost();
        return;
    }
    Headers headers = m_answer.headers;
    int status = m_answer.status;
    m_bodyOffset = 0;
    m_fromFile = !m_answer.filePath.isEmpty() && openFileBody(m_request, headers, status);
    // When the file could not be opened, openFileBody() has already put its error text in m_body,
    // which must not be overwritten.
    if (!m_fromFile && m_answer.filePath.isEmpty())
        m_body = m_answer.body;
    // For a file, openFileBody() has set m_remaining to the length of the range.
    if (!m_fromFile)
        m_remaining = m_body.size();

    // HTTP gives 1xx, 204 and 304 answers no body, so neither a body nor a computed length is
    // sent.
    const bool bodyAllowed = status >= 200 && status != 204 && status != 304;
    if (!bodyAllowed)
        m_remaining = 0;
    const bool declared = hasHeader(headers, "Content-Length");
    // A stated length that differs from the body makes a truncated (or overlong) answer.
    if (declared && findHeader(headers, "Content-Length").toLongLong() != m_remaining)
        m_closeAfter = true;
    // Without a length, the close is what tells the client that the body has ended.
    if (m_answer.omitContentLength)
        m_closeAfter = true;
    const bool sendLength = bodyAllowed && !declared && !m_answer.omitContentLength;
    // A length of -1 makes sendHead() leave the header out.
    sendHead(status, headers, sendLength ? m_remaining : -1);
    // Cleared only after the head is written, so a HEAD answer still states the length a GET would
    // have.
    if (m_headOnly)
        m_remaining = 0;
    // Pacing and stalling count from here, so the delay before the answer earns no extra bytes.
    m_sent = 0;
    m_paceClock.start();
    m_streaming = true;
    pump();
}

// Takes the headers by value, as it adds its own. Connection: close is added only if the answer
// doesn't set Connection itself.
void TestHttpConnection::sendHead(int status, Headers headers, qint64 bodyLength)
{
    if (bodyLength >= 0)
        headers.append({"Content-Length", QByteArray::number(bodyLength)});
    if (m_closeAfter && !hasHeader(headers, "Connection"))
        headers.append({QByteArray("Connection"), QByteArray("close")});
    QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonPhrase(status) + "\r\n";
    for (const auto &h : headers)
        head += h.first + ": " + h.second + "\r\n";
    head += "\r\n";
    m_socket->write(head);
}

// Opens the answer's file and applies the request's Range. On true, m_file stands at the first
// byte to send and m_remaining holds the count. On false, status and m_body describe the failure
// and respond() sends them as an ordinary body.
bool TestHttpConnection::openFileBody(const TestHttpServer::Request &request, Headers &headers, int &status)
{
    m_file.setFileName(m_answer.filePath);
    if (!m_file.open(QIODevice::ReadOnly)) {
        status = 404;
        m_body = "No such file";
        return false;
    }
    const qint64 size = m_file.size();
    // Headers the answer already carries win over the defaults added here.
    if (!hasHeader(headers, "Accept-Ranges"))
        headers.append({QByteArray("Accept-Ranges"), QByteArray("bytes")});
    if (!hasHeader(headers, "Content-Type")) {
        const QString mime = QMimeDatabase().mimeTypeForFile(m_answer.filePath, QMimeDatabase::MatchExtension).name();
        headers.append({"Content-Type", mime.toLatin1()});
    }

    qint64 start = 0;
    qint64 end = size - 1;
    QByteArray range = request.header("Range").trimmed();
    // Ranges apply only to a plain 200; an answer with another status sends the whole file.
    if (status == 200 && range.startsWith("bytes=")) {
        range = range.mid(6).split(',').first().trimmed(); // the first range only
        const qsizetype dash = range.indexOf('-');
        bool okStart = true;
        bool okEnd = true;
        const QByteArray first = dash < 0 ? range : range.left(dash).trimmed();
        const QByteArray last = dash < 0 ? QByteArray() : range.mid(dash + 1).trimmed();
        if (dash < 0) {
            okStart = false;
        } else if (first.isEmpty()) {
            // "-200" asks for the last 200 bytes: with a size of 1000, start is 800 and end stays
            // 999, giving "bytes 800-999/1000". A suffix longer than the file starts at 0.
            const qint64 suffix = last.toLongLong(&okEnd);
            start = suffix > 0 ? qMax<qint64>(0, size - suffix) : size;
        } else {
            start = first.toLongLong(&okStart);
            // An end past the file is cut to the last byte: "900-2000" of 1000 bytes sends 900 to
            // 999.
            if (!last.isEmpty())
                end = qMin(last.toLongLong(&okEnd), size - 1);
        }
        if (okStart && okEnd) {
            if (start >= size || start > end) {
                status = 416;
                headers.append({"Content-Range", "bytes */" + QByteArray::number(size)});
                m_file.close();
                m_body.clear();
                return false;
            }
            status = 206;
            headers.append({"Content-Range", "bytes " + QByteArray::number(start) + '-'
                                                 + QByteArray::number(end) + '/' + QByteArray::number(size)});
        } else {
            start = 0; // unparsable ranges are ignored, as HTTP allows
            end = size - 1;
        }
    }
    m_file.seek(start);
    // Both ends are inclusive, hence the + 1. An empty file has end -1 and so 0 bytes to send.
    m_remaining = end - start + 1;
    return true;
}

// Sends as much of the body as the socket, the stall point and the pace allow, then returns and
// waits to be called again. Calls when no body is being sent do nothing, which matters because
// bytesWritten also fires for the head.
void TestHttpConnection::pump()
{
    if (!m_streaming)
        return;
    while (m_remaining > 0) {
        if (m_socket->bytesToWrite() > kHighWater)
            return; // bytesWritten brings us back
        qint64 n = qMin(m_remaining, kChunk);
        if (m_answer.stallAfterBytes > 0) {
            // Returning without finishAnswer() keeps m_answering set, so later requests on this
            // connection wait too.
            if (m_sent >= m_answer.stallAfterBytes)
                return; // the server goes quiet, the connection stays
            // Cuts the last piece to stop exactly at the limit: for 100000 bytes, one of 65536 and
            // then one of 34464.
            n = qMin(n, m_answer.stallAfterBytes - m_sent);
        }
        if (m_answer.bytesPerSecond > 0) {
            // The bytes due by now less those sent. At 100000 per second, 2000 are due after 20
            // ms; with 1500 sent, 500 more may go.
            const qint64 allowed = m_answer.bytesPerSecond * m_paceClock.elapsed() / 1000 - m_sent;
            if (allowed <= 0) {
                if (!m_pace.isActive())
                    m_pace.start();
                return;
            }
            n = qMin(n, allowed);
        }
        const QByteArray chunk = readBody(n);
        if (chunk.isEmpty()) { // file shrank or failed: end the answer early
            // Fewer bytes went out than the head may have promised, so the connection can't be
            // reused; closing shows the client that the answer is cut short.
            m_closeAfter = true;
            break;
        }
        m_socket->write(chunk);
        m_sent += chunk.size();
        m_remaining -= chunk.size();
    }
    finishAnswer();
}

QByteArray TestHttpConnection::readBody(qint64 max)
{
    if (m_fromFile)
        return m_file.read(max);
    const QByteArray part = m_body.mid(m_bodyOffset, max);
    m_bodyOffset += part.size();
    return part;
}

// Clears the state of this answer before the next one starts, as processBuffer() may begin it
// straight away.
void TestHttpConnection::finishAnswer()
{
    m_streaming = false;
    m_pace.stop();
    m_file.close();
    m_body.clear();
    m_remaining = 0;
    if (m_closeAfter) {
        m_closed = true;
        m_socket->disconnectFromHost(); // after the pending bytes are out
        return;
    }
    m_answering = false;
    processBuffer();
}
