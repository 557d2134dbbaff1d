#pragma once
#include "common/ScreenContext.h"
#include "platform/pickers/FilePicker.h"

#include <QObject>

// The choosers as screens of the program, pushed on its navigator; the answer comes when
// the chooser closes. Once the navigator is gone nothing can be chosen.
class ScreenFilePicker : public QObject, public FilePicker
{
    Q_OBJECT
public:
    explicit ScreenFilePicker(ScreenContext context);

    void pickFile(const QList<TypeGroup> &types, const QString &startDirectory, Answer answer) override;
    void pickDirectory(const QString &startDirectory, Answer answer) override;

private:
    void open(const QString &screen, const QVariant &args, Answer answer);
    ScreenContext m_context;
};
