#pragma once

#include <QPixmap>
#include <QSize>
#include <QWidget>

class QPicture;

// One preview page, stretched to the widget's size and drawn from its recorded commands at the
// screen's device pixels, so that it stays sharp at any zoom and on screens with a scale factor.
// The drawing is kept as an image of the widget's size until the page, the size or the screen's
// device pixel ratio changes; a page too large for one image is drawn where it is seen.
class PreviewPageView : public QWidget {
public:
    explicit PreviewPageView(QWidget* parent = nullptr);

    // The page (kept by the caller) and its size at 100 %; none shows an empty white page.
    void SetPage(const QPicture* page, QSize natural);
    // The image the page was last shown from: the widget's size in device pixels, with the
    // widget's device pixel ratio. Null while none is kept.
    const QPixmap& Image() const { return image_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Draw(QPainter& painter) const;

    const QPicture* page_ = nullptr;
    QSize natural_{1, 1};
    QPixmap image_;
};
