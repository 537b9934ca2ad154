/*
 * Converts decoded RGBA images to QImage and draws them in a widget at the largest whole-number
 * scale that fits, centred and without smoothing, so pixels stay square. Left-button double-clicks
 * are passed on as a signal.
 */
#include "editor/pixel_picture.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cstring>

namespace zr4::ui {

QImage toQImage(const RgbaImage& image) {
  if (image.empty()) return {};
  QImage out(image.width, image.height, QImage::Format_ARGB32);
  for (int y = 0; y < image.height; ++y) {
    // The copy goes row by row because QImage scanlines may be padded; each source row holds width
    // 32-bit pixels.
    std::memcpy(out.scanLine(y), image.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(image.width),
                static_cast<size_t>(image.width) * sizeof(uint32_t));
  }
  return out;
}

PixelPicture::PixelPicture(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent, false); }

void PixelPicture::setImage(const std::optional<RgbaImage>& image) {
  image_ = image ? toQImage(*image) : QImage();
  update();
}

void PixelPicture::clear() {
  image_ = QImage();
  update();
}

int PixelPicture::scale() const {
  if (image_.isNull()) return 0;
  // Example: a 40×30 image in a 130×100 widget gives min(3, 3) = 3. The factor is at least 1, so
  // in a smaller widget the image overflows and is clipped at the edges.
  return std::max(1, std::min(width() / image_.width(), height() / image_.height()));
}

void PixelPicture::paintEvent(QPaintEvent*) {
  if (image_.isNull()) return;
  QPainter painter(this);
  const int factor = scale();
  const QSize size = image_.size() * factor;
  // Half the spare room on each side centres the image; it turns negative when the image is larger
  // than the widget.
  const QPoint topLeft((width() - size.width()) / 2, (height() - size.height()) / 2);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(QRect(topLeft, size), image_);
}

void PixelPicture::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit doubleClicked();
  QWidget::mouseDoubleClickEvent(event);
}

}  // namespace zr4::ui
