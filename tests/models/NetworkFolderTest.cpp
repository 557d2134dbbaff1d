/*
 * Checks how a NetworkFolder is turned into JSON and back, and how lists of sources and the chosen
 * source are kept in the preference store. The JSON tests need no store; the last test opens one
 * in a temporary directory of its own. Throughout, absent values and unreadable ones are told
 * apart: the first are normal, the second make the whole result empty.
 */
#include "models/NetworkFolder.h"
#include "platform/store/PreferenceStore.h"
#include "tool/PrefKeys.h"
#include "tool/Preferences.h"

#include <QJsonDocument>
#include <QtTest>

class NetworkFolderTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Compares the exact bytes, so the order of the keys is part of the format. Fields that are
    // not set are written as null instead of being left out.
    void localFolderCarriesAllTenKeysInOrder()
    {
        NetworkFolder local;
        local.name = QStringLiteral("Films");
        local.path = QStringLiteral("/srv/films");
        local.protocol = QStringLiteral("LocalFolder");
        local.type = QStringLiteral("Movie");
        QCOMPARE(local.toJson(),
                 QByteArray(R"({"name":"Films","networkAddress":null,"path":"/srv/films","userName":null,)"
                            R"("password":null,"auth":null,"protocol":"LocalFolder","userID":null,"token":null,"type":"Movie"})"));
        const auto back = NetworkFolder::fromJson(QJsonDocument::fromJson(local.toJson()).object());
        QVERIFY(back);
        QCOMPARE(*back, local);
        // A null in the JSON has to come back as an absent value, not as an empty string.
        QVERIFY(!back->networkAddress && !back->userName && !back->password && !back->auth && !back->userID && !back->token);
    }

    // A key that is left out and one that is null both read as absent. A value of the wrong type
    // in a single field makes the whole source unreadable, while unknown keys may hold anything.
    void fromJson_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QString>("token"); // "<absent>" when absent
        QTest::newRow("token missing") << QByteArray(R"({"name":"a","protocol":"Emby"})") << true << "<absent>";
        QTest::newRow("token null") << QByteArray(R"({"token":null})") << true << "<absent>";
        QTest::newRow("token text") << QByteArray(R"({"token":"t0k"})") << true << "t0k";
        QTest::newRow("empty path is text") << QByteArray(R"({"path":""})") << true << "<absent>";
        QTest::newRow("token a number") << QByteArray(R"({"token":42})") << false << "";
        QTest::newRow("name an object") << QByteArray(R"({"name":{}})") << false << "";
        QTest::newRow("type a bool") << QByteArray(R"({"type":true})") << false << "";
        QTest::newRow("unknown keys ignored") << QByteArray(R"({"extra":5,"token":"x"})") << true << "x";
    }
    void fromJson()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, readable);
        QFETCH(QString, token);
        const auto folder = NetworkFolder::fromJson(QJsonDocument::fromJson(json).object());
        QCOMPARE(folder.has_value(), readable);
        // The marker keeps an absent token apart from an empty one. Unreadable rows have no folder
        // to look into, so their token column goes unused.
        if (readable)
            QCOMPARE(folder->token.value_or(QStringLiteral("<absent>")), token);
    }

    void listsAndChosenSourceInTheStore()
    {
        QTemporaryDir dir;
        Preferences prefs(PreferenceStore::open(dir.filePath("p.sqlite")));
        // A key that was never written reads as an empty list, not as an unreadable one, so the
        // result may be dereferenced here.
        QCOMPARE(NetworkFolder::readList(prefs, PrefKeys::cachedNetworkFoldersMovie)->size(), 0);

        NetworkFolder emby;
        emby.name = QStringLiteral("Home server");
        emby.networkAddress = QStringLiteral("http://192.0.2.5:8096");
        emby.path = QString();
        emby.protocol = QStringLiteral("Emby");
        emby.token = QStringLiteral("secret-token");
        NetworkFolder local;
        local.name = QStringLiteral("Music");
        local.path = QStringLiteral("/music");
        local.protocol = QStringLiteral("LocalFolder");
        local.type = QStringLiteral("Music");

        NetworkFolder::writeList(prefs, PrefKeys::cachedNetworkFoldersMovie, {emby, local});
        // getText() shows the text as it is stored, whereas readList() below recovers the token
        // from it.
        QVERIFY(!prefs.getText(PrefKeys::cachedNetworkFoldersMovie)->contains("secret-token")); // protected
        const auto list = NetworkFolder::readList(prefs, PrefKeys::cachedNetworkFoldersMovie);
        QVERIFY(list);
        QCOMPARE(*list, (QList<NetworkFolder>{emby, local}));

        NetworkFolder::writeChosen(prefs, PrefKeys::cachedMovieNetworkFolder, emby);
        // Deleting every source removes the key; the chosen copy stays.
        NetworkFolder::writeList(prefs, PrefKeys::cachedNetworkFoldersMovie, {});
        QVERIFY(!prefs.getText(PrefKeys::cachedNetworkFoldersMovie));
        // The source is still complete, token included, though the list it came from is gone: the
        // two keys are independent.
        QCOMPARE(NetworkFolder::readChosen(prefs, PrefKeys::cachedMovieNetworkFolder), std::optional(emby));

        // Elements that are not objects, or fields of the wrong type, make the list unreadable.
        prefs.setProtected(PrefKeys::cachedNetworkFoldersMusic, QStringLiteral(R"([{"name":"a"}, 3])"));
        // The first element is fine by itself, but the 3 beside it spoils the list; the good
        // entries are not returned alone.
        QVERIFY(!NetworkFolder::readList(prefs, PrefKeys::cachedNetworkFoldersMusic));
        prefs.setProtected(PrefKeys::cachedNetworkFoldersMusic, QStringLiteral(R"([{"token":1}])"));
        QVERIFY(!NetworkFolder::readList(prefs, PrefKeys::cachedNetworkFoldersMusic));
    }
};

// Nothing here needs a window, so the test runs on a core application without the GUI.
QTEST_GUILESS_MAIN(NetworkFolderTest)
#include "NetworkFolderTest.moc"
