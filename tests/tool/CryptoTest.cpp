/*
 * Checks the MD5 and AES text helpers against fixed digests, by encoding and decoding again, and
 * against the openssl command line tool, which has to be installed. Input that cannot be decoded
 * must come back as an empty string. Each _data method feeds the test of the same name, which runs
 * once per row.
 */
#include "build_settings.h"
#include "tool/Crypto.h"

#include <QProcess>
#include <QtTest>

class CryptoTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void md5_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("digest");
        // Literal digests also pin the lower-case hex form, which a second computation in the test
        // could miss.
        QTest::newRow("tv state") << "cachedTvState" << "37b99fd4ed2a7234b8a4793d8f99f2d8";
        QTest::newRow("channel lists") << "cachedChannelLists" << "a8b411b30133cac08ac8a34682618619";
        QTest::newRow("check") << "cachedCheck" << "1458a837a496a88c43a30bd7ab794c15";
    }
    void md5()
    {
        QFETCH(QString, name);
        QFETCH(QString, digest);
        QCOMPARE(md5Encode(name), digest);
    }

    void roundTrip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("ascii") << "http://example.test/list.m3u";
        QTest::newRow("chinese") << QStringLiteral("未分组");
        // 16 bytes fill one AES block exactly, so PKCS7 adds a whole block of padding and 32 bytes
        // are encrypted.
        QTest::newRow("block sized") << QString(16, QLatin1Char('a'));
        QTest::newRow("large") << QString(100000, QChar(0x4E2D));
    }
    void roundTrip()
    {
        QFETCH(QString, text);
        const QString sealed = aesEncode(text);
        QVERIFY(!sealed.isEmpty()); // even "" yields a padding block
        QCOMPARE(aesDecode(sealed), text);
    }

    // The stored form must be plain AES-128-CBC/PKCS7 + Base64 so other tools can read it.
    void matchesOpenssl()
    {
        const QString plain = QStringLiteral("group,名字,http://a/b");
        QProcess openssl;
        // openssl takes key and IV as hex, and -A keeps the Base64 on one line, as a long text
        // would otherwise be wrapped.
        openssl.start(QStringLiteral("openssl"),
                      {"enc", "-aes-128-cbc", "-base64", "-A", "-K", QByteArray(BuildSettings::aesKey).toHex(), "-iv",
                       QByteArray(BuildSettings::aesIv).toHex()});
        QVERIFY(openssl.waitForStarted());
        openssl.write(plain.toUtf8());
        // openssl reads until its input ends, so without this it would keep waiting and
        // waitForFinished() would time out.
        openssl.closeWriteChannel();
        QVERIFY(openssl.waitForFinished());
        const QString expected = QString::fromLatin1(openssl.readAllStandardOutput()).trimmed();
        QCOMPARE(aesEncode(plain), expected);
    }

    void undecodable_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("not base64") << "%%% not base64 %%%";
        // Valid Base64, but for three bytes, less than one block. The 20 bytes of the next row are
        // one block and 4 bytes over.
        QTest::newRow("short") << "AAAA";
        QTest::newRow("not a block multiple") << QString::fromLatin1(QByteArray(20, 'x').toBase64());
        // Two whole blocks of valid Base64, so length checks pass and the failure has to be
        // noticed after decryption.
        QTest::newRow("wrong key / bad padding") << QString::fromLatin1(QByteArray(32, '\x01').toBase64());
    }
    void undecodable()
    {
        QFETCH(QString, text);
        QCOMPARE(aesDecode(text), QString());
    }
};

QTEST_GUILESS_MAIN(CryptoTest)
#include "CryptoTest.moc"
