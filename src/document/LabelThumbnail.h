#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// The lightweight thumbnail reader of label files: draws the label of the first design without
// opening the file as a document (no figures, trackers or views are created).
//
// The bitmap's size is the room offered; the side that would overflow the label's shown aspect is
// narrowed, and the bitmap is replaced by the drawing: the label background, the figures (each
// clipped to the special area holding its centre) and the outline on top. Returns false, and
// leaves the bitmap as it was, for a file that cannot be read, is not a label file, has no sheet
// definition or no room to draw in. A file damaged after its sheet definition still gives true,
// with what was drawn before the damage. No message is ever shown.
bool RenderLabelFileThumbnail(QImage& bitmap, const QString& fileName);
// The same for the bytes of a label file.
bool RenderLabelThumbnail(QImage& bitmap, const QByteArray& bytes);
