/*
 * Builds the main window's three bars and carries out their choices. The horizontal tool bar mixes
 * command actions with pen, fill, font and grid controls. The vertical tool panel holds one
 * exclusive, checkable action per design tool. The vertical colour bar holds a grid of colour
 * cells. Each formatting choice is stored in defaults_ first, for new figures, and is then applied
 * to the current design's selection, followed by master_.AfterEdit(). Build needs the command
 * actions already in actions_; the tool panel adds its own actions there. Refresh and ShowFont
 * bring the controls in line with the active child without firing their handlers.
 */
#include "editor/MasterToolBars.h"

#include "base/TLocalizer.h"
#include "controls/AppIcons.h"
#include "document/TEinzelEtikett.h"
#include "editor/CommandTable.h"
#include "editor/TChild.h"
#include "editor/TDesignView.h"
#include "editor/TMaster.h"
#include "figures/SnapService.h"
#include "platform/ColorRef.h"

#include <QActionGroup>
#include <QColorDialog>
#include <QComboBox>
#include <QFontComboBox>
#include <QGridLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The standard colours as colour references (0x00BBGGRR), five rows of eight.
constexpr uint32_t kStandardColours[40] = {
    0x000000, 0x003399, 0x003333, 0x003300, 0x663300, 0x800000, 0x993333, 0x333333, //
    0x000080, 0x0066FF, 0x008080, 0x008000, 0x808000, 0xFF0000, 0x996666, 0x808080, //
    0x0000FF, 0x0099FF, 0x00CC99, 0x669933, 0xCCCC33, 0xFF6633, 0x800080, 0x969696, //
    0xFF00FF, 0x00CCFF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFFCC00, 0x663399, 0xC0C0C0, //
    0xCC99FF, 0x99CCFF, 0x99FFFF, 0xCCFFCC, 0xFFFFCC, 0xFFCC99, 0xFF99CC, 0xFFFFFF, //
};

// The pen width menu's entries in millimetres, in menu order; any other width comes through
// AskPenWidth.
constexpr float kPenWidths[] = {0.1f, 0.18f, 0.25f, 0.35f, 0.5f, 0.7f, 1.0f, 2.0f, 5.0f};
// The built-in hint of the grid width button; the language table has it as "RastenBtn.Hint".
constexpr char kGridWidthHint[] = "Rasterweite";
// The grid width menu's entries in millimetres; SetGridWidth marks the entry within 1e-9 of the
// step in force.
constexpr double kGridWidths[] = {0.1, 0.5, 1, 2, 2.5, 5, 10};

// The tool-bar places of the controls that are no commands (see CommandRow::barOrder).
enum Control : int {
    // The hundreds digit is the bar group: BuildToolBar puts a separator wherever it changes, so
    // GridWidth sits in group 3 and the font controls sit in group 5, among the commands with the
    // same hundreds.
    GridWidth = 305,
    PenColour = 401,
    PenWidth = 402,
    FillColour = 403,
    FontName = 501,
    FontSize = 502,
    FontColour = 503,
};
// Only the values listed here are merged into the tool bar, and AddControl's switch builds one
// widget for each of them.
constexpr Control kControls[] = {GridWidth, PenColour, PenWidth, FillColour, FontName, FontSize, FontColour};

// Fills a size by size pixmap with the colour reference's colour and frames it in grey; the frame
// is drawn at size - 1 so it stays inside the pixmap. Menus use the default of 14, colour bar
// cells use 12.
QIcon Swatch(uint32_t ref, int size = 14) {
    QPixmap pixmap(size, size);
    pixmap.fill(ColorFromRef(ref));
    QPainter painter(&pixmap);
    painter.setPen(QColor(128, 128, 128));
    painter.drawRect(0, 0, size - 1, size - 1);
    return QIcon(pixmap);
}

// A colour cell of the colour bar: left click fills, right click sets the pen, Ctrl + left the font.
class ColourCell : public QToolButton {
public:
    // The pick callback is taken by value and moved into the cell, so every cell of the colour bar
    // holds its own copy.
    ColourCell(uint32_t colour, std::function<void(uint32_t, Qt::MouseButton, Qt::KeyboardModifiers)> pick,
               QWidget* parent)
        : QToolButton(parent), colour_(colour), pick_(std::move(pick)) {
        setIcon(Swatch(colour, 12));
        setIconSize(QSize(12, 12));
        setAutoRaise(true);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    // Reports on press, with the button and modifiers, so right clicks and Ctrl reach the
    // callback. The base handler is not called, so the button's own press and click handling does
    // not run.
    void mousePressEvent(QMouseEvent* event) override {
        pick_(colour_, event->button(), event->modifiers());
        event->accept();
    }

private:
    uint32_t colour_;
    std::function<void(uint32_t, Qt::MouseButton, Qt::KeyboardModifiers)> pick_;
};

} // namespace

// Only references are kept, so the main window and its action hash must outlive this object.
TMasterToolBars::TMasterToolBars(TMaster& master, QHash<QString, QAction*>& actions)
    : master_(master), actions_(actions) {}

// BuildToolBar reads the command actions from actions_ by name; BuildToolPanel adds the tool
// actions to the same hash after that.
void TMasterToolBars::Build() {
    BuildToolBar();
    BuildToolPanel();
    BuildColourBar();
}

// Merges the command rows that have a barOrder with the non-command controls, then sorts them by
// order. The sort is stable, so equal orders keep the command table order, with commands ahead of
// controls. For example, the orders 303, 305 (GridWidth) and 401 give a separator between 305 and
// 401, because 3 differs from 4.
void TMasterToolBars::BuildToolBar() {
    toolBar_ = master_.addToolBar(QStringLiteral("panToolbar"));
    toolBar_->setObjectName(QStringLiteral("panToolbar"));
    toolBar_->setMovable(false);
    toolBar_->setIconSize(QSize(20, 20));

    struct Place {
        int order;
        const CommandRow* row;
    };
    std::vector<Place> places;
    for (const CommandRow& row : CommandRows())
        if (row.barOrder) places.push_back({row.barOrder, &row});
    for (Control control : kControls)
        places.push_back({control, nullptr});
    std::stable_sort(places.begin(), places.end(), [](const Place& a, const Place& b) { return a.order < b.order; });

    // -1 means nothing has been added yet, so no separator comes before the first item.
    int group = -1;
    for (const Place& place : places) {
        if (group >= 0 && place.order / 100 != group) toolBar_->addSeparator();
        group = place.order / 100;
        if (!place.row) {
            AddControl(place.order);
            continue;
        }
        // The command's action is looked up under the row's name, the key the commands were
        // registered with.
        QAction* action = actions_.value(QString::fromLatin1(place.row->name));
        toolBar_->addAction(action);
        // The tool button that the bar creates for the action gets the row's button name, so it
        // can be found by that object name.
        if (place.row->button) toolBar_->widgetForAction(action)->setObjectName(QString::fromLatin1(place.row->button));
    }
}

// InstantPopup opens the menu on any click. Each button is recorded in documentControls_, so
// Refresh enables it only while a document is active.
QToolButton* TMasterToolBars::PopupButton(const QString& name, const QString& icon, const QString& tip, QMenu* menu) {
    auto* button = new QToolButton(toolBar_);
    button->setObjectName(name);
    button->setIcon(AppIcon(icon));
    button->setToolTip(tip);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setMenu(menu);
    toolBar_->addWidget(button);
    documentControls_ << button;
    return button;
}

// Appends the widget for one Control value at the bar's current end; a value outside the enum
// matches no case and adds nothing.
void TMasterToolBars::AddControl(int order) {
    switch (Control(order)) {
    // Each grid menu entry is checkable, sits in the gridWidths_ group and carries its width as
    // data, which SetGridWidth compares against the step in force.
    case GridWidth: {
        gridWidthButton_ = new QToolButton(toolBar_);
        gridWidthButton_->setObjectName(QStringLiteral("RastenBtn"));
        gridWidthButton_->setIcon(AppIcon(QStringLiteral("grid-width")));
        // The built-in hint stays until ShowGridWidth replaces it, once a width has been chosen.
        gridWidthButton_->setToolTip(QString::fromLatin1(kGridWidthHint));
        gridWidthButton_->setPopupMode(QToolButton::InstantPopup);
        auto* gridMenu = new QMenu(gridWidthButton_);
        gridMenu->setObjectName(QStringLiteral("mnuRasterweite"));
        gridWidths_ = new QActionGroup(gridMenu);
        for (double w : kGridWidths) {
            // The default QLocale formats the width, so the decimal sign follows the user's
            // locale.
            QAction* a = gridMenu->addAction(QLocale().toString(w) + QStringLiteral(" mm"));
            a->setCheckable(true);
            a->setData(w);
            gridWidths_->addAction(a);
            connect(a, &QAction::triggered, this, [this, w] { SetGridWidth(w); });
        }
        gridWidthButton_->setMenu(gridMenu);
        toolBar_->addWidget(gridWidthButton_);
        documentControls_ << gridWidthButton_;
        break;
    }
    case PenColour:
        PopupButton(QStringLiteral("colpopPen"), QStringLiteral("pen-colour"), QStringLiteral("Linienfarbe"),
                    ColourMenu(
                        QStringLiteral("mnuPenColours"), [this](uint32_t c) { ApplyPenColour(c); }, true));
        break;
    case PenWidth: {
        // The menu is parented to the main window; PopupButton only attaches it to the button.
        auto* widthMenu = new QMenu(&master_);
        for (float w : kPenWidths) {
            QAction* a = widthMenu->addAction(QLocale().toString(double(w)) + QStringLiteral(" mm"));
            connect(a, &QAction::triggered, this, [this, w] { ApplyPenWidth(w); });
        }
        widthMenu->addSeparator();
        // The last entry asks for a free width, for values the list does not offer.
        connect(widthMenu->addAction(QStringLiteral("…")), &QAction::triggered, this, [this] { AskPenWidth(); });
        // Kept so AskPenWidth can take this button's (translated) tooltip as its dialog title.
        penWidthButton_ = PopupButton(QStringLiteral("QDPenWidthButton1"), QStringLiteral("pen-width"),
                                      QStringLiteral("Linienbreite"), widthMenu);
        break;
    }
    case FillColour:
        PopupButton(QStringLiteral("colpopBrush"), QStringLiteral("fill-colour"), QStringLiteral("Füllfarbe"),
                    ColourMenu(
                        QStringLiteral("mnuFillColours"), [this](uint32_t c) { ApplyFillColour(c); }, true));
        break;
    case FontName:
        fontName_ = new QFontComboBox(toolBar_);
        fontName_->setObjectName(QStringLiteral("cbFontName"));
        fontName_->setMaximumWidth(180);
        fontName_->setToolTip(QStringLiteral("Schriftart"));
        // textActivated comes from a pick or from confirmed typing. Clearing the modified flag
        // lets ShowFont update the box again. The name reaches the defaults even when no design is
        // open.
        connect(fontName_, &QFontComboBox::textActivated, this, [this](const QString& name) {
            fontName_->lineEdit()->setModified(false);
            defaults_.FontName = name;
            if (TEinzelEtikett* design = master_.CurrentDesign()) {
                design->SetFontName(name);
                master_.AfterEdit();
            }
        });
        toolBar_->addWidget(fontName_);
        documentControls_ << fontName_;
        break;
    case FontSize:
        fontSize_ = new QComboBox(toolBar_);
        fontSize_->setObjectName(QStringLiteral("cbFontSize"));
        // Editable, so sizes missing from the list can be typed in.
        fontSize_->setEditable(true);
        for (int s : {6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
            fontSize_->addItem(QString::number(s));
        fontSize_->setToolTip(QStringLiteral("Schriftgröße"));
        connect(fontSize_, &QComboBox::textActivated, this, [this](const QString& text) {
            fontSize_->lineEdit()->setModified(false);
            bool ok = false;
            int size = text.trimmed().toInt(&ok);
            // For example, " 12 " reads as 12 because of trimmed(), and "abc" becomes 8.
            if (!ok) size = 8; // what the box cannot read counts as 8 points
            defaults_.FontSize = size;
            if (TEinzelEtikett* design = master_.CurrentDesign()) {
                design->SetFontSize(size);
                master_.AfterEdit();
            }
        });
        toolBar_->addWidget(fontSize_);
        documentControls_ << fontSize_;
        // What new text gets.
        ShowFont(defaults_.EffectiveFontName(), defaults_.EffectiveFontSize());
        break;
    case FontColour:
        PopupButton(QStringLiteral("colpopFont"), QStringLiteral("font-colour"), QStringLiteral("Schriftfarbe"),
                    ColourMenu(
                        QStringLiteral("mnuFontColours"), [this](uint32_t c) { ApplyFontColour(c); }, false));
        break;
    }
}

// Builds a colour popup menu. When offerNone is set, a leading entry passes the value 1, which
// AskFillColour treats as no colour. Next comes an eight-column grid of the 40 swatches in a
// QWidgetAction, then an entry that opens QColorDialog. Each lambda holds its own copy of apply.
QMenu* TMasterToolBars::ColourMenu(const QString& name, std::function<void(uint32_t)> apply, bool offerNone) {
    auto* menu = new QMenu(&master_);
    menu->setObjectName(name);
    if (offerNone) {
        QAction* none = menu->addAction(LocText(QStringLiteral("cCaptionNoColor")));
        connect(none, &QAction::triggered, this, [apply] { apply(1); });
    }
    auto* grid = new QWidget(menu);
    auto* layout = new QGridLayout(grid);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(2);
    // Row i / 8, column i % 8: swatch 13 goes to row 1, column 5.
    for (int i = 0; i < 40; ++i) {
        auto* cell = new QToolButton(grid);
        cell->setIcon(Swatch(kStandardColours[i]));
        cell->setAutoRaise(true);
        // A click on a widget inside the menu does not close the menu by itself, so the lambda
        // closes it before applying the colour.
        connect(cell, &QToolButton::clicked, this, [menu, apply, c = kStandardColours[i]] {
            menu->close();
            apply(c);
        });
        layout->addWidget(cell, i / 8, i % 8);
    }
    auto* gridAction = new QWidgetAction(menu);
    gridAction->setDefaultWidget(grid);
    menu->addAction(gridAction);
    QAction* more = menu->addAction(LocText(QStringLiteral("cCaptionMoreColor")));
    connect(more, &QAction::triggered, this, [this, apply] {
        // The dialog starts at black. A cancelled dialog returns an invalid colour, and nothing is
        // applied.
        const QColor c = QColorDialog::getColor(Qt::black, &master_);
        if (c.isValid()) apply(ColorRefOf(c));
    });
    return menu;
}

// The group is exclusive, so checking one tool unchecks the others. Each action's data holds the
// tool's tag, which Refresh and ShowTool compare against the view's tool.
void TMasterToolBars::BuildToolPanel() {
    toolPanel_ = new QToolBar(QStringLiteral("panWerkzeug"), &master_);
    toolPanel_->setObjectName(QStringLiteral("panWerkzeug"));
    toolPanel_->setOrientation(Qt::Vertical);
    toolPanel_->setMovable(false);
    toolPanel_->setIconSize(QSize(22, 22));
    master_.addToolBar(Qt::LeftToolBarArea, toolPanel_);
    tools_ = new QActionGroup(&master_);
    tools_->setExclusive(true);
    for (const DesignToolInfo& tool : DesignTools()) {
        auto* a = toolPanel_->addAction(AppIcon(QString::fromLatin1(tool.icon)), QString::fromUtf8(tool.hint));
        a->setObjectName(QString::fromLatin1(tool.button));
        a->setToolTip(QString::fromUtf8(tool.hint));
        a->setStatusTip(QString::fromUtf8(tool.hint));
        a->setCheckable(true);
        a->setData(tool.tag);
        tools_->addAction(a);
        // The action and the widget the panel creates for it share the button name, and actions_
        // stores the action under that name as well.
        toolPanel_->widgetForAction(a)->setObjectName(QString::fromLatin1(tool.button));
        connect(a, &QAction::triggered, this, [this, tag = tool.tag] { SelectTool(tag); });
        actions_.insert(a->objectName(), a);
    }
}

// The 40 cells fill two columns of 20: row i % 20, column i / 20, so cell 25 goes to row 5, column
// 1.
void TMasterToolBars::BuildColourBar() {
    colourBar_ = new QToolBar(QStringLiteral("Farbleiste"), &master_);
    colourBar_->setObjectName(QStringLiteral("Farbleiste"));
    colourBar_->setOrientation(Qt::Vertical);
    colourBar_->setMovable(false);
    master_.addToolBar(Qt::RightToolBarArea, colourBar_);
    auto* cells = new QWidget(colourBar_);
    auto* layout = new QGridLayout(cells);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(1);
    // Right button sets the pen colour, Ctrl with the left button sets the font colour, and a
    // plain left click sets the fill colour. Other buttons do nothing.
    const auto pick = [this](uint32_t colour, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
        if (button == Qt::RightButton)
            ApplyPenColour(colour);
        else if (button == Qt::LeftButton && (modifiers & Qt::ControlModifier))
            ApplyFontColour(colour);
        else if (button == Qt::LeftButton)
            ApplyFillColour(colour);
    };
    for (int i = 0; i < 40; ++i)
        layout->addWidget(new ColourCell(kStandardColours[i], pick, cells), i % 20, i / 20);
    cells->setObjectName(QStringLiteral("Farbfelder"));
    cells->setToolTip(QStringLiteral("Links: Füllfarbe, rechts: Linienfarbe, Strg + links: Schriftfarbe"));
    colourBar_->addWidget(cells);
}

// A null child disables the tools, every document control and the colour bar. A tool is enabled
// only if ToolAvailable accepts its tag. Checking the view's tool unchecks the rest through the
// exclusive group.
void TMasterToolBars::Refresh(TChild* child) {
    // The tool panel and the formatting controls only work on a document.
    const bool hasChild = child != nullptr;
    for (QAction* tool : tools_->actions()) {
        tool->setEnabled(hasChild && ToolAvailable(tool->data().toInt()));
        if (child && child->View()->Tool() == tool->data().toInt()) tool->setChecked(true);
    }
    for (QWidget* w : documentControls_)
        w->setEnabled(hasChild);
    colourBar_->setEnabled(hasChild);

    QString name = defaults_.EffectiveFontName();
    int size = defaults_.EffectiveFontSize();
    uint8_t style = 0;
    // The font starts as the defaults, and SelectionTextFont may overwrite it from the selected
    // texts; without a child or a design the defaults are shown.
    if (const TEinzelEtikett* design = child ? child->CurrentDesign() : nullptr)
        design->SelectionTextFont(name, size, style);
    ShowFont(name, size);
}

void TMasterToolBars::ShowFont(const QString& name, int size) {
    // A box the user is typing into keeps the text until it is taken.
    const auto typing = [](QComboBox* box) { return box->lineEdit()->hasFocus() && box->lineEdit()->isModified(); };
    if (fontName_ && !typing(fontName_)) {
        // Blocks the box's signals while it is set, so showing a font does not look like a user
        // choice.
        const QSignalBlocker quiet(fontName_);
        // A font this system lacks (Arial on many) shows by its own name, not by the one that
        // stands in for it.
        const int index = name.isEmpty() ? -1 : fontName_->findText(name, Qt::MatchFixedString);
        fontName_->setCurrentIndex(index);
        // A found font is shown in the list's own spelling; otherwise the given name is shown as
        // typed text.
        fontName_->setEditText(index >= 0 ? fontName_->itemText(index) : name);
    }
    if (fontSize_ && !typing(fontSize_)) {
        const QSignalBlocker quiet(fontSize_);
        // A size of 0 or less shows an empty box, which is how differing sizes appear.
        const QString text = size > 0 ? QString::number(size) : QString();
        fontSize_->setCurrentIndex(fontSize_->findText(text));
        fontSize_->setEditText(text);
    }
}

// ---------------------------------------------------------------------------------------------
// Formatting the selection

void TMasterToolBars::ApplyPenColour(uint32_t colour) {
    // The same pattern holds for every Apply method: the default always changes, but the design is
    // edited, and AfterEdit called, only when something is selected.
    defaults_.PenColor = colour;
    if (TEinzelEtikett* design = master_.CurrentDesign(); design && design->SelectedCount() > 0) {
        design->SetLineColor(colour);
        master_.AfterEdit();
    }
}

void TMasterToolBars::ApplyFillColour(uint32_t colour) {
    defaults_.FillColor = colour;
    if (TEinzelEtikett* design = master_.CurrentDesign(); design && design->SelectedCount() > 0) {
        design->SetFillColor(colour);
        master_.AfterEdit();
    }
}

void TMasterToolBars::ApplyFontColour(uint32_t colour) {
    defaults_.FontColor = colour;
    if (TEinzelEtikett* design = master_.CurrentDesign(); design && design->SelectedCount() > 0) {
        design->SetFontColor(colour);
        master_.AfterEdit();
    }
}

void TMasterToolBars::ApplyPenWidth(float width) {
    defaults_.PenWidth = width;
    // Widths from the menu and from AskPenWidth both arrive here as millimetres.
    if (TEinzelEtikett* design = master_.CurrentDesign(); design && design->SelectedCount() > 0) {
        design->SetLineWidth(width);
        master_.AfterEdit();
    }
}

void TMasterToolBars::AskPenColour() {
    // The dialog starts at the current default pen colour; cancelling changes nothing.
    const QColor c = QColorDialog::getColor(ColorFromRef(defaults_.PenColor), &master_);
    if (c.isValid()) ApplyPenColour(ColorRefOf(c));
}

void TMasterToolBars::AskFillColour() {
    // The no-colour value 1 is no usable start colour, so the dialog starts at 0xFFFFFF instead.
    const uint32_t start = defaults_.FillColor == 1 ? 0xFFFFFF : defaults_.FillColor;
    const QColor c = QColorDialog::getColor(ColorFromRef(start), &master_);
    if (c.isValid()) ApplyFillColour(ColorRefOf(c));
}

void TMasterToolBars::AskPenWidth() {
    // Needs Build to have created penWidthButton_. The dialog accepts 0.001 to 10 mm with two
    // decimals and starts at the default width.
    QInputDialog dialog(&master_);
    dialog.setInputMode(QInputDialog::DoubleInput);
    // Named like the pen width button, whose hint the language table gives.
    dialog.setWindowTitle(penWidthButton_->toolTip());
    dialog.setLabelText(QStringLiteral("mm"));
    dialog.setDoubleRange(0.001, 10);
    dialog.setDoubleDecimals(2);
    dialog.setDoubleValue(defaults_.PenWidth);
    dialog.setOkButtonText(LocText(QStringLiteral("IDS_mbOK")));
    dialog.setCancelButtonText(LocText(QStringLiteral("IDS_mbCancel")));
    if (dialog.exec() == QDialog::Accepted) ApplyPenWidth(float(dialog.doubleValue()));
}

// Any bit other than bold or italic is stored as Underline in the defaults.
void TMasterToolBars::SetTextStyle(uint8_t bit, bool on) {
    (bit == TFigure::StyleBold     ? defaults_.Bold
     : bit == TFigure::StyleItalic ? defaults_.Italic
                                   : defaults_.Underline) = on;
    // The selected texts change in that one style only.
    if (TEinzelEtikett* design = master_.CurrentDesign(); design && design->SelectedCount() > 0) {
        design->SetFontStyleBit(bit, on);
        master_.AfterEdit();
    }
}

// Combines the three default flags into a style value. SelectionTextFont may then overwrite it
// from the selection; the name and size it returns are not used.
uint8_t TMasterToolBars::ShownTextStyle() const {
    uint8_t style = uint8_t((defaults_.Bold ? TFigure::StyleBold : 0) | (defaults_.Italic ? TFigure::StyleItalic : 0) |
                            (defaults_.Underline ? TFigure::StyleUnderline : 0));
    QString name;
    int size = 0;
    if (const TEinzelEtikett* design = master_.CurrentDesign()) design->SelectionTextFont(name, size, style);
    return style;
}

// Both axes are sent together, so the axis not pressed is applied from the defaults as well. For
// example, horizontal with value 2 sets HorizontalAlign to 2, and the selection gets (2, current
// VerticalAlign).
void TMasterToolBars::SetTextAlignment(bool horizontal, int value) {
    (horizontal ? defaults_.HorizontalAlign : defaults_.VerticalAlign) = value;
    if (TEinzelEtikett* design = master_.CurrentDesign(); design && design->SelectedCount() > 0) {
        design->SetTextAlign(defaults_.HorizontalAlign, defaults_.VerticalAlign);
        master_.AfterEdit();
    }
}

// ---------------------------------------------------------------------------------------------
// Tools and grid

void TMasterToolBars::SelectTool(int tag) {
    // If the view refuses the tool, the panel presses the view's current tool again, undoing the
    // group's check. The command states are refreshed in every case.
    TChild* child = master_.ActiveChild();
    if (child && !child->View()->SetTool(tag)) ShowTool(child->View()->Tool());
    master_.RefreshCommandStates();
}

void TMasterToolBars::ShowTool(int tag) {
    // The exclusive group unchecks the rest; a tag no button carries leaves the panel unchanged.
    for (QAction* tool : tools_->actions())
        if (tool->data().toInt() == tag) tool->setChecked(true);
}

void TMasterToolBars::SetGridWidth(double millimetres) {
    // The entries are compared with GridStep() read back after setting, so the mark follows the
    // step actually in force.
    SetGridStep(millimetres);
    gridWidthChosen_ = true;
    ShowGridWidth();
    // The menu marks the width in force; a stored width the menu does not offer marks none.
    if (gridWidths_)
        for (QAction* a : gridWidths_->actions())
            a->setChecked(std::abs(a->data().toDouble() - GridStep()) < 1e-9);
}

void TMasterToolBars::ShowGridWidth() {
    // Before a width is chosen, or before the button exists, the tooltip stays as it is.
    if (!gridWidthButton_ || !gridWidthChosen_) return;
    // The hint comes from the main window's language section, or from the built-in text when the
    // table lacks it; the width is appended, for example "hint: 2.5 mm" in the locale's format.
    const QString hint = LocSectionTextOr(TLocalizer::SectionOf(&master_), QStringLiteral("RastenBtn.Hint"),
                                          QString::fromLatin1(kGridWidthHint));
    gridWidthButton_->setToolTip(QStringLiteral("%1: %2 mm").arg(hint, QLocale().toString(GridStep())));
}

// The language table has just replaced the tooltips, so each tool's text is copied from its
// tooltip, and the grid button gets its width back.
void TMasterToolBars::AfterTranslate() {
    for (QAction* tool : tools_->actions())
        tool->setText(tool->toolTip());
    ShowGridWidth();
}
