#pragma once
// Reads screen pixels and sends key events on an X display, straight through Xlib and
// XTest, so a measurement sees what a viewer sees and presses what a remote presses.
#include <QColor>
#include <QString>
#include <QTest>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

class X11Probe
{
public:
    explicit X11Probe(const QString &display) : m_display(XOpenDisplay(display.toLatin1().constData())) {}
    ~X11Probe()
    {
        if (m_display)
            XCloseDisplay(m_display);
    }
    X11Probe(const X11Probe &) = delete;
    X11Probe &operator=(const X11Probe &) = delete;

    bool isOpen() const { return m_display != nullptr; }

    QColor pixel(int x, int y) const
    {
        XImage *image = XGetImage(m_display, DefaultRootWindow(m_display), x, y, 1, 1, AllPlanes, ZPixmap);
        if (!image)
            return {};
        const unsigned long value = XGetPixel(image, 0, 0);
        XDestroyImage(image);
        return QColor((value >> 16) & 0xff, (value >> 8) & 0xff, value & 0xff);
    }

    // Press and release at once, as a short press on a remote.
    void tap(KeySym symbol) const
    {
        const KeyCode code = XKeysymToKeycode(m_display, symbol);
        XTestFakeKeyEvent(m_display, code, True, 0);
        XTestFakeKeyEvent(m_display, code, False, 0);
        XFlush(m_display);
    }

    // A press of `ms` milliseconds, as a remote's button is pressed (the caller's event loop
    // runs meanwhile).
    void press(KeySym symbol, int ms) const
    {
        const KeyCode code = XKeysymToKeycode(m_display, symbol);
        XTestFakeKeyEvent(m_display, code, True, 0);
        XFlush(m_display);
        QTest::qWait(ms);
        XTestFakeKeyEvent(m_display, code, False, 0);
        XFlush(m_display);
    }

    // A key with a modifier held, as Alt+F4.
    void chord(KeySym modifier, KeySym symbol) const
    {
        const KeyCode mod = XKeysymToKeycode(m_display, modifier);
        const KeyCode code = XKeysymToKeycode(m_display, symbol);
        XTestFakeKeyEvent(m_display, mod, True, 0);
        XTestFakeKeyEvent(m_display, code, True, 0);
        XTestFakeKeyEvent(m_display, code, False, 0);
        XTestFakeKeyEvent(m_display, mod, False, 0);
        XFlush(m_display);
    }

private:
    Display *m_display;
};
