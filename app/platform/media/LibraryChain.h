#pragma once
#include <QStringList>

// A shared library's chain of dependencies, loaded one library at a time, the deepest first.
// One dlopen() of a library that pulls in a long chain holds the dynamic loader's lock while
// it maps and relocates all of them (the engine's codec chain: about 180 libraries, a tenth
// of a second), and every thread the process starts meanwhile waits for that lock inside
// pthread_create(): the UI thread froze whenever it started a worker, or Qt its picture
// reader, while the engine loaded. Loaded one by one, the lock is let go between libraries.
namespace LibraryChain {

// The libraries `path` needs that are not loaded yet, each after the ones it needs itself,
// as dlopen() takes them: by soname, or by path where only a dependent's run path finds
// it. One the search cannot find is left to the loader, as are its dependencies.
QStringList unloadedDependencies(const QString &path);

// Loads those, one dlopen() each; the caller then loads `path` itself. Returns how many
// loaded. A name that fails to load is left to the final load, which reports it.
int loadDependencies(const QString &path);

}
