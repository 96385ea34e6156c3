/*
 * Runs the field panel: SetFields builds one label and one edit per field inside the scrolled
 * inner widget, and LayOut stacks them in fixed-height pairs. A single event filter sits on the
 * inner widget, every label and every edit; it handles resizes, focus changes, Enter and arrow
 * keys, and the press-and-move that starts a label drag. Typed text reaches the list through
 * StoreValue when an edit loses the focus, when its label is pressed, or before the panel is
 * rebuilt. Widgets are found by searching labels_ and edits_ by pointer, so both vectors stay the
 * same length and in field order.
 */
#include "editor/TFieldPanel.h"

#include "document/TFeldListe.h"

#include <QApplication>
#include <QDrag>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <algorithm>

namespace {

// The object-name prefixes; a drag's plain text repeats the label's name so that
// FieldIndexFromMime can check it against the index.
const QString kLabelPrefix = QStringLiteral("LA");
const QString kEditPrefix = QStringLiteral("FE");

// Geometry of a pair inside its kPairHeight row: the label runs from 2 to 17 and the edit from 17
// to 39, both inset by 4 pixels on each side. For example, pair 2 starts at 80, so its edit starts
// at 97.
constexpr int kMargin = 4;
constexpr int kLabelTop = 2;
constexpr int kLabelHeight = 15;
constexpr int kEditTop = 17;
constexpr int kEditHeight = 22;

} // namespace

TFieldPanel::TFieldPanel(QWidget* parent) : QScrollArea(parent) {
    setObjectName(QStringLiteral("scroboField"));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(true);
    // The inner widget holds every pair. Being resizable, it takes the viewport's width, and the
    // minimum height LayOut gives it is what brings up the vertical scroll bar.
    panField_ = new QWidget;
    panField_->setObjectName(QStringLiteral("panField"));
    // Its resize events rerun LayOut, so the pairs follow the panel's width.
    panField_->installEventFilter(this);
    setWidget(panField_);
    LayOut();
}

TFieldPanel::~TFieldPanel() {
    // The list may be gone already when the window closes: nothing is stored from here on.
    Clear();
}

QLabel* TFieldPanel::Label(int index) const {
    // An out-of-range index gives nullptr instead of reading the vectors; FocusEdit relies on this
    // past the first and last edit.
    return index >= 0 && index < Count() ? labels_[index] : nullptr;
}

QLineEdit* TFieldPanel::Edit(int index) const {
    return index >= 0 && index < Count() ? edits_[index] : nullptr;
}

void TFieldPanel::SetFields(TFeldListe* fields) {
    // Only the focused edit can hold unstored text, because leaving an edit stores it.
    if (fields_) StoreFocusedValue();
    Clear();
    fields_ = fields;
    if (fields_) {
        for (int i = 0; i < fields_->Count(); ++i) {
            // Names, Values and Count of the list are read by the same index, so they must line
            // up.
            auto* label = new QLabel(fields_->Names().at(i), panField_);
            label->setObjectName(kLabelPrefix + QString::number(i));
            label->setCursor(Qt::DragCopyCursor);
            label->installEventFilter(this);
            auto* edit = new QLineEdit(fields_->Values().at(i), panField_);
            edit->setObjectName(kEditPrefix + QString::number(i));
            edit->installEventFilter(this);
            label->setBuddy(edit);
            // Children added to an already visible parent are not shown on their own.
            label->show();
            edit->show();
            labels_.push_back(label);
            edits_.push_back(edit);
        }
    }
    LayOut();
}

void TFieldPanel::RefreshValues() {
    if (!fields_) return;
    // Stops at the shorter of panel and list, so a list whose size changed since SetFields
    // refreshes only the pairs both have.
    for (int i = 0; i < Count() && i < fields_->Count(); ++i) {
        labels_[i]->setText(fields_->Names().at(i));
        edits_[i]->setText(fields_->Values().at(i));
    }
}

bool TFieldPanel::StoreValue(int index) {
    if (!fields_ || index < 0 || index >= Count() || index >= fields_->Count()) return false;
    const QString text = edits_[index]->text();
    // Unchanged text neither writes nor emits, so passing through an edit does not count as an
    // edit.
    if (text == fields_->Values().at(index)) return false;
    // The value is written by the field's id at that index, not by the index.
    fields_->SetValue(fields_->Ids().at(index), text);
    emit ValueChanged(index);
    return true;
}

void TFieldPanel::StoreFocusedValue() {
    // A focus widget that is none of the edits (or no focus) gives -1, which StoreValue rejects.
    StoreValue(EditIndex(QApplication::focusWidget()));
}

QMimeData* TFieldPanel::MakeMimeData(int index) {
    auto* mime = new QMimeData;
    // Field 7, for example, gives the data "7" and the text "LA7".
    mime->setData(QString::fromLatin1(kMimeType), QByteArray::number(index));
    mime->setText(kLabelPrefix + QString::number(index));
    return mime;
}

std::optional<int> TFieldPanel::FieldIndexFromMime(const QMimeData* mime) {
    if (!mime || !mime->hasFormat(QString::fromLatin1(kMimeType))) return std::nullopt;
    bool ok = false;
    // Empty or non-numeric data leaves ok false.
    const int index = mime->data(QString::fromLatin1(kMimeType)).toInt(&ok);
    // Only a field label's drag: its name and the index agree.
    if (!ok || index < 0 || mime->text() != kLabelPrefix + QString::number(index)) return std::nullopt;
    return index;
}

void TFieldPanel::StartDrag(int index) {
    QLabel* label = Label(index);
    if (!label) return;
    auto* drag = new QDrag(label);
    drag->setMimeData(MakeMimeData(index));
    // The label's image follows the pointer, held at the press point in label coordinates.
    drag->setPixmap(label->grab());
    drag->setHotSpot(pressPos_);
    drag->exec(Qt::CopyAction);
}

bool TFieldPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == panField_) {
        if (event->type() == QEvent::Resize) LayOut();
        return QScrollArea::eventFilter(watched, event);
    }
    if (const int i = EditIndex(watched); i >= 0) {
        switch (event->type()) {
        case QEvent::FocusIn:
            // Entering the first or last edit scrolls fully to that end, so the label above or the
            // end space shows too; other edits are only scrolled into view, with no margin.
            if (i == 0)
                verticalScrollBar()->setValue(verticalScrollBar()->minimum());
            else if (i == Count() - 1)
                verticalScrollBar()->setValue(verticalScrollBar()->maximum());
            else
                ensureWidgetVisible(edits_[i], 0, 0);
            emit EditEntered(i);
            break;
        case QEvent::FocusOut:
            // Leaving an edit by click, Tab or arrow key stores its value.
            StoreValue(i);
            break;
        case QEvent::KeyPress:
            switch (static_cast<QKeyEvent*>(event)->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_Down:
                // Past the last edit (or, with Up, the first) Edit gives nullptr, so nothing
                // moves, but the key is still consumed.
                FocusEdit(i + 1);
                return true;
            case Qt::Key_Up:
                FocusEdit(i - 1);
                return true;
            default:
                break;
            }
            break;
        default:
            break;
        }
        // Every other event of an edit goes on to the edit unchanged.
        return false;
    }
    const QEvent::Type type = event->type();
    const bool isMouse =
        type == QEvent::MouseButtonPress || type == QEvent::MouseMove || type == QEvent::MouseButtonRelease;
    if (const int i = LabelIndex(watched); i >= 0 && isMouse) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        switch (type) {
        case QEvent::MouseButtonPress:
            if (mouse->button() != Qt::LeftButton) break;
            // Stores this label's own edit, then swallows the press; the press point becomes the
            // drag's hot spot.
            StoreValue(i);
            pressedLabel_ = i;
            pressPos_ = mouse->position().toPoint();
            return true;
        case QEvent::MouseMove:
            if (pressedLabel_ == i && (mouse->buttons() & Qt::LeftButton) &&
                (mouse->position().toPoint() - pressPos_).manhattanLength() >= QApplication::startDragDistance()) {
                pressedLabel_ = -1;
                StartDrag(i);
                return true;
            }
            break;
        case QEvent::MouseButtonRelease:
            pressedLabel_ = -1;
            break;
        default:
            break;
        }
    }
    return QScrollArea::eventFilter(watched, event);
}

void TFieldPanel::Clear() {
    // Deleting the widgets ends any press in progress.
    pressedLabel_ = -1;
    // Every filter goes before any widget does: an edit deleted with the focus hands it on, and
    // neither that nor its own focus loss may reach a list that may be gone.
    std::vector<QLineEdit*> edits;
    std::vector<QLabel*> labels;
    edits.swap(edits_);
    labels.swap(labels_);
    for (QLineEdit* edit : edits)
        edit->removeEventFilter(this);
    for (QLabel* label : labels)
        label->removeEventFilter(this);
    qDeleteAll(edits);
    qDeleteAll(labels);
}

void TFieldPanel::LayOut() {
    // Three fields, for example, need 3 × 40 + 10 = 130 pixels.
    panField_->setMinimumHeight(Count() * kPairHeight + kEndSpace);
    // Clamped to 0 when the inner widget is narrower than both margins.
    const int width = std::max(0, panField_->width() - 2 * kMargin);
    for (int i = 0; i < Count(); ++i) {
        const int top = i * kPairHeight;
        labels_[i]->setGeometry(kMargin, top + kLabelTop, width, kLabelHeight);
        edits_[i]->setGeometry(kMargin, top + kEditTop, width, kEditHeight);
    }
}

int TFieldPanel::EditIndex(const QObject* object) const {
    for (int i = 0; i < Count(); ++i)
        if (edits_[i] == object) return i;
    return -1;
}

int TFieldPanel::LabelIndex(const QObject* object) const {
    for (int i = 0; i < Count(); ++i)
        if (labels_[i] == object) return i;
    return -1;
}

void TFieldPanel::FocusEdit(int index) {
    if (QLineEdit* edit = Edit(index)) edit->setFocus(Qt::TabFocusReason);
}
