#include "platform/media/mpv/MpvCore.h"

#include <mpv/client.h>

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>

#include <clocale>

Q_LOGGING_CATEGORY(lcEngine, "tandrel.engine")

namespace {
// Shutting a core down joins its threads and may wait for a network read to time out, so it
// happens on a pool of its own (not the global one, which file and HTTP work share). The
// pool is a child of the application, whose destruction waits for pending shutdowns.
QThreadPool *shutdownPool()
{
    static QPointer<QThreadPool> pool;
    if (!pool) {
        pool = new QThreadPool(QCoreApplication::instance());
        pool->setMaxThreadCount(2);
    }
    return pool;
}
} // namespace

std::shared_ptr<MpvCore> MpvCore::create(const OptionList &options)
{
    Q_ASSERT(QCoreApplication::instance());
    shutdownPool();
    // Qt sets the locale from the environment when the application object is created;
    // libmpv parses and prints numbers with the C locale and refuses to start otherwise.
    std::setlocale(LC_NUMERIC, "C");

    mpv_handle *handle = mpv_create();
    if (!handle) {
        qCWarning(lcEngine) << "mpv_create failed";
        return {};
    }
    for (const auto &[name, value] : options) {
        const int rc = mpv_set_option_string(handle, name.constData(), value.constData());
        if (rc < 0)
            qCWarning(lcEngine) << "option" << name << "rejected:" << mpv_error_string(rc);
    }
    if (const int rc = mpv_initialize(handle); rc < 0) {
        qCWarning(lcEngine) << "mpv_initialize failed:" << mpv_error_string(rc);
        mpv_terminate_destroy(handle);
        return {};
    }
    return std::shared_ptr<MpvCore>(new MpvCore(handle));
}

MpvCore::~MpvCore()
{
    mpv_handle *handle = m_handle;
    if (QCoreApplication::instance() && !QCoreApplication::closingDown())
        shutdownPool()->start([handle] { mpv_terminate_destroy(handle); });
    else
        mpv_terminate_destroy(handle);
}
