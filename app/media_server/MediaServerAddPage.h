#pragma once
#include "components/ServerFormPage.h"
#include "models/NetworkFolder.h"
#include "tool/OverlayHold.h"

#include <QtQml/qqmlregistration.h>

class ServerSignIn;

// Adds an Emby or Jellyfin server as a Movies source: signs in once and closes with the
// complete source record (address, user, token and the identity later requests send). Given
// a stored source, it signs that source in again: address and user filled in, the stored
// password kept unless another is typed, the source's name and section kept.
class MediaServerAddPage : public ServerFormPage
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("screens come from C++")
public:
    // kind: "Emby" or "Jellyfin"
    MediaServerAddPage(const ScreenContext &context, const QString &kind, QObject *parent = nullptr);
    MediaServerAddPage(const ScreenContext &context, NetworkFolder stored, QObject *parent = nullptr);

    QString title() const override { return m_kind; }
    QString nameHint() const override;
    QString addressHint() const override;

protected:
    void submit(const Filled &form) override;
    void closing() override;

private:
    QString m_kind;
    std::optional<NetworkFolder> m_stored;
    ServerSignIn *m_signIn = nullptr;
    OverlayHold m_overlay;
};
