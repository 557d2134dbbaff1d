#pragma once
#include <QObject>
#include <QTimer>
#include <QQmlEngine>

// The one toast overlay; the frame's QML draws it from these properties.
class Toast : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
public:
    static constexpr int defaultDurationMs = 2300;
    static Toast &instance();
    // The one instance serves every engine (tests create one per window).
    static Toast *create(QQmlEngine *, QJSEngine *)
    {
        QQmlEngine::setObjectOwnership(&instance(), QQmlEngine::CppOwnership);
        return &instance();
    }

    void show(const QString &text, int durationMs = defaultDurationMs);
    QString text() const { return m_text; }
    bool shown() const { return m_shown; }

Q_SIGNALS:
    void changed();
    void toastShown(const QString &text); // every toast, for observers and tests

private:
    Toast();
    QString m_text;
    bool m_shown = false;
    QTimer m_hide;
};

void showToast(const QString &text);
