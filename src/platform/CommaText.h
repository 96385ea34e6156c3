#pragma once

#include <QString>
#include <QStringList>

// Comma-separated lists as the program has always stored them: an item holding a blank, a comma
// or a double quote is put in double quotes (inner quotes doubled). Reading splits at commas and,
// outside quotes, at blanks and control characters; surrounding blanks are skipped.
QString JoinCommaText(const QStringList& items);
QStringList SplitCommaText(const QString& text);
