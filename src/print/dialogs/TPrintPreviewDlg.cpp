/*
 * Shows a list of recorded pages one at a time in a scroll box, with page stepping and zoom. The
 * page widget sits on a canvas kMargin pixels in from the top-left corner, and SetPictureSize
 * keeps the picture, bev_ and the canvas size in step. natural_ is the current page's size at 100
 * %, and every zoom step or fit derives the new size from it. The fit modes (whole page, width,
 * height) are remembered in mode_ and applied again by the event filter whenever the scroll box is
 * resized. The first show opens page 0 fitted as a whole page.
 */
#include "print/dialogs/TPrintPreviewDlg.h"

#include "controls/AppIcons.h"
#include "platform/Rounding.h"
#include "print/dialogs/PreviewPageView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>

namespace {

// The picture sits this far from the scroll box's top-left corner and keeps as much room beyond
// its bottom-right corner.
constexpr int kMargin = 20;
// Larger pages are taken as damaged and shown empty.
constexpr int kMaxPageSide = 1 << 16;

// A page's size at 100 %: from the origin to the far corner of what it holds; none for a page that
// cannot be shown.
QSize NaturalPageSize(const QPicture& page) {
    const QRect bounds = page.boundingRect();
    // A page is measured from (0,0), not from where its content starts, so empty space above and
    // to the left of the content counts toward its size.
    const int w = bounds.isValid() ? bounds.right() + 1 : 0;
    const int h = bounds.isValid() ? bounds.bottom() + 1 : 0;
    if (page.isNull() || w <= 0 || h <= 0 || w > kMaxPageSide || h > kMaxPageSide) return {};
    return {w, h};
}

// a × b / c rounded to the nearest integer, halves away from zero.
int MulDiv(int a, int b, int c) {
    if (c == 0) return 0;
    const qint64 n = qint64(a) * b;
    // Rounds by adding half the divisor to the magnitude. For example, MulDiv(300, 297, 210) =
    // (89100 + 105) / 210 = 424, and MulDiv(-5, 1, 2) = -3. The 64-bit product cannot overflow for
    // int inputs, and a zero divisor gives 0.
    const qint64 q = (std::llabs(n) + std::llabs(c) / 2) / std::llabs(c);
    return int(((n < 0) != (c < 0)) ? -q : q);
}

QToolButton* ToolButton(QWidget* parent, const char* name, const char* icon, const char* hint) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoRaise(true);
    b->setIcon(AppIcon(QLatin1String(icon)));
    b->setIconSize(QSize(24, 24));
    b->setToolTip(QString::fromUtf8(hint));
    // Tool buttons never take focus, so PageUp and PageDown stay with the shortcuts and the scroll
    // box.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

TPrintPreviewDlg::TPrintPreviewDlg(QWidget* parent, const QList<QPicture>& pages)
    : TLocalizerDialog(parent), pages_(pages) {
    setObjectName(QStringLiteral("PrintPreviewDlg"));
    setWindowTitle(QStringLiteral("Druckvorschau"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    // Where the main window is, as large as it; a print dialog that opens the preview is not the
    // main window but one of its children.
    const QWidget* main = parent ? parent->window() : nullptr;
    // Climbs from the parent's window through each owning window to the top level. A preview
    // opened from a print dialog that belongs to the main window therefore takes the main window's
    // geometry.
    while (main && main->parentWidget())
        main = main->parentWidget()->window();
    if (main)
        setGeometry(main->geometry());
    else
        resize(900, 700);

    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("ToolBar"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(2);
    auto* previous = ToolButton(bar, "BtnPrevious", "page-previous", "Vorherige Seite");
    lblSeitenzahl_ = new QLabel(bar);
    lblSeitenzahl_->setObjectName(QStringLiteral("lblSeitenzahl"));
    lblSeitenzahl_->setAlignment(Qt::AlignCenter);
    // Wide enough for "000/000" plus 8 px, so the counter keeps its width for page numbers of up
    // to three digits.
    lblSeitenzahl_->setMinimumWidth(lblSeitenzahl_->fontMetrics().horizontalAdvance(QStringLiteral("000/000")) + 8);
    auto* next = ToolButton(bar, "BtnNext", "page-next", "Nächste Seite");
    auto* zoomIn = ToolButton(bar, "BtnZoomIn", "zoom-in", "Vergrößern");
    auto* zoomOut = ToolButton(bar, "BtnZoomOut", "zoom-out", "Verkleinern");
    auto* original = ToolButton(bar, "Btn1zu1", "zoom-original", "Originalgröße");
    auto* whole = ToolButton(bar, "BtnZoomGanzeSeite", "zoom-fit-best", "Ganze Seite");
    auto* width = ToolButton(bar, "BtnZoomBreite", "zoom-fit-width", "Auf Seitenbreite zoomen");
    auto* height = ToolButton(bar, "BtnZoomHoehe", "zoom-fit-height", "Auf Seitenhöhe zoomen");
    auto* close = new QPushButton(QStringLiteral("&Schließen"), bar);
    close->setObjectName(QStringLiteral("BtnSchliessen"));
    close->setAutoDefault(false);
    row->addWidget(previous);
    row->addWidget(lblSeitenzahl_);
    row->addWidget(next);
    row->addSpacing(12);
    for (QToolButton* b : {zoomIn, zoomOut, original, whole, width, height})
        row->addWidget(b);
    row->addStretch();
    row->addWidget(close);

    sb_ = new QScrollArea(this);
    sb_->setObjectName(QStringLiteral("sb"));
    // Not resizable: the canvas keeps the size SetPictureSize gives it, and the scroll bars follow
    // that size.
    sb_->setWidgetResizable(false);
    sb_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    sb_->setBackgroundRole(QPalette::Dark);
    canvas_ = new QWidget;
    img_ = new PreviewPageView(canvas_);
    img_->setObjectName(QStringLiteral("img"));
    img_->setGeometry(kMargin, kMargin, 1, 1);
    bev_ = new QWidget(canvas_);
    bev_->setObjectName(QStringLiteral("bev"));
    bev_->setGeometry(kMargin + 1, kMargin + 1, kMargin, kMargin);
    // Starts as a 1×1 picture with the margin all round, until ShowPage and a zoom set the real
    // size.
    canvas_->resize(2 * kMargin + 1, 2 * kMargin + 1);
    sb_->setWidget(canvas_);
    // The filter receives the scroll box's resize events so that a fit mode can be applied again.
    sb_->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(sb_, 1);

    // ShowPage ignores indices out of range, so stepping past the first or last page does nothing.
    connect(previous, &QToolButton::clicked, this, [this] { ShowPage(pageIndex_ - 1); });
    connect(next, &QToolButton::clicked, this, [this] { ShowPage(pageIndex_ + 1); });
    connect(zoomIn, &QToolButton::clicked, this, &TPrintPreviewDlg::ZoomIn);
    connect(zoomOut, &QToolButton::clicked, this, &TPrintPreviewDlg::ZoomOut);
    connect(original, &QToolButton::clicked, this, &TPrintPreviewDlg::OriginalSize);
    connect(whole, &QToolButton::clicked, this, &TPrintPreviewDlg::WholePage);
    connect(width, &QToolButton::clicked, this, &TPrintPreviewDlg::PageWidth);
    connect(height, &QToolButton::clicked, this, &TPrintPreviewDlg::PageHeight);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // Shortcuts come before the scroll box's own use of the keys.
    auto* pageUp = new QShortcut(QKeySequence(Qt::Key_PageUp), this);
    connect(pageUp, &QShortcut::activated, this, [this] { ShowPage(pageIndex_ - 1); });
    auto* pageDown = new QShortcut(QKeySequence(Qt::Key_PageDown), this);
    connect(pageDown, &QShortcut::activated, this, [this] { ShowPage(pageIndex_ + 1); });

    Localize();
}

QSize TPrintPreviewDlg::PictureSize() const {
    return img_->size();
}

void TPrintPreviewDlg::ShowPage(int index) {
    if (index < 0 || index >= PageCount()) return;
    pageIndex_ = index;
    // A page that cannot be shown is an empty page of one pixel.
    const QSize natural = NaturalPageSize(pages_[index]);
    // natural_ never has a zero side, so the zoom steps that divide by its width or height stay
    // defined.
    natural_ = natural.isEmpty() ? QSize(1, 1) : natural;
    // The picture keeps its size: the new page appears at the current zoom.
    img_->SetPage(natural.isEmpty() ? nullptr : &pages_[index], natural_);
    // The counter is 1-based: index 0 of 12 pages shows "1/12".
    lblSeitenzahl_->setText(QString::asprintf("%d/%d", index + 1, PageCount()));
}

void TPrintPreviewDlg::SetPictureSize(int width, int height) {
    // A side below 1 becomes 1.
    width = std::max(width, 1);
    height = std::max(height, 1);
    img_->setGeometry(kMargin, kMargin, width, height);
    // bev_ follows the picture's bottom-right corner, and the canvas leaves kMargin of room beyond
    // it.
    bev_->move(kMargin + width, kMargin + height);
    canvas_->resize(2 * kMargin + width, 2 * kMargin + height);
}

QSize TPrintPreviewDlg::ClientSize() const {
    // The scroll box's inside without scroll bars, so a fit does not depend on whether they are
    // shown at the moment.
    return sb_->maximumViewportSize();
}

void TPrintPreviewDlg::ZoomIn() {
    mode_ = ZoomFree;
    // Grows the width by 10 %, at most to four times the natural width, and derives the height
    // from the page's proportions. A natural 800×1100 page at 800 wide becomes 880×1210.
    const int w = RoundHalfEven(std::min(4.0 * natural_.width(), img_->width() * 1.1));
    SetPictureSize(w, MulDiv(w, natural_.height(), natural_.width()));
}

void TPrintPreviewDlg::ZoomOut() {
    mode_ = ZoomFree;
    // Shrinks the width by the same factor, but not below a tenth of the natural width; 880 goes
    // back to 800.
    const int w = RoundHalfEven(std::max(0.1 * natural_.width(), img_->width() / 1.1));
    SetPictureSize(w, MulDiv(w, natural_.height(), natural_.width()));
}

void TPrintPreviewDlg::OriginalSize() {
    mode_ = ZoomFree;
    SetPictureSize(natural_.width(), natural_.height());
}

void TPrintPreviewDlg::WholePage() {
    mode_ = ZoomWholePage;
    const QSize client = ClientSize();
    // mode_ is set before this check, so a later resize with a usable viewport still fits the
    // page.
    if (client.width() <= 0 || client.height() <= 0) return;
    const double boxW = natural_.width() + 2 * kMargin, boxH = natural_.height() + 2 * kMargin;
    // Scales the picture plus its margins by the larger of the two ratios. With a natural size of
    // 800×1100 and a 600×500 viewport: 840/600 = 1.4 and 1140/500 = 2.28, so the picture becomes
    // 368 − 40 = 328 by 500 − 40 = 460.
    const double factor = std::max(boxW / client.width(), boxH / client.height());
    SetPictureSize(RoundHalfEven(boxW / factor) - 2 * kMargin, RoundHalfEven(boxH / factor) - 2 * kMargin);
}

void TPrintPreviewDlg::PageWidth() {
    mode_ = ZoomPageWidth;
    // Leaves room for a vertical scroll bar, which ClientSize does not count; PageHeight does the
    // same for a horizontal bar.
    const int w = ClientSize().width() - 2 * kMargin - style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    SetPictureSize(w, MulDiv(w, natural_.height(), natural_.width()));
}

void TPrintPreviewDlg::PageHeight() {
    mode_ = ZoomPageHeight;
    const int h = ClientSize().height() - 2 * kMargin - style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    SetPictureSize(MulDiv(h, natural_.width(), natural_.height()), h);
}

void TPrintPreviewDlg::ApplyMode() {
    switch (mode_) {
    case ZoomWholePage:
        WholePage();
        break;
    case ZoomPageWidth:
        PageWidth();
        break;
    case ZoomPageHeight:
        PageHeight();
        break;
    // Free zoom keeps the picture's size when the scroll box is resized.
    case ZoomFree:
        break;
    }
}

void TPrintPreviewDlg::showEvent(QShowEvent* event) {
    TLocalizerDialog::showEvent(event);
    // Done at the first show, when the scroll box has its laid-out size, and only once, so showing
    // the window again keeps the current page and zoom.
    if (firstShow_) {
        firstShow_ = false;
        ShowPage(0);
        WholePage();
    }
}

bool TPrintPreviewDlg::eventFilter(QObject* watched, QEvent* event) {
    // Applies the fit only after a page has been shown, that is, once pageIndex_ is 0 or more.
    if (watched == sb_ && event->type() == QEvent::Resize && pageIndex_ >= 0 && !natural_.isEmpty()) ApplyMode();
    return TLocalizerDialog::eventFilter(watched, event);
}

void ShowPreview(QWidget* parent, const QList<QPicture>& pages) {
    // Blocks until the preview window is closed.
    TPrintPreviewDlg dialog(parent, pages);
    dialog.exec();
}
