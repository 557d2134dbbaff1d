/*
 * Checks how a path's text alone decides its extension, its kind, whether it counts as a local
 * subtitle and whether a typed folder lists it. Qt Test runs each test function once per row of
 * the function with the same name plus "_data", and QFETCH reads that row's columns by name. One
 * table holds the edge cases of single paths, the other goes through whole lists of extensions in
 * both letter cases. No file is created, so the paths need not exist.
 */
#include "files/FileKinds.h"

#include <QtTest>

using FileKinds::Kind;

// The Kind columns below are stored by meta type; the macro has to stand at global scope, before
// their first use.
Q_DECLARE_METATYPE(FileKinds::Kind)

// The file-kind rules the folder browsers share: a kind is the whole extension, in any case.
class FileKindsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void kinds_data()
    {
        // Each row streams its values in the order of these columns, with matching types.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<bool>("subtitle");
        QTest::addColumn<bool>("inMovie"); // listed in a "Movie" folder
        QTest::addColumn<bool>("inMusic");

        QTest::newRow("video") << "/m/a.mp4" << "mp4" << Kind::Video << false << true << false;
        QTest::newRow("video in capitals") << "/m/MOVIE.MKV" << "mkv" << Kind::Video << false << true << false;
        QTest::newRow("last of several dots") << "/m/Film.2020.1080p.TS" << "ts" << Kind::Video << false << true << false;
        // "kv" is the tail of "mkv": a substring search in a list of extensions would wrongly
        // accept it.
        QTest::newRow("fragment of a video extension") << "/m/x.kv" << "kv" << Kind::None << false << false << false;
        QTest::newRow("fragment of mp4 and mp3") << "/m/x.mp" << "mp" << Kind::None << false << false << false;
        QTest::newRow("a video extension with more") << "/m/x.mp4a" << "mp4a" << Kind::None << false << false << false;
        QTest::newRow("audio") << "/m/song.FLAC" << "flac" << Kind::Audio << false << false << true;
        QTest::newRow("picture") << "/p/Photo.JPEG" << "jpeg" << Kind::Picture << false << false << false;
        QTest::newRow("svg picture") << "/p/logo.svg" << "svg" << Kind::Picture << false << false << false;
        QTest::newRow("package in capitals") << "/d/App.APK" << "apk" << Kind::Package << false << false << false;
        // Being a subtitle is separate from the kind: "ass" gives Kind::None, and a Movie folder
        // leaves it out.
        QTest::newRow("subtitle") << "/m/Film.en.ASS" << "ass" << Kind::None << true << false << false;
        QTest::newRow("ssa is no local subtitle") << "/m/Film.ssa" << "ssa" << Kind::None << false << false << false;
        QTest::newRow("no dot") << "/m/README" << "" << Kind::None << false << false << false;
        // Only a dot after the last slash counts, so the folder's ".mp4" gives README no
        // extension.
        QTest::newRow("dot only in the folder") << "/m/dir.mp4/README" << "" << Kind::None << false << false << false;
        QTest::newRow("trailing dot") << "/m/clip." << "" << Kind::None << false << false << false;
        QTest::newRow("Chinese name") << "/m/电影.Mp4" << "mp4" << Kind::Video << false << true << false;
    }
    void kinds()
    {
        QFETCH(QString, path);
        QFETCH(QString, extension);
        QFETCH(Kind, kind);
        QFETCH(bool, subtitle);
        QFETCH(bool, inMovie);
        QFETCH(bool, inMusic);
        // The expected extension is lower case and has no dot: "/m/MOVIE.MKV" gives "mkv".
        QCOMPARE(FileKinds::extensionOf(path), extension);
        QCOMPARE(FileKinds::kindOf(path), kind);
        QCOMPARE(FileKinds::isLocalSubtitle(path), subtitle);
        QCOMPARE(FileKinds::listedIn("Movie", path), inMovie);
        QCOMPARE(FileKinds::listedIn("Music", path), inMusic);
        // Folders of any other type list every file.
        QVERIFY(FileKinds::listedIn("", path));
        QVERIFY(FileKinds::listedIn("Photo", path));
    }

    void everyListedExtensionHasItsKind_data()
    {
        QTest::addColumn<QString>("extensions");
        QTest::addColumn<Kind>("kind");
        QTest::newRow("video") << "mp4 mkv mov avi rm rmvb wmv asf flv f4v webm m4v mpg mpeg mpe ts div" << Kind::Video;
        QTest::newRow("audio") << "mp3 wav flac m4a aac ogg ape wma" << Kind::Audio;
        QTest::newRow("picture") << "jpg jpeg png webp gif tiff bmp heif svg heic" << Kind::Picture;
    }
    void everyListedExtensionHasItsKind()
    {
        QFETCH(QString, extensions);
        QFETCH(Kind, kind);
        // Keep single spaces in the lists: a double one yields an empty extension, and "/f/name."
        // has no kind, so the row would fail.
        for (const QString &extension : extensions.split(' ')) {
            QCOMPARE(FileKinds::kindOf("/f/name." + extension), kind);
            QCOMPARE(FileKinds::kindOf("/f/NAME." + extension.toUpper()), kind);
        }
    }
};

QTEST_APPLESS_MAIN(FileKindsTest)
#include "FileKindsTest.moc"
