/*
 * Runs the symbol dialog's clickable character table. The chosen cell lives in column_ and row_.
 * SetCell is the one way clicks and arrow keys change it: it refuses cells Selectable rejects and
 * emits CellChosen with the cell's code. SetFontName resets to the first cell and emits as well,
 * and a double click adds CellConfirmed. Painting redraws only the cells in the dirty rectangle,
 * sizing each glyph with GlyphPixelSize.
 */
#include "figures/dialogs/TSymbolGrid.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

TSymbolGrid::TSymbolGrid(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    // The grid never resizes: 8 × 60 by 32 × 60 gives 480 × 1920 pixels.
    setFixedSize(sizeHint());
}

QSize TSymbolGrid::sizeHint() const {
    return {kColumns * kCellSize, kRows * kCellSize};
}

void TSymbolGrid::SetFontName(const QString& name) {
    fontName_ = name;
    // The first cell, code 32, is chosen again even when it already was, so CellChosen follows
    // every font change.
    column_ = 0;
    row_ = 0;
    update();
    emit CellChosen(CurrentCode());
}

bool TSymbolGrid::SetCell(int column, int row) {
    if (!Selectable(column, row)) return false;
    column_ = column;
    row_ = row;
    update();
    emit CellChosen(CurrentCode());
    return true;
}

int TSymbolGrid::GlyphPixelSize(const QString& character) const {
    QFont font(fontName_);
    int size = kCellSize - 10;
    // Sizes fall one pixel at a time from 50. If even size 2 is too wide, the loop ends and 0
    // comes back, which paintEvent treats as nothing to draw.
    while (size >= 2) {
        font.setPixelSize(size);
        if (QFontMetrics(font).horizontalAdvance(character) < kCellSize - 10) return size;
        --size;
    }
    return 0;
}

void TSymbolGrid::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect dirty = event->rect();
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column) {
            const QRect cell(column * kCellSize, row * kCellSize, kCellSize, kCellSize);
            if (!cell.intersects(dirty)) continue;
            const bool chosen = column == column_ && row == row_;
            painter.fillRect(cell, palette().color(chosen ? QPalette::Highlight : QPalette::Base));
            painter.setPen(palette().color(QPalette::Mid));
            painter.drawRect(cell.adjusted(0, 0, -1, -1));
            // Rows 28 to 31 give codes of 256 and up (row 28, column 0 is 0 + 224 + 32), so they
            // are only filled and framed.
            if (!Selectable(column, row)) continue;
            const QString character(QChar(char16_t(CodeAt(column, row))));
            const int size = GlyphPixelSize(character);
            if (size < 2) continue;
            QFont font(fontName_);
            font.setPixelSize(size);
            painter.setFont(font);
            painter.setPen(palette().color(chosen ? QPalette::HighlightedText : QPalette::Text));
            // The clip keeps a glyph wider than its advance inside its own cell; save and restore
            // drop the clip before the next cell.
            painter.save();
            painter.setClipRect(cell);
            painter.drawText(cell, Qt::AlignCenter, character);
            painter.restore();
        }
}

bool TSymbolGrid::CellAt(const QPoint& p, int& column, int& row) const {
    if (p.x() < 0 || p.y() < 0) return false;
    // Integer division maps a point to its cell: (130, 75) lands in column 2, row 1, code 2 + 8 +
    // 32 = 42.
    column = p.x() / kCellSize;
    row = p.y() / kCellSize;
    return Selectable(column, row);
}

void TSymbolGrid::mousePressEvent(QMouseEvent* event) {
    int column, row;
    if (event->button() == Qt::LeftButton && CellAt(event->position().toPoint(), column, row)) SetCell(column, row);
}

void TSymbolGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    int column, row;
    if (event->button() == Qt::LeftButton && CellAt(event->position().toPoint(), column, row)) {
        SetCell(column, row);
        emit CellConfirmed(CurrentCode());
    }
}

void TSymbolGrid::keyPressEvent(QKeyEvent* event) {
    int column = column_, row = row_;
    switch (event->key()) {
    case Qt::Key_Left:
        --column;
        break;
    case Qt::Key_Right:
        ++column;
        break;
    case Qt::Key_Up:
        --row;
        break;
    case Qt::Key_Down:
        ++row;
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    // An arrow past an edge or into the blank rows gives a cell SetCell refuses, so the choice
    // stays where it was.
    SetCell(column, row);
}
