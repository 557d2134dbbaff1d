#pragma once
#include "common/Screen.h"

#include <QtQml/qqmlregistration.h>

// A question with one button that goes ahead and Cancel, which has the first focus: a
// second slip of the thumb on OK does nothing. Closes with true when confirmed.
class ConfirmDialog : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("screens come from C++")
    Q_PROPERTY(QString message READ message CONSTANT)
    Q_PROPERTY(QString confirmLabel READ confirmLabel CONSTANT)
public:
    ConfirmDialog(const ScreenContext &context, QString message, QString confirmLabel, QObject *parent = nullptr);

    QString message() const { return m_message; }
    QString confirmLabel() const { return m_confirmLabel; }

    Q_INVOKABLE void confirm();
    static bool confirmed(const QVariant &result);

private:
    QString m_message;
    QString m_confirmLabel;
};
