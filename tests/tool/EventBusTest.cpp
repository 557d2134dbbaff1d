/*
 * Checks that the event bus delivers after publish() has returned, by event type, and to
 * subscriptions that are still in place. Delivery goes through the event loop, so the tests run it
 * with QTRY_COMPARE or processEvents() after publishing. Listeners capture local variables by
 * reference; each Subscription is declared after the counter it feeds and so ends before it.
 */
#include "tool/EventBus.h"
#include "tool/Events.h"

#include <QtTest>

class EventBusTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void deliveredAfterThePublishingStep()
    {
        QList<int> received;
        // Folds both fields into one number: index 3 and menu 2 give 302, while swapped fields
        // would give 203.
        Subscription sub = eventBus().subscribe<ChangChannelEvent>(
            [&](const ChangChannelEvent &e) { received.append(e.channelIndex * 100 + e.menuIndex); });
        eventBus().publish(ChangChannelEvent{3, 2});
        QVERIFY(received.isEmpty()); // never inside publish()
        QTRY_COMPARE(received, QList<int>{302});
    }

    void onlyListenersOfThatType()
    {
        int lists = 0;
        int channels = 0;
        Subscription a = eventBus().subscribe<ChannelListsChangedEvent>([&](const auto &) { ++lists; });
        Subscription b = eventBus().subscribe<ChangChannelEvent>([&](const auto &) { ++channels; });
        eventBus().publish(ChannelListsChangedEvent{});
        QTRY_COMPARE(lists, 1);
        // QTRY_COMPARE returns as soon as lists is 1, so another pass gives a wrong delivery to
        // the second listener time to show.
        QCoreApplication::processEvents();
        QCOMPARE(channels, 0);
    }

    void lostWhenNobodyListens()
    {
        eventBus().publish(MediaMovieSortEvent{QStringLiteral("2")});
        int received = 0;
        Subscription late = eventBus().subscribe<MediaMovieSortEvent>([&](const auto &) { ++received; });
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(received, 0);
        // Proves that the late subscription works, so the zero above means the first event was
        // dropped, not that the listener was deaf.
        eventBus().publish(MediaMovieSortEvent{QStringLiteral("3")});
        QTRY_COMPARE(received, 1);
    }

    void cancelledBeforeDelivery()
    {
        int received = 0;
        // Held by pointer so that the test can end the subscription at a chosen moment.
        auto sub = std::make_unique<Subscription>(
            eventBus().subscribe<MovieHomeTabFocusEvent>([&](const auto &) { ++received; }));
        eventBus().publish(MovieHomeTabFocusEvent{});
        sub.reset(); // a screen closing between publish and delivery
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(received, 0);
    }

    void listenerMayCancelItself()
    {
        int received = 0;
        // Declared before it is assigned, because the listener needs a reference to its own
        // subscription.
        Subscription sub;
        sub = eventBus().subscribe<ChannelListsChangedEvent>([&](const auto &) {
            ++received;
            sub.cancel();
        });
        // Both events are published before either is delivered, so the second is already pending
        // when the first call cancels.
        eventBus().publish(ChannelListsChangedEvent{});
        eventBus().publish(ChannelListsChangedEvent{});
        QTRY_COMPARE(received, 1);
        QCoreApplication::processEvents();
        QCOMPARE(received, 1);
    }
};

QTEST_GUILESS_MAIN(EventBusTest)
#include "EventBusTest.moc"
