#pragma once
#include <QObject>
#include <QPointer>

#include <functional>

// Wall-clock time and delayed calls for screens with fixed long delays, so tests can advance
// time instead of sleeping. A delayed call is dropped when its context object is gone.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual qint64 nowMs() const = 0;
    virtual void callLater(int ms, QObject *context, std::function<void()> call) = 0;

    static Clock &system();
};
