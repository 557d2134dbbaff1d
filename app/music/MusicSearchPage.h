#pragma once
#include "common/Screen.h"
#include "music/MusicAlbums.h"

#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The music showcase's search: whatever is asked, six more sample albums; Clear brings back
// the search history and the popular searches.
class MusicSearchPage : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("screens come from C++")
    Q_PROPERTY(QString query MEMBER m_query NOTIFY queryChanged)
    Q_PROPERTY(MusicAlbums *results READ results CONSTANT)
    Q_PROPERTY(QStringList history READ history CONSTANT)
    Q_PROPERTY(QStringList popular READ popular CONSTANT)
public:
    explicit MusicSearchPage(const ScreenContext &context, QObject *parent = nullptr);

    MusicAlbums *results() const { return m_results; }
    static QStringList history();
    static QStringList popular();

    Q_INVOKABLE void search(); // the button, Enter in the field, or any listed entry
    Q_INVOKABLE void clear();
    Q_INVOKABLE void openResult(int index);

Q_SIGNALS:
    void queryChanged();

private:
    QString m_query;
    MusicAlbums *m_results;
};
