/*
 * Lets the user pick one character of a font. The constructor loads each .ttf file from the Symbol
 * folder beside the program as an application font, fills the font list (symbol fonts only if the
 * stored setting says so) and selects the stored font. The grid shows the chosen font's
 * characters, and confirming a cell accepts the dialog. done writes the check box and the font
 * back to the settings, and the destructor removes the fonts the constructor loaded.
 */
#include "figures/dialogs/TCharSymbolDlg.h"

#include "base/SettingsKeys.h"
#include "base/TQDRegIniFile.h"
#include "controls/DialogButtons.h"
#include "figures/TCharSymbol.h"
#include "figures/dialogs/TSymbolGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {
const QString kSection = SettingsKeys::kCharSymbolDialog;
const QString kOnlySymbols = SettingsKeys::kOnlySymbols;
const QString kFontName = SettingsKeys::kSymbolFont;
} // namespace

QString TCharSymbolDlg::SymbolFolder() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Symbol");
}

// Skips families that are not scalable and, when asked, those without the Symbol writing system.
// The duplicate check compares only with the last name kept, before sorting, so it drops repeats
// that are adjacent in the database's order: "Arial" followed by "arial" keeps only the first.
QStringList TCharSymbolDlg::FontFamilies(bool onlySymbols) {
    QStringList families;
    QString previous;
    for (const QString& family : QFontDatabase::families()) {
        if (!QFontDatabase::isScalable(family)) continue;
        if (onlySymbols && !QFontDatabase::writingSystems(family).contains(QFontDatabase::Symbol)) continue;
        if (family.compare(previous, Qt::CaseInsensitive) == 0) continue;
        families << family;
        previous = family;
    }
    families.sort(Qt::CaseInsensitive);
    return families;
}

TCharSymbolDlg::TCharSymbolDlg(QWidget* parent) : TLocalizerDialog(parent) {
    setObjectName(QStringLiteral("CharSymbolDlg"));
    setWindowTitle(QStringLiteral("Symbol"));
    const QDir folder(SymbolFolder());
    // Both spellings of the extension are listed for case-sensitive file systems; only fonts that
    // loaded (id 0 or more) are remembered for removal.
    for (const QString& file : folder.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.TTF")}, QDir::Files)) {
        const int id = QFontDatabase::addApplicationFont(folder.filePath(file));
        if (id >= 0) addedFonts_ << id;
    }

    cbFont_ = new QComboBox(this);
    cbFont_->setObjectName(QStringLiteral("cbFont"));
    TLocalizer::Instance().ExcludeFromHarvest(TLocalizer::SectionOf(this), cbFont_->objectName());
    chkOnlySymbols_ = new QCheckBox(QStringLiteral("nur Symbol Fonts anzeigen"), this);
    chkOnlySymbols_->setObjectName(QStringLiteral("chkOnlySymbols"));
    grid_ = new TSymbolGrid(this);
    grid_->setObjectName(QStringLiteral("sgSymbols"));
    scroller_ = new QScrollArea(this);
    scroller_->setWidget(grid_);
    scroller_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Wide enough for the whole grid plus a vertical scroll bar, which is why horizontal scrolling
    // is off; at least five cells tall.
    scroller_->setMinimumWidth(grid_->width() + scroller_->verticalScrollBar()->sizeHint().width() + 4);
    scroller_->setMinimumHeight(5 * TSymbolGrid::kCellSize);

    auto* top = new QHBoxLayout;
    top->addWidget(cbFont_, 1);
    top->addWidget(chkOnlySymbols_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(scroller_, 1);
    layout->addWidget(OkCancelButtons(this));

    // The check box is set before the list is filled so that the stored filter applies; Wingdings
    // is the font chosen when none is stored.
    chkOnlySymbols_->setChecked(Settings().ReadBool(kSection, kOnlySymbols, true));
    FillFontList();
    SetFontName(Settings().ReadString(kSection, kFontName, QStringLiteral("Wingdings")));

    // Connected only after the first fill and selection, so the initial setup does not run these
    // handlers.
    connect(chkOnlySymbols_, &QCheckBox::toggled, this, [this] { FillFontList(); });
    // A font picked by the user shows its grid from the top.
    connect(cbFont_, &QComboBox::currentTextChanged, this, [this](const QString& name) {
        grid_->SetFontName(name);
        scroller_->verticalScrollBar()->setValue(0);
    });
    connect(grid_, &TSymbolGrid::CellConfirmed, this, [this] { accept(); });
    Localize();
}

// Removes the fonts loaded in the constructor, so they are available only while a dialog exists.
TCharSymbolDlg::~TCharSymbolDlg() {
    for (int id : addedFonts_)
        QFontDatabase::removeApplicationFont(id);
}

// Rebuilds the list under a signal blocker and updates the grid itself, so the currentTextChanged
// handler does not also run. It selects the first family, or none when the filter leaves the list
// empty; the font chosen before is not kept.
void TCharSymbolDlg::FillFontList() {
    const QSignalBlocker block(cbFont_);
    cbFont_->clear();
    cbFont_->addItems(FontFamilies(chkOnlySymbols_->isChecked()));
    cbFont_->setCurrentIndex(cbFont_->count() > 0 ? 0 : -1);
    grid_->SetFontName(cbFont_->currentText());
    scroller_->verticalScrollBar()->setValue(0);
}

QString TCharSymbolDlg::FontName() const {
    return cbFont_->currentText();
}

// Matches the name ignoring case; an unknown name falls back to the first entry, and an empty list
// to no selection.
void TCharSymbolDlg::SetFontName(const QString& name) {
    const int index = cbFont_->findText(name, Qt::MatchFixedString); // any case
    cbFont_->setCurrentIndex(index >= 0 ? index : (cbFont_->count() > 0 ? 0 : -1));
    grid_->SetFontName(cbFont_->currentText());
}

bool TCharSymbolDlg::OnlySymbols() const {
    return chkOnlySymbols_->isChecked();
}

void TCharSymbolDlg::SetOnlySymbols(bool on) {
    chkOnlySymbols_->setChecked(on);
}

int TCharSymbolDlg::Code() const {
    return grid_->CurrentCode();
}

// Saving here covers OK, Cancel and closing the window alike, since all of them end in done.
void TCharSymbolDlg::done(int result) {
    Settings().WriteBool(kSection, kOnlySymbols, OnlySymbols());
    Settings().WriteString(kSection, kFontName, FontName());
    TLocalizerDialog::done(result);
}

// Returns false on Cancel or when no font is selected (an empty list); otherwise the grid's code
// is passed on as a char32_t.
bool ChooseCharSymbol(QWidget* parent, TCharSymbol& figure) {
    TCharSymbolDlg dialog(parent);
    if (dialog.exec() != QDialog::Accepted || dialog.FontName().isEmpty()) return false;
    figure.SetSymbol(dialog.FontName(), char32_t(dialog.Code()));
    return true;
}
