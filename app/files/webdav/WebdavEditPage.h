#pragma once
#include "components/NameEditPage.h"
#include "models/NetworkFolder.h"
#include <QtQml/qqmlregistration.h>

// Renames any source record (a WebDAV server entry or a section's source). Closes with the
// record under its new name (a NetworkFolder), or with nothing when the user goes back.
class WebdavEditPage : public NameEditPage
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("screens come from C++")
public:
    WebdavEditPage(const ScreenContext &context, NetworkFolder folder, QObject *parent = nullptr);

protected:
    QVariant renamed(const QString &name) const override;

private:
    NetworkFolder m_folder;
};
