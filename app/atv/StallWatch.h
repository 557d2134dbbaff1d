#pragma once
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>

class MediaEngine;

// Notices a stream that stopped coming: once a stream has shown its first moments, no progress
// of its position for the limit counts as a stall. A server that goes quiet but keeps the
// connection open would otherwise leave a frozen picture for good.
class StallWatch : public QObject
{
    Q_OBJECT
public:
    StallWatch(MediaEngine *engine, int limitMs, QObject *parent = nullptr);

    void restart(); // a new stream opens: watched from its first position on
    void stop();

Q_SIGNALS:
    void stalled();

private:
    void check();

    QPointer<MediaEngine> m_engine;
    int m_limitMs;
    bool m_watching = false;
    bool m_moving = false; // the stream has reported a position since the restart
    QElapsedTimer m_sinceProgress;
    QTimer m_tick;
};
