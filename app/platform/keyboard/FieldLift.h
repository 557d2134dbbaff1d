#pragma once
#include <QMetaObject>
#include <QPointer>
#include <QQuickItem>

class Screen;

// Keeps the field a keyboard types for in sight above its keys: the scrolling area around
// the field gets room at its bottom and scrolls by as much as the keys would cover (never
// past the area's top), and goes back to where it was when this goes, as the keyboard
// closes.
class FieldLift
{
public:
    FieldLift(QQuickItem *field, Screen *keyboard);
    ~FieldLift();
    FieldLift(const FieldLift &) = delete;
    FieldLift &operator=(const FieldLift &) = delete;

private:
    void watch(QQuickItem *keyboardView);
    void update();

    QPointer<QQuickItem> m_field;
    QPointer<QQuickItem> m_area; // the field's scrolling area
    QPointer<QQuickItem> m_keys;
    QList<QMetaObject::Connection> m_connections;
    qreal m_lift = 0;
    qreal m_bottomMargin = 0; // the area's own, before the lift
    qreal m_contentY = 0;
};
