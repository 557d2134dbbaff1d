/*
 * Checks the texts made from durations in microseconds, from byte counts and from dates. Durations
 * and sizes are tables with one row per value, chosen around the points where the form or the unit
 * changes.
 */
#include "tool/Formatters.h"

#include <QtTest>

class FormattersTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void duration_data()
    {
        QTest::addColumn<qint64>("micros");
        QTest::addColumn<QString>("text");
        const qint64 s = 1000000;
        QTest::newRow("zero") << qint64(0) << "00:00";
        QTest::newRow("7m5s") << 425 * s << "07:05";
        // The last second without an hours field; one more switches to three fields.
        QTest::newRow("59m59s") << 3599 * s << "59:59";
        QTest::newRow("1h") << 3600 * s << "01:00:00";
        QTest::newRow("1h2m3s") << 3723 * s << "01:02:03";
        // Hours are not turned into days and may take three digits. The product exceeds 32 bits,
        // which is why s is a qint64.
        QTest::newRow("100h5s") << (100 * 3600 + 5) * s << "100:00:05";
        QTest::newRow("124h") << 124 * 3600 * s << "124:00:00";
        QTest::newRow("truncates fractions") << 59 * s + 999999 << "00:59";
    }
    void duration()
    {
        QFETCH(qint64, micros);
        QFETCH(QString, text);
        QCOMPARE(durationFomat(micros), text);
    }

    void fileSize_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        const qint64 k = 1024;
        QTest::newRow("zero") << qint64(0) << "0B";
        QTest::newRow("negative") << qint64(-5) << "0B";
        QTest::newRow("999") << qint64(999) << "999B";
        QTest::newRow("1024") << k << "1KB";
        QTest::newRow("1535") << qint64(1535) << "1KB";
        // 1536 / 1024 is exactly 1.5 and goes up to 2, while 1535 stays just below the half and
        // gives 1.
        QTest::newRow("1536 rounds half up") << qint64(1536) << "2KB";
        // 2.5 becomes 3, which tells rounding half up from rounding half to even, where it would
        // be 2.
        QTest::newRow("2560") << qint64(2560) << "3KB";
        // The unit is chosen before rounding: the value is below 1 MB, so it stays in KB, and
        // 1023.999 rounds to 1024.
        QTest::newRow("1048575") << qint64(1048575) << "1024KB";
        QTest::newRow("1048576") << k * k << "1MB";
        QTest::newRow("1 TB") << k * k * k * k << "1TB";
        QTest::newRow("beyond TB stays TB") << k * k * k * k * k << "1024TB";
    }
    void fileSize()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        QCOMPARE(formatFileSize(bytes), text);
    }

    void dateInItsOwnZone()
    {
        // The date in the value's own zone, not in UTC or the machine's zone.
        const QDateTime late(QDate(2024, 3, 5), QTime(23, 30), QTimeZone(8 * 3600));
        // In a zone one hour further east the same moment is already 00:30 on 6 March, so a
        // conversion there would change the date.
        QCOMPARE(formatDate(late), QStringLiteral("2024-03-05"));
        // Years below 1000 are padded to four digits.
        const QDateTime early(QDate(999, 1, 2), QTime(0, 0), QTimeZone::utc());
        QCOMPARE(formatDate(early), QStringLiteral("0999-01-02"));
    }
};

QTEST_GUILESS_MAIN(FormattersTest)
#include "FormattersTest.moc"
