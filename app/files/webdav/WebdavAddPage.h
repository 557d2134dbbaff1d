#pragma once
#include "components/ServerFormPage.h"
#include "models/NetworkFolder.h"
#include "tool/OverlayHold.h"

#include <QtQml/qqmlregistration.h>

class WebdavClient;

// A new WebDAV server, or a stored one to edit (its address and user filled in; the stored
// password stays unless another is typed). Save tests the connection and closes with the
// server entry (a NetworkFolder).
class WebdavAddPage : public ServerFormPage
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("screens come from C++")
public:
    // The server's address and the folder below it, as the typed address gives them.
    struct Address
    {
        QString url;
        QString path;
        bool operator==(const Address &) const = default;
    };
    static Address formAddress(const QString &scheme, const QString &typed);

    explicit WebdavAddPage(const ScreenContext &context, QObject *parent = nullptr);
    WebdavAddPage(const ScreenContext &context, NetworkFolder stored, QObject *parent = nullptr);

    QString title() const override { return QStringLiteral("Webdav-Server"); }
    QString nameHint() const override;
    QString addressHint() const override;

protected:
    void submit(const Filled &form) override;
    void closing() override;

private:
    std::optional<NetworkFolder> m_stored; // the entry being edited
    WebdavClient *m_client = nullptr;
    OverlayHold m_overlay;
};
