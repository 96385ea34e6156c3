#pragma once

#include <QString>
#include <QStringList>

// The independent encoder the symbologies are checked against: zint's --dump output as a string of
// modules ("1" bar, "0" space), trailing padding removed. Fails the current test when zint is missing
// or refuses the data.
QString ZintModules(int zintType, const QString& data, const QStringList& extraArgs = {});

// An element-width pattern expanded to modules, trailing spaces removed.
QString ModulesOf(const QString& pattern);
// The runs of a module string as "n" (narrowest run) or "w" (any wider run).
QString NarrowWideOfModules(const QString& modules);
// The elements of a two-width pattern (2 = narrow, 5 = wide) as "n"/"w", trailing spaces removed.
QString NarrowWideOfPattern(const QString& pattern);
