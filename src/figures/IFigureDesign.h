#pragma once

#include <QString>
#include <QStringList>

// The design a figure belongs to, as far as the figure needs it: the undo history for changes the
// figure starts itself, the field list that field texts show, and the label variables that plain
// texts put in. The design (document layer) implements it.
class IFigureDesign {
public:
    virtual ~IFigureDesign() = default;
    // Records the state of the selected figures under a caption (a text key or a plain text);
    // false when no step was recorded (undo is suppressed).
    virtual bool RecordPropertyStep(const QString& caption) = 0;
    // Forgets the newest step without reverting it (a drag that was abandoned).
    virtual void DropLastStep() = 0;

    // --- the field list
    // The name and value of the field with the id; false when the list has no such field.
    virtual bool FindField(const QString& /*id*/, QString& /*name*/, QString& /*value*/) const { return false; }
    // The id of the first field with exactly this name; empty when there is none.
    virtual QString FieldIdByName(const QString& /*name*/) const { return {}; }
    // Appends a field and returns its new id.
    virtual QString AddField(const QString& /*name*/, const QString& /*value*/) { return {}; }
    // Changes a field's value; every figure showing the field is repainted.
    virtual void SetFieldValue(const QString& /*id*/, const QString& /*value*/) {}
    // The ids of all fields in list order.
    virtual QStringList FieldIds() const { return {}; }

    // --- label variables: the text with every placeholder "{name}" whose name the design's table
    // knows (any case) replaced by its value; other placeholders stay as written.
    virtual QString ExpandVariables(const QString& text) const { return text; }

    // A figure changed itself outside an edit (a counter kept its value after printing): the
    // document is marked as changed.
    virtual void MarkChanged() {}

    // Whether data fields show the values of the current data record (printing with data) rather
    // than their names.
    virtual bool DataMergeMode() const { return false; }
};
