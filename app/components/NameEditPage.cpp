/*
 * Holds the text while the view edits it and, on save, closes with whatever the subclass's renamed
 * makes of the trimmed name.
 */
#include "components/NameEditPage.h"

NameEditPage::NameEditPage(const ScreenContext &context, QString name, QObject *parent)
    : NameEditPage(context, std::move(name), QStringLiteral("components/NameEditPageView.qml"), parent)
{
}

NameEditPage::NameEditPage(const ScreenContext &context, QString name, QString viewSource, QObject *parent)
    : Screen(context, std::move(viewSource), false, parent), m_name(std::move(name))
{
    setReady(true);
}

void NameEditPage::setName(const QString &name)
{
    if (m_name == name)
        return;
    m_name = name;
    Q_EMIT nameChanged();
}

void NameEditPage::save()
{
    // The field itself keeps its spaces. Text of spaces alone gives a toast and leaves the screen
    // open.
    const QString name = m_name.trimmed();
    if (name.isEmpty()) {
        context().toast(tr("Name Can No Be Null"));
        return;
    }
    close(renamed(name));
}
