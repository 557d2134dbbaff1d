#pragma once
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <memory>

class FieldLift;
class Screen;

// A text field's way to the on-screen keyboard: opens it over the screen the field belongs
// to (found through the views' `screen` property) and hands the text back when it closes.
class KeyboardOpener : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *field READ field WRITE setField NOTIFY fieldChanged)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(bool masked READ masked WRITE setMasked NOTIFY maskedChanged)
    Q_PROPERTY(bool isOpen READ isOpen NOTIFY isOpenChanged)
public:
    explicit KeyboardOpener(QObject *parent = nullptr);
    ~KeyboardOpener() override;

    QQuickItem *field() const { return m_field; }
    void setField(QQuickItem *field);
    QString title() const { return m_title; }
    void setTitle(const QString &title);
    bool masked() const { return m_masked; }
    void setMasked(bool masked);
    bool isOpen() const { return m_open; }

    // False when the field lies on no screen (nothing to open over).
    Q_INVOKABLE bool open(const QString &text);

    // The screen whose view holds `item`.
    static Screen *screenOf(QQuickItem *item);

Q_SIGNALS:
    void fieldChanged();
    void titleChanged();
    void maskedChanged();
    void isOpenChanged();
    // The keyboard closed: by Done (`submitted`) or by Back; either way the text is kept.
    void closed(const QString &text, bool submitted);

private:
    QPointer<QQuickItem> m_field;
    QString m_title;
    bool m_masked = false;
    bool m_open = false;
    std::unique_ptr<FieldLift> m_lift; // while the keyboard is open
};
