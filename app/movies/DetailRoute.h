#pragma once
#include "common/ScreenRegistry.h"
#include "models/Item.h"
#include "models/NetworkFolder.h"

// The detail screen of a listed title: a movie's, or a series' for anything else.
Route detailRoute(const NetworkFolder &folder, const ItemPtr &item);
