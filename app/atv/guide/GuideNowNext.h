#pragma once
#include "atv/guide/GuideStore.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// What one channel shows now and next, as the name box and the channel menu display it.
// Not available when the guide has nothing for the channel: nothing is drawn then.
class GuideNowNext : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the screens")
    Q_PROPERTY(bool available READ available NOTIFY changed)
    Q_PROPERTY(QString nowTitle READ nowTitle NOTIFY changed)
    Q_PROPERTY(QString nowTimes READ nowTimes NOTIFY changed)
    Q_PROPERTY(double progress READ progress NOTIFY changed)
    Q_PROPERTY(QString nextTitle READ nextTitle NOTIFY changed)
    Q_PROPERTY(QString nextTimes READ nextTimes NOTIFY changed)
public:
    using QObject::QObject;

    bool available() const { return m_available; }
    QString nowTitle() const { return m_nowTitle; }
    QString nowTimes() const { return m_nowTimes; }
    double progress() const { return m_progress; }
    QString nextTitle() const { return m_nextTitle; }
    QString nextTimes() const { return m_nextTimes; }

    void show(const NowNext &programmes, qint64 atMs);
    void clear() { show({}, 0); }

    // "18:30 – 19:00" in local time.
    static QString timesOf(const GuideProgramme &programme);

Q_SIGNALS:
    void changed();

private:
    bool m_available = false;
    QString m_nowTitle;
    QString m_nowTimes;
    double m_progress = 0;
    QString m_nextTitle;
    QString m_nextTimes;
};
