#pragma once
#include "platform/http/HttpOptions.h"

#include <QStringList>

// Pictures a screen shows, all from one kind of place: local file paths, or addresses
// fetched with the same request headers.
struct ImageSet
{
    QStringList locations;
    bool local = false;
    HttpHeaders headers; // addresses only
};
