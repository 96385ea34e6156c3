/*
 * Defines every menu, toolbar and context-menu command of the editor as one row of a static table,
 * together with the menus the rows sit in. Each row pairs a name and a place with its texts, keys
 * and icon. It also holds a CommandState rule that decides whether it is enabled (for context-menu
 * rows, whether it shows), an optional rule for its check mark and a CommandContext handler. The
 * rules only read state. The handlers act through the context's design, view, child window or
 * master, and design edits end in Edited so that the view redraws and every rule is asked again.
 */
#include "editor/CommandTable.h"

#include "document/TEinzelEtikett.h"
#include "editor/ClipboardCommands.h"
#include "editor/DesignTools.h"
#include "editor/IDesignViewHost.h"
#include "editor/MasterSettings.h"
#include "editor/MasterToolBars.h"
#include "editor/PictureEffectDialogs.h"
#include "editor/TChild.h"
#include "editor/TDesignView.h"
#include "editor/TMaster.h"
#include "editor/WindowCommands.h"
#include "print/dialogs/GuiPrintDialogs.h"

#include <QAction>
#include <QMdiArea>
#include <QPointF>
#include <cstring>

// A check rule that is false for any state. Of the rows given it, the background-drawing row reads
// its action's own isChecked() in its handler instead.
bool KeepsOwnMark(const CommandState&) {
    return false;
}

// The document commands depend on the view alone; design, sheet and child are not looked at.
bool HasDocument(const CommandState& s) {
    return s.view != nullptr;
}

namespace {

using D = TEinzelEtikett;

// --- enabled and visible rules

int Selected(const CommandState& s) {
    // Without a design the count is 0. The rules below that test Selected first may therefore use
    // s.design unchecked: Stacking, CanUngroup, OneEditableText, OneFieldText and RingOffered rely
    // on the short-circuit.
    return s.design ? s.design->SelectedCount() : 0;
}

bool Always(const CommandState&) {
    // Used by rows that work without any document: new, open, exit and the help items.
    return true;
}
bool Selection(const CommandState& s) {
    return Selected(s) > 0;
}
bool OneSelected(const CommandState& s) {
    return Selected(s) == 1;
}
bool CanPaste(const CommandState& s) {
    // Paste needs a view and design to receive the figures and something on the clipboard;
    // ClipboardHasFigures also accepts a plain image.
    return s.view && s.design && ClipboardHasFigures();
}
bool CanUndo(const CommandState& s) {
    // Undo and redo ask the design's own history; without a design both are off.
    return s.design && s.design->CanUndo();
}
bool CanRedo(const CommandState& s) {
    return s.design && s.design->CanRedo();
}
// Stacking needs another figure to pass.
bool Stacking(const CommandState& s) {
    // Example: with only one figure on the design there is nothing to pass, so the four stacking
    // commands stay off even when it is selected.
    return Selected(s) > 0 && s.design->FigureCount() > 1;
}
bool HasFigures(const CommandState& s) {
    return s.design && s.design->FigureCount() > 0;
}
bool CanGroup(const CommandState& s) {
    return Selected(s) > 1;
}
bool CanUngroup(const CommandState& s) {
    // Exactly one figure must be selected, and it must be a group; two selected groups do not
    // count.
    return Selected(s) == 1 && s.design->SelectedAt(0)->AsGroup() != nullptr;
}
bool HasPen(const CommandState& s) {
    return s.design && s.design->HasPen();
}
bool CanFill(const CommandState& s) {
    return s.design && s.design->CanFill();
}
bool OneEditableText(const CommandState& s) {
    // CanEditText is asked only when exactly one figure is selected.
    return Selected(s) == 1 && s.design->CanEditText();
}
bool HasFont(const CommandState& s) {
    return s.design && s.design->HasFont();
}
bool CanAlignText(const CommandState& s) {
    return s.design && s.design->CanAlignText();
}
bool HasProperties(const CommandState& s) {
    return s.design && s.design->HasProperties();
}
bool OneFieldText(const CommandState& s) {
    // With exactly one figure selected, SelectedOfKind must report one of kind KindFieldText.
    return Selected(s) == 1 && s.design->SelectedOfKind(TFigure::KindFieldText) == 1;
}
bool CanEditBitmap(const CommandState& s) {
    return s.design && s.design->CanEditBitmap();
}
// Designs are the labels of a sheet: one label has one design.
bool MultiLabel(const CommandState& s) {
    // The product is taken in int64_t, so large counts cannot overflow int. A 3 × 8 sheet gives 24
    // and enables the design commands; a 1 × 1 sheet does not. The three design rows also pass
    // this rule as their last field.
    return s.sheet && int64_t(s.sheet->CountX()) * s.sheet->CountY() > 1;
}
bool CanAddDesign(const CommandState& s) {
    // Besides several labels, the child window must allow another design.
    return MultiLabel(s) && s.child && s.child->CanAddDesign();
}
bool CanDeleteDesign(const CommandState& s) {
    return MultiLabel(s) && s.child && s.child->CanDeleteDesign();
}
bool HasClipRegions(const CommandState& s) {
    // The clip-to-labels row passes this rule as its last field, with HasDocument as its enabled
    // rule.
    return s.sheet && s.sheet->Areas().HasClipRegions();
}
bool MayShowBackSide(const CommandState& s) {
    // Reverse side and turning are offered only for sheets whose kind flags carry the matching
    // bit.
    return s.sheet && (s.sheet->KindFlags() & TEtikett::MayShowReverse);
}
bool MayShowTurned(const CommandState& s) {
    return s.sheet && (s.sheet->KindFlags() & TEtikett::MayShowTurned);
}
// A ring command offers a ring the stock has, and none at all without the first.
template <int ring> bool RingOffered(const CommandState& s) {
    // point is scratch; only the answers matter. Ring 1 must exist for any ring item, so for ring
    // 1 the same question is asked twice. Example: a stock with rings 1 and 2 offers items 1 and 2
    // in each ring submenu but not 3, and a stock without ring 1 offers none.
    QPointF point;
    return Selected(s) > 0 && s.design->RingReferencePoint(1, point) && s.design->RingReferencePoint(ring, point);
}

// --- check marks

bool ClipsToLabels(const CommandState& s) {
    // These rules give the checked state of toggle rows. Each answers false when its object is
    // missing.
    return s.view && s.view->ClipToLabels();
}
bool ShowsBackSide(const CommandState& s) {
    return s.sheet && s.sheet->ShowReverse();
}
bool ShowsTurned(const CommandState& s) {
    return s.sheet && s.sheet->ShowTurned();
}
bool FieldPanelShown(const CommandState& s) {
    return s.child && s.child->FieldPanelShown();
}
bool FieldNamesShown(const CommandState& s) {
    return s.master && s.master->FieldNamesShown();
}
bool HelpPaneShown(const CommandState& s) {
    return s.master && s.master->HelpPaneShown();
}

// --- handlers

// The view shows the change and the commands follow it.
void Edited(const CommandContext& c) {
    // Runs after each design change. The view repaints, then the master asks every row's rules
    // again, so undo, redo and selection-dependent items follow. It also serves as the handler of
    // the Neu zeichnen row.
    if (c.view) c.view->Redraw();
    if (c.master) c.master->RefreshCommandStates();
}

// member and arguments are template parameters, so one row names a method and its fixed arguments,
// as the rotation rows do with 90.0. Edited runs even without a design.
template <auto member, auto... arguments> void OnDesign(const CommandContext& c) {
    if (c.design) (c.design->*member)(arguments...);
    Edited(c);
}

template <auto member, auto... arguments> void OnView(const CommandContext& c) {
    // Unlike OnDesign, OnView and OnChild call no Edited. A missing view or child makes the
    // command do nothing.
    if (c.view) (c.view->*member)(arguments...);
}

template <auto member, auto... arguments> void OnChild(const CommandContext& c) {
    if (c.child) (c.child->*member)(arguments...);
}

// switches is fixed per row. The centre-on-label row passes both centre bits with RelativeToLabel.
template <int switches> void Align(const CommandContext& c) {
    if (!c.design) return;
    c.design->AlignSelection(switches);
    Edited(c);
}

template <PictureEffect effect> void PictureEffectOf(const CommandContext& c) {
    // The document is marked modified and redrawn only when EditPictureEffect answers true.
    if (c.child && c.design && c.design->EditPictureEffect(effect)) {
        c.child->SetModified(true);
        Edited(c);
    }
}

template <uint8_t bit> bool ShowsTextStyle(const CommandState& s) {
    // Checked when the toolbar's shown text style has this bit; for example, the bold row tests
    // TFigure::StyleBold.
    return s.master && (s.master->ToolBars().ShownTextStyle() & bit);
}

template <uint8_t bit> void TextStyle(const CommandContext& c) {
    // Passes on the action's check state as it stands when the handler runs, so the toolbar style
    // follows the button.
    c.master->ToolBars().SetTextStyle(bit, c.action->isChecked());
}

template <bool horizontal, int value> void TextAlignment(const CommandContext& c) {
    // As the rows use it, horizontal values run 0 left, 1 centre, 2 right and 3 justified;
    // vertical values run 0 top, 1 centre and 2 bottom.
    c.master->ToolBars().SetTextAlignment(horizontal, value);
}

// The context menu hands the dialogs of figure commands to the document window.
template <TFigureCommand command> void FigureCommand(const CommandContext& c) {
    if (c.view) c.view->RunFigureCommand(command);
}

// Does nothing. The Format menu's Schrift and Textausrichtung rows use it, while the context menu
// reaches font and alignment through FigureCommand.
void Unavailable(const CommandContext&) {}

// The Format menu's text and field commands do what the context menu's do.
template <TFigureCommand command> void MasterFigureCommand(const CommandContext& c) {
    // Runs through the master instead of the view.
    c.master->RunFigureCommand(command);
}

void Print(const CommandContext& c) {
    PrintDocument(c.master, c.child->Document(), c.child->Path());
    // Printing advances counters and label numbers: show them as they are now.
    c.master->RefreshCommandStates();
    c.view->Redraw();
}

void PrinterSetup(const CommandContext& c) {
    // All document windows are redrawn, not only the active one.
    ShowPrinterSetup(c.master);
    // The paper and its margins may have changed.
    c.master->RedrawViews();
}

void Cut(const CommandContext& c) {
    if (!c.design || c.design->SelectedCount() == 0) return;
    // Copy comes before delete, because deleting first would empty the selection that
    // CopyToClipboard reads.
    CopyToClipboard(c.design);
    c.design->DeleteSelection();
    Edited(c);
}

void Paste(const CommandContext& c) {
    // Edited runs only when PasteFromClipboard reports a change; a failed paste has already shown
    // its own message.
    if (c.child && c.design && PasteFromClipboard(*c.child, *c.design)) Edited(c);
}

void ToggleClipToLabels(const CommandContext& c) {
    // The flag flips, the view repaints, and the refresh moves the ClipsToLabels check mark.
    c.view->SetClipToLabels(!c.view->ClipToLabels());
    c.view->Redraw();
    c.master->RefreshCommandStates();
}

void EditPosition(const CommandContext& c) {
    if (!c.design || c.design->SelectedCount() != 1) return;
    // The figure is taken before the dialog and captured by the lambda. RunPropertyDialog gets the
    // caption key IDS_UNDOPOSITION, the same kind of key that undo step captions hold. Edited runs
    // whether or not the dialog changed anything.
    TFigure* figure = c.design->SelectedAt(0);
    c.design->RunPropertyDialog(QStringLiteral("IDS_UNDOPOSITION"), [figure] { return figure->EditPosition(); });
    Edited(c);
}

void EditProperties(const CommandContext& c) {
    c.child->EditSelectedContent(QStringLiteral("IDS_UNDOPROPERTIES"), false);
}

void ToggleFieldPanel(const CommandContext& c) {
    // The refresh updates the check mark that FieldPanelShown gives this row.
    c.child->ShowFieldPanel(!c.child->FieldPanelShown());
    c.master->RefreshCommandStates();
}

void About(const CommandContext& c) {
    ShowAbout(c.master);
    // The view, when there is one, repaints after ShowAbout returns.
    if (c.view) c.view->Redraw();
}

// Lists the menus by name and caption. A menu with a fourth field names its parent, as Ausrichten
// does under Bearbeiten and the three ring submenus under the context menu. Rows of kRows name a
// menu-bar menu in their second field or a context-menu place in their third; the format-bar rows
// give neither.
const CommandMenu kMenus[] = {
    {"mnuDatei", "&Datei", false},
    {"mnuBearbeiten", "&Bearbeiten", true},
    {"mnuAnsicht", "&Ansicht", true},
    {"mnuFormat", "&Format", true},
    {"mnuFelder", "F&elder", true},
    {"mnuSprache", "&Sprache", false},
    {"mnuFenster", "Fe&nster", true},
    {"mnuHilfe", "&Hilfe", false},
    {"mnuAusrichten", "Ausrich&ten", true, "mnuBearbeiten", true},
    {"mnuPopCopyToRing", "In Ring &kopieren", false, kContextMenuName, true, true},
    {"mnuPopMoveToRing", "In Ring &verschieben", false, kContextMenuName, false, true},
    {"mnuPopCenterOnRing", "Auf Ring &zentrieren", false, kContextMenuName, false, true},
};

// clang-format off
const CommandRow kRows[] = {
    // File
    {"mnuNeu", "mnuDatei", nullptr, "&Neu...", "Neues Etikett|Ein neues Etikett auf einer Etikettenvorlage anlegen", "Ctrl+N", "document-new", 101, "cmdNeu", Always, nullptr, [](const CommandContext& c) { c.master->NewFromCatalogue(); }},
    {"mnuOeffnen", "mnuDatei", nullptr, "Ö&ffnen...", "Öffnen|Eine Etikettendatei öffnen", "Ctrl+O", "document-open", 102, "cmdOeffnen", Always, nullptr, [](const CommandContext& c) { c.master->OpenWithDialog(); }},
    {"mnuSpeichern", "mnuDatei", nullptr, "&Speichern", "Speichern|Das Etikett speichern", "Ctrl+S", "document-save", 103, "cmdSpeichern", HasDocument, nullptr, OnChild<&TChild::Save>, false, HasDocument},
    {"mnuSpeichernUnter", "mnuDatei", nullptr, "Speichern &unter...", "Das Etikett unter einem neuen Namen speichern", "Ctrl+Shift+S", "document-save-as", 0, nullptr, HasDocument, nullptr, OnChild<&TChild::SaveAs>, false, HasDocument},
    {"mnuSchliessen", "mnuDatei", nullptr, "S&chließen", "Das Etikett schließen", "Ctrl+W", nullptr, 0, nullptr, HasDocument, nullptr, [](const CommandContext& c) { c.master->CloseDocument(c.child); }, false, HasDocument},
    {"mnuDrucken", "mnuDatei", nullptr, "&Drucken...", "Drucken|Das Etikett drucken", "Ctrl+P", "document-print", 104, "cmdDrucken", HasDocument, nullptr, Print, true, HasDocument},
    {"mnuDruckereinrichtung", "mnuDatei", nullptr, "Drucker&einrichtung...", "Den Drucker einrichten", nullptr, nullptr, 0, nullptr, HasDocument, nullptr, PrinterSetup, false, HasDocument},
    {"mnuDruckposition", "mnuDatei", nullptr, "Druck&position...", "Die Druckposition des Druckers einstellen", nullptr, nullptr, 0, nullptr, HasDocument, nullptr, [](const CommandContext& c) { ShowPrintPosition(c.master, c.child->Document().Sheet()); }, false, HasDocument},
    {"mnuBeenden", "mnuDatei", nullptr, "&Beenden", "Das Programm beenden", "Ctrl+Q", "application-exit", 0, nullptr, Always, nullptr, [](const CommandContext& c) { c.master->close(); }, true},
    // Edit
    {"mnuRueckgaengig", "mnuBearbeiten", nullptr, "&Rückgängig", "Rückgängig|Den letzten Schritt zurücknehmen", "Ctrl+Z", "edit-undo", 204, "cmdZurueck", CanUndo, nullptr, OnDesign<&TEinzelEtikett::Undo>},
    {"mnuWiederherstellen", "mnuBearbeiten", nullptr, "&Wiederherstellen", "Wiederherstellen|Den zurückgenommenen Schritt wiederholen", "Ctrl+Shift+Z;Ctrl+Y", "edit-redo", 205, "cmdWiederholen", CanRedo, nullptr, OnDesign<&TEinzelEtikett::Redo>},
    {"mnuAusschneiden", "mnuBearbeiten", nullptr, "&Ausschneiden", "Ausschneiden|Die markierten Elemente ausschneiden", "Ctrl+X", "edit-cut", 201, "cmdAusschneiden", Selection, nullptr, Cut, true},
    {"mnuKopieren", "mnuBearbeiten", nullptr, "&Kopieren", "Kopieren|Die markierten Elemente kopieren", "Ctrl+C", "edit-copy", 202, "cmdKopieren", Selection, nullptr, [](const CommandContext& c) { CopyToClipboard(c.design); }},
    {"mnuEinfuegen", "mnuBearbeiten", nullptr, "&Einfügen", "Einfügen|Elemente aus der Zwischenablage einfügen", "Ctrl+V", "edit-paste", 203, "cmdEinfuegen", CanPaste, nullptr, Paste},
    {"mnuLoeschen", "mnuBearbeiten", nullptr, "&Löschen", "Die markierten Elemente löschen", "Del", "edit-delete", 0, nullptr, Selection, nullptr, OnDesign<&TEinzelEtikett::DeleteSelection>},
    {"mnuDuplizieren", "mnuBearbeiten", nullptr, "Du&plizieren", "Die markierten Elemente verdoppeln", "Ctrl+D", nullptr, 0, nullptr, Selection, nullptr, OnDesign<&TEinzelEtikett::DuplicateSelection>},
    {"mnuAllesMarkieren", "mnuBearbeiten", nullptr, "Alles &markieren", "Alle Elemente des Designs markieren", "Ctrl+A", "edit-select-all", 0, nullptr, HasFigures, nullptr, OnDesign<&TEinzelEtikett::SelectAll>},
    {"mnuLinksAusrichten", "mnuAusrichten", nullptr, "&Links", "Die Elemente links ausrichten", nullptr, nullptr, 0, nullptr, Selection, nullptr, Align<D::AlignLeft | D::RelativeToSelection>},
    {"mnuHMitteAusrichten", "mnuAusrichten", nullptr, "Horizontal &zentriert", "Die Elemente horizontal zentrieren", nullptr, nullptr, 0, nullptr, Selection, nullptr, Align<D::AlignHCenter | D::RelativeToSelection>},
    {"mnuRechtsAusrichten", "mnuAusrichten", nullptr, "&Rechts", "Die Elemente rechts ausrichten", nullptr, nullptr, 0, nullptr, Selection, nullptr, Align<D::AlignRight | D::RelativeToSelection>},
    {"mnuObenAusrichten", "mnuAusrichten", nullptr, "&Oben", "Die Elemente oben ausrichten", nullptr, nullptr, 0, nullptr, Selection, nullptr, Align<D::AlignTop | D::RelativeToSelection>, true},
    {"mnuVMitteAusrichten", "mnuAusrichten", nullptr, "&Vertikal zentriert", "Die Elemente vertikal zentrieren", nullptr, nullptr, 0, nullptr, Selection, nullptr, Align<D::AlignVCenter | D::RelativeToSelection>},
    {"mnuUntenAusrichten", "mnuAusrichten", nullptr, "&Unten", "Die Elemente unten ausrichten", nullptr, nullptr, 0, nullptr, Selection, nullptr, Align<D::AlignBottom | D::RelativeToSelection>},
    {"mnuAufEtikettZentrieren", "mnuAusrichten", nullptr, "Auf dem &Etikett zentrieren", "Die Elemente in die Mitte des Etiketts setzen", nullptr, nullptr, 0, nullptr, Selection, nullptr, Align<D::AlignHCenter | D::AlignVCenter | D::RelativeToLabel>, true},
    {"mnuEinsNachVorn", "mnuBearbeiten", nullptr, "Eine Ebene nach &vorn", "Eine Ebene nach vorn|Die Elemente eine Ebene nach vorn bringen", nullptr, "one-forward", 604, "cmdEinsNachVorn", Stacking, nullptr, OnDesign<&TEinzelEtikett::BringForward>, true},
    {"mnuGanzNachVorn", "mnuBearbeiten", nullptr, "Ganz nach v&orn", "Ganz nach vorn|Die Elemente ganz nach vorn bringen", nullptr, "to-front", 603, "cmdGanzNachVorn", Stacking, nullptr, OnDesign<&TEinzelEtikett::BringToFront>},
    {"mnuEinsNachHinten", "mnuBearbeiten", nullptr, "Eine Ebene nach &hinten", "Eine Ebene nach hinten|Die Elemente eine Ebene nach hinten bringen", nullptr, "one-backward", 601, "cmdEinsNachHinten", Stacking, nullptr, OnDesign<&TEinzelEtikett::SendBackward>},
    {"mnuGanzNachHinten", "mnuBearbeiten", nullptr, "Ganz nach h&inten", "Ganz nach hinten|Die Elemente ganz nach hinten bringen", nullptr, "to-back", 602, "cmdGanzNachHinten", Stacking, nullptr, OnDesign<&TEinzelEtikett::SendToBack>},
    {"mnuGruppieren", "mnuBearbeiten", nullptr, "&Gruppieren", "Die markierten Elemente zu einer Gruppe verbinden", "Ctrl+G", "group", 0, nullptr, CanGroup, nullptr, OnDesign<&TEinzelEtikett::Group>, true},
    {"mnuGruppierungAufheben", "mnuBearbeiten", nullptr, "Gruppierung au&fheben", "Die Gruppe in ihre Elemente auflösen", "Ctrl+Shift+G", "ungroup", 0, nullptr, CanUngroup, nullptr, OnDesign<&TEinzelEtikett::Ungroup>},
    {"mnuDrehenRechts", "mnuBearbeiten", nullptr, "90° im Uhr&zeigersinn drehen", "Die Elemente um 90° im Uhrzeigersinn drehen", nullptr, nullptr, 0, nullptr, Selection, nullptr, OnDesign<&TEinzelEtikett::RotateSelectionBy, 90.0>, true},
    {"mnuDrehenLinks", "mnuBearbeiten", nullptr, "90° gegen den Uhrzeiger&sinn drehen", "Die Elemente um 90° gegen den Uhrzeigersinn drehen", nullptr, nullptr, 0, nullptr, Selection, nullptr, OnDesign<&TEinzelEtikett::RotateSelectionBy, -90.0>},
    {"mnuDrehen180", "mnuBearbeiten", nullptr, "&180° drehen", "Die Elemente um 180° drehen", nullptr, nullptr, 0, nullptr, Selection, nullptr, OnDesign<&TEinzelEtikett::RotateSelectionBy, 180.0>},
    {"mnuDesignNeu", "mnuBearbeiten", nullptr, "Neues &Design", "Ein weiteres Design anlegen", nullptr, nullptr, 0, nullptr, CanAddDesign, nullptr, OnChild<&TChild::NewDesign, true>, true, MultiLabel},
    {"mnuDesignLoeschen", "mnuBearbeiten", nullptr, "Design lös&chen", "Das aktuelle Design löschen", nullptr, nullptr, 0, nullptr, CanDeleteDesign, nullptr, OnChild<&TChild::DeleteDesign>, false, MultiLabel},
    {"mnuDesignUmbenennen", "mnuBearbeiten", nullptr, "Design &umbenennen...", "Das aktuelle Design umbenennen", nullptr, nullptr, 0, nullptr, MultiLabel, nullptr, OnChild<&TChild::RenameDesign>, false, MultiLabel},
    {"mnuNeuZeichnen", "mnuBearbeiten", nullptr, "&Neu zeichnen", "Die Ansicht neu zeichnen", "F5", nullptr, 0, nullptr, HasDocument, nullptr, Edited, true},
    {"mnuBildEinfuegen", "mnuBearbeiten", nullptr, "&Bild einfügen...", "Ein Bild aus einer Datei einfügen", nullptr, "tool-picture", 0, nullptr, HasDocument, nullptr, [](const CommandContext& c) { c.master->ToolBars().SelectTool(ToolPicture); }},
    // View
    {"mnuZoom100", "mnuAnsicht", nullptr, "&Originalgröße (100 %)", "Das Etikett in natürlicher Größe zeigen", "Ctrl+1", "zoom-original", 0, nullptr, HasDocument, nullptr, OnView<&TDesignView::SetZoom, 1.0f>},
    {"mnuEtikettenbreite", "mnuAnsicht", nullptr, "Etiketten&breite", "Die Breite des Etiketts einpassen", nullptr, nullptr, 0, nullptr, HasDocument, nullptr, OnView<&TDesignView::ZoomLabelWidth>},
    {"mnuEtikettenhoehe", "mnuAnsicht", nullptr, "Etiketten&höhe", "Die Höhe des Etiketts einpassen", nullptr, nullptr, 0, nullptr, HasDocument, nullptr, OnView<&TDesignView::ZoomLabelHeight>},
    {"mnuAnsichtGanz", "mnuAnsicht", nullptr, "Ganzes &Etikett", "Das ganze Etikett einpassen", "Ctrl+0", "zoom-fit-best", 0, nullptr, HasDocument, nullptr, OnView<&TDesignView::ZoomWholeLabel>},
    {"mnuAlleObjekte", "mnuAnsicht", nullptr, "&Alle Objekte", "Alle Elemente einpassen", nullptr, nullptr, 0, nullptr, HasDocument, nullptr, OnView<&TDesignView::ZoomAllObjects>},
    {"mnuAuswahl", "mnuAnsicht", nullptr, "A&uswahl", "Die markierten Elemente einpassen", nullptr, nullptr, 0, nullptr, Selection, nullptr, OnView<&TDesignView::ZoomSelection>},
    {"mnuZoom50", "mnuAnsicht", nullptr, "&50 %", "", nullptr, nullptr, 0, nullptr, HasDocument, nullptr, OnView<&TDesignView::SetZoom, 0.5f>, true},
    {"mnuZoom75", "mnuAnsicht", nullptr, "&75 %", "", nullptr, nullptr, 0, nullptr, HasDocument, nullptr, OnView<&TDesignView::SetZoom, 0.75f>},
    {"mnuZoom150", "mnuAnsicht", nullptr, "&150 %", "", nullptr, nullptr, 0, nullptr, HasDocument, nullptr, OnView<&TDesignView::SetZoom, 1.5f>},
    {"mnuZoom200", "mnuAnsicht", nullptr, "&200 %", "", nullptr, nullptr, 0, nullptr, HasDocument, nullptr, OnView<&TDesignView::SetZoom, 2.0f>},
    {"mnuZoom400", "mnuAnsicht", nullptr, "&400 %", "", nullptr, nullptr, 0, nullptr, HasDocument, nullptr, OnView<&TDesignView::SetZoom, 4.0f>},
    {"mnuVergroessern", "mnuAnsicht", nullptr, "Ver&größern", "Vergrößern|Die Ansicht vergrößern", "Ctrl++;Ctrl+=", "zoom-in", 301, "cmdZoomIn", HasDocument, nullptr, OnView<&TDesignView::ZoomIn>, true},
    {"mnuVerkleinern", "mnuAnsicht", nullptr, "Ver&kleinern", "Verkleinern|Die Ansicht verkleinern", "Ctrl+-", "zoom-out", 302, "cmdZoomOut", HasDocument, nullptr, OnView<&TDesignView::ZoomOut>},
    {"mnuVerwendungshinweis", "mnuAnsicht", nullptr, "&Verwendungshinweis", "Den Verwendungshinweis der Vorlage zeigen", nullptr, nullptr, 0, nullptr, HasDocument, KeepsOwnMark, OnView<&TDesignView::Redraw>, true},
    {"mnuDruckerrand", "mnuAnsicht", nullptr, "Dru&ckerränder", "Druckerränder|Die nicht bedruckbaren Ränder des Druckers zeigen", nullptr, "printer-margins", 303, "cmdDruckerrand", HasDocument, KeepsOwnMark, [](const CommandContext& c) { c.master->RedrawViews(); }},
    {"mnuGitter", "mnuAnsicht", nullptr, "G&itter", "Gitter|Das Gitter zeigen", nullptr, "grid", 304, "cmdGitter", HasDocument, KeepsOwnMark, [](const CommandContext& c) { c.master->RedrawViews(); }},
    {"mnuClipRing", "mnuAnsicht", nullptr, "Auf Etiketten be&schneiden", "Auf Etiketten beschneiden|Elemente nur innerhalb ihres Etiketts zeigen", nullptr, "clip-ring", 404, "cmdClipRing", HasDocument, ClipsToLabels, ToggleClipToLabels, false, HasClipRegions},
    {"mnuBogenRueckseite", "mnuAnsicht", nullptr, "Bogen&rückseite", "Die Rückseite des Bogens zeigen", nullptr, nullptr, 0, nullptr, HasDocument, ShowsBackSide, OnChild<&TChild::ToggleBackSide>, false, MayShowBackSide},
    {"mnuBogenGedreht", "mnuAnsicht", nullptr, "Bogen ge&dreht", "Den Bogen gedreht zeigen", nullptr, nullptr, 0, nullptr, HasDocument, ShowsTurned, OnChild<&TChild::ToggleTurned>, false, MayShowTurned},
    {"mnuOffscreenBMP", "mnuAnsicht", nullptr, "Im Hintergrund &zeichnen", "Die Ansicht im Hintergrund aufbauen", nullptr, nullptr, 0, nullptr, HasDocument, KeepsOwnMark, [](const CommandContext& c) { SaveOffscreenPaint(c.action->isChecked()); }},
    // Format
    {"mnuGroessePosition", "mnuFormat", nullptr, "&Größe und Position...", "Größe und Position des Elements eingeben", nullptr, nullptr, 0, nullptr, OneSelected, nullptr, EditPosition},
    {"mnuLinienfarbe", "mnuFormat", nullptr, "&Linienfarbe...", "Die Linienfarbe der Elemente wählen", nullptr, "pen-colour", 0, nullptr, HasPen, nullptr, [](const CommandContext& c) { c.master->ToolBars().AskPenColour(); }},
    {"mnuOhneLinie", "mnuFormat", nullptr, "&Ohne Linie", "Die Elemente ohne Linie zeichnen", nullptr, nullptr, 0, nullptr, HasPen, nullptr, [](const CommandContext& c) { c.master->ToolBars().ApplyPenColour(1); }},
    {"mnuLinienbreite", "mnuFormat", nullptr, "Linien&breite...", "Die Linienbreite der Elemente eingeben", nullptr, "pen-width", 0, nullptr, HasPen, nullptr, [](const CommandContext& c) { c.master->ToolBars().AskPenWidth(); }},
    {"mnuFuellung", "mnuFormat", nullptr, "&Füllfarbe...", "Die Füllfarbe der Elemente wählen", nullptr, "fill-colour", 0, nullptr, CanFill, nullptr, [](const CommandContext& c) { c.master->ToolBars().AskFillColour(); }, true},
    {"mnuOhneFuellung", "mnuFormat", nullptr, "Oh&ne Füllung", "Die Elemente ohne Füllung zeichnen", nullptr, nullptr, 0, nullptr, CanFill, nullptr, [](const CommandContext& c) { c.master->ToolBars().ApplyFillColour(1); }},
    {"mnuText", "mnuFormat", nullptr, "&Text...", "Den Text des Elements bearbeiten", nullptr, nullptr, 0, nullptr, OneEditableText, nullptr, MasterFigureCommand<TFigureCommand::EditText>, true},
    {"mnuSchrift", "mnuFormat", nullptr, "&Schrift...", "Die Schrift der Elemente wählen", nullptr, nullptr, 0, nullptr, HasFont, nullptr, Unavailable},
    {"mnuTextausrichtung", "mnuFormat", nullptr, "Text&ausrichtung...", "Die Ausrichtung des Textes wählen", nullptr, nullptr, 0, nullptr, CanAlignText, nullptr, Unavailable},
    {"mnuFeld", "mnuFormat", nullptr, "Fel&d...", "Das Feld des Feldtextes wählen", nullptr, nullptr, 0, nullptr, OneFieldText, nullptr, MasterFigureCommand<TFigureCommand::Field>},
    {"mnuEigenschaften", "mnuFormat", nullptr, "&Eigenschaften...", "Die Eigenschaften des Elements bearbeiten", nullptr, nullptr, 0, nullptr, HasProperties, nullptr, EditProperties},
    {"mnuHKIG", "mnuFormat", nullptr, "&Helligkeit, Kontrast, Intensität, Gamma...", "Helligkeit, Kontrast, Intensität und Gamma des Bildes ändern", nullptr, nullptr, 0, nullptr, CanEditBitmap, nullptr, PictureEffectOf<PictureEffect::LightnessContrast>, true},
    {"mnuHSL", "mnuFormat", nullptr, "Fa&rbton, Sättigung, Helligkeit...", "Farbton, Sättigung und Helligkeit des Bildes ändern", nullptr, nullptr, 0, nullptr, CanEditBitmap, nullptr, PictureEffectOf<PictureEffect::HueSaturation>},
    {"mnuSWCol", "mnuFormat", nullptr, "S&chwarzweiß, einfärben...", "Das Bild schwarzweiß machen oder einfärben", nullptr, nullptr, 0, nullptr, CanEditBitmap, nullptr, PictureEffectOf<PictureEffect::BlackWhiteTint>},
    {"mnuEtikettentyp", "mnuFormat", nullptr, "Eti&kettentyp...", "Eine andere Etikettenvorlage wählen", nullptr, nullptr, 0, nullptr, HasDocument, nullptr, OnChild<&TChild::ChangeLabelType>, true},
    // Fields
    {"mnuFelderBearbeiten", "mnuFelder", nullptr, "Felder &bearbeiten...", "Die Felder des Designs bearbeiten", nullptr, nullptr, 0, nullptr, HasDocument, nullptr, OnChild<&TChild::EditFields>},
    {"mnuFeldlisteAnzeigen", "mnuFelder", nullptr, "Feldliste &anzeigen", "Feldliste|Die Feldliste neben dem Design zeigen", nullptr, "field-list", 405, "cmdFeldliste", HasDocument, FieldPanelShown, ToggleFieldPanel},
    {"mnuFeldnamenAnzeigen", "mnuFelder", nullptr, "Feld&namen anzeigen", "Feldtexte mit den Namen statt der Werte zeigen", nullptr, nullptr, 0, nullptr, HasDocument, FieldNamesShown, [](const CommandContext& c) { c.master->ToggleFieldNames(); }},
    // Window
    {"mnuUeberlappend", "mnuFenster", nullptr, "Ü&berlappend", "Die Fenster überlappend anordnen", nullptr, nullptr, 0, nullptr, HasDocument, nullptr, [](const CommandContext& c) { c.master->DocumentArea().cascadeSubWindows(); }},
    {"mnuUntereinander", "mnuFenster", nullptr, "&Untereinander", "Die Fenster untereinander anordnen", nullptr, nullptr, 0, nullptr, HasDocument, nullptr, [](const CommandContext& c) { TileOneBelowAnother(c.master->DocumentArea()); }},
    {"mnuNebeneinander", "mnuFenster", nullptr, "&Nebeneinander", "Die Fenster nebeneinander anordnen", nullptr, nullptr, 0, nullptr, HasDocument, nullptr, [](const CommandContext& c) { TileSideBySide(c.master->DocumentArea()); }},
    {"mnuSymboleAnordnen", "mnuFenster", nullptr, "&Symbole anordnen", "Die minimierten Fenster anordnen", nullptr, nullptr, 0, nullptr, HasDocument, nullptr, [](const CommandContext& c) { c.master->DocumentArea().tileSubWindows(); }},
    {"mnuNaechstesFenster", "mnuFenster", nullptr, "Nä&chstes Fenster", "Das nächste Fenster zeigen", "Ctrl+Tab", nullptr, 0, nullptr, HasDocument, nullptr, [](const CommandContext& c) { c.master->ActivateNextDocument(true); }, true},
    {"mnuVorherigesFenster", "mnuFenster", nullptr, "&Vorheriges Fenster", "Das vorherige Fenster zeigen", "Ctrl+Shift+Tab;Ctrl+Shift+Backtab", nullptr, 0, nullptr, HasDocument, nullptr, [](const CommandContext& c) { c.master->ActivateNextDocument(false); }},
    // Help
    {"mnuAnleitung", "mnuHilfe", nullptr, "&Anleitung", "Die Anleitung öffnen", "F1", "help-contents", 0, nullptr, Always, nullptr, [](const CommandContext&) { OpenManual(); }},
    {"mnuHilfeWizzard", "mnuHilfe", nullptr, "&Hilfe-Fenster", "Hilfe|Das Hilfe-Fenster zeigen", nullptr, "help-pane", 406, "BtnHTMLHelp", Always, HelpPaneShown, [](const CommandContext& c) { c.master->ToggleHelpPane(); }},
    {"mnuUeber", "mnuHilfe", nullptr, "Ü&ber Kartello Label...", "Über das Programm", nullptr, "help-about", 0, nullptr, Always, nullptr, About, true},
    // Format bar
    {"cmdFett", nullptr, nullptr, "Fett", "Fett|", nullptr, "format-text-bold", 504, "cmdFett", HasDocument, ShowsTextStyle<TFigure::StyleBold>, TextStyle<TFigure::StyleBold>},
    {"cmdKursiv", nullptr, nullptr, "Kursiv", "Kursiv|", nullptr, "format-text-italic", 505, "cmdKursiv", HasDocument, ShowsTextStyle<TFigure::StyleItalic>, TextStyle<TFigure::StyleItalic>},
    {"cmdUnderline", nullptr, nullptr, "Unterstrichen", "Unterstrichen|", nullptr, "format-text-underline", 506, "cmdUnderline", HasDocument, ShowsTextStyle<TFigure::StyleUnderline>, TextStyle<TFigure::StyleUnderline>},
    {"cmdHLeft", nullptr, nullptr, "Linksbündig", "Linksbündig|", nullptr, "format-justify-left", 507, "cmdHLeft", HasDocument, KeepsOwnMark, TextAlignment<true, 0>, false, nullptr, "textHorizontal"},
    {"cmdHCenter", nullptr, nullptr, "Zentriert", "Zentriert|", nullptr, "format-justify-center", 508, "cmdHCenter", HasDocument, KeepsOwnMark, TextAlignment<true, 1>, false, nullptr, "textHorizontal"},
    {"cmdHRight", nullptr, nullptr, "Rechtsbündig", "Rechtsbündig|", nullptr, "format-justify-right", 509, "cmdHRight", HasDocument, KeepsOwnMark, TextAlignment<true, 2>, false, nullptr, "textHorizontal"},
    {"cmdHFull", nullptr, nullptr, "Blocksatz", "Blocksatz|", nullptr, "format-justify-fill", 510, "cmdHFull", HasDocument, KeepsOwnMark, TextAlignment<true, 3>, false, nullptr, "textHorizontal"},
    {"cmdVTop", nullptr, nullptr, "Oben", "Oben|", nullptr, "align-top", 511, "cmdVTop", HasDocument, KeepsOwnMark, TextAlignment<false, 0>, false, nullptr, "textVertical"},
    {"cmdVCenter", nullptr, nullptr, "Vertikal zentriert", "Vertikal zentriert|", nullptr, "align-middle", 512, "cmdVCenter", HasDocument, KeepsOwnMark, TextAlignment<false, 1>, false, nullptr, "textVertical"},
    {"cmdVBottom", nullptr, nullptr, "Unten", "Unten|", nullptr, "align-bottom", 513, "cmdVBottom", HasDocument, KeepsOwnMark, TextAlignment<false, 2>, false, nullptr, "textVertical"},
    // Context menu of the design view: its rule says whether an item shows
    {"mnuPopPosition", nullptr, kContextMenuName, "&Größe und Position...", nullptr, nullptr, nullptr, 0, nullptr, OneSelected, nullptr, OnView<&TDesignView::EditSelectionPosition>},
    {"mnuPopPenWidth", nullptr, kContextMenuName, "Linien&stärke...", nullptr, nullptr, nullptr, 0, nullptr, HasPen, nullptr, FigureCommand<TFigureCommand::PenWidth>},
    {"mnuPopPenColor", nullptr, kContextMenuName, "&Linienfarbe...", nullptr, nullptr, nullptr, 0, nullptr, HasPen, nullptr, FigureCommand<TFigureCommand::PenColor>},
    {"mnuPopFill", nullptr, kContextMenuName, "&Füllung...", nullptr, nullptr, nullptr, 0, nullptr, CanFill, nullptr, FigureCommand<TFigureCommand::Fill>},
    {"mnuPopText", nullptr, kContextMenuName, "&Text bearbeiten...", nullptr, nullptr, nullptr, 0, nullptr, OneEditableText, nullptr, FigureCommand<TFigureCommand::EditText>},
    {"mnuPopFont", nullptr, kContextMenuName, "Schrift&art...", nullptr, nullptr, nullptr, 0, nullptr, HasFont, nullptr, FigureCommand<TFigureCommand::Font>},
    {"mnuPopAlign", nullptr, kContextMenuName, "A&usrichtung...", nullptr, nullptr, nullptr, 0, nullptr, CanAlignText, nullptr, FigureCommand<TFigureCommand::Alignment>},
    {"mnuPopProperties", nullptr, kContextMenuName, "&Eigenschaften...", nullptr, nullptr, nullptr, 0, nullptr, HasProperties, nullptr, FigureCommand<TFigureCommand::Properties>},
    {"mnuPopField", nullptr, kContextMenuName, "Fel&d...", nullptr, nullptr, nullptr, 0, nullptr, OneFieldText, nullptr, FigureCommand<TFigureCommand::Field>},
    {"mnuPopPictureEffects", nullptr, kContextMenuName, "&Bildeffekte...", nullptr, nullptr, nullptr, 0, nullptr, CanEditBitmap, nullptr, FigureCommand<TFigureCommand::PictureEffects>},
    {"mnuPopRotateRight", nullptr, kContextMenuName, "90° im Uhrzeigersinn d&rehen", nullptr, nullptr, nullptr, 0, nullptr, Selection, nullptr, OnView<&TDesignView::RotateSelection, 90.0>, true},
    {"mnuPopRotateLeft", nullptr, kContextMenuName, "90° gegen den Uhrzeigersinn dre&hen", nullptr, nullptr, nullptr, 0, nullptr, Selection, nullptr, OnView<&TDesignView::RotateSelection, -90.0>},
    {"mnuPopRotate180", nullptr, kContextMenuName, "1&80° drehen", nullptr, nullptr, nullptr, 0, nullptr, Selection, nullptr, OnView<&TDesignView::RotateSelection, 180.0>},
    {"mnuPopCopyToRing1", nullptr, "mnuPopCopyToRing", "Ring &1", nullptr, nullptr, nullptr, 0, nullptr, RingOffered<1>, nullptr, OnView<&TDesignView::CopySelectionToRing, 1>},
    {"mnuPopCopyToRing2", nullptr, "mnuPopCopyToRing", "Ring &2", nullptr, nullptr, nullptr, 0, nullptr, RingOffered<2>, nullptr, OnView<&TDesignView::CopySelectionToRing, 2>},
    {"mnuPopCopyToRing3", nullptr, "mnuPopCopyToRing", "Ring &3", nullptr, nullptr, nullptr, 0, nullptr, RingOffered<3>, nullptr, OnView<&TDesignView::CopySelectionToRing, 3>},
    {"mnuPopMoveToRing1", nullptr, "mnuPopMoveToRing", "Ring &1", nullptr, nullptr, nullptr, 0, nullptr, RingOffered<1>, nullptr, OnView<&TDesignView::MoveSelectionToRing, 1>},
    {"mnuPopMoveToRing2", nullptr, "mnuPopMoveToRing", "Ring &2", nullptr, nullptr, nullptr, 0, nullptr, RingOffered<2>, nullptr, OnView<&TDesignView::MoveSelectionToRing, 2>},
    {"mnuPopMoveToRing3", nullptr, "mnuPopMoveToRing", "Ring &3", nullptr, nullptr, nullptr, 0, nullptr, RingOffered<3>, nullptr, OnView<&TDesignView::MoveSelectionToRing, 3>},
    {"mnuPopCenterOnRing1", nullptr, "mnuPopCenterOnRing", "Ring &1", nullptr, nullptr, nullptr, 0, nullptr, RingOffered<1>, nullptr, OnView<&TDesignView::CenterSelectionOnRing, 1>},
    {"mnuPopCenterOnRing2", nullptr, "mnuPopCenterOnRing", "Ring &2", nullptr, nullptr, nullptr, 0, nullptr, RingOffered<2>, nullptr, OnView<&TDesignView::CenterSelectionOnRing, 2>},
    {"mnuPopCenterOnRing3", nullptr, "mnuPopCenterOnRing", "Ring &3", nullptr, nullptr, nullptr, 0, nullptr, RingOffered<3>, nullptr, OnView<&TDesignView::CenterSelectionOnRing, 3>},
    {"mnuPopZoomWhole", nullptr, kContextMenuName, "Ga&nzes Etikett", nullptr, nullptr, nullptr, 0, nullptr, HasDocument, nullptr, OnView<&TDesignView::ZoomWholeLabel>, true},
    {"mnuPopZoomWidth", nullptr, kContextMenuName, "Et&ikettenbreite", nullptr, nullptr, nullptr, 0, nullptr, HasDocument, nullptr, OnView<&TDesignView::ZoomLabelWidth>},
    {"mnuPopZoom50", nullptr, kContextMenuName, "&50 %", nullptr, nullptr, nullptr, 0, nullptr, HasDocument, nullptr, OnView<&TDesignView::SetZoom, 0.5f>},
    {"mnuPopZoom100", nullptr, kContextMenuName, "&100 %", nullptr, nullptr, nullptr, 0, nullptr, HasDocument, nullptr, OnView<&TDesignView::SetZoom, 1.0f>},
    {"mnuPopZoom200", nullptr, kContextMenuName, "&200 %", nullptr, nullptr, nullptr, 0, nullptr, HasDocument, nullptr, OnView<&TDesignView::SetZoom, 2.0f>},
};
// clang-format on

} // namespace

std::span<const CommandRow> CommandRows() {
    // The spans cover static arrays, so they stay valid for the whole run of the program.
    return kRows;
}

std::span<const CommandMenu> CommandMenus() {
    return kMenus;
}

const CommandRow* FindCommand(const char* name) {
    // Linear search by exact, case-sensitive name. The first match wins, and an unknown name gives
    // nullptr. name must not be null, since strcmp reads it.
    for (const CommandRow& row : kRows)
        if (std::strcmp(row.name, name) == 0) return &row;
    return nullptr;
}
