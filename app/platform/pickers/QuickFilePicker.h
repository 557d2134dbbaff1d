#pragma once
#include "platform/pickers/FilePicker.h"

#include <QPointer>

class QQmlEngine;

// The choosers of Qt Quick Dialogs, shown over the main window.
class QuickFilePicker : public FilePicker
{
public:
    explicit QuickFilePicker(QQmlEngine *engine);
    void pickFile(const QList<TypeGroup> &types, const QString &startDirectory, Answer answer) override;
    void pickDirectory(const QString &startDirectory, Answer answer) override;

private:
    void show(const QByteArray &qml, const QVariantMap &properties, Answer answer);
    QPointer<QQmlEngine> m_engine;
};
