#include "editor/MasterActions.h"

#include "editor/TMaster.h"

namespace {

using E = EnableRule;
using C = CheckRule;
using M = TMaster;

// Each menu row gives its object name, a caption whose & marks the mnemonic letter, and a flag
// that is true for Bearbeiten, Ansicht, Format, Felder, Fenster and Ausrichten but false for
// Datei, Sprache and Hilfe. The Ausrichten row alone has a fourth entry, naming mnuBearbeiten; the
// other rows leave it at its default. Every action row's menu field names one of these rows, and
// no action names mnuSprache.
const MasterMenu kMenus[] = {
    {"mnuDatei", "&Datei", false},
    {"mnuBearbeiten", "&Bearbeiten", true},
    {"mnuAnsicht", "&Ansicht", true},
    {"mnuFormat", "&Format", true},
    {"mnuFelder", "F&elder", true},
    {"mnuSprache", "&Sprache", false},
    {"mnuFenster", "Fe&nster", true},
    {"mnuHilfe", "&Hilfe", false},
    {"mnuAusrichten", "A&usrichten", true, "mnuBearbeiten"},
};

// clang-format off
const MasterAction kActions[] = {
    // File
    {"mnuNeu", "mnuDatei", "&Neu...", "Neues Etikett|Ein neues Etikett auf einer Etikettenvorlage anlegen", "Ctrl+N", "document-new", "cmdNeu", E::Always, C::None, &M::CmdNew},
    {"mnuOeffnen", "mnuDatei", "Ö&ffnen...", "Öffnen|Eine Etikettendatei öffnen", "Ctrl+O", "document-open", "cmdOeffnen", E::Always, C::None, &M::CmdOpen},
    {"mnuSpeichern", "mnuDatei", "&Speichern", "Speichern|Das Etikett speichern", "Ctrl+S", "document-save", "cmdSpeichern", E::Document, C::None, &M::CmdSave},
    {"mnuSpeichernUnter", "mnuDatei", "Speichern &unter...", "Das Etikett unter einem neuen Namen speichern", "Ctrl+Shift+S", "document-save-as", nullptr, E::Document, C::None, &M::CmdSaveAs},
    {"mnuSchliessen", "mnuDatei", "S&chließen", "Das Etikett schließen", "Ctrl+W", nullptr, nullptr, E::Document, C::None, &M::CmdClose},
    {"mnuDrucken", "mnuDatei", "&Drucken...", "Drucken|Das Etikett drucken", "Ctrl+P", "document-print", "cmdDrucken", E::Document, C::None, &M::CmdPrint, true},
    {"mnuDruckereinrichtung", "mnuDatei", "Drucker&einrichtung...", "Den Drucker einrichten", nullptr, nullptr, nullptr, E::Document, C::None, &M::CmdPrinterSetup},
    {"mnuDruckposition", "mnuDatei", "Druck&position...", "Die Druckposition des Druckers einstellen", nullptr, nullptr, nullptr, E::Document, C::None, &M::CmdPrintPosition},
    {"mnuBeenden", "mnuDatei", "&Beenden", "Das Programm beenden", "Ctrl+Q", "application-exit", nullptr, E::Always, C::None, &M::CmdExit, true},
    // Edit
    {"mnuRueckgaengig", "mnuBearbeiten", "&Rückgängig", "Rückgängig|Den letzten Schritt zurücknehmen", "Ctrl+Z", "edit-undo", "cmdZurueck", E::Undo, C::None, &M::CmdUndo},
    {"mnuWiederherstellen", "mnuBearbeiten", "&Wiederherstellen", "Wiederherstellen|Den zurückgenommenen Schritt wiederholen", "Ctrl+Shift+Z;Ctrl+Y", "edit-redo", "cmdWiederholen", E::Redo, C::None, &M::CmdRedo},
    {"mnuAusschneiden", "mnuBearbeiten", "&Ausschneiden", "Ausschneiden|Die markierten Elemente ausschneiden", "Ctrl+X", "edit-cut", "cmdAusschneiden", E::Selection, C::None, &M::CmdCut, true},
    {"mnuKopieren", "mnuBearbeiten", "&Kopieren", "Kopieren|Die markierten Elemente kopieren", "Ctrl+C", "edit-copy", "cmdKopieren", E::Selection, C::None, &M::CmdCopy},
    {"mnuEinfuegen", "mnuBearbeiten", "&Einfügen", "Einfügen|Elemente aus der Zwischenablage einfügen", "Ctrl+V", "edit-paste", "cmdEinfuegen", E::Paste, C::None, &M::CmdPaste},
    {"mnuLoeschen", "mnuBearbeiten", "&Löschen", "Die markierten Elemente löschen", "Del", "edit-delete", nullptr, E::Selection, C::None, &M::CmdDelete},
    {"mnuDuplizieren", "mnuBearbeiten", "D&uplizieren", "Die markierten Elemente verdoppeln", "Ctrl+D", nullptr, nullptr, E::Selection, C::None, &M::CmdDuplicate},
    {"mnuAllesMarkieren", "mnuBearbeiten", "Alles &markieren", "Alle Elemente des Designs markieren", "Ctrl+A", "edit-select-all", nullptr, E::Figures, C::None, &M::CmdSelectAll},
    {"mnuLinksAusrichten", "mnuAusrichten", "&Links", "Die Elemente links ausrichten", nullptr, nullptr, nullptr, E::Selection, C::None, &M::CmdAlignLeft},
    {"mnuHMitteAusrichten", "mnuAusrichten", "Horizontal &zentriert", "Die Elemente horizontal zentrieren", nullptr, nullptr, nullptr, E::Selection, C::None, &M::CmdAlignHCenter},
    {"mnuRechtsAusrichten", "mnuAusrichten", "&Rechts", "Die Elemente rechts ausrichten", nullptr, nullptr, nullptr, E::Selection, C::None, &M::CmdAlignRight},
    {"mnuObenAusrichten", "mnuAusrichten", "&Oben", "Die Elemente oben ausrichten", nullptr, nullptr, nullptr, E::Selection, C::None, &M::CmdAlignTop, true},
    {"mnuVMitteAusrichten", "mnuAusrichten", "&Vertikal zentriert", "Die Elemente vertikal zentrieren", nullptr, nullptr, nullptr, E::Selection, C::None, &M::CmdAlignVCenter},
    {"mnuUntenAusrichten", "mnuAusrichten", "&Unten", "Die Elemente unten ausrichten", nullptr, nullptr, nullptr, E::Selection, C::None, &M::CmdAlignBottom},
    {"mnuAufEtikettZentrieren", "mnuAusrichten", "Auf dem &Etikett zentrieren", "Die Elemente in die Mitte des Etiketts setzen", nullptr, nullptr, nullptr, E::Selection, C::None, &M::CmdCenterOnLabel, true},
    {"mnuEinsNachVorn", "mnuBearbeiten", "Eine Ebene nach &vorn", "Eine Ebene nach vorn|Die Elemente eine Ebene nach vorn bringen", nullptr, "one-forward", "cmdEinsNachVorn", E::Stacking, C::None, &M::CmdOneForward, true},
    {"mnuGanzNachVorn", "mnuBearbeiten", "&Ganz nach vorn", "Ganz nach vorn|Die Elemente ganz nach vorn bringen", nullptr, "to-front", "cmdGanzNachVorn", E::Stacking, C::None, &M::CmdToFront},
    {"mnuEinsNachHinten", "mnuBearbeiten", "Eine Ebene nach &hinten", "Eine Ebene nach hinten|Die Elemente eine Ebene nach hinten bringen", nullptr, "one-backward", "cmdEinsNachHinten", E::Stacking, C::None, &M::CmdOneBackward},
    {"mnuGanzNachHinten", "mnuBearbeiten", "Ganz nach h&inten", "Ganz nach hinten|Die Elemente ganz nach hinten bringen", nullptr, "to-back", "cmdGanzNachHinten", E::Stacking, C::None, &M::CmdToBack},
    {"mnuGruppieren", "mnuBearbeiten", "&Gruppieren", "Die markierten Elemente zu einer Gruppe verbinden", "Ctrl+G", "group", nullptr, E::Group, C::None, &M::CmdGroup, true},
    {"mnuGruppierungAufheben", "mnuBearbeiten", "Gruppierung auf&heben", "Die Gruppe in ihre Elemente auflösen", "Ctrl+Shift+G", "ungroup", nullptr, E::Ungroup, C::None, &M::CmdUngroup},
    {"mnuDrehenRechts", "mnuBearbeiten", "90° im Uhrzeigersinn drehen", "Die Elemente um 90° im Uhrzeigersinn drehen", nullptr, nullptr, nullptr, E::Selection, C::None, &M::CmdRotateRight, true},
    {"mnuDrehenLinks", "mnuBearbeiten", "90° gegen den Uhrzeigersinn drehen", "Die Elemente um 90° gegen den Uhrzeigersinn drehen", nullptr, nullptr, nullptr, E::Selection, C::None, &M::CmdRotateLeft},
    {"mnuDrehen180", "mnuBearbeiten", "180° drehen", "Die Elemente um 180° drehen", nullptr, nullptr, nullptr, E::Selection, C::None, &M::CmdRotate180},
    {"mnuDesignNeu", "mnuBearbeiten", "Neues &Design", "Ein weiteres Design anlegen", nullptr, nullptr, nullptr, E::Rename, C::None, &M::CmdNewDesign, true},
    {"mnuDesignLoeschen", "mnuBearbeiten", "Design l&öschen", "Das aktuelle Design löschen", nullptr, nullptr, nullptr, E::Rename, C::None, &M::CmdDeleteDesign},
    {"mnuDesignUmbenennen", "mnuBearbeiten", "Design &umbenennen...", "Das aktuelle Design umbenennen", nullptr, nullptr, nullptr, E::Rename, C::None, &M::CmdRenameDesign},
    {"mnuNeuZeichnen", "mnuBearbeiten", "&Neu zeichnen", "Die Ansicht neu zeichnen", "F5", nullptr, nullptr, E::Document, C::None, &M::CmdRedraw, true},
    {"mnuBildEinfuegen", "mnuBearbeiten", "&Bild einfügen...", "Ein Bild aus einer Datei einfügen", nullptr, "tool-picture", nullptr, E::Document, C::None, &M::CmdInsertPicture},
    // View
    {"mnuZoom100", "mnuAnsicht", "&Originalgröße (100 %)", "Das Etikett in natürlicher Größe zeigen", "Ctrl+1", "zoom-original", nullptr, E::Document, C::None, &M::CmdZoom100},
    {"mnuEtikettenbreite", "mnuAnsicht", "Etiketten&breite", "Die Breite des Etiketts einpassen", nullptr, nullptr, nullptr, E::Document, C::None, &M::CmdZoomWidth},
    {"mnuEtikettenhoehe", "mnuAnsicht", "Etiketten&höhe", "Die Höhe des Etiketts einpassen", nullptr, nullptr, nullptr, E::Document, C::None, &M::CmdZoomHeight},
    {"mnuAnsichtGanz", "mnuAnsicht", "&Ganzes Etikett", "Das ganze Etikett einpassen", "Ctrl+0", "zoom-fit-best", nullptr, E::Document, C::None, &M::CmdZoomWhole},
    {"mnuAlleObjekte", "mnuAnsicht", "&Alle Objekte", "Alle Elemente einpassen", nullptr, nullptr, nullptr, E::Document, C::None, &M::CmdZoomAll},
    {"mnuAuswahl", "mnuAnsicht", "A&uswahl", "Die markierten Elemente einpassen", nullptr, nullptr, nullptr, E::Selection, C::None, &M::CmdZoomSelection},
    {"mnuZoom50", "mnuAnsicht", "50 %", "", nullptr, nullptr, nullptr, E::Document, C::None, &M::CmdZoom50, true},
    {"mnuZoom75", "mnuAnsicht", "75 %", "", nullptr, nullptr, nullptr, E::Document, C::None, &M::CmdZoom75},
    {"mnuZoom150", "mnuAnsicht", "150 %", "", nullptr, nullptr, nullptr, E::Document, C::None, &M::CmdZoom150},
    {"mnuZoom200", "mnuAnsicht", "200 %", "", nullptr, nullptr, nullptr, E::Document, C::None, &M::CmdZoom200},
    {"mnuZoom400", "mnuAnsicht", "400 %", "", nullptr, nullptr, nullptr, E::Document, C::None, &M::CmdZoom400},
    {"mnuVergroessern", "mnuAnsicht", "Ver&größern", "Vergrößern|Die Ansicht vergrößern", "Ctrl++;Ctrl+=", "zoom-in", "cmdZoomIn", E::Document, C::None, &M::CmdZoomIn, true},
    {"mnuVerkleinern", "mnuAnsicht", "Ver&kleinern", "Verkleinern|Die Ansicht verkleinern", "Ctrl+-", "zoom-out", "cmdZoomOut", E::Document, C::None, &M::CmdZoomOut},
    {"mnuVerwendungshinweis", "mnuAnsicht", "&Verwendungshinweis", "Den Verwendungshinweis der Vorlage zeigen", nullptr, nullptr, nullptr, E::Document, C::UsageHint, &M::CmdUsageHint, true},
    {"mnuDruckerrand", "mnuAnsicht", "&Druckerränder", "Druckerränder|Die nicht bedruckbaren Ränder des Druckers zeigen", nullptr, "printer-margins", "cmdDruckerrand", E::Document, C::PrinterMargins, &M::CmdPrinterMargins},
    {"mnuGitter", "mnuAnsicht", "G&itter", "Gitter|Das Gitter zeigen", nullptr, "grid", "cmdGitter", E::Document, C::Grid, &M::CmdGrid},
    {"mnuClipRing", "mnuAnsicht", "Auf Etiketten &beschneiden", "Auf Etiketten beschneiden|Elemente nur innerhalb ihres Etiketts zeigen", nullptr, "clip-ring", "cmdClipRing", E::Document, C::ClipToLabels, &M::CmdClipToLabels},
    {"mnuBogenRueckseite", "mnuAnsicht", "Bogen&rückseite", "Die Rückseite des Bogens zeigen", nullptr, nullptr, nullptr, E::Document, C::BackSide, &M::CmdBackSide},
    {"mnuBogenGedreht", "mnuAnsicht", "Bogen ge&dreht", "Den Bogen gedreht zeigen", nullptr, nullptr, nullptr, E::Document, C::Turned, &M::CmdTurned},
    {"mnuOffscreenBMP", "mnuAnsicht", "Im &Hintergrund zeichnen", "Die Ansicht im Hintergrund aufbauen", nullptr, nullptr, nullptr, E::Document, C::OffscreenPaint, &M::CmdOffscreen},
    // Format
    {"mnuGroessePosition", "mnuFormat", "&Größe und Position...", "Größe und Position des Elements eingeben", nullptr, nullptr, nullptr, E::One, C::None, &M::CmdPosition},
    {"mnuLinienfarbe", "mnuFormat", "&Linienfarbe...", "Die Linienfarbe der Elemente wählen", nullptr, "pen-colour", nullptr, E::Pen, C::None, &M::CmdPenColour},
    {"mnuOhneLinie", "mnuFormat", "&Ohne Linie", "Die Elemente ohne Linie zeichnen", nullptr, nullptr, nullptr, E::Pen, C::None, &M::CmdNoPen},
    {"mnuLinienbreite", "mnuFormat", "Linien&breite...", "Die Linienbreite der Elemente eingeben", nullptr, "pen-width", nullptr, E::Pen, C::None, &M::CmdPenWidth},
    {"mnuFuellung", "mnuFormat", "&Füllfarbe...", "Die Füllfarbe der Elemente wählen", nullptr, "fill-colour", nullptr, E::Fill, C::None, &M::CmdFill, true},
    {"mnuOhneFuellung", "mnuFormat", "Ohne F&üllung", "Die Elemente ohne Füllung zeichnen", nullptr, nullptr, nullptr, E::Fill, C::None, &M::CmdNoFill},
    {"mnuText", "mnuFormat", "&Text...", "Den Text des Elements bearbeiten", nullptr, nullptr, nullptr, E::Text, C::None, &M::CmdUnavailable, true},
    {"mnuSchrift", "mnuFormat", "&Schrift...", "Die Schrift der Elemente wählen", nullptr, nullptr, nullptr, E::Font, C::None, &M::CmdUnavailable},
    {"mnuTextausrichtung", "mnuFormat", "Text&ausrichtung...", "Die Ausrichtung des Textes wählen", nullptr, nullptr, nullptr, E::AlignText, C::None, &M::CmdUnavailable},
    {"mnuFeld", "mnuFormat", "F&eld...", "Das Feld des Feldtextes wählen", nullptr, nullptr, nullptr, E::Field, C::None, &M::CmdUnavailable},
    {"mnuEigenschaften", "mnuFormat", "&Eigenschaften...", "Die Eigenschaften des Elements bearbeiten", nullptr, nullptr, nullptr, E::Properties, C::None, &M::CmdProperties},
    {"mnuHKIG", "mnuFormat", "Helligkeit, Kontrast, Intensität, Gamma...", "Helligkeit, Kontrast, Intensität und Gamma des Bildes ändern", nullptr, nullptr, nullptr, E::EditBitmap, C::None, &M::CmdEffectHKIG, true},
    {"mnuHSL", "mnuFormat", "Farbton, Sättigung, Helligkeit...", "Farbton, Sättigung und Helligkeit des Bildes ändern", nullptr, nullptr, nullptr, E::EditBitmap, C::None, &M::CmdEffectHSL},
    {"mnuSWCol", "mnuFormat", "Schwarzweiß, einfärben...", "Das Bild schwarzweiß machen oder einfärben", nullptr, nullptr, nullptr, E::EditBitmap, C::None, &M::CmdEffectSWCol},
    {"mnuEtikettentyp", "mnuFormat", "Etiketten&typ...", "Eine andere Etikettenvorlage wählen", nullptr, nullptr, nullptr, E::Document, C::None, &M::CmdLabelType, true},
    // Fields
    {"mnuFelderBearbeiten", "mnuFelder", "Felder &bearbeiten...", "Die Felder des Designs bearbeiten", nullptr, nullptr, nullptr, E::Document, C::None, &M::CmdEditFields},
    {"mnuFeldlisteAnzeigen", "mnuFelder", "Feldliste &anzeigen", "Feldliste|Die Feldliste neben dem Design zeigen", nullptr, "field-list", "cmdFeldliste", E::Document, C::FieldPanel, &M::CmdFieldPanel},
    {"mnuFeldnamenAnzeigen", "mnuFelder", "Feld&namen anzeigen", "Feldtexte mit den Namen statt der Werte zeigen", nullptr, nullptr, nullptr, E::Document, C::FieldNames, &M::CmdFieldNames},
    // Window
    {"mnuUeberlappend", "mnuFenster", "Ü&berlappend", "Die Fenster überlappend anordnen", nullptr, nullptr, nullptr, E::Document, C::None, &M::CmdCascade},
    {"mnuUntereinander", "mnuFenster", "&Untereinander", "Die Fenster untereinander anordnen", nullptr, nullptr, nullptr, E::Document, C::None, &M::CmdTileHorizontal},
    {"mnuNebeneinander", "mnuFenster", "&Nebeneinander", "Die Fenster nebeneinander anordnen", nullptr, nullptr, nullptr, E::Document, C::None, &M::CmdTileVertical},
    {"mnuSymboleAnordnen", "mnuFenster", "&Symbole anordnen", "Die minimierten Fenster anordnen", nullptr, nullptr, nullptr, E::Document, C::None, &M::CmdArrangeIcons},
    // Help
    {"mnuAnleitung", "mnuHilfe", "&Anleitung", "Die Anleitung öffnen", "F1", "help-contents", nullptr, E::Always, C::None, &M::CmdManual},
    {"mnuHilfeWizzard", "mnuHilfe", "&Hilfe-Fenster", "Hilfe|Das Hilfe-Fenster zeigen", nullptr, "help-pane", "BtnHTMLHelp", E::Always, C::HelpPane, &M::CmdHelpPane},
    {"mnuUeber", "mnuHilfe", "Ü&ber Kartello Label...", "Über das Programm", nullptr, "help-about", nullptr, E::Always, C::None, &M::CmdAbout, true},
};
// clang-format on

} // namespace

// Each action row gives, in order: its object name, its menu, the caption, the hint, a shortcut,
// an icon name, a button's object name or nullptr, the EnableRule, the CheckRule and the TMaster
// member to run. Some rows, among them Drucken, Beenden, Ausschneiden and Über, add a trailing
// true; the others leave that member at its default. Rows with a CheckRule other than None are the
// Ansicht switches from Verwendungshinweis on, the field list, the field names and the help pane.
std::span<const MasterAction> MasterActions() {
    // Every row that names a button splits its hint at "|" into a short part and a longer one,
    // while the other rows have a single hint and the zoom percentages an empty one. Two shortcuts
    // list alternatives separated by ";". The rows with EnableRule Always are Neu, Öffnen, Beenden
    // and the three Hilfe rows. The array converts to a span of its full length over static
    // storage, so the span stays valid for the whole run.
    return kActions;
}

// Returns kMenus in the same way: a read-only view over the constant array, so callers cannot
// change the rows.
std::span<const MasterMenu> MasterMenus() {
    return kMenus;
}
