#pragma once

#include "controls/TLocalizerForm.h"

#include <QStringList>

class QCheckBox;
class QComboBox;
class QScrollArea;
class TCharSymbol;
class TSymbolGrid;

// The symbol dialog ("Symbol"): a font, and a character of it chosen in a grid. The fonts in the
// folder "Symbol" beside the program are available while the dialog is open. The check box and the
// font are kept in the settings section "CharSymbolDlg" whenever the dialog closes.
class TCharSymbolDlg : public TLocalizerDialog {
    Q_OBJECT
public:
    explicit TCharSymbolDlg(QWidget* parent);
    ~TCharSymbolDlg() override;

    // The scalable font families, sorted, a name equal (ignoring case) to the one before it
    // skipped; only those that write symbols when asked.
    static QStringList FontFamilies(bool onlySymbols);
    // The folder whose *.ttf files the dialog makes available.
    static QString SymbolFolder();

    QString FontName() const;
    void SetFontName(const QString& name);
    bool OnlySymbols() const;
    void SetOnlySymbols(bool on);
    int Code() const;

    QComboBox* FontList() const { return cbFont_; }
    QCheckBox* OnlySymbolsBox() const { return chkOnlySymbols_; }
    TSymbolGrid* Grid() const { return grid_; }

    void done(int result) override;

private:
    void FillFontList();

    QComboBox* cbFont_;
    QCheckBox* chkOnlySymbols_;
    QScrollArea* scroller_;
    TSymbolGrid* grid_;
    QList<int> addedFonts_;
};

// Runs the dialog for the figure; on confirmation the figure takes the chosen character.
bool ChooseCharSymbol(QWidget* parent, TCharSymbol& figure);
