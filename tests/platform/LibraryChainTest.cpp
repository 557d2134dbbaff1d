// The engine's chain of libraries is loaded one library per dlopen(), each after the ones it
// needs: no single load holds the loader's lock for more than a library or two (one that
// uses symbols of a library it does not name, as libtheoraenc does, comes with its user).
#include "platform/media/LibraryChain.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <dlfcn.h>
#include <link.h>

namespace {

int loadedObjects()
{
    int count = 0;
    dl_iterate_phdr([](dl_phdr_info *, size_t, void *data) { return ++*static_cast<int *>(data), 0; }, &count);
    return count;
}

} // namespace

class LibraryChainTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void filesThatAreNoLibraryGiveNoChain_data()
    {
        QTest::addColumn<QByteArray>("content");
        QFile engine(QStringLiteral(ENGINE_LIBRARY));
        QVERIFY(engine.open(QIODevice::ReadOnly));
        const QByteArray library = engine.readAll();
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("text") << QByteArray("not a library\n");
        QTest::newRow("header only") << library.left(64);
        QTest::newRow("cut before its strings") << library.left(4096);
        QByteArray otherKind = library;
        otherKind[EI_CLASS] = otherKind[EI_CLASS] == ELFCLASS64 ? ELFCLASS32 : ELFCLASS64;
        QTest::newRow("another machine's kind") << otherKind;
    }
    void filesThatAreNoLibraryGiveNoChain()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("libbroken.so")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        QCOMPARE(LibraryChain::unloadedDependencies(file.fileName()), QStringList());
    }

    void noLoadMapsMoreThanTwoLibraries()
    {
        const QStringList chain = LibraryChain::unloadedDependencies(QStringLiteral(ENGINE_LIBRARY));
        QVERIFY2(chain.contains(QStringLiteral("libmpv.so.2")), qPrintable(chain.join(' ')));
        QVERIFY(chain.size() > 20); // the codec chain, not yet mapped by a program that never played
        QVERIFY(!chain.contains(QStringLiteral("libQt6Core.so.6"))); // already loaded: left out
        int loads = 0;
        for (const QString &library : chain) {
            const int before = loadedObjects();
            loads += dlopen(library.toLocal8Bit().constData(), RTLD_LAZY | RTLD_LOCAL) != nullptr;
            QVERIFY2(loadedObjects() - before <= 2, qPrintable(library + " brought others with it"));
        }
        QVERIFY(loads >= chain.size() - 2);
        QCOMPARE(LibraryChain::unloadedDependencies(QStringLiteral(ENGINE_LIBRARY)), QStringList());
        const int before = loadedObjects();
        QVERIFY2(dlopen(ENGINE_LIBRARY, RTLD_LAZY | RTLD_LOCAL), dlerror());
        QCOMPARE(loadedObjects(), before + 1);
    }
};

QTEST_GUILESS_MAIN(LibraryChainTest)
#include "LibraryChainTest.moc"
