#pragma once

#include "controls/TLocalizerForm.h"
#include "platform/TPackedDIB.h"

#include <QVector>
#include <functional>

class QDialogButtonBox;
class QProgressBar;
class QPushButton;
class TFilterPic;
class TFilterSlider;

// The common frame of the picture correction dialogs: the picture as it is and a live preview
// side by side, one slider per parameter below them, a progress bar, and Reset, OK and Cancel.
// Give the picture with SetPicture, run exec(); after OK, Picture() is the filtered picture,
// after Cancel the picture as given.
class TDlgFilter : public TLocalizerDialog {
    Q_OBJECT
public:
    void SetPicture(const TPackedDIB& dib);
    const TPackedDIB& Picture() const;

    TFilterPic* Original() const { return imgOriginal_; }
    TFilterPic* Preview() const { return imgPreview_; }
    TFilterSlider* Slider(int index) const { return sliders_.value(index); }

protected:
    struct SliderSetup {
        const char* slider; // object name of the slider
        const char* label;  // object name of its label
        const char* caption;
        bool exponential;
        double defaultPosition;
    };
    TDlgFilter(QWidget* parent, const char* objectName, const char* caption, const QVector<SliderSetup>& sliders);

    // Filters the picture with the sliders' current positions, reporting to progress when given.
    virtual void Filter(TPackedDIB& dib, const std::function<void(int)>& progress) const = 0;
    // Whether filtering the full picture shows the busy cursor.
    virtual bool BusyWhileFiltering() const { return false; }
    // Whether a new picture's preview is filtered at once instead of shown as it is.
    virtual bool FilterNewPreview() const { return false; }

    void RefreshPreview();
    void ResetSliders();
    QPushButton* AddButton(const char* objectName, const char* caption);

private:
    void Confirm();

    TFilterPic* imgOriginal_ = nullptr;
    TFilterPic* imgPreview_ = nullptr;
    QVector<TFilterSlider*> sliders_;
    QVector<double> defaults_;
    QProgressBar* progress_ = nullptr;
    QDialogButtonBox* buttonRow_ = nullptr;
};
