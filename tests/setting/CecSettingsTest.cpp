#include "AppHarness.h"

#include "common/Navigator.h"
#include "global/Global.h"
#include "platform/remotes/cec/CecRemote.h"
#include "setting/SettingsPage.h"
#include "tool/PrefKeys.h"

#include <QtTest>

// The HDMI-CEC rows of the settings page in the real window, driven by keys: each shows
// its state, OK turns it over, the choice is stored and the program follows it at once.
class CecSettingsTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<AppHarness> m_app;
    Navigator *nav() const { return m_app->navigator(); }
    QString focusName() const { return m_app->focusItem() ? m_app->focusItem()->objectName() : QString(); }
    QString shown(const QString &cell) const
    {
        QQuickItem *item = m_app->find(cell);
        auto *value = item ? item->findChild<QQuickItem *>(QStringLiteral("settingValue")) : nullptr;
        return value ? value->property("text").toString() : QStringLiteral("no value shown");
    }
    void openSettings()
    {
        nav()->push(new SettingsPage(nav()->top()->context()));
        QVERIFY(QTest::qWaitFor([&] { return focusName() == QStringLiteral("privacyCell"); }, 5000));
    }

private Q_SLOTS:
    void init()
    {
        m_app = std::make_unique<AppHarness>();
        QVERIFY(m_app->start());
    }
    void cleanup() { m_app.reset(); }

    void rowsToggleByKeys_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<int>("downs");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("initially");
        QTest::newRow("CEC") << "cecCell" << 3 << PrefKeys::cecEnabled << true;
        QTest::newRow("standby on quit") << "cecStandbyCell" << 4 << PrefKeys::cecStandbyOnQuit << false;
    }
    void rowsToggleByKeys()
    {
        QFETCH(QString, cell);
        QFETCH(int, downs);
        QFETCH(QString, key);
        QFETCH(bool, initially);
        const auto word = [](bool on) { return on ? QStringLiteral("On") : QStringLiteral("Off"); };
        auto *cec = m_app->view()->findChild<CecRemote *>();
        QVERIFY(cec);
        QTRY_VERIFY(cec->link()); // on unless turned off
        openSettings();
        for (int i = 0; i < downs; ++i)
            m_app->key(Qt::Key_Down);
        QCOMPARE(focusName(), cell);
        QCOMPARE(shown(cell), word(initially));
        QVERIFY(!Global::pref.getInt(key)); // nothing stored until chosen

        m_app->key(Qt::Key_Return);
        QTRY_COMPARE(shown(cell), word(!initially));
        QCOMPARE(Global::pref.getInt(key), std::optional<qint64>(initially ? 0 : 1));
        QCOMPARE(focusName(), cell);
        // The link follows the CEC row; the standby row leaves it as it is.
        QTRY_COMPARE(cec->link() != nullptr, key == PrefKeys::cecEnabled ? !initially : true);

        // Stored: a page opened again shows it.
        m_app->key(Qt::Key_Escape);
        QTRY_VERIFY(!nav()->topAs<SettingsPage>());
        openSettings();
        QCOMPARE(shown(cell), word(!initially));

        for (int i = 0; i < downs; ++i)
            m_app->key(Qt::Key_Down);
        m_app->key(Qt::Key_Return);
        QTRY_COMPARE(shown(cell), word(initially));
        QCOMPARE(Global::pref.getInt(key), std::optional<qint64>(initially ? 1 : 0));
        QTRY_VERIFY(cec->link());
    }
};

QTEST_MAIN(CecSettingsTest)
#include "CecSettingsTest.moc"
