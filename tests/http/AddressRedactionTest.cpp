// What the log may show of an address: where it leads, never an account, a password or a
// token, whichever part of the address carries them.
#include "platform/http/AddressRedaction.h"

#include <QtTest>

class AddressRedactionTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void hidesCredentials_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("secrets");

        QTest::newRow("live stream path")
            << "open http://tv.example:8080/live/alice/s3cret/123.ts start 0"
            << "open http://tv.example:8080/live/…/…/123.ts start 0" << QStringList{"alice", "s3cret"};
        QTest::newRow("film path") << "http://tv.example/movie/alice/s3cret/991.mkv"
                                   << "http://tv.example/movie/…/…/991.mkv" << QStringList{"alice", "s3cret"};
        QTest::newRow("series path") << "https://tv.example/series/alice/s3cret/5021.mp4"
                                     << "https://tv.example/series/…/…/5021.mp4" << QStringList{"alice", "s3cret"};
        QTest::newRow("catch-up path") << "http://tv.example/timeshift/alice/s3cret/60/2024-01-02:20-00/17.ts"
                                       << "http://tv.example/timeshift/…/…/60/2024-01-02:20-00/17.ts"
                                       << QStringList{"alice", "s3cret"};
        QTest::newRow("bare path, as the HTTP log writes it") << "GET /live/alice/s3cret/123.m3u8 200 12 ms"
                                                              << "GET /live/…/…/123.m3u8 200 12 ms"
                                                              << QStringList{"alice", "s3cret"};
        QTest::newRow("path form in capitals") << "http://tv.example/LIVE/alice/s3cret/7.ts"
                                               << "http://tv.example/LIVE/…/…/7.ts" << QStringList{"alice", "s3cret"};
        QTest::newRow("user info") << "http://alice:s3cret@dav.example/films/" << "http://dav.example/films/"
                                   << QStringList{"alice", "s3cret"};
        QTest::newRow("user info, password holding @") << "http://alice:s3@cret@dav.example/"
                                                       << "http://dav.example/" << QStringList{"alice", "s3", "cret"};
        QTest::newRow("query with account") << "http://tv.example/get.php?username=alice&password=s3cret&type=m3u"
                                            << "http://tv.example/get.php?…" << QStringList{"alice", "s3cret"};
        QTest::newRow("token in a query") << "ffmpeg: https://media.example/emby/videos/9/stream?api_key=t0ken#x"
                                          << "ffmpeg: https://media.example/emby/videos/9/stream?…"
                                          << QStringList{"t0ken"};
        QTest::newRow("credential keys without an address")
            << "/player_api.php?username=alice&password=s3cret&token=t0ken&action=x"
            << "/player_api.php?username=…&password=…&token=…&action=x" << QStringList{"alice", "s3cret", "t0ken"};
        QTest::newRow("several addresses in one line")
            << "http://a:b@h1/x and http://h2/live/alice/s3cret/1.ts"
            << "http://h1/x and http://h2/live/…/…/1.ts" << QStringList{"a:b", "alice", "s3cret"};
        // Paths that only look alike keep what a reader needs.
        QTest::newRow("a folder named live") << "/media/live/concert.mkv" << "/media/live/concert.mkv" << QStringList{};
        QTest::newRow("plain text") << "end of media" << "end of media" << QStringList{};
    }
    void hidesCredentials()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QFETCH(QStringList, secrets);
        const QString shown = AddressRedaction::redacted(text);
        QCOMPARE(shown, expected);
        for (const QString &secret : secrets)
            QVERIFY2(!shown.contains(secret), qPrintable(shown));
    }
};

QTEST_GUILESS_MAIN(AddressRedactionTest)
#include "AddressRedactionTest.moc"
