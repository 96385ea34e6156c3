/*
 * Slider widget drawn by hand, with a QLineEdit child at its right. The position is its one state:
 * keys, mouse and typed text all go through SetPosition, which clamps to the mode's range, updates
 * the box unless the user is typing there, repaints and calls Changed. Changed runs OnChange at
 * once when the delay is zero or less, else restarts the single-shot timer so only the last of a
 * burst fires. TrackWidth, PositionAt and ThumbOffset convert between pixels and positions,
 * linearly or on a log scale.
 */
#include "pictures/dialogs/TFilterSlider.h"

#include "platform/Rounding.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <algorithm>
#include <cmath>

namespace {

constexpr int kThumbWidth = 6;

} // namespace

TFilterSlider::TFilterSlider(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    resize(300, 40);
    edit_ = new QLineEdit(this);
    edit_->setObjectName(QStringLiteral("edit"));
    edit_->setAlignment(Qt::AlignRight);
    // Digits, a minus sign and the decimal separator; the number itself is checked on each change.
    const QString separator = QRegularExpression::escape(QLocale().decimalPoint());
    edit_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[-0-9%1]*").arg(separator)), edit_));
    edit_->installEventFilter(this);
    connect(edit_, &QLineEdit::textEdited, this, &TFilterSlider::EditChanged);
    // Return moves focus to the slider; the box's focus-out then rewrites its text as the clamped
    // position.
    connect(edit_, &QLineEdit::returnPressed, this, [this] { setFocus(); });
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (OnChange) OnChange();
    });
    const QFontMetrics metrics = fontMetrics();
    // Height is one line of text plus margin; the box fits "10,00", the widest exponential text,
    // plus its frame.
    setFixedHeight(metrics.boundingRect(QStringLiteral("X")).height() + 10);
    edit_->setFixedWidth(metrics.horizontalAdvance(QStringLiteral("10,00")) + 10 +
                         2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth));
    edit_->setText(PositionText());
}

double TFilterSlider::Minimum() const {
    return mode_ == TSliderMode::smLinear ? -100 : 0.1;
}

double TFilterSlider::Maximum() const {
    return mode_ == TSliderMode::smLinear ? 100 : 10;
}

void TFilterSlider::SetSliderMode(TSliderMode mode) {
    mode_ = mode;
    // Re-clamps to the new range, so 50 on the linear scale becomes 10 on the exponential one. The
    // text is set afterwards because SetPosition skips unchanged positions and a focused box.
    SetPosition(position_);
    edit_->setText(PositionText());
    update();
}

QString TFilterSlider::PositionText() const {
    if (mode_ == TSliderMode::smLinear) return QString::number(RoundHalfEven(position_));
    return QLocale().toString(position_, 'f', 2);
}

void TFilterSlider::SetPosition(double position) {
    // Non-finite input is ignored; an unchanged position sends no change notice.
    if (!std::isfinite(position)) return;
    position = std::clamp(position, Minimum(), Maximum());
    if (position == position_) return;
    position_ = position;
    // Leaves the box alone while the user types in it, so a half-typed number is not replaced.
    if (!edit_->hasFocus()) edit_->setText(PositionText());
    update();
    Changed();
}

void TFilterSlider::Changed() {
    // A delay of zero or less reports at once; otherwise each change restarts the timer.
    if (timer_.interval() <= 0) {
        timer_.stop();
        if (OnChange) OnChange();
        return;
    }
    timer_.start();
}

int TFilterSlider::TrackWidth() const {
    const int w = edit_->x() - 12 - TrackLeft();
    // At least 2 and rounded down to even, so the middle tick at w / 2 falls on a whole pixel.
    // Edit box at x 230: 230 - 12 - 6 = 212.
    return std::max(w, 2) & ~1;
}

double TFilterSlider::PositionAt(int x) const {
    const double f = double(x - TrackLeft()) / TrackWidth();
    // The exponential scale maps the fractions 0, 0.5 and 1 to 0.1, 1 and 10; the middle of the
    // track gives 0 linear, 1 exponential.
    const double p = mode_ == TSliderMode::smLinear ? f * 200 - 100 : std::pow(10.0, f * 2 - 1);
    return std::clamp(p, Minimum(), Maximum());
}

int TFilterSlider::ThumbOffset() const {
    // Inverse of PositionAt: position 1 gives (0 + 1) / 2, half the track.
    const double f = mode_ == TSliderMode::smLinear ? (position_ + 100) / 200 : (std::log10(position_) + 1) / 2;
    return RoundHalfEven(f * TrackWidth());
}

void TFilterSlider::resizeEvent(QResizeEvent*) {
    edit_->setGeometry(width() - edit_->width(), 0, edit_->width(), height());
}

void TFilterSlider::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int mid = height() / 2;
    const int left = TrackLeft(), w = TrackWidth();
    const QPalette& pal = palette();
    painter.setPen(pal.color(QPalette::Mid));
    painter.setBrush(pal.color(QPalette::Base));
    painter.drawRect(left, mid - 2, w, 4);
    // The neutral position (0, or 1 on the exponential scale) as a tick in the middle.
    painter.drawLine(left + w / 2, mid + 5, left + w / 2, mid + 8);
    const QRect thumb(left + ThumbOffset() - kThumbWidth / 2, 2, kThumbWidth, height() - 4);
    painter.setPen(pal.color(QPalette::Dark));
    painter.setBrush(pal.color(hasFocus() ? QPalette::Highlight : QPalette::Button));
    painter.drawRect(thumb.adjusted(0, 0, -1, -1));
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = QRect(0, 0, edit_->x() - 4, height());
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

void TFilterSlider::keyPressEvent(QKeyEvent* event) {
    const bool linear = mode_ == TSliderMode::smLinear;
    const double step = linear ? 1 : 0.1;
    const double page = linear ? 10 : 1;
    switch (event->key()) {
    case Qt::Key_Home:
        SetPosition(Minimum());
        break;
    case Qt::Key_End:
        SetPosition(Maximum());
        break;
    case Qt::Key_Left:
    // Up lowers the value like Left and Down raises it like Right; the page keys move 10 linear or
    // 1 exponential.
    case Qt::Key_Up:
        SetPosition(position_ - step);
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        SetPosition(position_ + step);
        break;
    case Qt::Key_PageUp:
        SetPosition(position_ - page);
        break;
    case Qt::Key_PageDown:
        SetPosition(position_ + page);
        break;
    case Qt::Key_R:
        SetPosition(linear ? 0 : 1);
        break;
    default:
        // Keys not handled here go to the base class and are not accepted.
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void TFilterSlider::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    setFocus(Qt::MouseFocusReason);
    const int x = event->position().toPoint().x();
    const int thumb = TrackLeft() + ThumbOffset();
    // A click on the track away from the thumb jumps there; a click on the thumb keeps its
    // position, so a drag starts without a jump.
    if (x >= TrackLeft() && x <= TrackLeft() + TrackWidth() && std::abs(x - thumb) > kThumbWidth / 2)
        SetPosition(PositionAt(x));
    // Set for any left click, so a drag begun outside the track also moves the thumb; PositionAt
    // clamps to the ends.
    dragging_ = true;
}

void TFilterSlider::mouseMoveEvent(QMouseEvent* event) {
    if (dragging_) SetPosition(PositionAt(event->position().toPoint().x()));
}

void TFilterSlider::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) dragging_ = false;
}

void TFilterSlider::focusInEvent(QFocusEvent* event) {
    // The thumb's colour and the focus frame depend on focus.
    update();
    QWidget::focusInEvent(event);
}

void TFilterSlider::focusOutEvent(QFocusEvent* event) {
    update();
    QWidget::focusOutEvent(event);
}

void TFilterSlider::EditChanged(const QString& text) {
    bool ok = false;
    const double value = QLocale().toDouble(text, &ok);
    // Incomplete text such as a lone minus fails to parse and leaves the position as it is.
    if (ok) SetPosition(value);
}

bool TFilterSlider::eventFilter(QObject* watched, QEvent* event) {
    // Leaving the box shows the position the slider took.
    if (watched == edit_ && event->type() == QEvent::FocusOut) edit_->setText(PositionText());
    return QWidget::eventFilter(watched, event);
}
