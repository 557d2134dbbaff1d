// The photo viewer's logic without a window: paging by actions, and what its pages load.
#include "TestContext.h"

#include "common/Navigator.h"
#include "common/ScreenRegistry.h"
#include "files/FileScreens.h"
#include "files/photo/PhotoSwiper.h"
#include "platform/image/ImageRegistry.h"

#include <QtTest>

#include <memory>

Q_DECLARE_METATYPE(QList<Action>)

namespace {

// Gives paths only and creates no files: these tests look at indices and sources, not at decoded
// images.
QStringList pictures(int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list.append(QStringLiteral("/photos/%1.jpg").arg(i));
    return list;
}

QString tokenOf(const QUrl &source)
{
    // The path reads "/token/index". Split at the slashes, field 0 is the empty text before the
    // first one and field 1 is the token.
    return source.path().section(QLatin1Char('/'), 1, 1);
}

} // namespace

class PhotoSwiperTest : public QObject
{
    Q_OBJECT
    Navigator m_navigator;
    // Builds a new context for each viewer, all on the same navigator. The viewers are constructed
    // directly and never pushed.
    ScreenContext context() { return testContext(Preferences(), &m_navigator); }

private Q_SLOTS:
    void arrowsPageWithinTheFolder_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("shownFirst");
        QTest::addColumn<QList<Action>>("actions");
        QTest::addColumn<QList<int>>("indices"); // after each action

        using enum InputAction::Value;
        QTest::newRow("fourth of ten, Down") << 10 << 3 << 3 << QList<Action>{Down} << QList<int>{4};
        // From 3 the five actions give 4, 5, 4, 3, 2: the vertical arrows do the same as the
        // horizontal ones.
        QTest::newRow("Right and Down forward, Left and Up back")
            << 10 << 3 << 3 << QList<Action>{Right, Down, Left, Up, Up} << QList<int>{4, 5, 4, 3, 2};
        QTest::newRow("first: Left and Up stay") << 10 << 0 << 0 << QList<Action>{Left, Up, Right} << QList<int>{0, 0, 1};
        QTest::newRow("last: Right and Down stay") << 10 << 9 << 9 << QList<Action>{Right, Down, Left} << QList<int>{9, 9, 8};
        QTest::newRow("one picture: nothing moves") << 1 << 0 << 0 << QList<Action>{Left, Right, Up, Down} << QList<int>{0, 0, 0, 0};
        // A start index outside the folder is moved to the nearest picture: 7 of 5 becomes 4,
        // where Right has nowhere to go, and -2 becomes 0.
        QTest::newRow("start past the end: the last") << 5 << 7 << 4 << QList<Action>{Right} << QList<int>{4};
        QTest::newRow("start below 0: the first") << 5 << -2 << 0 << QList<Action>{Left} << QList<int>{0};
    }
    void arrowsPageWithinTheFolder()
    {
        QFETCH(int, count);
        QFETCH(int, start);
        QFETCH(int, shownFirst);
        QFETCH(QList<Action>, actions);
        QFETCH(QList<int>, indices);

        PhotoSwiper swiper(context(), PhotoArgs{QStringLiteral("local"), pictures(count), start, {}});
        // The viewer is ready as soon as it is built, so no wait is needed here, unlike with the
        // folder browser.
        QVERIFY(swiper.ready());
        QVERIFY(swiper.actsOnRelease());
        QCOMPARE(swiper.count(), count);
        QCOMPARE(swiper.currentIndex(), shownFirst);
        // The spy is attached after construction, so it counts changes made by the actions and not
        // the setting of the start index.
        QSignalSpy changed(&swiper, &PhotoSwiper::currentIndexChanged);
        int changes = 0;
        int previous = shownFirst;
        for (qsizetype i = 0; i < actions.size(); ++i) {
            // Arrows are the viewer's even where they move nothing: the focus must not wander.
            QVERIFY(swiper.handleAction(actions.at(i)));
            QCOMPARE(swiper.currentIndex(), indices.at(i));
            // The comparison adds 1 for a real move and 0 for a blocked one. For the indices 0, 0,
            // 1 from a start of 0 that makes one signal in total.
            changes += indices.at(i) != previous;
            previous = indices.at(i);
        }
        QCOMPARE(changed.count(), changes);
    }

    void otherActionsAreNotTheViewers_data()
    {
        QTest::addColumn<Action>("action");
        QTest::newRow("Back") << InputAction::Back;
        QTest::newRow("Select") << InputAction::Select;
        QTest::newRow("Menu") << InputAction::Menu;
        QTest::newRow("PlayPause") << InputAction::PlayPause;
        QTest::newRow("ChannelUp") << InputAction::ChannelUp;
    }
    void otherActionsAreNotTheViewers()
    {
        QFETCH(Action, action);
        PhotoSwiper swiper(context(), PhotoArgs{QStringLiteral("local"), pictures(4), 2, {}});
        // A false result tells the caller that the action wasn't used, and the picture must not
        // change either.
        QVERIFY(!swiper.handleAction(action));
        QCOMPARE(swiper.currentIndex(), 2);
    }

    void aDragMovesWhereTheKeysGoOnFrom()
    {
        PhotoSwiper swiper(context(), PhotoArgs{QStringLiteral("local"), pictures(10), 3, {}});
        // pageSettled() takes the page a drag came to rest on. The keys count from there: 7, then
        // Right, gives 8 and not 4.
        swiper.pageSettled(7);
        QCOMPARE(swiper.currentIndex(), 7);
        swiper.handleAction(InputAction::Right);
        QCOMPARE(swiper.currentIndex(), 8);
        // With ten pictures the valid pages are 0 to 9. A report outside that range is ignored,
        // not clamped, which would have given 9 or 0 here.
        swiper.pageSettled(10);
        swiper.pageSettled(-1);
        QCOMPARE(swiper.currentIndex(), 8);
    }

    void pagesLoadThroughOpaqueSources_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("credential");
        QTest::addColumn<bool>("remote");
        QTest::addColumn<QByteArray>("authorization"); // empty: no header
        QTest::newRow("local paths") << "local" << "" << false << QByteArray();
        QTest::newRow("addresses with the server's credential") << "net" << "dXNlcjpwYXNz" << true << QByteArray("Basic dXNlcjpwYXNz");
        // Only "local" means paths on disk; a kind the viewer doesn't know is handled like "net".
        // The credential is used as it comes, with "Basic " put in front.
        QTest::newRow("any other kind is addresses") << "webdav" << "Zm9vOmJhcg==" << true << QByteArray("Basic Zm9vOmJhcg==");
        // A credential handed over with local paths must not end up in a header.
        QTest::newRow("a local folder never sends one") << "local" << "dXNlcjpwYXNz" << false << QByteArray();
    }
    void pagesLoadThroughOpaqueSources()
    {
        QFETCH(QString, kind);
        QFETCH(QString, credential);
        QFETCH(bool, remote);
        QFETCH(QByteArray, authorization);
        const QStringList locations{QStringLiteral("http://127.0.0.1:8080/dav/a.jpg"), QStringLiteral("http://127.0.0.1:8080/dav/b.jpg")};

        // Declared outside the block so that it can still be looked up after the viewer has been
        // destroyed.
        QString token;
        {
            PhotoSwiper swiper(context(), PhotoArgs{kind, locations, 0, credential});
            QCOMPARE(swiper.remote(), remote);
            const QList<QUrl> sources = swiper.pictures();
            QCOMPARE(sources.size(), 2);
            token = tokenOf(sources.at(0));
            for (int i = 0; i < sources.size(); ++i) {
                // Nothing about the picture or its server shows in what QML may print.
                QCOMPARE(sources.at(i), QUrl(QStringLiteral("image://tandrel/%1/%2").arg(token).arg(i)));
                QVERIFY(!sources.at(i).toString().contains(QStringLiteral("dav")));
            }
            // The registry's entry is what the image loader needs: the untouched locations,
            // whether they are local, and the headers to send.
            const auto set = ImageRegistry::find(token);
            QVERIFY(set);
            QCOMPARE(set->locations, locations);
            QCOMPARE(set->local, !remote);
            if (authorization.isEmpty()) {
                QVERIFY(set->headers.isEmpty());
            } else {
                // Exactly one header, so that nothing but the authorization travels with the
                // request.
                QCOMPARE(set->headers.size(), 1);
                QCOMPARE(set->headers.at(0).first, QByteArray("Authorization"));
                QCOMPARE(set->headers.at(0).second, authorization);
            }
            // Built while the first viewer is still alive. Equal arguments still give a new token,
            // so two viewers never share an entry.
            PhotoSwiper other(context(), PhotoArgs{kind, locations, 0, credential});
            QVERIFY(tokenOf(other.pictures().at(0)) != token);
        }
        QVERIFY(!ImageRegistry::find(token)); // the pictures go with the screen
    }

    void openedByRouteWithPictureArguments()
    {
        registerFileScreens();
        const PhotoArgs args{QStringLiteral("net"), pictures(10), 3, QStringLiteral("Og==")};
        // The registry's result is a new screen that the caller owns, hence the smart pointer.
        std::unique_ptr<Screen> screen(ScreenRegistry::create(context(), Route{QStringLiteral("PhotoSwiper"), QVariant::fromValue(args)}));
        auto *swiper = qobject_cast<PhotoSwiper *>(screen.get());
        QVERIFY(swiper);
        QCOMPARE(swiper->currentIndex(), 3);
        QCOMPARE(swiper->count(), 10);
        // Has to come before the call that warns. The test also fails if the expected warning
        // never appears.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("PhotoSwiper.*OriginArgs"));
        // Arguments of the wrong type give null and not a viewer without pictures.
        QVERIFY(!ScreenRegistry::create(context(), Route{QStringLiteral("PhotoSwiper"), QVariant::fromValue(OriginArgs{})}));
    }
};

QTEST_MAIN(PhotoSwiperTest)
#include "PhotoSwiperTest.moc"
