#pragma once
#include <QObject>
#include <QSizeF>
#include <QQmlEngine>

// Design units. Width and text units follow the window width; height units treat a
// window lower than 700 pixels as 700 high. QML reads these through its Scale singleton.
class Scale : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ScaleInfo)
    QML_SINGLETON
    Q_PROPERTY(double wu READ wu NOTIFY changed)
    Q_PROPERTY(double hu READ hu NOTIFY changed)
    Q_PROPERTY(double su READ wu NOTIFY changed)
    Q_PROPERTY(double designWidth READ designWidth NOTIFY changed)
    Q_PROPERTY(double designHeight READ designHeight NOTIFY changed)
public:
    static Scale &instance();
    // The one instance serves every engine (tests create one per window).
    static Scale *create(QQmlEngine *, QJSEngine *)
    {
        QQmlEngine::setObjectOwnership(&instance(), QQmlEngine::CppOwnership);
        return &instance();
    }
    static QSizeF designSizeFor(double width, double height);

    void update(double width, double height);
    double wu() const { return m_wu; }
    double hu() const { return m_hu; }
    double designWidth() const { return m_design.width(); }
    double designHeight() const { return m_design.height(); }
    Q_INVOKABLE double w(double n) const { return n * m_wu; }
    Q_INVOKABLE double h(double n) const { return n * m_hu; }
    Q_INVOKABLE double sp(double n) const { return n * m_wu; }

Q_SIGNALS:
    void changed();

private:
    QSizeF m_design{640, 360};
    double m_wu = 2;
    double m_hu = 2;

private:
    // One instance (instance()); QML would make its own of a class it can construct.
    Scale() = default;
};
