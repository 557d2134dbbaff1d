#pragma once
#include "components/ChoiceDialog.h"
#include <QtQml/qqmlregistration.h>

// The menu of a source: Rename or Delete.
class RenameDeleteDialog : public ChoiceDialog
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("screens come from C++")
public:
    enum class Action { None, Rename, Delete };
    Q_ENUM(Action)

    explicit RenameDeleteDialog(const ScreenContext &context, QObject *parent = nullptr);

    Q_INVOKABLE void rename();
    Q_INVOKABLE void remove();

    // The action a closing result stands for (None for a dismissed menu).
    static Action actionOf(const QVariant &result);
};
