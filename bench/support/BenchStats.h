#pragma once
#include <QList>
#include <QString>

#include <algorithm>
#include <cstdio>

// The median of the samples, 0 for none.
inline double medianOf(QList<double> samples)
{
    if (samples.isEmpty())
        return 0;
    std::sort(samples.begin(), samples.end());
    const qsizetype n = samples.size();
    return n % 2 ? samples[n / 2] : (samples[n / 2 - 1] + samples[n / 2]) / 2;
}

// Prints one figure in the benchmark line format shared by every benchmark.
inline void printFigure(const QString &figure, QList<double> samples, const char *unit)
{
    if (samples.isEmpty()) {
        std::printf("%s: no samples\n", qPrintable(figure));
        return;
    }
    std::sort(samples.begin(), samples.end());
    const qsizetype n = samples.size();
    const double median = medianOf(samples);
    std::printf("%s: median %.3f %s (min %.3f, max %.3f, runs %lld)\n", qPrintable(figure), median, unit,
                samples.first(), samples.last(), static_cast<long long>(n));
    std::fflush(stdout);
}
