#pragma once
#include <QObject>

// Where a scroll area must move so that a focused cell sits at an alignment of its
// viewport (0.5 = centred), kept inside the content. Used by EnsureVisible.qml.
class EnsureVisible : public QObject
{
    Q_OBJECT
public:
    static EnsureVisible &instance();
    Q_INVOKABLE static double targetOffset(double itemStart, double itemSize, double viewportSize, double contentSize,
                                           double alignment);
};
