#pragma once

#include <QJsonObject>

class TEtikett;
class TLabelDocument;

// The document as the command-line tool's "info" prints it: the file format, the sheet with
// every field, and the designs with their fields and figures.
QJsonObject DescribeSheet(const TEtikett& sheet);
QJsonObject DescribeDocument(const TLabelDocument& document, bool oldFormat, double version);
