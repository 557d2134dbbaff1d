#pragma once
#include "atv/guide/GuideStore.h"

#include <QString>

// What the list settings say of the stored guide beyond its share: a refresh that failed
// (and that the guide before it is kept), or guide addresses that gave nothing.
class GuideStatus
{
public:
    static QString textOf(const GuideInfo &info);
};
