#pragma once
#include "common/Screen.h"

// Product name, logo and version; a click outside closes it.
class AppAboutDialog : public Screen
{
    Q_OBJECT
    Q_PROPERTY(QString version READ version NOTIFY versionChanged)
    Q_PROPERTY(QString homepage READ homepage CONSTANT)
public:
    explicit AppAboutDialog(const ScreenContext &context, QObject *parent = nullptr);
    QString version() const { return m_version; }
    QString homepage() const;

Q_SIGNALS:
    void versionChanged();

protected:
    void opened() override;

private:
    QString m_version;
};
