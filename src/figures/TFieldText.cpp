/*
 * Binds a text figure to a field of the design's field list by its id. A copy of the field's name
 * and value is kept in mutable members, and each successful Lookup refreshes it. Shown and
 * exported text come from the design when there is one and from that copy otherwise. The file
 * record and the undo state carry the id together with the copy. Reading a record re-attaches the
 * figure to the design's field of the same name, and creates that field when the design lacks it.
 */
#include "figures/TFieldText.h"

#include "figures/FigureDialogs.h"
#include "figures/IFigureDesign.h"
#include "figures/TFigureStream.h"
#include "figures/TQDUndoStream.h"
#include "render/TScaleCanvas.h"
#include "render/TextBoxes.h"

#include <QJsonObject>

// The order is id, name, value; Read takes them back in the same order.
void TFieldTextRecord::Write(TValueStream& stream) const {
    stream.WriteString(FieldId);
    stream.WriteString(FieldName);
    stream.WriteString(FieldValue);
}

void TFieldTextRecord::Read(TValueStream& stream) {
    FieldId = stream.ReadString();
    FieldName = stream.ReadString();
    FieldValue = stream.ReadString();
}

TFieldText::TFieldText(TFigureHost* owner) : TText(owner) {
    kind_ = kKind;
}

bool TFieldText::Lookup(IFigureDesign* design, QString& name, QString& value) const {
    if (!design || !design->FindField(fieldId_, name, value)) return false;
    knownName_ = name;
    knownValue_ = value;
    return true;
}

void TFieldText::SetFieldId(const QString& id) {
    // The first Repaint covers the area of the old text, the second the area of the new text.
    Repaint();
    fieldId_ = id;
    QString name, value;
    // The result is ignored: an id the design lacks keeps the previous name and value.
    Lookup(Design(), name, value);
    Repaint();
}

QString TFieldText::ShownTextFor(IFigureDesign* design) const {
    // Standing alone (clipboard, a figure being built) it shows what it last knew.
    if (!design) return knownValue_;
    QString name, value;
    if (!Lookup(design, name, value)) return QString::fromLatin1(kNotFound);
    // Variables are expanded only for display; ExportText returns the value unexpanded.
    return design->ExpandVariables(value);
}

QString TFieldText::ExportText() const {
    IFigureDesign* design = Design();
    if (!design) return knownValue_;
    QString name, value;
    return Lookup(design, name, value) ? value : QString::fromLatin1(kNotFound);
}

bool TFieldText::EditField() {
    return RunFigureDialog(*this);
}

void TFieldText::ApplyField(const QString& id, const QString& value) {
    SetFieldId(id);
    IFigureDesign* design = Design();
    QString name, current;
    // The design is written only when it has the field and the value actually differs; the
    // remembered value then follows it.
    if (design && Lookup(design, name, current) && current != value) {
        design->SetFieldValue(id, value);
        knownValue_ = value;
    }
    Repaint();
}

void TFieldText::Draw() {
    TScaleCanvas* view = Owner() ? Owner()->ViewCanvas() : nullptr;
    if (!view || !GetBoundsOn(*view).Intersects(Owner()->RepaintRect())) return;
    // The clip is cleared so that the frame and the name label are not confined to an area clip.
    view->Canvas()->SelectClipRegion(nullptr);
    DrawDottedFrame(*view, QColor(0xC0, 0xC0, 0xC0));
    if (Owner()->ShowFieldNames()) {
        QString name, value;
        // For a lost field, the last known name is shown, or the not-found text if no name was
        // ever known.
        if (!Lookup(Design(), name, value)) name = knownName_.isEmpty() ? QString::fromLatin1(kNotFound) : knownName_;
        TFont font;
        font.Name = QStringLiteral("Arial");
        font.PixelsPerInch = 72;
        font.Height = -8;
        font.Color = QColor(128, 128, 255);
        view->SetFont(font);
        // In the corner away from the text.
        const unsigned flags = (vAlign_ != 0 ? RTB_TOP : RTB_BOTTOM) | (hAlign_ != 0 ? RTB_LEFT : RTB_RIGHT);
        const TRect box = view->RectToDev(GetLeft(), GetTop(), GetRight(), GetBottom());
        TCanvas& c = *view->Canvas();
        const TBkMode mode = c.BkMode();
        c.SetBkMode(TBkMode::Transparent);
        TRect bounds;
        RotatedTextBox(c, name, box, bounds, flags, Angle());
        c.SetBkMode(mode);
    }
    view->SetFont(font_);
    allFitted_ = DrawTextBox(*view, ShownText(), textBounds_);
    // A red frame marks text that did not fit in its box.
    if (!allFitted_) DrawDottedFrame(*view, QColor(255, 0, 0));
}

void TFieldText::WriteFields(TFigureStream& stream) const {
    TText::WriteFields(stream);
    TFieldTextRecord record;
    record.FieldId = fieldId_;
    // A field the design no longer has is written with what the figure last knew of it, so that
    // reading the file re-creates it rather than a field named after the lookup failure.
    if (!Lookup(Design(), record.FieldName, record.FieldValue)) {
        record.FieldName = knownName_;
        record.FieldValue = knownValue_;
    }
    record.Write(stream);
}

void TFieldText::ReadFields(TFigureStream& stream) {
    TText::ReadFields(stream);
    TFieldTextRecord record;
    record.Read(stream);
    fieldId_ = record.FieldId;
    knownName_ = record.FieldName;
    knownValue_ = record.FieldValue;
    IFigureDesign* design = stream.Design();
    // Without a name there is nothing to find or re-create: the id stays as stored.
    if (!design || record.FieldName.isEmpty()) return;
    // The field is found by its name, not by the stored id, because ids can differ between
    // designs.
    const QString id = design->FieldIdByName(record.FieldName);
    if (id.isEmpty()) {
        fieldId_ = design->AddField(record.FieldName, record.FieldValue);
        return;
    }
    fieldId_ = id;
    QString name, value;
    // The stored value fills in only a field whose value in the design is empty; a value the
    // design already has wins.
    if (design->FindField(id, name, value) && value.isEmpty() && !record.FieldValue.isEmpty())
        design->SetFieldValue(id, record.FieldValue);
    if (design->FindField(id, name, value)) knownValue_ = value;
}

std::unique_ptr<TFigure> TFieldText::Clone() const {
    auto clone = std::make_unique<TFieldText>(Owner());
    clone->Assign(*this);
    return clone;
}

void TFieldText::Assign(const TFigure& source) {
    TText::Assign(source);
    // Only a field text source passes on its field; any other source leaves the field as it was.
    if (const auto* field = dynamic_cast<const TFieldText*>(&source)) {
        fieldId_ = field->fieldId_;
        knownName_ = field->knownName_;
        knownValue_ = field->knownValue_;
    }
}

void TFieldText::SaveState(TQDUndoStream& stream) const {
    TText::SaveState(stream);
    stream.WriteString(fieldId_);
    stream.WriteString(knownName_);
    stream.WriteString(knownValue_);
}

void TFieldText::LoadState(TQDUndoStream& stream) {
    TText::LoadState(stream);
    fieldId_ = stream.ReadString();
    knownName_ = stream.ReadString();
    knownValue_ = stream.ReadString();
}

void TFieldText::DescribeFields(QJsonObject& o) const {
    TText::DescribeFields(o);
    o[QStringLiteral("FieldId")] = fieldId_;
}
