/*
 * Holds the current toast and hides it when a single-shot timer runs out.
 */
#include "tool/Toast.h"

Toast &Toast::instance()
{
    static Toast toast;
    return toast;
}

Toast::Toast()
{
    m_hide.setSingleShot(true);
    connect(&m_hide, &QTimer::timeout, this, [this] {
        m_shown = false;
        Q_EMIT changed();
    });
}

void Toast::show(const QString &text, int durationMs)
{
    m_text = text;
    m_shown = true;
    // Starting a running timer restarts it, so a new toast gets its full duration and is not
    // hidden by the previous one's timeout.
    m_hide.start(durationMs);
    Q_EMIT changed();
    Q_EMIT toastShown(text);
}

void showToast(const QString &text)
{
    Toast::instance().show(text);
}
