#pragma once

#include <QByteArray>
#include <QString>

// Text in label files and settings is stored in the Windows-1252 code page. Every byte maps to one
// character and back; the five bytes the code page leaves undefined map to the C1 control
// characters of the same value. Characters the code page lacks are written as '?'.
QString FromWin1252(const QByteArray& bytes);
QByteArray ToWin1252(const QString& text);
