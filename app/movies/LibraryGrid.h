#pragma once
#include "common/ScreenContext.h"
#include "media_server/MediaServerSession.h"
#include "models/Item.h"
#include "models/NetworkFolder.h"
#include "movies/MovieCardKeys.h"
#include "movies/TitleCardModel.h"
#include "tool/EventBus.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The titles under one tab of the movie home, fetched from the server page by page as the
// user scrolls. Lives as long as its tab page; a new one starts again from page 1.
class LibraryGrid : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("grids come from the movie home")
    Q_PROPERTY(TitleCardModel *titles READ titles CONSTANT)
    Q_PROPERTY(bool loading READ loading NOTIFY stateChanged)
    Q_PROPERTY(bool morePages READ morePages NOTIFY stateChanged)
    Q_PROPERTY(int page READ page NOTIFY stateChanged)
    Q_PROPERTY(bool resumeCards READ resumeCards CONSTANT)
public:
    ~LibraryGrid() override;

    TitleCardModel *titles() const { return m_titles; }
    bool loading() const { return m_loading; }
    bool morePages() const { return m_morePages; }
    int page() const { return m_page; }
    bool resumeCards() const { return card() == MovieCardKeys::Card::Resume; }
    const Item &categoryItem() const { return *m_category; }

    void start(); // loads page 1
    // The view scrolled to the very end of the grid.
    Q_INVOKABLE void reachedEnd();
    // A card's key, by the card rules; true when the key stops at the card.
    Q_INVOKABLE bool cardKey(int index, int action);
    // A card's click or Select.
    Q_INVOKABLE void activate(int index);

Q_SIGNALS:
    void stateChanged();
    void scrollToTop();

protected:
    LibraryGrid(const ScreenContext &context, ItemPtr categoryItem, MediaServerSession *session,
                TitleCardModel::Look look, QObject *parent);

    virtual MovieCardKeys::Card card() const = 0;
    // Asks the session for the titles of `page`.
    virtual void request(int page, const QObject *receiver, MediaServerSession::Done<ItemList> done) const = 0;
    virtual bool keeps(const Item &) const { return true; }
    virtual bool pagesBySize() const { return false; } // library pages: more come after a full page
    virtual void failed(const QString &failure) = 0;
    virtual void open(const ItemPtr &item) = 0;

    const ScreenContext &context() const { return m_context; }
    const NetworkFolder &folder() const { return m_session->folder(); }
    MediaServerSession &session() const { return *m_session; }
    // Empties the titles and loads page 1; answers of earlier requests are dropped.
    void reload();
    void _fetchMediaData(int page);

private:
    void received(int page, const ServerAnswer<ItemList> &answer);

    ScreenContext m_context;
    ItemPtr m_category;
    MediaServerSession *m_session;
    TitleCardModel *m_titles;
    bool m_loading = false;
    bool m_morePages = false;
    int m_page = 1;
    int m_generation = 0; // raised by reload(): older answers are stale
    Subscription m_tabFocus;
};
