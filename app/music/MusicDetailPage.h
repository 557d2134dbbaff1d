#pragma once
#include "common/Screen.h"
#include "models/Music.h"
#include "platform/image/ImageRegistration.h"

#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// A showcase album: its cover, title and author, and twelve sample tracks. Play All and the
// tracks can be focused and pressed; they play nothing.
class MusicDetailPage : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("screens come from C++")
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString author READ author CONSTANT)
    Q_PROPERTY(QUrl cover READ cover CONSTANT)
    Q_PROPERTY(QStringList trackNames READ trackNames CONSTANT)
public:
    MusicDetailPage(const ScreenContext &context, Music music, QObject *parent = nullptr);

    const Music &music() const { return m_music; }
    QString name() const { return m_music.name; }
    QString author() const { return m_music.author; }
    QUrl cover() const { return m_cover.sources().value(0); }
    const QList<MusicItem> &tracks() const { return m_tracks; }
    QStringList trackNames() const;

private:
    Music m_music;
    QList<MusicItem> m_tracks;
    ImageRegistration m_cover;
};
