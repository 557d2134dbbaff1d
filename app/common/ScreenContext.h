#pragma once
#include "platform/media/MediaEngineFactory.h"
#include "tool/Preferences.h"

#include <QPointer>
#include <QVariant>

#include <functional>
#include <memory>

class Clock;
class LiveTvLibrary;
class EventBus;
class MediaEngine;
class MediaServerSession;
class Navigator;
class Screen;
class SourceDirectory;
class Toast;
class WindowControl;
struct NetworkFolder;
struct Route;

// The services a screen works with, handed in by whoever creates it: the program passes the
// real ones, tests pass a store of their own, an engine double, a navigator to inspect.
struct ScreenContext
{
    Preferences prefs;
    WindowControl *window = nullptr;
    MediaEngineFactory::Create createEngine;
    EventBus *events = nullptr;
    QPointer<Navigator> navigator;
    Toast *toasts = nullptr;
    Clock *clock = nullptr; // null: the system clock
    // The vendor service (".../api/v1/"): the build's, or TANDREL_VENDOR_BASE_URL when set;
    // empty: the program makes no vendor calls.
    QString vendorBaseUrl = defaultVendorBaseUrl();
    static QString defaultVendorBaseUrl();
    // Loads what `createEngine` needs and then runs the function; null: it is ready (tests).
    std::function<void(QObject *receiver, std::function<void()> then)> whenEngineLoaded;
    // Live TV's lists, favourites and position, shared by every copy of the context; whoever
    // builds the context makes it over the same store.
    std::shared_ptr<LiveTvLibrary> liveTvLibrary;
    LiveTvLibrary &liveTv() const { return *liveTvLibrary; }
    // The session of a media server account, for `owner` (MediaServerSession::of); null:
    // a session of the screen's own.
    std::function<MediaServerSession *(const NetworkFolder &account, QObject *owner)> mediaServerSession;
    // The stored source lists and each section's chosen source, shared like the library and
    // made over the same store.
    std::shared_ptr<SourceDirectory> sourceDirectory;
    SourceDirectory &sources() const { return *sourceDirectory; }

    void toast(const QString &text) const;
    EventBus &bus() const { return *events; }
    MediaEngine *newEngine(QObject *parent) const;
    // Starts loading the engine where playback can follow, so the player opens at once.
    void prepareEngine() const;
    Clock &time() const;
    // Builds the route's screen with this context and pushes it; a screen nobody registered
    // yet is reported to the user instead. A player is built once the engine is loaded.
    bool open(const Route &route, std::function<void(const QVariant &result)> onResult = {}) const;
    // Builds the route's screen and puts it in place of `current` (so Back returns to what
    // lay below it).
    bool replace(const Route &route, Screen *current) const;
};
