#pragma once
#include "components/NameEditPage.h"
#include "models/MyChannelList.h"
#include <QtQml/qqmlregistration.h>

// Renames one channel-list source and sets the address of its programme guide. Closes with
// the source under its new name (a MyChannelList), or with nothing when the user goes back.
class ChannelListEditPage : public NameEditPage
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("screens come from C++")
    // Empty: the guide the list itself names, if any.
    Q_PROPERTY(QString guideUrl READ guideUrl WRITE setGuideUrl NOTIFY guideUrlChanged)
public:
    ChannelListEditPage(const ScreenContext &context, MyChannelList source, QObject *parent = nullptr);

    QString guideUrl() const { return m_guideUrl; }
    void setGuideUrl(const QString &url);
    // Keeps the guide address with the name; neither when the name is refused.
    Q_INVOKABLE void saveWithGuide();

Q_SIGNALS:
    void guideUrlChanged();

protected:
    QVariant renamed(const QString &name) const override;

private:
    MyChannelList m_source;
    QString m_guideUrl;
};
