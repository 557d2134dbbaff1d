/*
 * Checks the scaling and language rules as plain calculations, without a window. The table-driven
 * slots take their rows from the matching _data functions. Scale and Global::countryCode are
 * shared by the whole process and keep their values from row to row, so the tests put them into a
 * known state first.
 */
#include "global/Global.h"
#include "main/Language.h"
#include "main/Scale.h"

#include <QtTest>

class FrameTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void designSize_data()
    {
        QTest::addColumn<QSizeF>("window");
        QTest::addColumn<QSizeF>("design");
        QTest::addColumn<double>("widthUnit");
        QTest::addColumn<double>("heightUnit");
        QTest::newRow("1280x720") << QSizeF(1280, 720) << QSizeF(640, 360) << 2.0 << 2.0;
        // Wider than 16:9: the design height is fixed at 300 and the width follows the window,
        // here about 711. Both units are 1080 / 300 = 3.6.
        QTest::newRow("2560x1080") << QSizeF(2560, 1080) << QSizeF(300.0 * 2560 / 1080, 300) << 1080.0 / 300 << 1080.0 / 300;
        // Below 700 the height unit no longer follows the window: 700 / 300 is about 2.33, while
        // the width unit stays at 600 / 300 = 2.
        QTest::newRow("1280x600 scales heights as 700") << QSizeF(1280, 600) << QSizeF(300.0 * 1280 / 600, 300)
                                                        << 600.0 / 300 << 700.0 / 300;
        // The two units part in a tall window: 1.125 across and about 3.56 down.
        QTest::newRow("portrait") << QSizeF(720, 1280) << QSizeF(640, 360) << 720.0 / 640 << 1280.0 / 360;
        // The expected width unit is the 2.0 left by the 1280x720 update, while the height counts
        // as 700.
        QTest::newRow("zero-sized") << QSizeF(0, 0) << QSizeF(640, 360) << 2.0 << 700.0 / 360;
    }
    void designSize()
    {
        QFETCH(QSizeF, window);
        QFETCH(QSizeF, design);
        QFETCH(double, widthUnit);
        QFETCH(double, heightUnit);
        Scale::instance().update(1280, 720); // a known start for the zero-sized case
        Scale::instance().update(window.width(), window.height());
        QCOMPARE(QSizeF(Scale::instance().designWidth(), Scale::instance().designHeight()), design);
        QCOMPARE(Scale::instance().wu(), widthUnit);
        QCOMPARE(Scale::instance().hu(), heightUnit);
        // Text sizes follow the width unit, not the height unit.
        QCOMPARE(Scale::instance().sp(10), 10 * widthUnit);
    }

    void language_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("chinese");
        // The region decides, not the language, hence the opposite result for en_CN below.
        QTest::newRow("zh_TW is English") << "zh_TW.UTF-8" << false;
        QTest::newRow("en_CN is Chinese") << "en_CN" << true;
        QTest::newRow("zh_CN") << "zh_CN.UTF-8" << true;
        QTest::newRow("script subtag") << "zh_Hans_CN" << true;
        QTest::newRow("BCP 47 form") << "en-CN" << true;
        QTest::newRow("no locale") << "" << false;
        QTest::newRow("C locale") << "C" << false;
        QTest::newRow("en_US with modifier") << "en_US@euro" << false;
    }
    void language()
    {
        QFETCH(QString, locale);
        QFETCH(bool, chinese);
        // A row that resolves to Chinese leaves CN behind, which would make the next false row
        // fail.
        Global::countryCode.clear();
        QCOMPARE(Language::resolveChinese(locale), chinese);
        QCOMPARE(Global::countryCode == QLatin1String("CN"), chinese);
    }

    void countryCodeIsNeverSetBack()
    {
        Global::countryCode.clear();
        Language::resolveChinese("zh_CN");
        // A locale outside China must leave the stored code alone.
        Language::resolveChinese("en_US");
        QCOMPARE(Global::countryCode, QStringLiteral("CN"));
    }

    void chineseTextsComeFromTheTranslation()
    {
        Language::apply(true);
        QCOMPARE(QCoreApplication::translate("AppNavigator", "This section is not available yet"), QStringLiteral("该功能暂未开放"));
        QCOMPARE(Language::defaultGroupName(), QStringLiteral("未分组"));
        // Switching back must also remove the translation, so that translate() returns the source
        // text again.
        Language::apply(false);
        QCOMPARE(QCoreApplication::translate("AppNavigator", "This section is not available yet"),
                 QStringLiteral("This section is not available yet"));
        QCOMPARE(Language::defaultGroupName(), QStringLiteral("Undefined Group"));
    }
};

// Creates only a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(FrameTest)
#include "FrameTest.moc"
