/*
 * Seeds the name editor from a record and returns a copy with the new name, leaving m_folder
 * unchanged.
 */
#include "files/webdav/WebdavEditPage.h"

// The base class is initialised before the members, so the name is read before folder is moved
// from.
WebdavEditPage::WebdavEditPage(const ScreenContext &context, NetworkFolder folder, QObject *parent)
    : NameEditPage(context, folder.name.value_or(QString()), parent), m_folder(std::move(folder))
{
}

QVariant WebdavEditPage::renamed(const QString &name) const
{
    NetworkFolder folder = m_folder;
    folder.name = name;
    return QVariant::fromValue(folder);
}
