/*
 * Draws a named line icon with plain painter calls. The setters store a value, schedule a repaint
 * and emit the one shared change signal; paint then picks the drawing by name. Shapes are given in
 * icon units, where 0 to 1 spans the shorter side of the item, and small lambdas scale them to
 * pixels, so one set of numbers serves every size. A name that matches no branch draws nothing.
 */
#include "components/Icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

Icon::Icon(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    // An item given no width or height in QML takes this size, 16 by 16 until setSize changes it.
    setImplicitSize(m_size, m_size);
}

void Icon::setName(const QString &name)
{
    // An equal value returns early, so a binding that writes the same name again costs no repaint
    // and sends no signal.
    if (name == m_name)
        return;
    m_name = name;
    // The painted item keeps its last picture until update() asks for a new one; without this call
    // the old icon would stay on screen.
    update();
    Q_EMIT changed();
}

void Icon::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
    Q_EMIT changed();
}

void Icon::setSize(qreal size)
{
    if (qFuzzyCompare(size, m_size))
        return;
    m_size = size;
    // Only the implicit size follows. A width or height set explicitly still wins, and paint goes
    // by the actual item size, not by m_size.
    setImplicitSize(size, size);
    update();
    Q_EMIT changed();
}

void Icon::paint(QPainter *p)
{
    // The drawing starts at the top left corner, so in a 30 by 20 item s is 20 and the 10 pixels
    // at the right stay empty.
    const qreal s = std::min(width(), height());
    // An item not laid out yet, or collapsed to zero, has no area to draw in.
    if (s <= 0)
        return;
    p->setRenderHint(QPainter::Antialiasing);
    // The stroke grows with the icon but never gets thinner than one unit: 24 gives 2, while 8
    // would give 0.67 and is raised to 1. Round caps and joins hide the seams between lines drawn
    // one by one.
    QPen pen(m_color, std::max<qreal>(1, s / 12), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p->setPen(pen);
    p->setBrush(Qt::NoBrush);
    auto line = [&](qreal x1, qreal y1, qreal x2, qreal y2) { p->drawLine(QPointF(x1 * s, y1 * s), QPointF(x2 * s, y2 * s)); };
    auto rect = [&](qreal x, qreal y, qreal w, qreal h) { p->drawRect(QRectF(x * s, y * s, w * s, h * s)); };
    // Angles start at three o'clock and run counter-clockwise. QPainter counts in sixteenths of a
    // degree, so 180 degrees is passed on as 2880.
    auto arc = [&](qreal cx, qreal cy, qreal r, int startDeg, int spanDeg) {
        p->drawArc(QRectF((cx - r) * s, (cy - r) * s, 2 * r * s, 2 * r * s), startDeg * 16, spanDeg * 16);
    };
    auto dot = [&](qreal cx, qreal cy, qreal r) {
        // The brush is put back afterwards, since rect and arc share this painter and a rectangle
        // drawn later would otherwise come out filled. The pen still outlines the dot, which makes
        // it half a stroke wider than r on each side.
        p->setBrush(m_color);
        p->drawEllipse(QPointF(cx * s, cy * s), r * s, r * s);
        p->setBrush(Qt::NoBrush);
    };

    // A closed outline through points given in icon units, filled or drawn.
    auto polygon = [&](std::initializer_list<QPointF> points, bool filled) {
        // The first point is read without a check, so the list must hold at least one.
        QPainterPath path(*points.begin() * s);
        for (auto it = points.begin() + 1; it != points.end(); ++it)
            path.lineTo(*it * s);
        path.closeSubpath();
        // A filled shape gets no pen outline and keeps sharp corners at its exact coordinates; a
        // drawn one is stroked, half the pen's width falling outside the path.
        if (filled)
            p->fillPath(path, m_color);
        else
            p->drawPath(path);
    };
    auto triangle = [&](qreal x1, qreal y1, qreal x2, qreal y2, qreal x3, qreal y3) {
        polygon({{x1, y1}, {x2, y2}, {x3, y3}}, true);
    };

    if (m_name == QLatin1String("back")) {
        line(0.8, 0.5, 0.2, 0.5), line(0.2, 0.5, 0.45, 0.25), line(0.2, 0.5, 0.45, 0.75);
    } else if (m_name == QLatin1String("forward")) {
        line(0.35, 0.2, 0.65, 0.5), line(0.65, 0.5, 0.35, 0.8);
    } else if (m_name == QLatin1String("settings")) {
        arc(0.5, 0.5, 0.16, 0, 360);
        for (int i = 0; i < 8; ++i) {
            // Eight teeth, 45 degrees apart, each running from radius 0.26 to 0.42 and so clear of
            // the hub at 0.16. For i = 0 the tooth goes from (0.76, 0.5) to (0.92, 0.5).
            const qreal a = i * M_PI / 4;
            line(0.5 + 0.26 * std::cos(a), 0.5 + 0.26 * std::sin(a), 0.5 + 0.42 * std::cos(a), 0.5 + 0.42 * std::sin(a));
        }
    } else if (m_name == QLatin1String("lockClosed") || m_name == QLatin1String("lockOpen")) {
        rect(0.22, 0.45, 0.56, 0.45);
        // The closed shackle is a half circle centred on the body's top edge, so both ends, at x
        // 0.3 and 0.7, touch it. The open one sits 0.15 higher and stops 20 degrees short on the
        // right, leaving both ends free.
        if (m_name == QLatin1String("lockClosed"))
            arc(0.5, 0.45, 0.2, 0, 180);
        else
            arc(0.5, 0.3, 0.2, 20, 160);
    } else if (m_name == QLatin1String("minimise")) {
        line(0.2, 0.75, 0.8, 0.75);
    } else if (m_name == QLatin1String("maximise")) {
        rect(0.2, 0.2, 0.6, 0.6);
    } else if (m_name == QLatin1String("restore")) {
        rect(0.15, 0.35, 0.5, 0.5);
        // Only the part of the rear window that the front one does not cover is traced, because
        // nothing here erases lines already drawn.
        line(0.35, 0.35, 0.35, 0.15), line(0.35, 0.15, 0.85, 0.15), line(0.85, 0.15, 0.85, 0.65), line(0.85, 0.65, 0.65, 0.65);
    } else if (m_name == QLatin1String("fullscreen")) {
        // Each entry is a corner and the signs that point inwards from it: the top right one,
        // (0.85, 0.15) with -1 and 1, draws arms to x 0.6 and to y 0.4.
        for (auto [x, y, dx, dy] : {std::array<qreal, 4>{0.15, 0.15, 1, 1}, {0.85, 0.15, -1, 1}, {0.15, 0.85, 1, -1},
                                    {0.85, 0.85, -1, -1}}) {
            line(x, y, x + dx * 0.25, y);
            line(x, y, x, y + dy * 0.25);
        }
    } else if (m_name == QLatin1String("close")) {
        line(0.2, 0.2, 0.8, 0.8), line(0.8, 0.2, 0.2, 0.8);
    } else if (m_name == QLatin1String("plus")) {
        line(0.5, 0.15, 0.5, 0.85), line(0.15, 0.5, 0.85, 0.5);
    } else if (m_name == QLatin1String("play")) {
        triangle(0.25, 0.15, 0.85, 0.5, 0.25, 0.85);
    } else if (m_name == QLatin1String("pause")) {
        p->fillRect(QRectF(0.25 * s, 0.18 * s, 0.16 * s, 0.64 * s), m_color);
        p->fillRect(QRectF(0.59 * s, 0.18 * s, 0.16 * s, 0.64 * s), m_color);
    } else if (m_name == QLatin1String("rewind")) {
        triangle(0.5, 0.25, 0.1, 0.5, 0.5, 0.75), triangle(0.9, 0.25, 0.5, 0.5, 0.9, 0.75);
    } else if (m_name == QLatin1String("fastForward")) {
        triangle(0.1, 0.25, 0.5, 0.5, 0.1, 0.75), triangle(0.5, 0.25, 0.9, 0.5, 0.5, 0.75);
    } else if (m_name == QLatin1String("skipPrevious")) {
        // The bar ends at x 0.3, just where the tip of the triangle lies, so the two touch;
        // skipNext mirrors this at 0.7.
        p->fillRect(QRectF(0.2 * s, 0.2 * s, 0.1 * s, 0.6 * s), m_color);
        triangle(0.8, 0.2, 0.3, 0.5, 0.8, 0.8);
    } else if (m_name == QLatin1String("skipNext")) {
        p->fillRect(QRectF(0.7 * s, 0.2 * s, 0.1 * s, 0.6 * s), m_color);
        triangle(0.2, 0.2, 0.7, 0.5, 0.2, 0.8);
    } else if (m_name == QLatin1String("tv")) {
        rect(0.1, 0.2, 0.8, 0.55), line(0.35, 0.88, 0.65, 0.88), line(0.5, 0.75, 0.5, 0.88);
    } else if (m_name == QLatin1String("film")) {
        rect(0.15, 0.1, 0.7, 0.8), line(0.3, 0.1, 0.3, 0.9), line(0.7, 0.1, 0.7, 0.9);
        for (qreal y : {0.3, 0.5, 0.7})
            line(0.15, y, 0.3, y), line(0.7, y, 0.85, y);
    } else if (m_name == QLatin1String("folder")) {
        polygon({{0.1, 0.25}, {0.4, 0.25}, {0.48, 0.35}, {0.9, 0.35}, {0.9, 0.8}, {0.1, 0.8}}, false);
    } else if (m_name == QLatin1String("file")) {
        polygon({{0.22, 0.1}, {0.6, 0.1}, {0.78, 0.28}, {0.78, 0.9}, {0.22, 0.9}}, false);
        line(0.6, 0.1, 0.6, 0.28), line(0.6, 0.28, 0.78, 0.28);
        line(0.34, 0.5, 0.66, 0.5), line(0.34, 0.66, 0.66, 0.66);
    } else if (m_name == QLatin1String("repeat")) {
        // Two arrows chasing each other round a loop.
        line(0.2, 0.4, 0.2, 0.3), line(0.2, 0.3, 0.75, 0.3), line(0.62, 0.18, 0.75, 0.3), line(0.75, 0.3, 0.62, 0.42);
        line(0.8, 0.6, 0.8, 0.7), line(0.8, 0.7, 0.25, 0.7), line(0.38, 0.58, 0.25, 0.7), line(0.25, 0.7, 0.38, 0.82);
    } else if (m_name == QLatin1String("music")) {
        rect(0.1, 0.1, 0.8, 0.8);
        dot(0.42, 0.65, 0.09);
        // The stem stands at 0.51, the right edge of the note head: centre 0.42 plus radius 0.09.
        line(0.51, 0.65, 0.51, 0.28), line(0.51, 0.28, 0.68, 0.35);
    } else if (m_name == QLatin1String("search")) {
        // The handle begins on the rim: at 45 degrees the circle reaches 0.42 + 0.26 * 0.707,
        // about 0.60.
        arc(0.42, 0.42, 0.26, 0, 360), line(0.61, 0.61, 0.86, 0.86);
    } else if (m_name == QLatin1String("heart")) {
        // Straight segments approximate the curves. The points mirror each other about x = 0.5, so
        // moving one means moving its partner, such as 0.14 and 0.86.
        polygon({{0.5, 0.88}, {0.14, 0.52}, {0.1, 0.36}, {0.16, 0.22}, {0.3, 0.15}, {0.42, 0.18}, {0.5, 0.28},
                 {0.58, 0.18}, {0.7, 0.15}, {0.84, 0.22}, {0.9, 0.36}, {0.86, 0.52}},
                true);
    } else if (m_name == QLatin1String("check")) {
        line(0.15, 0.52, 0.4, 0.77), line(0.4, 0.77, 0.87, 0.25);
    } else if (m_name == QLatin1String("sort")) {
        line(0.15, 0.25, 0.85, 0.25), line(0.15, 0.5, 0.65, 0.5), line(0.15, 0.75, 0.45, 0.75);
    } else if (m_name == QLatin1String("brokenPicture")) {
        rect(0.1, 0.15, 0.8, 0.7);
        line(0.1, 0.7, 0.35, 0.45), line(0.35, 0.45, 0.55, 0.65), line(0.55, 0.65, 0.68, 0.52), line(0.68, 0.52, 0.9, 0.74);
        dot(0.28, 0.32, 0.06);
        line(0.15, 0.9, 0.85, 0.1);
    }
}
