#pragma once
#include "common/Screen.h"

#include <QStringList>
#include <QtQml/qqmlregistration.h>

// A small centred dialog of buttons, one per choice, top to bottom. Choosing closes it first
// and hands the choice's key to the opener, which then acts.
class ChoiceDialog : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("screens come from C++")
    Q_PROPERTY(QStringList labels READ labels CONSTANT)
    Q_PROPERTY(QStringList buttonNames READ buttonNames CONSTANT)
    // The choice shown as the current one (in blue, focused first); -1 for none.
    Q_PROPERTY(int marked READ marked CONSTANT)
public:
    struct Choice
    {
        QString key;
        QString label;
        QString buttonName; // the button's objectName
    };

    ChoiceDialog(const ScreenContext &context, QList<Choice> choices, const QString &markedKey = {},
                 QObject *parent = nullptr);

    QStringList labels() const;
    QStringList buttonNames() const;
    int marked() const { return m_marked; }
    QList<Choice> choices() const { return m_choices; }

    Q_INVOKABLE void choose(int index);
    // The key a closing result stands for; empty for a dismissed dialog.
    static QString choiceOf(const QVariant &result);

private:
    QList<Choice> m_choices;
    int m_marked = -1;
};
