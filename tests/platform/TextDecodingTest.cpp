// Text of unknown encoding as channel lists and subtitles arrive: with or without a mark.
#include "platform/text/TextDecoding.h"

#include <QStringEncoder>
#include <QtTest>

namespace {

const QString kM3u = QStringLiteral("#EXTM3U\n"
                                    "#EXTINF:-1 tvg-id=\"cctv1\" group-title=\"央视频道\",CCTV-1 综合\n"
                                    "http://h/live/cctv1.m3u8\n"
                                    "#EXTINF:-1 group-title=\"卫视频道\",湖南卫视\n"
                                    "http://h/live/hunan.m3u8\n");
// Lines end in CR LF here, so the comparison also shows that decoding leaves line ends alone.
const QString kTextList = QStringLiteral("央视频道,#genre#\r\nCCTV-1 综合,http://h/1\r\n湖南卫视,http://h/2\r\n");
// Mostly Chinese, little ASCII between: the fewest zero bytes a real list has.
const QString kDenseChinese = QStringLiteral("央视综合频道高清,http://a/1\n中国国际电视台纪录频道,http://a/2\n");

QByteArray encoded(const QString &text, QStringConverter::Encoding encoding, bool withMark = false)
{
    // The default flag writes no byte order mark, so the decoder must tell the encoding from the
    // bytes alone.
    QStringEncoder encoder(encoding, withMark ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default);
    return encoder.encode(text);
}

} // namespace

class TextDecodingTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void decodes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("expected");

        // Three texts in five forms give 15 rows. The expected text never contains the mark, so
        // decoding has to strip it. Without one, zero bytes are a clue: "h" is 68 00 in UTF-16LE
        // and 00 68 in UTF-16BE, while these Chinese characters have none.
        for (const auto &[name, text] : {std::pair{"M3U", kM3u}, std::pair{"text list", kTextList}, std::pair{"dense Chinese", kDenseChinese}}) {
            QTest::addRow("%s, UTF-16LE without mark", name) << encoded(text, QStringConverter::Utf16LE) << text;
            QTest::addRow("%s, UTF-16BE without mark", name) << encoded(text, QStringConverter::Utf16BE) << text;
            QTest::addRow("%s, UTF-16LE with mark", name) << encoded(text, QStringConverter::Utf16LE, true) << text;
            QTest::addRow("%s, UTF-16BE with mark", name) << encoded(text, QStringConverter::Utf16BE, true) << text;
            QTest::addRow("%s, UTF-8", name) << encoded(text, QStringConverter::Utf8) << text;
        }
        // D1 EB is not valid UTF-8, because D1 must be followed by a byte from 80 to BF; the
        // decoder has to fall back to GBK.
        QTest::newRow("GBK") << QByteArray("\xd1\xeb\xca\xd3,http://h/1\n") << QStringLiteral("央视,http://h/1\n");
    }
    void decodes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, expected);

        const std::optional<QString> text = TextDecoding::decode(bytes);
        // Checked before the comparison, since an empty optional must not be dereferenced.
        QVERIFY(text);
        QCOMPARE(*text, expected);
    }
};

QTEST_GUILESS_MAIN(TextDecodingTest)
#include "TextDecodingTest.moc"
