/*
 * Checks how subtitle bytes become text, first through TextDecoding::decode alone and then through
 * SubtitleFetch::fetch against a local HTTP server. Both tests are driven by tables whose rows
 * pair an input with the expected result. One cue in several encodings must come out as the same
 * text, while unreadable bytes, a refusal or a dropped connection must yield none. The second test
 * also looks at the path and header the server received.
 */
#include "TestHttpServer.h"

#include "files/players/SubtitleFetch.h"
#include "platform/http/HttpClient.h"
#include "platform/text/TextDecoding.h"

#include <QStringEncoder>
#include <QTest>

namespace {

QByteArray encoded(QStringConverter::Encoding encoding, const QString &text, bool bom)
{
    // The encoder writes no byte order mark unless WriteBom asks for it.
    QStringEncoder encoder(encoding, bom ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default);
    return encoder.encode(text);
}

// "1 / 00:00:00,000 --> 00:00:05,000 / 中文字幕，第一行" in GBK.
QByteArray gbkCue()
{
    // These bytes cannot pass as UTF-8: D6 opens a two-byte sequence, but the D0 after it is no
    // continuation byte. The decoder therefore has to recognise GBK.
    return QByteArray("1\r\n00:00:00,000 --> 00:00:05,000\r\n")
           + QByteArray("\xD6\xD0\xCE\xC4\xD7\xD6\xC4\xBB\xA3\xAC\xB5\xDA\xD2\xBB\xD0\xD0") + "\r\n";
}

const QString kCueText = QStringLiteral("1\r\n00:00:00,000 --> 00:00:05,000\r\n中文字幕，第一行\r\n");

} // namespace

class SubtitleFetchTest : public QObject
{
    Q_OBJECT
private slots:
    void decoding_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QString>("text");
        QTest::newRow("gbk") << gbkCue() << true << kCueText;
        QTest::newRow("utf-8") << kCueText.toUtf8() << true << kCueText;
        QTest::newRow("utf-8 with mark") << QByteArray("\xEF\xBB\xBF") + kCueText.toUtf8() << true << kCueText;
        QTest::newRow("utf-16le with mark") << encoded(QStringConverter::Utf16LE, kCueText, true) << true << kCueText;
        QTest::newRow("utf-16be with mark") << encoded(QStringConverter::Utf16BE, kCueText, true) << true << kCueText;
        QTest::newRow("utf-32le with mark") << encoded(QStringConverter::Utf32LE, kCueText, true) << true << kCueText;
        QTest::newRow("ascii") << QByteArray("1\n00:00:00,000 --> 00:00:01,000\nHello\n") << true
                               << QStringLiteral("1\n00:00:00,000 --> 00:00:01,000\nHello\n");
        // Four bytes, two characters: recognition must work without a long sample.
        QTest::newRow("short gbk") << QByteArray("\xD6\xD0\xCE\xC4") << true << QStringLiteral("中文");
        // E9 followed by a space is neither valid UTF-8 nor a GBK pair, whose second byte is 40 or
        // higher, so no text may be returned.
        QTest::newRow("latin-1") << QByteArray("caf\xE9 cr\xE8me br\xFBl\xE9e") << false << QString();
        // Malformed UTF-8 that is no known legacy encoding either.
        QTest::newRow("broken utf-8") << QByteArray("Hi \xC3\x28 there \xFF\xFE\xFD\x80") << false << QString();
    }
    void decoding()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, readable);
        QFETCH(QString, text);
        const std::optional<QString> decoded = TextDecoding::decode(bytes);
        QCOMPARE(decoded.has_value(), readable);
        // The optional is read in readable rows only; elsewhere it is empty.
        if (readable)
            QCOMPARE(*decoded, text);
    }

    // What the player gets back for each kind of answer, and what it sent.
    void fetching_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("drop");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("text");
        using O = SubtitleFetch::Outcome;
        QTest::newRow("gbk") << 200 << gbkCue() << false << int(O::Text) << kCueText;
        QTest::newRow("not found") << 404 << QByteArray("nope") << false << int(O::Refused) << QString();
        // The body is a good cue, so the status alone must cause the refusal.
        QTest::newRow("partial content is not 200") << 206 << kCueText.toUtf8() << false << int(O::Refused) << QString();
        QTest::newRow("unreadable") << 200 << QByteArray("\xC3\x28\xFF\xFE\xFD\x80") << false << int(O::Failed) << QString();
        QTest::newRow("no answer") << 200 << QByteArray() << true << int(O::Failed) << QString();
    }
    void fetching()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, drop);
        QFETCH(int, outcome);
        QFETCH(QString, text);
        TestHttpServer server;
        TestHttpServer::Answer answer;
        answer.status = status;
        answer.body = body;
        answer.dropConnection = drop;
        server.setAnswer(QStringLiteral("/sub dir/film.srt"), answer);

        HttpClient client;
        // Stays empty until the callback runs, which tells a missing callback from one that
        // delivers empty text.
        std::optional<std::pair<SubtitleFetch::Outcome, QString>> result;
        // An address with a space, as WebDAV listings give them: sent encoded.
        SubtitleFetch::fetch(client, server.url("/").toString() + QStringLiteral("sub dir/film.srt"),
                             {{"Authorization", "Basic dXNlcjpwdw=="}}, this,
                             [&](SubtitleFetch::Outcome o, const QString &t) { result = {o, t}; });
        QTRY_VERIFY_WITH_TIMEOUT(result.has_value(), 10000);
        QCOMPARE(int(result->first), outcome);
        QCOMPARE(result->second, text);
        QVERIFY(!server.requests().isEmpty()); // a dropped connection is tried twice
        QCOMPARE(server.requests().first().path, QStringLiteral("/sub dir/film.srt"));
        // The credential has to be on the very first request, not added after a challenge.
        QCOMPARE(server.requests().first().header("Authorization"), QByteArray("Basic dXNlcjpwdw=="));
    }
};

QTEST_GUILESS_MAIN(SubtitleFetchTest)
#include "SubtitleFetchTest.moc"
