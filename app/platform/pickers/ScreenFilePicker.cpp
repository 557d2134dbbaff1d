/*
 * Turns each pick request into a route with typed arguments, opens it on the navigator and
 * translates the closing result: a ChosenPath gives its path, anything else nullopt. A request
 * that cannot be opened is answered at once with nullopt.
 */
#include "platform/pickers/ScreenFilePicker.h"

#include "common/Navigator.h"
#include "common/ScreenRegistry.h"
#include "platform/pickers/ChooserArgs.h"

ScreenFilePicker::ScreenFilePicker(ScreenContext context)
    : m_context(std::move(context))
{
    // The program's store is not held past the navigator that used it.
    if (m_context.navigator)
        connect(m_context.navigator, &QObject::destroyed, this, [this] { m_context = ScreenContext{}; });
}

void ScreenFilePicker::pickFile(const QList<TypeGroup> &types, const QString &startDirectory, Answer answer)
{
    open(QStringLiteral("FileChooser"), QVariant::fromValue(FileChooserArgs{types, startDirectory}), std::move(answer));
}

void ScreenFilePicker::pickDirectory(const QString &startDirectory, Answer answer)
{
    open(QStringLiteral("FolderChooser"), QVariant::fromValue(FolderChooserArgs{startDirectory}), std::move(answer));
}

void ScreenFilePicker::open(const QString &screen, const QVariant &args, Answer answer)
{
    // Shared because two places need it: the callback that runs when the chooser closes, and the
    // failure branch below, which still needs the answer after the callback was handed over.
    auto answerOnce = std::make_shared<Answer>(std::move(answer));
    const bool opened = m_context.navigator && m_context.open({screen, args}, [answerOnce](const QVariant &result) {
        if (result.metaType() == QMetaType::fromType<ChosenPath>())
            (*answerOnce)(result.value<ChosenPath>().path);
        else
            (*answerOnce)(std::nullopt);
    });
    if (!opened)
        (*answerOnce)(std::nullopt);
}
