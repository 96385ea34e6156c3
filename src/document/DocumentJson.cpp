/*
 * Turns a loaded label document into plain JSON: the sheet's measurements and special areas, then
 * each design with its field list and each figure's own Describe object. Single-precision
 * measurements pass through Single so that they print as their shortest text. The dataset
 * connection is given only as its byte count.
 */
#include "document/DocumentJson.h"

#include "document/TEtikettFiler.h"
#include "document/TLabelDocument.h"
#include "platform/NumberText.h"

#include <QJsonArray>

namespace {

// A single-precision value as its shortest decimal text says it (0.1f prints as 0.1).
QJsonValue Single(float v) {
    // Widened directly, 0.1f would give 0.10000000149011612; going through its text gives the
    // double 0.1.
    if (const auto d = TextToFloat(SingleToText(v))) return *d;
    return QJsonValue(); // not finite
}

QJsonArray DescribeAreas(const TMMRgnList& areas) {
    QJsonArray list;
    for (int i = 0; i < areas.Count(); ++i) {
        const TMMRgn& a = areas.Items(i);
        QJsonObject area{
            {QStringLiteral("Name"), a.Name()},
            {QStringLiteral("Kind"),
             a.Kind() == TMMRgn::KindEllipse ? QStringLiteral("ellipse") : QStringLiteral("rect")},
            {QStringLiteral("Left"), a.Left()},
            {QStringLiteral("Top"), a.Top()},
            {QStringLiteral("Right"), a.Right()},
            {QStringLiteral("Bottom"), a.Bottom()},
            {QStringLiteral("Flags"), a.Flags()},
            {QStringLiteral("Margin"), Single(a.Margin())},
        };
        // Hole appears only for a positive value, so a zero or negative hole leaves the key out.
        if (a.Hole() > 0) area[QStringLiteral("Hole")] = Single(a.Hole());
        list.append(area);
    }
    return list;
}

} // namespace

QJsonObject DescribeSheet(const TEtikett& s) {
    return QJsonObject{
        {QStringLiteral("Name"), s.Name()},
        {QStringLiteral("Description"), s.Description()},
        {QStringLiteral("LabelWidth"), Single(s.LabelWidth())},
        {QStringLiteral("LabelHeight"), Single(s.LabelHeight())},
        {QStringLiteral("MarginLeft"), Single(s.MarginLeft())},
        {QStringLiteral("MarginTop"), Single(s.MarginTop())},
        {QStringLiteral("GapX"), Single(s.GapX())},
        {QStringLiteral("GapY"), Single(s.GapY())},
        {QStringLiteral("CountX"), s.CountX()},
        {QStringLiteral("CountY"), s.CountY()},
        {QStringLiteral("Landscape"), s.Landscape()},
        {QStringLiteral("Reserved"), s.Reserved()},
        {QStringLiteral("CornerRadius"), Single(s.CornerRadius())},
        {QStringLiteral("ShowReverse"), s.ShowReverse()},
        {QStringLiteral("ShowTurned"), s.ShowTurned()},
        {QStringLiteral("PageWidth"), Single(s.PageWidth())},
        {QStringLiteral("PageHeight"), Single(s.PageHeight())},
        {QStringLiteral("CutMarks"), s.CutMarks()},
        {QStringLiteral("KindFlags"), s.KindFlags()},
        {QStringLiteral("BackgroundKind"), s.BackgroundKind()},
        {QStringLiteral("Areas"), DescribeAreas(s.Areas())},
    };
}

QJsonObject DescribeDocument(const TLabelDocument& document, bool oldFormat, double version) {
    QJsonArray designs;
    for (int i = 0; i < document.DesignCount(); ++i) {
        const TEinzelEtikett& design = document.Design(i);
        QJsonArray fields;
        const TFeldListe& list = design.Fields();
        for (int f = 0; f < list.Count(); ++f)
            fields.append(QJsonObject{{QStringLiteral("id"), list.Ids()[f]},
                                      {QStringLiteral("name"), list.Names()[f]},
                                      {QStringLiteral("value"), list.Values()[f]}});
        QJsonArray figures;
        for (int f = 0; f < design.FigureCount(); ++f)
            figures.append(design.Figure(f).Describe());
        designs.append(QJsonObject{{QStringLiteral("name"), design.Name()},
                                   {QStringLiteral("fields"), fields},
                                   {QStringLiteral("figures"), figures}});
    }
    QJsonObject o{
        {QStringLiteral("format"), QString::fromLatin1(oldFormat ? TEtikettFiler::kOldMagic : TEtikettFiler::kMagic)},
        {QStringLiteral("version"), version},
        {QStringLiteral("sheet"), DescribeSheet(document.Sheet())},
        {QStringLiteral("designs"), designs},
    };
    // Only the connection's size is written, never its bytes, and the key is absent without a
    // connection.
    if (document.DatasetConnection())
        o[QStringLiteral("datasetConnectionBytes")] = int(document.DatasetConnection()->size());
    return o;
}
