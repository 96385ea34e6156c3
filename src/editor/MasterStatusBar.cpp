/*
 * Drives three permanent labels on the main window's status bar: the pointer position, the
 * selection's geometry and the zoom. The pointer and selection texts come from format strings that
 * the main window's FormText looks up by key, and the constructor gives each key a default text
 * through FormDefaultText before any text is formed. Every length passes through Millimetres for
 * one rounded decimal in the current locale. The main window calls ShowPointer and ShowView; the
 * text builders are public as well.
 */
#include "editor/MasterStatusBar.h"

#include "document/TEinzelEtikett.h"
#include "editor/TMaster.h"

#include <QLabel>
#include <QLocale>
#include <QStatusBar>
#include <cmath>

namespace {

const QString kPointerKey = QStringLiteral("IDS_STATUSZEIGER");
const QString kSelectionKey = QStringLiteral("IDS_STATUSAUSWAHL");

QString Millimetres(double value) {
    // No "-0,0" for a value that rounds to nothing.
    const double rounded = std::nearbyint(value * 10) / 10;
    return QLocale().toString(rounded == 0 ? 0.0 : rounded, 'f', 1);
}

QLabel* StatusField(QStatusBar* bar, const char* name) {
    auto* label = new QLabel(bar);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    label->setContentsMargins(6, 0, 6, 0);
    // Permanent widgets sit at the right in the order they are added: pointer, selection, zoom.
    bar->addPermanentWidget(label);
    return label;
}

} // namespace

TMasterStatusBar::TMasterStatusBar(TMaster& master) : master_(master) {
    master_.FormDefaultText(kPointerKey, QStringLiteral("Zeiger: %1; %2 mm"));
    master_.FormDefaultText(kSelectionKey, QStringLiteral("Auswahl: X %1  Y %2  B %3  H %4 mm"));
    QStatusBar* bar = master_.statusBar();
    pointer_ = StatusField(bar, "lblZeiger");
    selection_ = StatusField(bar, "lblAuswahl");
    zoom_ = StatusField(bar, "lblZoom");
    pointer_->setToolTip(QStringLiteral("Position des Mauszeigers auf dem Etikett"));
    selection_->setToolTip(QStringLiteral("Position, Größe und Winkel der Auswahl"));
    zoom_->setToolTip(QStringLiteral("Zoom"));
    // Fields that keep their width while the numbers change do not push the others about.
    pointer_->setMinimumWidth(pointer_->fontMetrics().horizontalAdvance(PointerText(QPointF(-888.8, -888.8))) + 12);
    zoom_->setMinimumWidth(zoom_->fontMetrics().horizontalAdvance(ZoomText(8)) + 12);
}

void TMasterStatusBar::ShowPointer(const std::optional<QPointF>& millimetres) {
    pointer_->setText(millimetres ? PointerText(*millimetres) : QString());
}

void TMasterStatusBar::ShowView(const TEinzelEtikett* design, std::optional<float> zoom) {
    selection_->setText(design ? SelectionText(*design) : QString());
    zoom_->setText(zoom ? ZoomText(*zoom) : QString());
    // Without a zoom there is no view, so a pointer position left over from it is cleared.
    if (!zoom) pointer_->clear();
}

QString TMasterStatusBar::PointerText(const QPointF& millimetres) const {
    return master_.FormText(kPointerKey).arg(Millimetres(millimetres.x()), Millimetres(millimetres.y()));
}

QString TMasterStatusBar::SelectionText(const TEinzelEtikett& design) const {
    const QString format = master_.FormText(kSelectionKey);
    if (design.SelectedCount() == 1) {
        const TFigure& figure = *design.SelectedAt(0);
        // The angle is rounded to a tenth; 359.96 rounds to 360 and is shown as 0.
        const double angle = std::nearbyint(figure.Angle() * 10) / 10;
        // The box is taken around the centre before turning: centre X 30 with width 20 gives left
        // 20.
        return format.arg(Millimetres(figure.CenterX() - figure.Width() / 2),
                          Millimetres(figure.CenterY() - figure.Height() / 2), Millimetres(figure.Width()),
                          Millimetres(figure.Height())) +
               QStringLiteral("  ") + QLocale().toString(angle == 360 ? 0.0 : angle) + u'°';
    }
    if (design.SelectedCount() == 0) return QString();
    const TMMBounds b = design.SelectionBoundsMM();
    return format.arg(Millimetres(b.Left), Millimetres(b.Top), Millimetres(b.Right - b.Left),
                      Millimetres(b.Bottom - b.Top));
}

QString TMasterStatusBar::ZoomText(float zoom) {
    // A factor of 1.25 shows as "125 %"; lrint rounds to the nearest percent, and QLocale adds
    // group separators from 1000 up.
    return QLocale().toString(qint64(std::lrint(double(zoom) * 100))) + QStringLiteral(" %");
}
