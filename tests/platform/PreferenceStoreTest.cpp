/*
 * Exercises a SQLite-backed settings store, partly through a typed wrapper and partly directly,
 * and checks the outcome by reading the same file over a separate connection. A value set is
 * readable at once from the store, is handed to a writer thread when the event loop turns, and is
 * certain to be in the file only after a successful flush or once the store is destroyed. Tests
 * therefore flush or close a scope before they look at the disk. The executable also plays a
 * second role: started with a special argument, it becomes the child process that one test kills.
 */
#include "platform/store/PreferenceStore.h"
#include "tool/Crypto.h"
#include "tool/PrefKeys.h"
#include "tool/Preferences.h"

#include <QMutex>
#include <QtTest>
#include <sqlite3.h>
#include <sys/stat.h>

namespace {

// Reads the rows straight from the file, as another process would.
QMap<QString, QVariant> rowsOnDisk(const QString &path)
{
    QMap<QString, QVariant> rows;
    sqlite3 *db = nullptr;
    // A file that cannot be opened gives an empty map, so a caller comparing a size or a value
    // fails in its own check.
    if (sqlite3_open_v2(path.toUtf8(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return rows;
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, "SELECT key, text_value, int_value FROM preferences", -1, &st, nullptr);
    // The statement stays null when preparing fails, for instance because the table does not
    // exist; the loop is then skipped, and finalizing null does nothing.
    while (st && sqlite3_step(st) == SQLITE_ROW) {
        const QString key = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        // The integer column decides the type: a row with a non-null int_value becomes a qint64,
        // any other is read as text. The text is copied into a QString because SQLite's pointer is
        // valid only until the next step.
        if (sqlite3_column_type(st, 2) != SQLITE_NULL)
            rows.insert(key, qint64(sqlite3_column_int64(st, 2)));
        else
            rows.insert(key, QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 1))));
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rows;
}

// Finds what the store renamed out of the way. The pattern is tied to the file name p.sqlite, so a
// test that uses this must give its store that name.
QStringList brokenCopies(const QTemporaryDir &dir)
{
    return QDir(dir.path()).entryList({"p.sqlite.broken-*"}, QDir::Files);
}

// Warnings of the store, gathered from whichever thread logs them.
struct StoreWarnings
{
    // Static because a Qt message handler is a plain function with no object attached. Only one
    // instance may therefore be alive at a time, and the mutex guards the lines against the
    // writer's thread.
    static inline QMutex mutex;
    static inline QStringList lines;
    static inline QtMessageHandler previous = nullptr;

    StoreWarnings()
    {
        QMutexLocker lock(&mutex);
        // The lines outlive the object, so those left by an earlier data row have to be dropped
        // here.
        lines.clear();
        previous = qInstallMessageHandler(&StoreWarnings::capture);
    }
    ~StoreWarnings() { qInstallMessageHandler(previous); }
    static void capture(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        // Only warnings of the store's category are kept, and they are not printed. Everything
        // else goes on to the handler installed before, so QtTest still sees the other messages.
        if (context.category && qstrcmp(context.category, "tandrel.store") == 0 && type == QtWarningMsg) {
            QMutexLocker lock(&mutex);
            lines.append(message);
        } else if (previous) {
            previous(type, context, message);
        }
    }
    static bool any(const QString &part)
    {
        // The writer may append while the list is searched, hence the lock for the whole search.
        QMutexLocker lock(&mutex);
        return std::any_of(lines.cbegin(), lines.cend(), [&](const QString &line) { return line.contains(part); });
    }
};

} // namespace

// Each test opens a store in a temporary directory of its own, so nothing carries over between
// them. Where a store lives in an inner block, the closing brace destroys it, and what follows
// sees only what reached the file.
class PreferenceStoreTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void rowsOnDiskArePrivateHashedAndProtected()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("p.sqlite");
        {
            Preferences prefs(PreferenceStore::open(path));
            QVERIFY(prefs.isOpen());
            prefs.setInt(PrefKeys::cachedTvState, 1);
            prefs.setProtected(PrefKeys::cachedUrl, QStringLiteral("http://list.test/a.m3u"));
            prefs.setText(PrefKeys::cachedMediaMovieSort, QStringLiteral("2"));
            // Visible at once, before anything reached the disk.
            QCOMPARE(prefs.getInt(PrefKeys::cachedTvState, 0), 1);
            QCOMPARE(prefs.getProtected(PrefKeys::cachedUrl), QStringLiteral("http://list.test/a.m3u"));
            // Lets the event loop turn once, which hands the pending changes to the writer.
            QCoreApplication::processEvents();
        }
        struct stat st {};
        QCOMPARE(::stat(path.toUtf8(), &st), 0);
        // The mask drops the file type bits; what remains must be read and write for the owner and
        // nothing for anyone else.
        QCOMPARE(st.st_mode & 0777, 0600u);

        const auto rows = rowsOnDisk(path);
        QCOMPARE(rows.size(), 3);
        // The key is spelled out instead of computed, which pins the name used on disk
        // independently of md5Encode. A missing row would give 0, so the comparison with 1 also
        // proves that the row exists.
        QCOMPARE(rows.value("37b99fd4ed2a7234b8a4793d8f99f2d8").toLongLong(), 1);
        const QString sealed = rows.value(md5Encode("cachedUrl")).toString();
        // The host name must not show in the stored text, while decoding that text must give back
        // the whole address.
        QVERIFY(!sealed.contains("list.test"));
        QCOMPARE(aesDecode(sealed), QStringLiteral("http://list.test/a.m3u"));
        QCOMPARE(rows.value(md5Encode("cachedMediaMovieSort")).toString(), QStringLiteral("2"));
    }

    void valuesSurviveReopenAndRemoval()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("p.sqlite");
        {
            Preferences prefs(PreferenceStore::open(path));
            prefs.setInt(PrefKeys::cachedCheck, 1700000000);
            prefs.setInt(PrefKeys::cachedPlayingMenuIndex, 4);
            prefs.setProtectedList(PrefKeys::cachedNetworkFoldersWebdav, QJsonArray{QJsonObject{{"name", "nas"}}});
            // Set and removed in the same turn: the removal has to win over the 4 still waiting to
            // be written.
            prefs.remove(PrefKeys::cachedPlayingMenuIndex);
        }
        Preferences prefs(PreferenceStore::open(path));
        QCOMPARE(prefs.getInt(PrefKeys::cachedCheck, 0), 1700000000);
        // Without a fallback the getter returns an optional, so this tests that the key is absent,
        // not that its value is zero.
        QVERIFY(!prefs.getInt(PrefKeys::cachedPlayingMenuIndex));
        QCOMPARE(prefs.getProtectedArray(PrefKeys::cachedNetworkFoldersWebdav)->size(), 1);

        // An emptied list is removed, never stored as "[]".
        prefs.setProtectedList(PrefKeys::cachedNetworkFoldersWebdav, QJsonArray{});
        // Reads the stored text without unsealing it, so even a sealed "[]" would be noticed.
        QVERIFY(!prefs.getText(PrefKeys::cachedNetworkFoldersWebdav));
        // The store is still open here, so the removal must be pushed out before another
        // connection looks for the row.
        prefs.store()->flush();
        QVERIFY(!rowsOnDisk(path).contains(md5Encode("cachedNetworkFoldersWebdav")));
    }

    void protectedValueOfWrongShapeOrKey()
    {
        QTemporaryDir dir;
        Preferences prefs(PreferenceStore::open(dir.filePath("p.sqlite")));
        // Written as plain text, past the sealing step, so the protected getters meet something
        // they cannot decode. They answer with an empty string and no object.
        prefs.setText(PrefKeys::cachedMovieNetworkFolder, QStringLiteral("garbage that is not protected"));
        QCOMPARE(prefs.getProtected(PrefKeys::cachedMovieNetworkFolder), QString());
        QVERIFY(!prefs.getProtectedObject(PrefKeys::cachedMovieNetworkFolder));
        // Properly sealed, but a JSON object: the shape is checked on reading, so the array getter
        // refuses what the object getter accepts.
        prefs.setProtected(PrefKeys::cachedMyChannelLists, QStringLiteral("{\"not\":\"an array\"}"));
        QVERIFY(!prefs.getProtectedArray(PrefKeys::cachedMyChannelLists));
        QVERIFY(prefs.getProtectedObject(PrefKeys::cachedMyChannelLists));
    }

    // A child process writes and is killed with SIGKILL as soon as it says it wrote.
    void writeSurvivesKill()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("p.sqlite");
        QProcess child;
        // Starts this same executable again; main sees the two arguments and takes the writer's
        // role instead of running tests.
        child.start(QCoreApplication::applicationFilePath(), {"--write-and-wait", path});
        QVERIFY(child.waitForStarted());
        QByteArray said;
        // The word may arrive in pieces, so output is gathered until it is complete. The loop also
        // ends when 20 seconds pass without output or the child exits.
        while (!said.contains("written") && child.waitForReadyRead(20000))
            said += child.readAllStandardOutput();
        QVERIFY2(said.contains("written"), child.readAllStandardError().constData());
        // No destructor and no flush runs in the child after this, so whatever is found below was
        // written by the ordinary hand-over at the end of a turn.
        child.kill();
        QVERIFY(child.waitForFinished());
        // Confirms that the signal ended the child; a normal exit could have saved the values
        // while closing.
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);

        Preferences prefs(PreferenceStore::open(path));
        QCOMPARE(prefs.getInt(PrefKeys::cachedTvState, 0), 1);
        QCOMPARE(prefs.getProtected(PrefKeys::cachedContent), QStringLiteral("#EXTM3U"));
    }

    void unreadableFileIsMovedAside_data()
    {
        QTest::addColumn<QByteArray>("kind");
        QTest::newRow("random bytes") << QByteArray("random");
        QTest::newRow("foreign sqlite database") << QByteArray("foreign");
        QTest::newRow("truncated store") << QByteArray("truncated");
    }
    void unreadableFileIsMovedAside()
    {
        QFETCH(QByteArray, kind);
        QTemporaryDir dir;
        const QString path = dir.filePath("p.sqlite");
        if (kind == "random") {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // Writes the digits of 0, 7919, 15838 and so on end to end: the same content on every
            // run, and without the header of a SQLite file.
            for (int i = 0; i < 512; ++i)
                f.write(QByteArray::number(i * 7919));
        } else if (kind == "foreign") {
            sqlite3 *db = nullptr;
            sqlite3_open(path.toUtf8(), &db);
            // A sound SQLite file holding someone else's table. It opens without error, so the
            // store has to look at the contents to refuse it.
            sqlite3_exec(db, "CREATE TABLE notes(x); INSERT INTO notes VALUES(1);", nullptr, nullptr, nullptr);
            sqlite3_close(db);
        } else {
            {
                Preferences prefs(PreferenceStore::open(path));
                // 200 values of 2000 characters spread over many pages, so cutting the file to a
                // third keeps its header but loses pages it refers to.
                for (int i = 0; i < 200; ++i)
                    prefs.setProtected(QString::number(i), QString(2000, 'x'));
            }
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.resize(f.size() / 3));
        }

        // The open must still succeed, with a fresh store at the old path and exactly one file set
        // aside; the write below shows that the new store really saves.
        auto store = PreferenceStore::open(path);
        QVERIFY(store);
        QCOMPARE(brokenCopies(dir).size(), 1);
        Preferences prefs(store);
        prefs.setInt(PrefKeys::cachedTvState, 1);
        store->flush();
        QCOMPARE(rowsOnDisk(path).value(md5Encode("cachedTvState")).toLongLong(), 1);
    }

    // A store another connection holds locked is neither moved aside nor changed: the
    // open gives up after a bounded wait, and the settings are all there once it is free.
    void lockedStoreIsLeftAlone()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("p.sqlite");
        {
            Preferences prefs(PreferenceStore::open(path));
            prefs.setInt(PrefKeys::cachedTvState, 7);
        }
        sqlite3 *holder = nullptr;
        QCOMPARE(sqlite3_open(path.toUtf8(), &holder), SQLITE_OK);
        // With a write-ahead log, BEGIN EXCLUSIVE alone still lets others read; the exclusive
        // locking mode is what keeps other connections out altogether.
        QCOMPARE(sqlite3_exec(holder, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; "
                                      "INSERT INTO preferences VALUES('held', NULL, 1);",
                              nullptr, nullptr, nullptr),
                 SQLITE_OK);
        QVERIFY(!PreferenceStore::open(path)); // gives up, rather than waiting for good
        QVERIFY(brokenCopies(dir).isEmpty());
        // Rolls back the 'held' row. In exclusive locking mode the lock outlasts the transaction,
        // so the connection must also be closed before the store can be opened.
        sqlite3_exec(holder, "ROLLBACK;", nullptr, nullptr, nullptr);
        sqlite3_close(holder);

        Preferences prefs(PreferenceStore::open(path));
        QVERIFY(prefs.isOpen());
        QCOMPARE(prefs.getInt(PrefKeys::cachedTvState), std::optional<qint64>(7));
    }

    // A batch whose commit failed (another connection held the write lock) is written by the
    // flush the program makes before its fast exit, once the lock is free; while it is still
    // held, the flush says so in the log instead of losing the change without a word.
    void failedBatchIsRetriedByFlush_data()
    {
        QTest::addColumn<bool>("releasedBeforeFlush");
        QTest::newRow("lock released before the flush") << true;
        QTest::newRow("lock held through the flush") << false;
    }
    void failedBatchIsRetriedByFlush()
    {
        QFETCH(bool, releasedBeforeFlush);
        QTemporaryDir dir;
        const QString path = dir.filePath("p.sqlite");
        auto store = PreferenceStore::open(path);
        QVERIFY(store);
        // Puts a known 1 on disk first, so that a lost update can be told from a written one
        // later. Keys given to the store directly are not hashed, which is why the rows are looked
        // up by their plain names.
        store->setInt(QStringLiteral("volume"), 1);
        store->flush();
        // Created only after the first flush, so the warnings gathered belong to the blocked
        // batch.
        StoreWarnings warnings;

        sqlite3 *holder = nullptr;
        QCOMPARE(sqlite3_open(path.toUtf8(), &holder), SQLITE_OK);
        // A failing check returns from the function early, so the connection is closed by a guard.
        // Being declared last, it runs first, and the store is destroyed with the lock already
        // gone.
        auto release = qScopeGuard([&] { sqlite3_close(holder); });
        QCOMPARE(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        store->setInt(QStringLiteral("volume"), 2);
        store->setString(QStringLiteral("last channel"), QStringLiteral("News"));
        QCoreApplication::processEvents(); // handed over; the writer waits for the lock and gives up
        // Waits until the first attempt has really failed. Releasing the lock sooner could let
        // that attempt succeed, and the retry would never be exercised.
        QTRY_VERIFY_WITH_TIMEOUT(StoreWarnings::any(QStringLiteral("cannot start a write")), 30000);
        if (releasedBeforeFlush)
            QCOMPARE(sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);

        const bool written = store->flush();
        // The result of flush must tell the truth in both rows: true when the batch reached the
        // file, false when the lock kept it out.
        QCOMPARE(written, releasedBeforeFlush);
        if (!releasedBeforeFlush)
            QCOMPARE(sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
        const auto rows = rowsOnDisk(path);
        if (releasedBeforeFlush) {
            QCOMPARE(rows.value(QStringLiteral("volume")).toLongLong(), 2);
            QCOMPARE(rows.value(QStringLiteral("last channel")).toString(), QStringLiteral("News"));
        } else {
            QCOMPARE(rows.value(QStringLiteral("volume")).toLongLong(), 1);
            QVERIFY2(StoreWarnings::any(QStringLiteral("could not be saved")),
                     qPrintable(StoreWarnings::lines.join(QLatin1Char('\n'))));
        }
    }

    // Large writes go to disk on the writer's thread in the order they were made, and the
    // write-ahead log they leave is folded back into the store.
    void writesKeepTheirOrderAndLeaveNoLargeLog()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("p.sqlite");
        {
            auto store = PreferenceStore::open(path);
            const QString big(8 * 1024 * 1024, QLatin1Char('x'));
            store->setString(QStringLiteral("list"), big);
            store->setString(QStringLiteral("other"), big);
            // Splits the changes into two batches: both 8 MiB texts first, then the small text and
            // the removal. Written in the wrong order, "list" would end up large and "other" would
            // come back.
            QCoreApplication::processEvents(); // handed over at the end of the turn
            store->setString(QStringLiteral("list"), QStringLiteral("small"));
            store->remove(QStringLiteral("other"));
            store->flush();
            // Checked while the store is open, since closing the last connection normally deletes
            // the log. An ordinary checkpoint keeps the log file at its full length, so a size
            // under 1 MiB after 16 MiB of text means it was cut down. A missing file counts as 0.
            QVERIFY2(QFileInfo(path + QStringLiteral("-wal")).size() < 1024 * 1024,
                     qPrintable(QString::number(QFileInfo(path + QStringLiteral("-wal")).size())));
        }
        auto reopened = PreferenceStore::open(path);
        QCOMPARE(reopened->getString(QStringLiteral("list")), std::optional<QString>(QStringLiteral("small")));
        QVERIFY(!reopened->contains(QStringLiteral("other")));
    }

    // Text given or taken as UTF-8 bytes is the same text as through strings, before and
    // after a reopen.
    void utf8AndStringFormsAgree()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("p.sqlite");
        // Characters of one, two and three bytes, so the lengths differ: 102410 characters make
        // 102415 bytes. Confusing the two would cut or pad the text.
        const QString text = QStringLiteral("Chaîne \u4E2D\u6587 ") + QString(100 * 1024, QLatin1Char('x'));
        {
            auto store = PreferenceStore::open(path);
            store->setUtf8(QStringLiteral("bytes"), text.toUtf8());
            store->setString(QStringLiteral("string"), text);
            // Each key is read in the form it was not written in, before anything needs to be on
            // disk.
            QCOMPARE(store->getString(QStringLiteral("bytes")), std::optional<QString>(text));
            QCOMPARE(store->getUtf8(QStringLiteral("string")), std::optional<QByteArray>(text.toUtf8()));
            store->setInt(QStringLiteral("number"), 3);
            // A number is not turned into text: the getter returns nothing rather than "3".
            QVERIFY(!store->getUtf8(QStringLiteral("number")));
            store->flush();
        }
        auto reopened = PreferenceStore::open(path);
        for (const char *key : {"bytes", "string"}) {
            QCOMPARE(reopened->getUtf8(QString::fromLatin1(key)), std::optional<QByteArray>(text.toUtf8()));
            QCOMPARE(reopened->getString(QString::fromLatin1(key)), std::optional<QString>(text));
        }
    }

    // Text of a megabyte and more is not kept in memory once written, yet reads back whole
    // (also after a reopen); copying it and removing its source in the same turn keeps it.
    void largeTextLivesOnDisk()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("p.sqlite");
        QByteArray lists(3 * 1024 * 1024, 'l');
        lists.prepend("\xE4\xB8\xAD "); // UTF-8 survives the disk round trip
        const QByteArray content(2 * 1024 * 1024, 'c');
        {
            auto store = PreferenceStore::open(path);
            store->setUtf8(QStringLiteral("new lists"), lists);
            store->setUtf8(QStringLiteral("new content"), content);
            QCOMPARE(store->getUtf8(QStringLiteral("new lists")), std::optional<QByteArray>(lists)); // before the write
            store->flush();
            // A QByteArray is detached when nobody else shares its buffer. The store would share
            // these buffers if it still kept the texts, so this can hold only once the flush has
            // let go of them.
            QVERIFY2(lists.isDetached() && content.isDetached(), "the store still holds a copy");
            QCOMPARE(store->getUtf8(QStringLiteral("new lists")), std::optional<QByteArray>(lists));
            QCOMPARE(store->getString(QStringLiteral("new content")), std::optional<QString>(QString::fromLatin1(content)));

            const quint64 before = store->versionOf(QStringLiteral("lists"));
            // An older value for the copy to replace; the version taken just before must differ
            // afterwards.
            store->setString(QStringLiteral("lists"), QStringLiteral("old"));
            store->copy(QStringLiteral("new lists"), QStringLiteral("lists"));
            store->copy(QStringLiteral("lists"), QStringLiteral("lists again")); // a copy of a copy
            store->copy(QStringLiteral("new content"), QStringLiteral("content"));
            // Copying a missing key removes the target. It must come after the line above, which
            // still needs "new content" as its source and has to keep the text it copied.
            store->copy(QStringLiteral("missing"), QStringLiteral("new content")); // removes it
            store->remove(QStringLiteral("new lists"));
            QVERIFY(store->versionOf(QStringLiteral("lists")) != before);
            QVERIFY(store->contains(QStringLiteral("lists")));
            QVERIFY(!store->contains(QStringLiteral("new lists")));
            // The fetch hands back a result to wait for; get() blocks until the text is there. The
            // source was removed in this same turn, so the copies must not depend on it any more.
            QCOMPARE(store->fetchUtf8(QStringLiteral("lists")).get(), std::optional<QByteArray>(lists));
            QCOMPARE(store->fetchUtf8(QStringLiteral("lists again")).get(), std::optional<QByteArray>(lists));
            QCOMPARE(store->fetchUtf8(QStringLiteral("content")).get(), std::optional<QByteArray>(content));
            QVERIFY(!store->fetchUtf8(QStringLiteral("new content")).get());
            store->flush();
        }
        auto reopened = PreferenceStore::open(path);
        QCOMPARE(reopened->getUtf8(QStringLiteral("lists")), std::optional<QByteArray>(lists));
        QCOMPARE(reopened->getUtf8(QStringLiteral("lists again")), std::optional<QByteArray>(lists));
        QCOMPARE(reopened->getUtf8(QStringLiteral("content")), std::optional<QByteArray>(content));
        QVERIFY(!reopened->contains(QStringLiteral("new lists")));
        QVERIFY(!reopened->contains(QStringLiteral("new content")));
    }

    // The right table without the application id (an earlier build, or made by hand) is
    // adopted with its rows.
    void storeWithoutApplicationIdIsAdopted()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("p.sqlite");
        sqlite3 *db = nullptr;
        sqlite3_open(path.toUtf8(), &db);
        // Same table and hashed key as the store's own. Unlike the foreign database above, which
        // has only a notes table, this file must be kept and its 3 read back.
        const QByteArray insert = "CREATE TABLE preferences(key TEXT PRIMARY KEY, text_value TEXT, int_value INTEGER);"
                                  "INSERT INTO preferences VALUES('" + md5Encode("cachedTvState").toUtf8() + "', NULL, 3);";
        QCOMPARE(sqlite3_exec(db, insert.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);

        Preferences prefs(PreferenceStore::open(path));
        QVERIFY(prefs.isOpen());
        QVERIFY(brokenCopies(dir).isEmpty());
        QCOMPARE(prefs.getInt(PrefKeys::cachedTvState), std::optional<qint64>(3));
    }
};

// Runs the tests, or acts as the child of writeSurvivesKill when given the flag and a path. The
// flag is checked first because QtTest would reject an argument it does not know.
int main(int argc, char **argv)
{
    if (argc == 3 && qstrcmp(argv[1], "--write-and-wait") == 0) {
        QCoreApplication app(argc, argv);
        Preferences prefs(PreferenceStore::open(QString::fromLocal8Bit(argv[2])));
        prefs.setInt(PrefKeys::cachedTvState, 1);
        prefs.setProtected(PrefKeys::cachedContent, QStringLiteral("#EXTM3U"));
        // Announce 50 ms later, as a screen would move on; no explicit flush.
        QTimer::singleShot(50, [] {
            std::fputs("written\n", stdout);
            // Output to a pipe is buffered, so without the flush the parent would wait in vain.
            std::fflush(stdout);
        });
        // Nothing here quits the loop: the child runs until its parent kills it.
        return app.exec();
    }
    QCoreApplication app(argc, argv);
    PreferenceStoreTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "PreferenceStoreTest.moc"
