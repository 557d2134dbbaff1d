/*
 * Feeds byte streams in lircd's line format to LircMessageReader and compares the button lines it
 * hands back, flattened to text by described(). Each table row runs through two fresh readers, one
 * given the whole stream and one a byte at a time, so a result cannot depend on how the socket
 * splits the data.
 */
#include "platform/remotes/lirc/LircMessageReader.h"

#include <QtTest>

namespace {

// Gives "button repeat remote" with the repeat in decimal, so a line sent with 0a reads back as
// 10.
QStringList described(const QList<LircButtonLine> &lines)
{
    QStringList out;
    for (const LircButtonLine &line : lines)
        out << QStringLiteral("%1 %2 %3").arg(QString::fromLatin1(line.button)).arg(line.repeat).arg(QString::fromLatin1(line.remote));
    return out;
}

} // namespace

class LircMessageReaderTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsButtonLines_data()
    {
        QTest::addColumn<QByteArray>("stream");
        QTest::addColumn<QStringList>("expected");
        const QByteArray longName(LircMessageReader::maxLineLength, 'X');

        QTest::newRow("a press") << QByteArray("0000000000f40bf0 00 KEY_UP ANIMAX\n") << QStringList{"KEY_UP 0 ANIMAX"};
        QTest::newRow("repeats are hex") << QByteArray("0000000000000003 09 KEY_OK tv\n0000000000000003 0a KEY_OK tv\n"
                                                        "0000000000000003 1F KEY_OK tv\n0000000000000003 ff KEY_OK tv\n")
                                         << QStringList{"KEY_OK 9 tv", "KEY_OK 10 tv", "KEY_OK 31 tv", "KEY_OK 255 tv"};
        QTest::newRow("odd spacing") << QByteArray("  0000000000000001\t 02   KEY_DOWN \t tv  \r\n") << QStringList{"KEY_DOWN 2 tv"};
        // Each bad line breaks one rule: too few or too many fields, a repeat or code that is not
        // hexadecimal, a code of 17 digits, a repeat too big for 32 bits. The good line at the end
        // shows that reading goes on after them.
        QTest::newRow("junk between lines")
            << QByteArray("hello\n\n0000000000000001 00 KEY_UP\n0000000000000001 00 KEY_UP tv extra\n"
                          "0000000000000001 zz KEY_UP tv\nnothex 00 KEY_UP tv\n00000000000000001 00 KEY_UP tv\n"
                          "0000000000000001 123456789 KEY_UP tv\n0000000000000002 00 KEY_DOWN tv\n")
            << QStringList{"KEY_DOWN 0 tv"};
        QTest::newRow("an over-long line is dropped whole")
            << QByteArray("0000000000000001 00 " + longName + " tv\n0000000000000002 01 KEY_DOWN tv\n")
            << QStringList{"KEY_DOWN 1 tv"};
        QTest::newRow("an over-long line never ended")
            << QByteArray("0000000000000001 00 KEY_UP tv\n" + longName + longName) << QStringList{"KEY_UP 0 tv"};
        // "1 00 KEY_UP " is 12 characters, so the line is exactly maxLineLength long without its
        // newline.
        QTest::newRow("a line as long as allowed")
            << QByteArray("1 00 KEY_UP " + QByteArray(LircMessageReader::maxLineLength - 12, 'r') + "\n")
            << QStringList{"KEY_UP 0 " + QString(LircMessageReader::maxLineLength - 12, 'r')};
        // The KEY_DOWN line after DATA is well formed by itself; it is dropped purely because it
        // stands between BEGIN and END.
        QTest::newRow("reply blocks are skipped")
            << QByteArray("BEGIN\nSIGHUP\nEND\n0000000000000001 00 KEY_UP tv\nBEGIN\nSIMULATE 0000000000000001 00 KEY_UP tv\n"
                          "SUCCESS\nEND\nBEGIN\nLIST tv\nSUCCESS\nDATA\n1\n0000000000000002 00 KEY_DOWN tv\nEND\n"
                          "0000000000000003 00 KEY_OK tv\n")
            << QStringList{"KEY_UP 0 tv", "KEY_OK 0 tv"};
        QTest::newRow("an unfinished line waits") << QByteArray("0000000000000001 00 KEY_UP tv") << QStringList{};
    }
    // The same lines, whether lircd's bytes arrive at once or one by one.
    void readsButtonLines()
    {
        QFETCH(QByteArray, stream);
        QFETCH(QStringList, expected);
        LircMessageReader whole;
        QCOMPARE(described(whole.append(stream)), expected);
        LircMessageReader pieces;
        QList<LircButtonLine> lines;
        // The view covers one loop variable and is valid just for this call, so the reader has to
        // keep its own copy of a partial line.
        for (const char c : stream)
            lines += pieces.append(QByteArrayView(&c, 1));
        QCOMPARE(described(lines), expected);
    }

    // A connection cut inside a reply block or a line: the next connection starts clean.
    void resetForgetsTheOldStream()
    {
        // Leaves two things pending, an open block and half a line. Either one surviving reset()
        // would swallow or spoil the KEY_DOWN line that follows.
        LircMessageReader reader;
        QVERIFY(reader.append("BEGIN\nSIGHUP\n0000000000000001 00 KEY_UP").isEmpty());
        reader.reset();
        QCOMPARE(described(reader.append("0000000000000002 00 KEY_DOWN tv\n")), QStringList{"KEY_DOWN 0 tv"});
    }
};

QTEST_GUILESS_MAIN(LircMessageReaderTest)
#include "LircMessageReaderTest.moc"
