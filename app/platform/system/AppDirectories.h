#pragma once
#include <QString>

// Where the program keeps files of its own.
class AppDirectories
{
public:
    // $XDG_DOCUMENTS_DIR when set (tests point it at a temporary folder), else the user's
    // documents folder.
    static QString documents();
    static QString temporary();
    static QString cache(); // $XDG_CACHE_HOME/tandrel
};
