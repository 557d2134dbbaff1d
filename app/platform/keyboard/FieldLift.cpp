/*
 * Scrolls the flickable around a field so that the field stays clear of the keyboard's panel, and
 * restores the flickable's position and margin on destruction. The constructor records the
 * original values, watch() waits for a view that has the panel, and panel changes run update(),
 * which adds to one accumulated lift.
 */
#include "platform/keyboard/FieldLift.h"

#include "common/Screen.h"

namespace {

// Space left between the field and the keys.
constexpr qreal kGap = 8;

QRectF sceneRect(const QQuickItem *item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

QQuickItem *scrollingArea(QQuickItem *item)
{
    for (QQuickItem *a = item ? item->parentItem() : nullptr; a; a = a->parentItem()) {
        if (a->inherits("QQuickFlickable"))
            return a;
    }
    return nullptr;
}

} // namespace

FieldLift::FieldLift(QQuickItem *field, Screen *keyboard)
    : m_field(field), m_area(scrollingArea(field))
{
    if (!m_area || !keyboard)
        return;
    m_bottomMargin = m_area->property("bottomMargin").toReal();
    m_contentY = m_area->property("contentY").toReal();
    // The view may come or change later; watch() ignores a null view, so the direct call below is
    // harmless before then.
    m_connections << QObject::connect(keyboard, &Screen::viewChanged, keyboard, [this, keyboard] { watch(keyboard->view()); });
    watch(keyboard->view());
}

FieldLift::~FieldLift()
{
    // The lambdas hold this object's raw pointer while their context objects can outlive it, so
    // they must be cut off here.
    for (const QMetaObject::Connection &c : std::as_const(m_connections))
        QObject::disconnect(c);
    if (m_area && m_lift > 0) {
        m_area->setProperty("contentY", m_contentY);
        m_area->setProperty("bottomMargin", m_bottomMargin);
    }
}

void FieldLift::watch(QQuickItem *keyboardView)
{
    QQuickItem *keys = keyboardView ? keyboardView->findChild<QQuickItem *>(QStringLiteral("keyboardPanel")) : nullptr;
    if (!keys || keys == m_keys)
        return;
    m_keys = keys;
    // The keys' panel is docked at the bottom: its top moves as it takes its height.
    m_connections << QObject::connect(keys, &QQuickItem::yChanged, keys, [this] { update(); })
                  << QObject::connect(keys, &QQuickItem::heightChanged, keys, [this] { update(); });
    update();
}

void FieldLift::update()
{
    if (!m_field || !m_area || !m_keys)
        return;
    const QRectF field = sceneRect(m_field);
    // Field bottom 700 and keys top 600 give 108 covered.
    const qreal covered = field.bottom() + kGap - sceneRect(m_keys).top();
    const qreal room = field.top() - sceneRect(m_area).top();
    const qreal lift = std::min(covered, room);
    if (lift <= 0.5)
        return;
    // Positions are measured with the earlier lift already applied, so this is only the remainder
    // and is added.
    m_lift += lift;
    m_area->setProperty("bottomMargin", m_bottomMargin + m_lift);
    m_area->setProperty("contentY", m_contentY + m_lift);
}
