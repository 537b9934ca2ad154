#pragma once

#include <QImage>
#include <QWidget>
#include <optional>

#include "graphics/rgba_image.h"

namespace zr4::ui {

// A picture box for game graphics: draws an image scaled up by the largest whole factor that fits, so
// that pixels stay square and sharp. Reports double-clicks (the flags open the country name on one).
class PixelPicture : public QWidget {
  Q_OBJECT
 public:
  explicit PixelPicture(QWidget* parent = nullptr);

  void setImage(const std::optional<RgbaImage>& image);
  void clear();
  bool hasImage() const { return !image_.isNull(); }
  const QImage& image() const { return image_; }
  // The factor the image is drawn with at the current size (0 without image).
  int scale() const;

 signals:
  void doubleClicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  QImage image_;
};

// The Qt image of a decoded picture (skipped pixels stay transparent).
QImage toQImage(const RgbaImage& image);

}  // namespace zr4::ui
