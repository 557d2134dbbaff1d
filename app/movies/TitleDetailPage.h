#pragma once
#include "common/RouteArgs.h"
#include "common/Screen.h"
#include "models/Item.h"
#include "models/NetworkFolder.h"
#include "platform/image/ImageRegistration.h"

#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

class MediaServerSession;
struct TitleInfo;

// What the movie and series detail screens share: the title's record (the opener's own,
// completed from the server), its backdrop, the people with their pictures, the favourite
// mark and the resume question before playing.
class TitleDetailPage : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("screens come from C++")
    Q_PROPERTY(QString name READ name NOTIFY detailsChanged)
    Q_PROPERTY(QString year READ year NOTIFY detailsChanged)
    Q_PROPERTY(QString area READ area NOTIFY detailsChanged)
    Q_PROPERTY(QString genres READ genres NOTIFY detailsChanged)
    Q_PROPERTY(QString director READ director NOTIFY detailsChanged)
    Q_PROPERTY(QString actors READ actors NOTIFY detailsChanged)
    Q_PROPERTY(QString intro READ intro NOTIFY detailsChanged)
    Q_PROPERTY(QUrl backdrop READ backdrop CONSTANT)
    Q_PROPERTY(QVariantList people READ people NOTIFY detailsChanged)
    Q_PROPERTY(bool favorite READ favorite NOTIFY favoriteChanged)
public:
    ~TitleDetailPage() override;
    bool leadsToPlayback() const override { return true; }

    const ItemPtr &mediaItem() const { return m_item; }
    QString name() const { return text(m_item->name); }
    QString year() const { return text(m_item->year); }
    QString area() const { return text(m_item->area); }
    QString genres() const { return text(m_item->genres); }
    QString director() const { return text(m_item->director); }
    QString actors() const { return text(m_item->actors); }
    QString intro() const { return text(m_item->intro); }
    QUrl backdrop() const;
    QVariantList people() const; // {name, picture} per person
    bool favorite() const { return m_favorite; }

    // Marks or unmarks the title on the server without waiting for the answer.
    Q_INVOKABLE void toggleFavorite();

Q_SIGNALS:
    void detailsChanged();
    void favoriteChanged();

protected:
    TitleDetailPage(const ScreenContext &context, const MediaItemArgs &args, QString viewSource, QObject *parent);

    MediaServerSession &session() const { return *m_session; }
    const NetworkFolder &folder() const { return m_folder; }
    void setFavorite(bool favorite);
    // The synopsis, genres and people into the record; the people's pictures follow them.
    void readFacts(const TitleInfo &info);
    // With a saved position, asks whether to resume; then plays from there or the start.
    void playAsked(qint64 resumeTicks, std::function<void(std::optional<qint64> startMs)> play);

private:
    static QString text(const std::optional<QString> &value) { return value.value_or(QString()); }

    NetworkFolder m_folder;
    ItemPtr m_item;
    MediaServerSession *m_session;
    bool m_favorite = false;
    ImageRegistration m_backdrop;
    ImageRegistration m_peoplePictures;
};
