#pragma once
#include <functional>

class MediaEngine;
class QObject;

// How players get their engine: the application's libmpv engine drawing into a video
// surface; headless tests install one without picture or sound.
class MediaEngineFactory
{
public:
    using Create = std::function<MediaEngine *(QObject *parent)>;
    static MediaEngine *create(QObject *parent);
    static void install(Create create); // an empty function restores the default
    // Called with every engine made from now on (by the default or an installed function),
    // on the UI thread: for what follows playback everywhere without each player knowing.
    static void observe(std::function<void(MediaEngine *)> observer);
    // Loads the engine library on a worker thread: loading libmpv and its codec libraries
    // takes a tenth of a second or more, which the first player would otherwise spend
    // with the UI thread frozen. The library and the codec chain it pulls in cost tens of
    // MiB, so it is loaded only where playback can follow, never at idle.
    static void preload();
    // Runs `then` on `receiver`'s thread once the library is loaded: at once when it is (or
    // an engine double is installed). Only the latest call runs, so a second press while the
    // library loads (or just as it ends) opens one player, not two. An empty `then` only
    // starts the load and leaves the waiting call in place.
    static void whenLoaded(QObject *receiver, std::function<void()> then);
};
