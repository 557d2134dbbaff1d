/*
 * Declares the Music variant of the source screen; the base lists, adds and chooses the sources.
 */
#pragma once
#include "setting/sources/SourceSettingPage.h"
#include <QtQml/qqmlregistration.h>

// The Music section's sources.
class MusicSettingPage : public SourceSettingPage
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("screens come from C++")
public:
    MusicSettingPage(const ScreenContext &context, QString origin, QObject *parent = nullptr);
    // QML reads this through a CONSTANT property, so the text must not change while the screen
    // lives.
    QString title() const override;

protected:
    QList<AddEntry> addEntries() const override;
};
