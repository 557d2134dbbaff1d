#pragma once
#include <QUrl>

#include <functional>
#include <memory>

// Opens an address in the system browser. Replaceable so tests can record the calls.
class UrlOpener
{
public:
    virtual ~UrlOpener() = default;
    virtual bool open(const QUrl &url) = 0;

    static UrlOpener &current();
    static void install(std::unique_ptr<UrlOpener> opener);
};

class DesktopUrlOpener : public UrlOpener
{
public:
    bool open(const QUrl &url) override;
};
