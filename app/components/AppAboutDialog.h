/*
 * Gives QML two read-only strings: a version that starts empty and is announced once opened() has
 * led to it being set, and a homepage that stays constant.
 */
#pragma once
#include "common/Screen.h"
#include <QtQml/qqmlregistration.h>

// Product name, logo and version; a click outside closes it.
class AppAboutDialog : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("screens come from C++")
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
