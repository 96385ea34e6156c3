/*
 * Checks that the English interface shows no German and that both languages give each entry its
 * own Alt letter. ShownTexts walks a window and every child widget and collects each visible text
 * with a dotted object-name path. The texts include titles, hints, labels, buttons, combo and list
 * items, tabs and menu actions with their submenus. LooksGerman flags umlauts, sharp s or a word
 * from a fixed list. AllDialogs builds one of each dialog over data it owns. MnemonicFaults reads
 * the letter after a single ampersand and reports push buttons without one and clashes among
 * visible controls or within one menu.
 */
#include "barcode/TQDBarcode.h"
#include "base/TLocalizer.h"
#include "catalogue/TLabelCatalogue.h"
#include "catalogue/dialogs/TDlgDefEtikett.h"
#include "catalogue/dialogs/TDlgSelEtikett.h"
#include "common/TestSupport.h"
#include "controls/TDlgInputQuery.h"
#include "document/TEtikett.h"
#include "document/TEtikettFiler.h"
#include "document/TFeldListe.h"
#include "document/TLabelDocument.h"
#include "document/dialogs/TDlgFeldListe.h"
#include "editor/TChild.h"
#include "editor/TDesignPopupMenu.h"
#include "editor/TMaster.h"
#include "editor/dialogs/TDlgPosition.h"
#include "editor/dialogs/TOpenLabelDialog.h"
#include "editor/dialogs/TPictureFileDialog.h"
#include "figures/IFigureDesign.h"
#include "figures/TRTFText.h"
#include "figures/TRotateRTFText.h"
#include "figures/TRotateText.h"
#include "figures/TZaehlerfeld.h"
#include "figures/dialogs/TBarcodeDlg.h"
#include "figures/dialogs/TCharSymbolDlg.h"
#include "figures/dialogs/TDlgRTFRotText.h"
#include "figures/dialogs/TDlgRTFText.h"
#include "figures/dialogs/TDlgRotText.h"
#include "figures/dialogs/TDlgText.h"
#include "figures/dialogs/TDlgTextField.h"
#include "figures/dialogs/TZaehlerfeldDlg.h"
#include "pictures/dialogs/TDlgFilterHKIG.h"
#include "pictures/dialogs/TDlgFilterHSL.h"
#include "pictures/dialogs/TDlgFilterSWCol.h"
#include "print/TPrintChoices.h"
#include "print/dialogs/TCILDruckDlg.h"
#include "print/dialogs/TDlgDruckAbbrechen.h"
#include "print/dialogs/TDlgDruckPosition2.h"
#include "print/dialogs/TDlgDruckauswahl.h"
#include "print/dialogs/TPreviewProgressDlg.h"
#include "print/dialogs/TPrintPreviewDlg.h"
#include "print/dialogs/TQDDruckDlg.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPicture>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QWidgetAction>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// Every window the designer shows, built in English and in German, read the way a person reads
// it: no German text in the English interface, and every button and menu entry reachable by a
// letter of its own.

namespace {

struct ShownText {
    QString where;
    QString text;
};

// Rich text goes through QTextDocument so that tags and entities are not read as words; plain text
// passes through unchanged.
QString ShownPlainText(const QString& text) {
    if (!Qt::mightBeRichText(text)) return text;
    QTextDocument document;
    document.setHtml(text);
    return document.toPlainText();
}

// Joins the names of named ancestors with dots and skips unnamed ones; for example, a named button
// inside an unnamed frame inside a named dialog gives "dialog.button". The class name is used only
// when no object on the chain has a name.
QString ShownTextPlace(const QObject* object) {
    QString path;
    for (const QObject* o = object; o; o = o->parent())
        if (!o->objectName().isEmpty()) path = o->objectName() + (path.isEmpty() ? QString() : u'.' + path);
    return path.isEmpty() ? QString::fromLatin1(object->metaObject()->className()) : path;
}

// Whitespace-only texts are dropped, so empty hints and titles produce no entries.
void AddShownText(std::vector<ShownText>& out, const QString& where, const QString& text) {
    if (!text.trimmed().isEmpty()) out.push_back({where, ShownPlainText(text)});
}

void AddShownActions(std::vector<ShownText>& out, const QString& where, const QList<QAction*>& actions) {
    for (const QAction* a : actions) {
        // Each action is placed by its object name, or by its text when it has none. A submenu
        // adds its title and recurses into its actions with the path extended by '/'.
        const QString at = where + u'/' + (a->objectName().isEmpty() ? a->text() : a->objectName());
        AddShownText(out, at, a->text());
        AddShownText(out, at + QStringLiteral(" (hint)"), a->toolTip());
        AddShownText(out, at + QStringLiteral(" (status)"), a->statusTip());
        if (a->menu()) {
            AddShownText(out, at, a->menu()->title());
            AddShownActions(out, at, a->menu()->actions());
        }
    }
}

void AddShownWidget(std::vector<ShownText>& out, QWidget* w) {
    const QString where = ShownTextPlace(w);
    // Only top-level windows contribute a title, since a child widget's window title is not shown.
    if (w->isWindow()) AddShownText(out, where + QStringLiteral(" (title)"), w->windowTitle());
    AddShownText(out, where + QStringLiteral(" (hint)"), w->toolTip());
    AddShownText(out, where + QStringLiteral(" (status)"), w->statusTip());
    if (auto* l = qobject_cast<QLabel*>(w)) AddShownText(out, where, l->text());
    if (auto* b = qobject_cast<QAbstractButton*>(w)) AddShownText(out, where, b->text());
    if (auto* g = qobject_cast<QGroupBox*>(w)) AddShownText(out, where, g->title());
    if (auto* e = qobject_cast<QLineEdit*>(w)) AddShownText(out, where, e->placeholderText());
    // Only non-editable combo boxes are read.
    if (auto* c = qobject_cast<QComboBox*>(w); c && !c->isEditable())
        for (int i = 0; i < c->count(); ++i)
            AddShownText(out, where, c->itemText(i));
    if (auto* l = qobject_cast<QListWidget*>(w))
        for (int i = 0; i < l->count(); ++i) {
            AddShownText(out, where, l->item(i)->text());
            AddShownText(out, where + QStringLiteral(" (hint)"), l->item(i)->toolTip());
        }
    if (auto* t = qobject_cast<QTabBar*>(w))
        for (int i = 0; i < t->count(); ++i)
            AddShownText(out, where, t->tabText(i));
    if (auto* m = qobject_cast<QMenu*>(w)) AddShownText(out, where, m->title());
    AddShownActions(out, where, w->actions());
}

// The texts of a window and of everything in it.
std::vector<ShownText> ShownTexts(QWidget& window) {
    // The window itself comes first, then every descendant, since findChildren searches the whole
    // tree.
    std::vector<ShownText> out;
    AddShownWidget(out, &window);
    for (QWidget* w : window.findChildren<QWidget*>())
        AddShownWidget(out, w);
    return out;
}

// Words that give a German text away (compared in lower case), besides umlauts and sharp s.
const QStringList& GermanWords() {
    // Compared against whole lower-cased words, so a short entry such as "pro" matches "pro" but
    // not "prompt".
    static const QStringList words = {
        QStringLiteral("abbrechen"),  QStringLiteral("aktualisieren"), QStringLiteral("alle"),
        QStringLiteral("anzeigen"),   QStringLiteral("ausrichtung"),   QStringLiteral("auswahl"),
        QStringLiteral("bearbeiten"), QStringLiteral("bild"),          QStringLiteral("bitte"),
        QStringLiteral("blatt"),      QStringLiteral("breite"),        QStringLiteral("datei"),
        QStringLiteral("drucken"),    QStringLiteral("drucker"),       QStringLiteral("eine"),
        QStringLiteral("einfügen"),   QStringLiteral("etikett"),       QStringLiteral("etiketten"),
        QStringLiteral("farbe"),      QStringLiteral("feld"),          QStringLiteral("felder"),
        QStringLiteral("für"),        QStringLiteral("gestalten"),     QStringLiteral("hochformat"),
        QStringLiteral("kein"),       QStringLiteral("keine"),         QStringLiteral("kreis"),
        QStringLiteral("linie"),      QStringLiteral("mit"),           QStringLiteral("neu"),
        QStringLiteral("nicht"),      QStringLiteral("oben"),          QStringLiteral("oder"),
        QStringLiteral("ohne"),       QStringLiteral("pro"),           QStringLiteral("querformat"),
        QStringLiteral("schrift"),    QStringLiteral("seite"),         QStringLiteral("speichern"),
        QStringLiteral("und"),        QStringLiteral("unten"),         QStringLiteral("verschieben"),
        QStringLiteral("vorlage"),    QStringLiteral("vorschau"),      QStringLiteral("wählen"),
        QStringLiteral("zeichnen"),   QStringLiteral("zurück"),        QStringLiteral("zählerfeld"),
        QStringLiteral("falz"),       QStringLiteral("einleger"),      QStringLiteral("mitte"),
    };
    return words;
}

// Names that stay as they are in every language.
bool KeepsItsName(const ShownText& t) {
    // The language menu lists each language in its own name.
    return t.where.contains(QLatin1String("mnuSprache"));
}

// The umlaut test runs first. Then each run of letters is lower-cased and looked up, so
// "Abbrechen" matches "abbrechen"; Ø is not in the umlaut class, so "Ø 20 mm" passes.
bool LooksGerman(const QString& text) {
    static const QRegularExpression umlaut(QStringLiteral("[äöüÄÖÜß]"));
    if (umlaut.match(text).hasMatch()) return true;
    static const QRegularExpression word(QStringLiteral("\\p{L}+"));
    for (auto it = word.globalMatch(text); it.hasNext();)
        if (GermanWords().contains(it.next().captured(0).toLower())) return true;
    return false;
}

QStringList GermanTexts(QWidget& window) {
    QStringList found;
    for (const ShownText& t : ShownTexts(window))
        if (!KeepsItsName(t) && LooksGerman(t.text)) found << t.where + QStringLiteral(": ") + t.text;
    return found;
}

// --- what the windows need

class OneFieldDesign : public IFigureDesign {
public:
    // Every recorded step succeeds, and the single field "1" is found with the name "Name" and an
    // empty value. That is all the field and text dialogs ask of a design here.
    bool RecordPropertyStep(const QString&) override { return true; }
    void DropLastStep() override {}
    QStringList FieldIds() const override { return {QStringLiteral("1")}; }
    bool FindField(const QString&, QString& name, QString& value) const override {
        name = QStringLiteral("Name");
        value.clear();
        return true;
    }
};

// The shipped stock by its stored name.
std::unique_ptr<TEtikett> ShippedStock(const QString& name) {
    // The last sheet whose stored name matches is assigned. If none matches, the EXPECT fails but
    // a default sheet is still returned, so callers do not get null.
    TLabelCatalogue catalogue;
    catalogue.LoadEntries();
    auto sheet = std::make_unique<TEtikett>();
    for (int i = 0; i < catalogue.Count(); ++i)
        if (catalogue.Sheet(i).Name() == name) sheet->Assign(catalogue.Sheet(i));
    EXPECT_EQ(sheet->Name(), name);
    return sheet;
}

// One page with a single rectangle, enough for the preview dialog to have something to show.
QPicture PreviewPage() {
    QPicture picture;
    QPainter p(&picture);
    p.drawRect(0, 0, 200, 280);
    p.end();
    return picture;
}

// One of every dialog, as its caller builds it, with what the dialogs show.
struct AllDialogs {
    // The RTF text gets its design before any dialog is built from it. The catalogue dialog has
    // its open button turned on so that the button's text is checked as well.
    AllDialogs() {
        rtf.SetDesign(&design);
        auto catalogue = std::make_unique<TDlgSelEtikett>();
        catalogue->SetOpenButtonVisible(true);
        dialogs.push_back(std::move(catalogue));
        dialogs.push_back(std::make_unique<TDlgDefEtikett>());
        dialogs.push_back(std::make_unique<TDlgFeldListe>(nullptr, fields));
        dialogs.push_back(std::make_unique<TDlgInputQuery>(nullptr, LocText(QStringLiteral("IDS_CHILDMSG4")),
                                                           LocText(QStringLiteral("IDS_CHILDMSG5")), QString()));
        dialogs.push_back(
            std::make_unique<TDlgPosition>(nullptr, TPositionValues{}, PositionCenter | PositionSize | PositionAngle));
        dialogs.push_back(std::make_unique<TDlgText>(nullptr, QString()));
        dialogs.push_back(std::make_unique<TDlgRotText>(nullptr, rotText));
        dialogs.push_back(std::make_unique<TDlgTextField>(nullptr, &design, QString()));
        dialogs.push_back(std::make_unique<TCharSymbolDlg>(nullptr));
        dialogs.push_back(std::make_unique<TDlgRTFText>(nullptr, rtf));
        dialogs.push_back(std::make_unique<TDlgRTFRotText>(nullptr, rotRtf));
        dialogs.push_back(std::make_unique<TZaehlerfeldDlg>(nullptr, counter));
        dialogs.push_back(std::make_unique<TBarcodeDlg>(nullptr, barcode));
        dialogs.push_back(std::make_unique<TDlgFilterHKIG>());
        dialogs.push_back(std::make_unique<TDlgFilterHSL>());
        dialogs.push_back(std::make_unique<TDlgFilterSWCol>());
        dialogs.push_back(std::make_unique<TPreviewProgressDlg>());
        dialogs.push_back(std::make_unique<TPrintPreviewDlg>(nullptr, QList<QPicture>{PreviewPage()}));
        dialogs.push_back(std::make_unique<TDlgDruckAbbrechen>());
        dialogs.push_back(std::make_unique<TDlgDruckPosition2>(document.Sheet()));
        dialogs.push_back(std::make_unique<TDlgDruckauswahl>(document, TSheetPrintChoices{}));
        dialogs.push_back(std::make_unique<TQDDruckDlg>(2, true));
        dialogs.push_back(std::make_unique<TCILDruckDlg>(true));
        dialogs.push_back(std::make_unique<TOpenLabelDialog>(nullptr, QString()));
        dialogs.push_back(std::make_unique<TPictureFileDialog>());
    }

    OneFieldDesign design;
    TRTFText rtf{nullptr};
    TRotateRTFText rotRtf{nullptr};
    TRotateText rotText{nullptr};
    TZaehlerfeld counter{nullptr};
    TQDBarcode barcode;
    TFeldListe fields;
    TLabelDocument document;
    std::vector<std::unique_ptr<QWidget>> dialogs; // last: they go before what they show
};

// The key Alt reaches a text by ("&Datei" is 'd'); none without an ampersand ("&&" is a plain one).
QChar MnemonicOf(const QString& text) {
    // Walks pairs of characters: a doubled ampersand is skipped as a literal, and the first single
    // one yields the next character in lower case. For "&&Save &As" the result is 'a'; a trailing
    // '&' yields nothing.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&') continue;
        if (text[i + 1] != u'&') return text[i + 1].toLower();
        ++i;
    }
    return {};
}

// Entries whose letters clash, as "letter: first / second".
QStringList MnemonicClashes(const std::vector<std::pair<QString, QChar>>& entries) {
    // The first entry to use a letter keeps it, and each later one is reported, as in "s: &Save /
    // &Search". Entries without a letter are left out.
    QStringList clashes;
    QHash<QChar, QString> taken;
    for (const auto& [text, key] : entries) {
        if (key.isNull()) continue;
        if (taken.contains(key))
            clashes << QString(key) + QStringLiteral(": ") + taken[key] + QStringLiteral(" / ") + text;
        else
            taken.insert(key, text);
    }
    return clashes;
}

// The print position's nudge buttons ("◀ 0.5 mm") have no word to take a letter from.
bool IsNudgeButton(const QString& text) {
    // Accepts arrows and spaces around a number followed by "mm", such as "0.5 mm ▶".
    static const QRegularExpression nudge(QStringLiteral("^[◀▶▲▼ ]*[0-9.,]+ mm[◀▶▲▼ ]*$"));
    return nudge.match(text).hasMatch();
}

// A dialog's push buttons all have a letter, and no two of the controls a person can see at once
// share one.
QStringList MnemonicFaults(QDialog& dialog) {
    QStringList faults;
    std::vector<std::pair<QString, QChar>> shown;
    // Tool buttons and buttons without text are skipped. A missing letter is a fault only for push
    // buttons, so check and radio buttons may go without one. Every button still joins the clash
    // check when visible in the dialog.
    for (QAbstractButton* b : dialog.findChildren<QAbstractButton*>()) {
        if (b->text().isEmpty() || qobject_cast<QToolButton*>(b)) continue;
        const QChar key = MnemonicOf(b->text());
        if (key.isNull() && qobject_cast<QPushButton*>(b) && !IsNudgeButton(b->text()))
            faults << QStringLiteral("no letter: ") + b->text();
        if (b->isVisibleTo(&dialog)) shown.emplace_back(b->text(), key);
    }
    for (QLabel* l : dialog.findChildren<QLabel*>())
        if (l->buddy() && l->isVisibleTo(&dialog)) shown.emplace_back(l->text(), MnemonicOf(l->text()));
    for (QGroupBox* g : dialog.findChildren<QGroupBox*>())
        if (g->isVisibleTo(&dialog)) shown.emplace_back(g->title(), MnemonicOf(g->title()));
    return faults + MnemonicClashes(shown);
}

// Every entry of a menu and of its submenus has a letter of its own within its menu.
QStringList MnemonicFaults(QMenu& menu) {
    QStringList faults;
    std::vector<std::pair<QString, QChar>> entries;
    // The language menu lists the languages this build offers.
    emit menu.aboutToShow();
    // Language entries that the build hides are skipped both as faults and as clash candidates.
    const bool offeredOnly = menu.objectName() == QLatin1String("mnuSprache");
    for (QAction* a : menu.actions()) {
        if (a->isSeparator() || a->text().isEmpty() || qobject_cast<QWidgetAction*>(a)) continue;
        if (offeredOnly && !a->isVisible()) continue;
        const QChar key = MnemonicOf(a->text());
        if (key.isNull()) faults << menu.objectName() + QStringLiteral(" no letter: ") + a->text();
        entries.emplace_back(a->text(), key);
        // A submenu is checked as a menu of its own, while its entry also competes for a letter in
        // the parent menu.
        if (a->menu()) faults << MnemonicFaults(*a->menu());
    }
    for (const QString& clash : MnemonicClashes(entries))
        faults << menu.objectName() + QStringLiteral(" ") + clash;
    return faults;
}

class EnglishInterfaceTest : public ::testing::Test {
protected:
    // Language 1 is the English interface for these tests; TearDown restores 0 so later tests
    // start from the same language.
    void SetUp() override { TLocalizer::Instance().SetLanguage(1); }
    void TearDown() override { TLocalizer::Instance().SetLanguage(0); }

    ScopedSettingsFolder settings;
    RecordingPrompt prompt;
};

TEST_F(EnglishInterfaceTest, DialogsShowNoGerman) {
    AllDialogs all;
    for (const auto& dialog : all.dialogs)
        EXPECT_EQ(GermanTexts(*dialog), QStringList()) << dialog->metaObject()->className();
}

TEST_F(EnglishInterfaceTest, MainWindowShowsNoGerman) {
    TMaster master;
    // A document is opened on each of four shipped stocks so that the parts each stock adds to the
    // window are present before RefreshNow and the scan.
    for (const char* stock : {"Standard", "VM-7101 CD-Etiketten", "VM-7104 CD-Etiketten", "VM-730X CD-Einleger"})
        master.NewDocument(ShippedStock(QString::fromUtf8(stock)).get());
    master.RefreshNow();
    EXPECT_EQ(GermanTexts(master), QStringList());
}

TEST_F(EnglishInterfaceTest, AboutBoxIsEnglish) {
    TMaster master;
    QString text;
    QStringList german;
    // The zero-delay timer fires inside the about box's modal loop, reads and scans the box, then
    // accepts it so that trigger returns.
    QTimer::singleShot(0, &master, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            text = box->text();
            german = GermanTexts(*box);
            box->accept();
        }
    });
    master.Action(QStringLiteral("mnuUeber"))->trigger();
    EXPECT_TRUE(text.contains(QLatin1String("labels"))) << text.toStdString();
    EXPECT_EQ(german, QStringList());
}

// The catalogue names the shipped stock in English. The chosen sheet keeps the stored name and
// description, which select the stock's kind and are what a file keeps.
TEST_F(EnglishInterfaceTest, StockIsShownInEnglishWhileSheetsAndFilesKeepTheStoredNames) {
    // Each case gives the stored catalogue name, the English name and description the list should
    // show, and the background kind the stored name selects.
    struct Case {
        const char* stored;
        const char* shown;
        const char* shownDescription;
        const char* kind;
    } const cases[] = {
        {"VM-7101 CD-Etiketten", "VM-7101 CD labels", "3 CD labels with 3 extra labels", "VM-7101"},
        {"Runde Etiketten Ø 20 mm (96 pro Blatt)", "Round labels Ø 20 mm (96 per sheet)",
         "Circle 20 mm, A4 sheet, 8 x 12 labels", "Kreis"},
        {"Faltkarte A4, einmal gefaltet (Falz quer)", "Folded card A4, folded once (horizontal fold)",
         "A4 sheet with a horizontal fold", "1KNICKH"},
        {"Adressetiketten 63,5 x 38,1 mm (21 pro Blatt)", "Address labels 63.5 x 38.1 mm (21 per sheet)",
         "A4 sheet, 3 x 7 labels 63.5 x 38.1 mm", "none"},
    };
    TDlgSelEtikett dialog;
    auto* list = dialog.findChild<QListWidget*>(QStringLiteral("lbEtikett"));
    auto* description = dialog.findChild<QLabel*>(QStringLiteral("lblBeschreibung"));
    ASSERT_TRUE(list && description);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        int row = -1;
        for (int i = 0; i < dialog.Catalogue().Count(); ++i)
            if (dialog.Catalogue().Sheet(i).Name() == QString::fromUtf8(c.stored)) row = i;
        ASSERT_GE(row, 0);
        // Selecting the row also updates the description label that is read next.
        list->setCurrentRow(row);
        EXPECT_EQ(list->item(row)->text(), QString::fromUtf8(c.shown));
        EXPECT_EQ(description->text(), QString::fromUtf8(c.shownDescription));
        const TEtikett* sheet = dialog.SelectedSheet();
        ASSERT_TRUE(sheet);
        EXPECT_EQ(sheet->Name(), QString::fromUtf8(c.stored));
        EXPECT_EQ(sheet->BackgroundKind(), QString::fromUtf8(c.kind));

        TLabelDocument document;
        document.Sheet().Assign(*sheet);
        TLabelDocument read;
        // A save and load round trip through bytes: the reloaded sheet must keep the stored stock
        // and kind, while its description text starts with the English name followed by " (".
        TEtikettFiler(read).LoadFromBytes(TEtikettFiler(document).SaveToBytes());
        EXPECT_TRUE(read.Sheet().SameStock(*sheet)); // the same stored name and description
        EXPECT_EQ(read.Sheet().BackgroundKind(), QString::fromUtf8(c.kind));
        EXPECT_TRUE(read.Sheet().DescriptionText().startsWith(QString::fromUtf8(c.shown) + QStringLiteral(" (")));
    }
}

// The special areas keep their fixed names (the command-line tool reports them); the zoom bar shows
// them in English.
TEST_F(EnglishInterfaceTest, AreaNamesAreShownInEnglishOnly) {
    TMaster master;
    TChild* child = master.NewDocument(ShippedStock(QStringLiteral("VM-7101 CD-Etiketten")).get());
    ASSERT_TRUE(child);
    // The area keeps its fixed German name inside the document, while the zoom bar buttons show
    // the English one.
    EXPECT_EQ(child->Document().Sheet().Areas().Items(3).Name(), QStringLiteral("Etikett 1"));
    QStringList buttons;
    for (QToolButton* b : child->findChild<QWidget*>(QStringLiteral("ZoomBar"))->findChildren<QToolButton*>())
        buttons << b->text();
    EXPECT_TRUE(buttons.contains(QStringLiteral("Label 1"))) << buttons.join(u',').toStdString();
}

// Both languages: the German texts are the built-in ones and those of the German table.
class MnemonicTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { TLocalizer::Instance().SetLanguage(GetParam()); }
    void TearDown() override { TLocalizer::Instance().SetLanguage(0); }

    ScopedSettingsFolder settings;
    RecordingPrompt prompt;
};

TEST_P(MnemonicTest, DialogButtonsHaveLettersOfTheirOwn) {
    AllDialogs all;
    for (const auto& window : all.dialogs) {
        auto* dialog = qobject_cast<QDialog*>(window.get());
        // File dialogs are skipped as Qt's own, as are windows that are not QDialog.
        if (!dialog || qobject_cast<QFileDialog*>(dialog)) continue; // Qt's own
        EXPECT_EQ(MnemonicFaults(*dialog), QStringList()) << dialog->metaObject()->className();
        // The print wizard's further pages, up to the last one (where Next prints).
        if (auto* wizard = qobject_cast<TDlgDruckauswahl*>(dialog))
            while (wizard->CurrentPage() != TDlgDruckauswahl::MissingPage) {
                wizard->Next();
                EXPECT_EQ(MnemonicFaults(*dialog), QStringList()) << "print wizard page " << wizard->CurrentPage();
            }
    }
}

TEST_P(MnemonicTest, MenuEntriesHaveLettersOfTheirOwn) {
    TMaster master;
    master.NewDocument(ShippedStock(QStringLiteral("VM-7101 CD-Etiketten")).get());
    master.RefreshNow();
    QStringList faults;
    std::vector<std::pair<QString, QChar>> bar;
    // Menu bar titles only need to differ from one another; each menu's entries are checked
    // separately by the recursive overload.
    for (QAction* a : master.menuBar()->actions()) {
        bar.emplace_back(a->text(), MnemonicOf(a->text()));
        if (a->menu()) faults << MnemonicFaults(*a->menu());
    }
    faults << MnemonicClashes(bar);
    TChild* child = master.ActiveChild();
    faults << MnemonicFaults(*child->findChild<QMenu*>(QStringLiteral("pmTabset")));
    faults << MnemonicFaults(*child->findChild<TDesignPopupMenu*>());
    EXPECT_EQ(faults, QStringList());
}

// Runs every MnemonicTest once with language 0 and once with language 1.
INSTANTIATE_TEST_SUITE_P(GermanAndEnglish, MnemonicTest, ::testing::Values(0, 1));

} // namespace
