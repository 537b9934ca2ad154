/*
 * Fits a picture into a square icon, either as a bitmap or as SVG text. Both paths first crop the
 * picture to the box of pixels with non-zero alpha and centre it in a square. squareIcon then
 * enlarges it by a whole factor when that fills enough of the square, and otherwise scales it
 * through shrink, an area-averaging filter. svgIcon instead writes one rectangle per horizontal
 * run of identical pixels. Pixels are ARGB values with alpha in the top byte.
 */
#include "graphics/square_icon.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "graphics/png_image.h"

namespace zr4 {

namespace {

struct Box {
  int left = 0, top = 0, width = 0, height = 0;
};

Box opaqueBox(const RgbaImage& image) {
  int left = image.width, top = image.height, right = -1, bottom = -1;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      // Alpha 0 counts as transparent; any other alpha widens the box.
      if ((image.at(x, y) >> 24) == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  // A fully transparent picture is kept whole rather than cropped to nothing, so the box never has
  // a zero size.
  if (right < 0) return {0, 0, image.width, image.height};
  return {left, top, right - left + 1, bottom - top + 1};
}

RgbaImage crop(const RgbaImage& image, const Box& box) {
  RgbaImage out(box.width, box.height);
  for (int y = 0; y < box.height; ++y) {
    for (int x = 0; x < box.width; ++x) out.set(x, y, image.at(box.left + x, box.top + y));
  }
  return out;
}

// Area averaging with premultiplied alpha, so that transparent pixels lend no colour to their neighbours.
RgbaImage shrink(const RgbaImage& image, int width, int height) {
  RgbaImage out(width, height);
  // fx and fy are source pixels per target pixel. Target pixel tx covers source x from tx*fx up to
  // (tx+1)*fx, fractional ends included.
  const double fx = static_cast<double>(image.width) / width;
  const double fy = static_cast<double>(image.height) / height;
  for (int ty = 0; ty < height; ++ty) {
    const double y0 = ty * fy, y1 = (ty + 1) * fy;
    for (int tx = 0; tx < width; ++tx) {
      const double x0 = tx * fx, x1 = (tx + 1) * fx;
      std::array<double, 4> sum{};  // alpha, premultiplied red, green, blue
      for (int sy = static_cast<int>(y0); sy < std::min(image.height, static_cast<int>(std::ceil(y1))); ++sy) {
        // Each source pixel is weighted by the area of its overlap with the covered rectangle, so
        // partly covered edge pixels count only in part.
        const double wy = std::min(y1, sy + 1.0) - std::max(y0, static_cast<double>(sy));
        for (int sx = static_cast<int>(x0); sx < std::min(image.width, static_cast<int>(std::ceil(x1))); ++sx) {
          const double w = wy * (std::min(x1, sx + 1.0) - std::max(x0, static_cast<double>(sx)));
          const uint32_t p = image.at(sx, sy);
          const double a = (p >> 24) / 255.0;
          sum[0] += w * a;
          sum[1] += w * a * ((p >> 16) & 0xFF);
          sum[2] += w * a * ((p >> 8) & 0xFF);
          sum[3] += w * a * (p & 0xFF);
        }
      }
      const double area = fx * fy;
      // Dividing by the covered area gives coverage. Shrinking a 2x1 pair of one opaque red pixel
      // and one transparent pixel to 1x1 gives sum[0]=1 and area 2, so alpha is 0.5 and the alpha
      // byte is 128.
      const double alpha = sum[0] / area;
      // A target with no opaque coverage is left as constructed; skipping it also avoids dividing
      // by a zero sum[0] below.
      if (alpha <= 0) continue;
      auto channel = [&](double premultiplied) {
        // Dividing the premultiplied sums by the alpha weight averages colour over the opaque
        // parts only, so the red pixel above stays at 255 red.
        return static_cast<uint32_t>(std::clamp(std::lround(premultiplied / sum[0]), 0L, 255L));
      };
      const auto a8 = static_cast<uint32_t>(std::clamp(std::lround(alpha * 255.0), 0L, 255L));
      out.set(tx, ty, a8 << 24 | channel(sum[1]) << 16 | channel(sum[2]) << 8 | channel(sum[3]));
    }
  }
  return out;
}

}  // namespace

RgbaImage squareIcon(const RgbaImage& image, int size) {
  RgbaImage square(size, size);
  if (image.empty() || size <= 0) return square;
  const RgbaImage picture = crop(image, opaqueBox(image));
  const int longest = std::max(picture.width, picture.height);
  RgbaImage fitted;
  // Whole-factor enlargement is used when the factor size/longest brings the longest side to at
  // least three quarters of the square. In a square of 64, a 16-pixel picture grows by 4 to 64,
  // while a 40-pixel picture would stay at 40, under 48, and takes the other branch.
  if (longest <= size && 4 * (size / longest) * longest >= 3 * size) {
    fitted = scaledNearest(picture, size / longest);
  } else {
    // A whole factor would leave a wide empty border (a 40 pixel picture in 64): grow past the square and
    // average down to it, so that the icon fills its canvas like its neighbours in a menu do.
    const RgbaImage source = longest < size ? scaledNearest(picture, size / longest + 1) : picture;
    const int sourceLongest = std::max(source.width, source.height);
    auto fit = [&](int length) {
      // Both sides scale by the same ratio, which keeps the aspect, and each side is at least 1
      // pixel.
      return std::max(1, static_cast<int>(std::lround(static_cast<double>(length) * size / sourceLongest)));
    };
    fitted = shrink(source, fit(source.width), fit(source.height));
  }
  // Integer halving centres the picture and puts an odd leftover pixel on the right or bottom.
  const int left = (size - fitted.width) / 2, top = (size - fitted.height) / 2;
  for (int y = 0; y < fitted.height; ++y) {
    for (int x = 0; x < fitted.width; ++x) square.set(left + x, top + y, fitted.at(x, y));
  }
  return square;
}

std::string svgIcon(const RgbaImage& image) {
  // An empty image becomes a 1x1 canvas, so the SVG always has a positive size.
  const RgbaImage picture = image.empty() ? RgbaImage(1, 1) : crop(image, opaqueBox(image));
  const int side = std::max(picture.width, picture.height);
  const int left = (side - picture.width) / 2, top = (side - picture.height) / 2;
  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(side) + "\" height=\"" +
                    std::to_string(side) + "\" viewBox=\"0 0 " + std::to_string(side) + " " + std::to_string(side) +
                    "\" shape-rendering=\"crispEdges\">\n";
  char colour[8];
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width;) {
      const uint32_t p = picture.at(x, y);
      int run = 1;
      while (x + run < picture.width && picture.at(x + run, y) == p) ++run;
      if ((p >> 24) != 0) {
        std::snprintf(colour, sizeof colour, "#%06x", static_cast<unsigned>(p & 0xFFFFFF));
        svg += "<rect x=\"" + std::to_string(left + x) + "\" y=\"" + std::to_string(top + y) + "\" width=\"" +
               std::to_string(run) + "\" height=\"1\" fill=\"" + colour + "\"";
        // Opacity is written in thousandths in scientific notation: alpha 128 gives 501e-3. Fully
        // opaque pixels get no attribute.
        if ((p >> 24) != 0xFF) svg += " fill-opacity=\"" + std::to_string((p >> 24) * 1000 / 255) + "e-3\"";
        svg += "/>\n";
      }
      // Transparent runs write nothing but still advance x, so later rectangles keep their
      // columns.
      x += run;
    }
  }
  svg += "</svg>\n";
  return svg;
}

}  // namespace zr4
