#pragma once
#include <QMetaType>
#include <QString>

// One audio or subtitle track as the engine reports it. Besides the media's own tracks the
// engine lists two pseudo tracks, "auto" (let the engine choose) and "no" (none).
struct MediaTrack
{
    QString id;       // engine track id ("1", "2", …), or "auto" / "no"
    QString title;    // may be empty
    QString language; // may be empty
    bool external = false; // a subtitle added from a file or text, not part of the media

    static MediaTrack autoTrack() { return {QStringLiteral("auto"), {}, {}}; }
    static MediaTrack noTrack() { return {QStringLiteral("no"), {}, {}}; }

    friend bool operator==(const MediaTrack &, const MediaTrack &) = default;
};

Q_DECLARE_METATYPE(MediaTrack)
