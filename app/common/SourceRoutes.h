#pragma once
#include "common/ScreenRegistry.h"

struct NetworkFolder;

enum class MediaSection { Movies, Music };

// Where a media source leads: the same decision wherever a source is opened (the home
// cells, the source settings, a browser following a change of source).
namespace SourceRoutes {

// "Movie" or "Music": written into a section's records and handed to its folder browsers.
QString sectionType(MediaSection section);

bool isKnownProtocol(const NetworkFolder &folder);

// The screen a source opens as its section's first screen, by protocol. Invalid when the
// protocol is unknown or the record lacks a field the screen needs. A local folder is
// routed without looking at the disk.
Route sectionRoot(const NetworkFolder &folder, MediaSection section);

// The section's source settings opened from `origin` ("home" or "player").
Route settings(MediaSection section, const QString &origin);

} // namespace SourceRoutes
