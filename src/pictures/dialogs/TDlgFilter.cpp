/*
 * Serves as the base of the picture filter dialogs. It shows the original and a filtered preview
 * side by side, with one slider per SliderSetup. Each slider change refilters a preview copy
 * through the virtual Filter. OK runs Filter on the full picture with the progress bar, stores the
 * result and accepts. Reset restores every slider's default and refreshes the preview.
 */
#include "pictures/dialogs/TDlgFilter.h"

#include "controls/DialogButtons.h"
#include "controls/ErrorReport.h"
#include "pictures/dialogs/TFilterPic.h"
#include "pictures/dialogs/TFilterSlider.h"
#include "platform/BusyIndicator.h"
#include "platform/DIBImaging.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kChangeDelay = 40;

// Filters work on 24 and 32 bits; anything less is widened first.
TPackedDIB AtLeast24Bits(const TPackedDIB& dib) {
    // Empty and deep-enough pictures are returned as they are; only shallower ones are converted
    // to 24 bits.
    if (dib.IsEmpty() || dib.BitCount() >= 24) return dib;
    return ConvertDIB(dib, 24);
}

} // namespace

TDlgFilter::TDlgFilter(QWidget* parent, const char* objectName, const char* caption,
                       const QVector<SliderSetup>& sliders)
    : TLocalizerDialog(parent) {
    setObjectName(QLatin1String(objectName));
    setWindowTitle(QString::fromUtf8(caption));

    auto* pictures = new QHBoxLayout;
    imgOriginal_ = new TFilterPic(this);
    imgOriginal_->setObjectName(QStringLiteral("imgOriginal"));
    imgPreview_ = new TFilterPic(this);
    imgPreview_->setObjectName(QStringLiteral("imgVorschau"));
    for (TFilterPic* pic : {imgOriginal_, imgPreview_}) {
        pic->setFixedSize(300, 225);
        pictures->addWidget(pic);
    }

    auto* grid = new QGridLayout;
    grid->setColumnMinimumWidth(0, 75);
    grid->setHorizontalSpacing(8);
    for (const SliderSetup& setup : sliders) {
        // The row is the count before this slider is appended, so rows follow the setup order from
        // 0.
        const int row = int(sliders_.size());
        auto* label = new QLabel(QString::fromUtf8(setup.caption), this);
        label->setObjectName(QLatin1String(setup.label));
        auto* slider = new TFilterSlider(this);
        slider->setObjectName(QLatin1String(setup.slider));
        slider->setMinimumWidth(510);
        slider->SetSliderMode(setup.exponential ? TSliderMode::smExpo : TSliderMode::smLinear);
        // The default position is set while the delay is 0, and the delay applies only afterwards.
        // OnChange is assigned after both, so building the row never refreshes the preview.
        slider->SetChangeDelay(0);
        slider->SetPosition(setup.defaultPosition);
        slider->SetChangeDelay(kChangeDelay);
        slider->OnChange = [this] { RefreshPreview(); };
        label->setBuddy(slider);
        grid->addWidget(label, row, 0);
        grid->addWidget(slider, row, 1);
        sliders_ << slider;
        // defaults_ runs parallel to sliders_; ResetSliders pairs them by index.
        defaults_ << setup.defaultPosition;
    }

    // OK confirms through the filter's own check; the extra buttons of a filter join the reset button.
    buttonRow_ = DialogButtonRow(
        this,
        {{QStringLiteral("BtnZuruecksetzen"), QStringLiteral("&Zurücksetzen"), QDialogButtonBox::ResetRole},
         {QStringLiteral("BtnOK"), QStringLiteral("&OK"), QDialogButtonBox::AcceptRole},
         {QStringLiteral("Button2"), QStringLiteral("&Abbrechen"), QDialogButtonBox::RejectRole}},
        TButtonRowWiring::RejectOnly);
    // With RejectOnly, OK is not tied to accept; the button is wired below so that accept happens
    // only after Confirm succeeds.
    connect(buttonRow_->findChild<QPushButton*>(QStringLiteral("BtnZuruecksetzen")), &QPushButton::clicked, this,
            &TDlgFilter::ResetSliders);
    connect(buttonRow_->findChild<QPushButton*>(QStringLiteral("BtnOK")), &QPushButton::clicked, this,
            [this] { RunGuarded([this] { Confirm(); }); });

    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("ProgressBar"));
    progress_->setRange(0, 100);
    progress_->setValue(0);
    progress_->setTextVisible(false);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(pictures);
    layout->addSpacing(6);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addWidget(buttonRow_);
    layout->addWidget(progress_);
    resize(625, 445);
}

void TDlgFilter::SetPicture(const TPackedDIB& dib) {
    imgOriginal_->Dib().SetDIB(dib);
    // FilterNewPreview decides whether a new picture gets a filtered preview or an unfiltered
    // copy.
    if (FilterNewPreview())
        RefreshPreview();
    else
        imgPreview_->Dib().SetDIB(imgOriginal_->PreviewCopy());
}

const TPackedDIB& TDlgFilter::Picture() const {
    return imgOriginal_->Dib().DIB();
}

void TDlgFilter::RefreshPreview() {
    RunGuarded([this] {
        // The preview filters a copy of the original's preview picture, widened if needed, with no
        // progress callback.
        TPackedDIB copy = AtLeast24Bits(imgOriginal_->PreviewCopy());
        Filter(copy, nullptr);
        imgPreview_->Dib().SetDIB(std::move(copy));
    });
}

void TDlgFilter::ResetSliders() {
    for (int i = 0; i < sliders_.size(); ++i)
        sliders_[i]->SetPosition(defaults_[i]);
    RefreshPreview();
}

QPushButton* TDlgFilter::AddButton(const char* objectName, const char* caption) {
    // Extra buttons share the reset role, so they stand with the reset button.
    QPushButton* button = buttonRow_->addButton(QString::fromUtf8(caption), QDialogButtonBox::ResetRole);
    button->setObjectName(QLatin1String(objectName));
    // Without auto-default, focusing an extra button does not make it the default button.
    button->setAutoDefault(false);
    return button;
}

void TDlgFilter::Confirm() {
    // The full picture is filtered, not the preview copy.
    TPackedDIB picture = AtLeast24Bits(Picture());
    {
        BusyScope busy(BusyWhileFiltering());
        Filter(picture, [this](int percent) {
            progress_->setValue(percent);
            progress_->repaint();
        });
    }
    // The busy scope has ended by here. If Filter throws, execution leaves before SetDIB and
    // accept, and RunGuarded receives the exception.
    imgOriginal_->Dib().SetDIB(std::move(picture));
    accept();
}
