#pragma once
#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QString>

// An album of the music showcase. The author is always the showcase's placeholder.
struct Music
{
    QString name;
    QString image; // cover address
    QString author;

    QByteArray toJson() const; // "name", "image", "auther", "history" (null)
    bool operator==(const Music &) const = default;
};

// A track of a showcase album; it has no address.
struct MusicItem
{
    QString name;
    QString url;

    QByteArray toJson() const; // "name", "url"
    bool operator==(const MusicItem &) const = default;
};

// The showcase's generated content.
namespace MusicSamples {

QString placeholderAuthor();
// `count` albums "测试专辑1"…, with the covers 7.jpg…12.jpg of the sample-cover folder,
// repeating every six.
QList<Music> albums(int count);
// The twelve tracks every album lists: "1 歌曲1" … "12 歌曲12".
QList<MusicItem> tracks();

} // namespace MusicSamples

Q_DECLARE_METATYPE(Music)
