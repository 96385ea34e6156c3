#pragma once

#include <QStringList>

// The verbs of kartello-cli. Each returns the exit code: 0 done, 1 bad input (the program's own
// message on standard error), 2 usage error.
namespace cli {

constexpr int kOk = 0;
constexpr int kBadInput = 1;
constexpr int kUsage = 2;

int Info(const QStringList& args);
int Resave(const QStringList& args);
int Render(const QStringList& args);
int Thumbnail(const QStringList& args);
int Usage(const QString& problem = {});

} // namespace cli
