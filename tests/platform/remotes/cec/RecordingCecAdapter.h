#pragma once
#include "platform/remotes/cec/CecAdapter.h"

#include <QMutex>
#include <QStringList>

#include <memory>
#include <thread>

// Stands in for the adapter no test machine has: it records what the program asks of the
// bus and sends what a TV would, from a thread of its own as libcec does. The state is
// shared, since the link owns (and ends) the adapter on its thread.
class RecordingCecAdapter : public CecAdapter
{
public:
    struct Bus
    {
        mutable QMutex mutex;
        QStringList calls;   // "open" (every attempt), "close", "activeSource", "standby"
        bool present = true; // an adapter is plugged in
        Handlers handlers;   // while open
        int made = 0;        // adapters made by a factory

        QStringList recorded() const
        {
            QMutexLocker lock(&mutex);
            return calls;
        }
        bool isOpen() const
        {
            QMutexLocker lock(&mutex);
            return bool(handlers.keyPress);
        }
        void setPresent(bool on)
        {
            QMutexLocker lock(&mutex);
            present = on;
        }
        // What the TV sends, on another thread than the caller's.
        void key(CEC::cec_user_control_code code, unsigned duration) const
        {
            fromBus([code, duration](const Handlers &h) { h.keyPress(CEC::cec_keypress{code, duration}); });
        }
        void command(const CEC::cec_command &command) const
        {
            fromBus([command](const Handlers &h) { h.command(command); });
        }
        void unplug() const
        {
            fromBus([](const Handlers &h) { h.lost(); });
        }
        void fromBus(const std::function<void(const Handlers &)> &send) const
        {
            Handlers h;
            {
                QMutexLocker lock(&mutex);
                h = handlers;
            }
            if (h.keyPress)
                std::thread([&] { send(h); }).join();
        }
    };

    explicit RecordingCecAdapter(std::shared_ptr<Bus> bus) : m_bus(std::move(bus)) {}

    bool open(const Handlers &handlers) override
    {
        QMutexLocker lock(&m_bus->mutex);
        m_bus->calls << QStringLiteral("open");
        if (!m_bus->present)
            return false;
        m_bus->handlers = handlers;
        return true;
    }
    void close() override { record(QStringLiteral("close"), true); }
    bool makeActiveSource() override { return record(QStringLiteral("activeSource")); }
    bool putTvInStandby() override { return record(QStringLiteral("standby")); }

    // A message from the TV: initiator TV, to us.
    static CEC::cec_command fromTv(CEC::cec_opcode opcode, int operand = -1,
                                   CEC::cec_logical_address initiator = CEC::CECDEVICE_TV)
    {
        CEC::cec_command command;
        CEC::cec_command::Format(command, initiator, CEC::CECDEVICE_PLAYBACKDEVICE1, opcode);
        if (operand >= 0)
            command.PushBack(uint8_t(operand));
        return command;
    }

private:
    bool record(const QString &call, bool closing = false)
    {
        QMutexLocker lock(&m_bus->mutex);
        m_bus->calls << call;
        if (closing)
            m_bus->handlers = {};
        return true;
    }
    std::shared_ptr<Bus> m_bus;
};
