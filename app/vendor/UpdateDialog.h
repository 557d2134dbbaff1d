#pragma once
#include "common/Screen.h"

#include <QtQml/qqmlregistration.h>

// Offers a newer version: Download opens the vendor's homepage in the browser; Cancel is
// offered only when the update is not forced. A click beside the panel closes it anyway.
class UpdateDialog : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("screens come from C++")
    Q_PROPERTY(bool forced READ forced CONSTANT)
public:
    UpdateDialog(const ScreenContext &context, bool forced, QObject *parent = nullptr);

    bool forced() const { return m_forced; }
    Q_INVOKABLE void download();

private:
    bool m_forced;
};
