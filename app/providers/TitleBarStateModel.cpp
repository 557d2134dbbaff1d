/*
 * Holds three window flags in one shared object; each setter stores its value and emits the one
 * signal that makes QML read all three properties again.
 */
#include "providers/TitleBarStateModel.h"

TitleBarStateModel &TitleBarStateModel::instance()
{
    static TitleBarStateModel model;
    return model;
}

void TitleBarStateModel::setIsAlwaysOntop(bool value)
{
    m_alwaysOnTop = value;
    Q_EMIT changed();
}

void TitleBarStateModel::setIsMaxMized(bool value)
{
    m_maximised = value;
    Q_EMIT changed();
}

void TitleBarStateModel::setIsFullScreen(bool value)
{
    m_fullScreen = value;
    Q_EMIT changed();
}

void TitleBarStateModel::resetForTesting()
{
    // All three are cleared before the signal, so no listener sees a partial reset.
    m_alwaysOnTop = m_maximised = m_fullScreen = false;
    Q_EMIT changed();
}
