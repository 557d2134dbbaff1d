#pragma once
#include <QString>

// Chinese when the system locale's country is CN, English otherwise.
class Language
{
public:
    // Resolves from a POSIX locale name such as "en_CN.UTF-8"; sets Global::countryCode for CN.
    static bool resolveChinese(const QString &localeName);
    static QString systemLocaleName(); // LC_ALL, LC_MESSAGES, LANG, in POSIX precedence
    // Installs (or removes) the Chinese translation for the whole program.
    static void apply(bool chinese);
    static bool isChinese();
    static QString defaultGroupName(); // the group of channels listed without one
};
