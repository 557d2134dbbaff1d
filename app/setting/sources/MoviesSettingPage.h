/*
 * Declares the Movies variant of the source screen, which supplies only a title and the add
 * dialog's entries to its base.
 */
#pragma once
#include "setting/sources/SourceSettingPage.h"
#include <QtQml/qqmlregistration.h>

// The Movies section's sources.
class MoviesSettingPage : public SourceSettingPage
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("screens come from C++")
public:
    MoviesSettingPage(const ScreenContext &context, QString origin, QObject *parent = nullptr);
    QString title() const override;

protected:
    QList<AddEntry> addEntries() const override;
};
