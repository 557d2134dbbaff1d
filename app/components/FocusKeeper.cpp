#include "components/FocusKeeper.h"

#include "common/Navigator.h"
#include "common/Screen.h"
#include "components/FocusNavigation.h"

#include <QQuickWindow>

#include <algorithm>

namespace {

// A view places the focus it wants as it fills: a stranded focus waits this long (a frame
// or two, with the layout that creates list cells) before the frame moves it.
constexpr int kGraceMs = 60;
constexpr int kFollowUpMs = 160;

bool inPopup(const QQuickItem *item)
{
    for (; item; item = item->parentItem()) {
        if (item->inherits("QQuickPopupItem"))
            return true;
    }
    return false;
}

void scrollAxis(QQuickItem *area, const char *position, const char *origin, const char *size, double viewport,
                double start, double end)
{
    constexpr double slack = 0.5;
    double delta = 0;
    if (start < -slack || end - start > viewport)
        delta = start;
    else if (end > viewport + slack)
        delta = end - viewport;
    if (delta == 0)
        return;
    const double low = area->property(origin).toDouble();
    const double high = low + std::max(0.0, area->property(size).toDouble() - viewport);
    const double now = area->property(position).toDouble();
    const double to = std::clamp(now + delta, low, high);
    if (std::abs(to - now) > slack)
        area->setProperty(position, to);
}

} // namespace

FocusKeeper::FocusKeeper(QQuickWindow *window, Navigator *navigator, QObject *parent)
    : QObject(parent), m_window(window), m_navigator(navigator)
{
    m_settle.setSingleShot(true);
    connect(&m_settle, &QTimer::timeout, this, &FocusKeeper::settle);
    connect(window, &QQuickWindow::activeFocusItemChanged, this, &FocusKeeper::focusChanged);
    // A screen opened or closed: its view takes the focus as it loads, or the one beneath
    // gets it back.
    connect(navigator, &Navigator::depthChanged, this, [this] {
        disconnect(m_topReady);
        if (Screen *top = m_navigator->top())
            m_topReady = connect(top, &Screen::readyChanged, this, [this] { schedule(); });
        schedule();
    });
    connect(navigator, &QAbstractItemModel::rowsInserted, this, [this] { schedule(); });
}

void FocusKeeper::reveal(QQuickItem *item)
{
    for (QQuickItem *area = item->parentItem(); area; area = area->parentItem()) {
        if (!area->inherits("QQuickFlickable"))
            continue;
        area->ensurePolished();
        const QRectF rect = item->mapRectToItem(area, QRectF(0, 0, item->width(), item->height()));
        scrollAxis(area, "contentY", "originY", "contentHeight", area->height(), rect.top(), rect.bottom());
        scrollAxis(area, "contentX", "originX", "contentWidth", area->width(), rect.left(), rect.right());
    }
}

void FocusKeeper::focusChanged()
{
    m_graceGiven = false;
    m_followUpDone = false;
    follow(m_window ? m_window->activeFocusItem() : nullptr);
    schedule();
}

void FocusKeeper::schedule(int delayMs)
{
    if (m_settle.isActive() && m_settle.remainingTime() <= delayMs)
        return;
    m_settle.start(delayMs);
}

void FocusKeeper::follow(QQuickItem *item)
{
    if (item == m_followed)
        return;
    for (const QMetaObject::Connection &c : std::as_const(m_following))
        disconnect(c);
    m_following.clear();
    m_followed = item;
    if (!item)
        return;
    // Visibility and enabling follow the item's ancestors too.
    const auto check = [this] {
        m_graceGiven = false;
        schedule();
    };
    m_following << connect(item, &QQuickItem::visibleChanged, this, check)
                << connect(item, &QQuickItem::enabledChanged, this, check)
                << connect(item, &QObject::destroyed, this, check);
}

void FocusKeeper::settle()
{
    Screen *top = m_navigator ? m_navigator->top() : nullptr;
    QQuickItem *view = top ? top->view() : nullptr;
    if (!view || !m_window)
        return; // the top screen's view is still loading; it takes the focus when it comes
    QQuickItem *focus = m_window->activeFocusItem();
    if (focus && inPopup(focus))
        return;
    if (!focus || !FocusNavigation::isControl(focus)) {
        // Lay out what is pending: a list makes its cells then, and its current cell may
        // take the focus the view meant for it.
        FocusNavigation::controls(view);
        focus = m_window->activeFocusItem();
    }
    const bool inView = focus && (focus == view || view->isAncestorOf(focus));
    const bool control = inView && FocusNavigation::isControl(focus);
    if (control && focus->isVisible() && focus->isEnabled())
        reveal(focus);
    if (control && FocusNavigation::isShown(focus, view)) {
        remember(top, focus);
        setFocusRect(FocusNavigation::sceneRect(focus));
        // Once more when scrolling and the layout settled: where the toast must not go, and
        // a list refilled under the focus.
        if (!m_followUpDone) {
            m_followUpDone = true;
            schedule(kFollowUpMs);
        }
        return;
    }
    setFocusRect({});
    // While a screen's body loads it is hidden: its focused control comes back with it.
    if (inView && !top->ready())
        return;
    if (inView && !control && top->isPlayer())
        return;
    if (!m_graceGiven) {
        m_graceGiven = true;
        schedule(kGraceMs);
        return;
    }
    if (top->isPlayer()) {
        view->forceActiveFocus(Qt::OtherFocusReason);
        return;
    }
    if (QQuickItem *to = replacement(top, view))
        to->forceActiveFocus(Qt::OtherFocusReason);
}

void FocusKeeper::remember(Screen *screen, QQuickItem *item)
{
    if (!m_last.contains(screen))
        connect(screen, &QObject::destroyed, this, [this, screen] { m_last.remove(screen); });
    m_last.insert(screen, {item, FocusNavigation::sceneRect(item)});
}

QQuickItem *FocusKeeper::replacement(Screen *screen, QQuickItem *view) const
{
    const Last last = m_last.value(screen);
    if (last.item && view->isAncestorOf(last.item) && FocusNavigation::isShown(last.item, view))
        return last.item;
    // The window buttons are the pointer's: the focus goes there only when nothing else shows.
    QList<QQuickItem *> shown;
    QList<QQuickItem *> windowButtons;
    for (QQuickItem *item : FocusNavigation::controls(view)) {
        if (FocusNavigation::isShown(item, view))
            (FocusNavigation::isWindowButton(item) ? windowButtons : shown).append(item);
    }
    if (shown.isEmpty())
        shown = windowButtons;
    // The content before the title bar; within it the control nearest where the focus was,
    // else the first one.
    const auto partition = std::stable_partition(shown.begin(), shown.end(),
                                                 [](QQuickItem *i) { return !FocusNavigation::inTitleBar(i); });
    const bool hasContent = partition != shown.begin();
    if (shown.isEmpty())
        return nullptr;
    if (last.rect.isNull())
        return shown.first();
    QQuickItem *best = nullptr;
    double bestDistance = 0;
    for (QQuickItem *item : shown) {
        if (hasContent && FocusNavigation::inTitleBar(item))
            break;
        const QRectF rect = FocusNavigation::sceneRect(item);
        const QPointF d = rect.center() - last.rect.center();
        const double distance = d.x() * d.x() + d.y() * d.y();
        if (!best || distance < bestDistance) {
            best = item;
            bestDistance = distance;
        }
    }
    return best;
}

void FocusKeeper::setFocusRect(const QRectF &rect)
{
    if (rect == m_focusRect)
        return;
    m_focusRect = rect;
    Q_EMIT focusRectChanged();
}
