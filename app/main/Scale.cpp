/*
 * Converts the window size into pixels per design unit, and emits changed() only when a value
 * differs, so repeated layouts of one size stay silent.
 */
#include "main/Scale.h"

#include <algorithm>
#include <cmath>

Scale &Scale::instance()
{
    static Scale scale;
    return scale;
}

QSizeF Scale::designSizeFor(double width, double height)
{
    const double ratio = height / width;
    if (std::isnan(ratio) || ratio >= 0.5625)
        return {640, 360};
    // A 1000x400 window gets a 750x300 design: wu is 1000/750, hu is 700/300.
    return {300 * width / height, 300};
}

void Scale::update(double width, double height)
{
    const QSizeF design = designSizeFor(width, height);
    const double wu = width > 0 ? width / design.width() : m_wu;
    const double hu = std::max(height, 700.0) / design.height();
    if (design == m_design && wu == m_wu && hu == m_hu)
        return;
    m_design = design;
    m_wu = wu;
    m_hu = hu;
    Q_EMIT changed();
}
