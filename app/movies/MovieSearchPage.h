#pragma once
#include "common/Screen.h"
#include "models/NetworkFolder.h"
#include "movies/TitleCardModel.h"

#include <QtQml/qqmlregistration.h>

class MediaServerSession;

// Finds movies and series on the chosen media server by keyword and lists them as poster
// cards; a card opens the title's detail screen.
class MovieSearchPage : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("screens come from C++")
    Q_PROPERTY(QString keyword MEMBER m_keyword NOTIFY keywordChanged)
    Q_PROPERTY(TitleCardModel *results READ results CONSTANT)
    Q_PROPERTY(bool searched READ searched NOTIFY searchedChanged)
public:
    MovieSearchPage(const ScreenContext &context, NetworkFolder folder, QObject *parent = nullptr);

    TitleCardModel *results() const { return m_results; }
    bool searched() const { return m_searched; }

    Q_INVOKABLE void search(); // the Search button and Select in the keyword field
    Q_INVOKABLE void clear();
    Q_INVOKABLE bool cardKey(int index, int action);
    Q_INVOKABLE void activate(int index);

Q_SIGNALS:
    void keywordChanged();
    void searchedChanged();

private:
    void _search();
    void setSearched(bool searched);

    NetworkFolder m_folder;
    MediaServerSession *m_session;
    TitleCardModel *m_results;
    QString m_keyword;
    bool m_searched = false;
    int m_generation = 0; // a newer search or Clear makes older answers stale
};
