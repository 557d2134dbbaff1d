#pragma once
#include <QString>

class Preferences;

// The guide address the user typed for a list source (its address or file), which goes
// before any the list itself names.
class GuideAddresses
{
public:
    static QString typedFor(const Preferences &prefs, const QString &source);
    // An empty address removes the entry: the list's own guide is used again.
    static void setTypedFor(Preferences &prefs, const QString &source, const QString &guideUrl);
};
