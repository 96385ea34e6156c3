#pragma once

#include "controls/TLocalizerForm.h"

#include <QList>
#include <QPicture>

class PreviewPageView;
class QLabel;
class QScrollArea;
class QToolButton;
class QPushButton;

// Shows preview pages one at a time with paging and zoom. Sizes are the screen's logical pixels; a
// page is drawn from its recorded commands at the size it is shown, in the screen's device pixels.
class TPrintPreviewDlg : public TLocalizerDialog {
    Q_OBJECT
public:
    enum ZoomMode { ZoomFree = 0, ZoomWholePage = 1, ZoomPageWidth = 2, ZoomPageHeight = 3 };

    TPrintPreviewDlg(QWidget* parent, const QList<QPicture>& pages);

    int PageCount() const { return int(pages_.size()); }
    int PageIndex() const { return pageIndex_; }
    ZoomMode Mode() const { return mode_; }
    QSize NaturalSize() const { return natural_; }
    // The size the page is shown at.
    QSize PictureSize() const;
    PreviewPageView* Picture() const { return img_; }
    QWidget* Spacer() const { return bev_; }
    QScrollArea* ScrollBox() const { return sb_; }

    void ShowPage(int index);
    void ZoomIn();
    void ZoomOut();
    void OriginalSize();
    void WholePage();
    void PageWidth();
    void PageHeight();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetPictureSize(int width, int height);
    void ApplyMode();
    QSize ClientSize() const;

    QList<QPicture> pages_;
    int pageIndex_ = -1;
    QSize natural_{1, 1};
    ZoomMode mode_ = ZoomFree;
    bool firstShow_ = true;
    QLabel* lblSeitenzahl_ = nullptr;
    QScrollArea* sb_ = nullptr;
    QWidget* canvas_ = nullptr;
    PreviewPageView* img_ = nullptr;
    QWidget* bev_ = nullptr;
};

// Shows the pages in a modal preview window.
void ShowPreview(QWidget* parent, const QList<QPicture>& pages);
