#pragma once
#include "atv/guide/GuideProgramme.h"
#include "common/Screen.h"

#include <QDate>
#include <QList>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class ChannelGuide;

// A day's programmes of one channel: Up and Down go through them, Left and Right change
// the day within what the guide holds (today and the next two days at most).
class ProgrammeDayPage : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("screens come from C++")
    Q_PROPERTY(QString channel READ channel CONSTANT)
    Q_PROPERTY(QString dayTitle READ dayTitle NOTIFY dayChanged)
    Q_PROPERTY(bool hasEarlierDay READ hasEarlierDay NOTIFY dayChanged)
    Q_PROPERTY(bool hasLaterDay READ hasLaterDay NOTIFY dayChanged)
    Q_PROPERTY(QStringList times READ times NOTIFY dayChanged)
    Q_PROPERTY(QStringList titles READ titles NOTIFY dayChanged)
    Q_PROPERTY(int runningIndex READ runningIndex NOTIFY dayChanged) // -1: none on this day
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY currentChanged)
    Q_PROPERTY(QString description READ description NOTIFY currentChanged)
public:
    static constexpr int kDays = 3; // 48 h from any hour of today reach into the third day

    ProgrammeDayPage(const ScreenContext &context, QString channel, QObject *parent = nullptr);

    QString channel() const { return m_channel; }
    QString dayTitle() const;
    bool hasEarlierDay() const { return m_day > 0; }
    bool hasLaterDay() const { return m_day + 1 < kDays; }
    QStringList times() const;
    QStringList titles() const;
    int runningIndex() const { return m_runningIndex; }
    int currentIndex() const { return m_currentIndex; }
    QString description() const;
    const QList<GuideProgramme> &programmes() const { return m_programmes; }

    bool handleAction(Action action) override;
    Q_INVOKABLE bool _onKeyPressed(int action) { return handleAction(Action(action)); }
    Q_INVOKABLE void clickRow(int index);
    Q_INVOKABLE void showDay(int day);

Q_SIGNALS:
    void dayChanged();
    void currentChanged();

private:
    QString m_channel;
    ChannelGuide *m_guide;
    QDate m_today;
    int m_day = 0;
    QList<GuideProgramme> m_programmes;
    int m_runningIndex = -1;
    int m_currentIndex = 0;
};
