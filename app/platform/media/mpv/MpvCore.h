#pragma once
#include <QByteArray>
#include <QList>
#include <QLoggingCategory>
#include <QPair>

#include <memory>

struct mpv_handle;

Q_DECLARE_LOGGING_CATEGORY(lcEngine)

// One mpv core (mpv_handle). Shared-owned by the engine and the video renderer, so the
// render context can be freed on the render thread before the core goes away, whichever
// side lets go last.
class MpvCore
{
public:
    using OptionList = QList<QPair<QByteArray, QByteArray>>;

    // Creates and initialises a core with the given options (set before initialisation).
    // UI thread only: it switches LC_NUMERIC to "C", which libmpv requires. Null on failure.
    static std::shared_ptr<MpvCore> create(const OptionList &options);
    ~MpvCore();

    MpvCore(const MpvCore &) = delete;
    MpvCore &operator=(const MpvCore &) = delete;

    mpv_handle *handle() const { return m_handle; }

private:
    explicit MpvCore(mpv_handle *handle) : m_handle(handle) {}

    mpv_handle *m_handle;
};
