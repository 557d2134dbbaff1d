#pragma once
#include <QObject>
#include <QQmlEngine>

// Where a scroll area must move so that a focused cell sits at an alignment of its
// viewport (0.5 = centred), kept inside the content. Used by EnsureVisible.qml.
class EnsureVisible : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(EnsureVisibleLogic)
    QML_SINGLETON
public:
    static EnsureVisible &instance();
    // The one instance serves every engine (tests create one per window).
    static EnsureVisible *create(QQmlEngine *, QJSEngine *)
    {
        QQmlEngine::setObjectOwnership(&instance(), QQmlEngine::CppOwnership);
        return &instance();
    }
    Q_INVOKABLE static double targetOffset(double itemStart, double itemSize, double viewportSize, double contentSize,
                                           double alignment);

private:
    // One instance (instance()); QML would make its own of a class it can construct.
    EnsureVisible() = default;
};
