#pragma once

#include <QFont>
#include <QWidget>

// The grid of the symbol dialog: 8 columns and 32 rows of 60 x 60-pixel cells, the cell in column
// c and row r showing the character c + 8 r + 32 of the chosen font. Cells whose code would be 256
// or more stay blank and cannot be chosen.
class TSymbolGrid : public QWidget {
    Q_OBJECT
public:
    static constexpr int kColumns = 8;
    static constexpr int kRows = 32;
    static constexpr int kCellSize = 60;
    static constexpr int kFirstCode = 32;

    explicit TSymbolGrid(QWidget* parent = nullptr);

    static int CodeAt(int column, int row) { return column + kColumns * row + kFirstCode; }
    static bool Selectable(int column, int row) {
        return column >= 0 && column < kColumns && row >= 0 && row < kRows && CodeAt(column, row) < 256;
    }

    const QString& FontName() const { return fontName_; }
    // Shows the font's characters and chooses the first cell.
    void SetFontName(const QString& name);
    int Column() const { return column_; }
    int Row() const { return row_; }
    // Chooses a cell; false (nothing changes) for a cell that cannot be chosen.
    bool SetCell(int column, int row);
    int CurrentCode() const { return CodeAt(column_, row_); }
    // The pixel size the cell's character is drawn with: the cell height less 10, lowered until the
    // character is narrower than the cell width less 10; below 2 nothing is drawn.
    int GlyphPixelSize(const QString& character) const;

    QSize sizeHint() const override;

signals:
    void CellChosen(int code);
    // A double click on a cell that can be chosen.
    void CellConfirmed(int code);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool CellAt(const QPoint& p, int& column, int& row) const;

    QString fontName_;
    int column_ = 0, row_ = 0;
};
