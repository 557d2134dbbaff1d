#pragma once
#include <QString>

// The running program's version text and build number.
QString getPackageVersion();
QString getPackageNumber();
