#pragma once
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>

#include <memory>

// The whole application in a real window, with its data, config and cache directories in
// a temporary folder. Screens and keys are driven through it as a user would.
class Navigator;

class AppHarness
{
public:
    AppHarness();
    ~AppHarness();

    bool start(); // true once the home screen's view exists
    QQuickView *view() const { return m_view.get(); }
    QString dataDir() const { return m_dir.path(); }
    Navigator *navigator() const; // the program's stack

    QQuickItem *find(const QString &objectName) const; // visible item by objectName
    QQuickItem *focusItem() const;
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier); // press + release
    void click(QQuickItem *item);
    // A key held for `ms` as X11 reports it: the press, auto-repeated release/press pairs,
    // then the real release.
    void hold(int key, int ms = 800);
    // A screen that opens with the focus in a text field opens the on-screen keyboard over
    // itself: true once it shows, its focus on its first key, over a screen of `screenClass`.
    bool waitForKeyboardOver(const char *screenClass) const;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<QQuickView> m_view;
};
