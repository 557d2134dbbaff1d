#pragma once
#include "media_server/ServerAnswer.h"
#include "media_server/TitleRecords.h"
#include "movies/TitleDetailPage.h"

// A movie on the media server: backdrop, facts, synopsis and people, completed from the
// server into the opener's record; Play (resuming where the user stopped, if asked) and
// the favourite mark.
class MovieDetailPage : public TitleDetailPage
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("screens come from C++")
public:
    MovieDetailPage(const ScreenContext &context, const MediaItemArgs &args, QObject *parent = nullptr);

    qint64 resumeTicks() const { return m_resumeTicks; }
    Q_INVOKABLE void play();

protected:
    void opened() override;

private:
    void read(const ServerAnswer<TitleInfo> &answer);
    void openPlayer(std::optional<qint64> startMs);

    qint64 m_resumeTicks = 0;
};
