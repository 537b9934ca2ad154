/*
 * Builds the demo icon archive from drawings made in code. writeDemoArchive cycles through the
 * icon kinds and paint schemes, and draws each icon on a Canvas with a routine chosen by its kind.
 * Each icon is then lit, outlined and shadowed in that order, and encoded as a shape file of left-
 * and right-facing images. The odd members, the flags member and filler members repeating drawn
 * icons follow. All members are then encoded into one archive and written; the steps share only
 * constant tables.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "demo_folder.h"
#include "graphics/archive_directory.h"
#include "graphics/shape_encoder.h"
#include "io/file_io.h"

// Draws the demo archive: unit icons that read at a glance (tanks, guns, infantry, aircraft, ships,
// forts and a few more), a flags member with the invented countries' flags, and some deliberately odd
// members for the icon checks to find.
namespace zr4::demo {

namespace {

// The coordinates in the drawing routines below are laid out for this 50 by 40 pixel image.
constexpr int kIconWidth = 50;
constexpr int kIconHeight = 40;
// Nine images per icon shape file, the first four facing left (see iconShapeFile).
constexpr int kImagesPerIcon = 9;
constexpr int kFlagWidth = 21;
constexpr int kFlagHeight = 14;
// The 31 flag designs repeat in order: images 0..30, 31..61 and 62..92 each show every design, and
// 93..103 show designs 0..10.
constexpr int kFlagImages = 104;

// Palette indexes used by the drawings.
constexpr int kBlack = 0;
constexpr int kWhite = 232;
constexpr int kShadow = 14;
constexpr int kRed = 122;
constexpr int kDarkRed = 133;
constexpr int kYellow = 109;
constexpr int kOrange = 116;
constexpr int kBlue = 253;
constexpr int kSkyBlue = 252;
constexpr int kGreen = 254;
constexpr int kSkin = 150;
constexpr int kGlass = 181;
constexpr int kWater = 252;
constexpr int kWaterLight = 233;

// Three shades of one paint: the lit top, the body, the side in shade.
struct Material {
  // Each shade is a palette index; shade recognises a material by its mid index and puts light or
  // dark at its edges.
  int light;
  int mid;
  int dark;
};

constexpr Material kGreyPaint{7, 10, 12};
constexpr Material kBlueGrey{180, 178, 177};
constexpr Material kOlive{58, 61, 63};
constexpr Material kDarkGreen{217, 215, 213};
constexpr Material kDesert{98, 96, 147};
constexpr Material kSand{100, 149, 146};
constexpr Material kBrown{85, 83, 65};
constexpr Material kNavy{241, 244, 247};
constexpr Material kConcrete{5, 7, 9};
constexpr Material kStone{155, 152, 149};
constexpr Material kSteel{11, 12, 13};  // tracks, wheels, barrels
constexpr Material kRubber{13, 14, 15};
constexpr Material kCanvas{34, 32, 67};
constexpr Material kAirGrey{201, 200, 202};
constexpr Material kAirGreen{60, 59, 210};
constexpr Material kUniformGrey{216, 214, 212};
constexpr Material kUniformKhaki{33, 32, 66};
constexpr Material kUniformGreen{61, 62, 211};
constexpr Material kWood{146, 145, 144};

// shade only recognises materials listed here. It maps mid indexes with emplace, which keeps the
// first entry, and kCanvas and kUniformKhaki both have mid 32. Khaki bodies therefore get
// kCanvas's light and dark.
const Material kAllMaterials[] = {kGreyPaint, kBlueGrey,    kOlive,        kDarkGreen,    kDesert, kSand,   kBrown,
                                  kNavy,      kConcrete,    kStone,        kSteel,        kRubber, kCanvas, kAirGrey,
                                  kAirGreen,  kUniformGrey, kUniformKhaki, kUniformGreen, kWood};

// A paint scheme: the main paint, a camouflage paint (or none) and the nation's marking colours.
struct Scheme {
  Material body;
  int camo;  // -1 = plain
  // The marking colours of the roundels, armbands, ensigns and flags in the drawings.
  int mark1;
  int mark2;
};

const Scheme kSchemes[] = {
    {kGreyPaint, -1, kWhite, kBlack}, {kOlive, 213, kWhite, kRed},    {kDesert, 65, kBlack, kYellow},
    {kDarkGreen, 67, kRed, kWhite},   {kBlueGrey, -1, kBlue, kWhite}, {kSand, 59, kGreen, kWhite},
    {kBrown, 61, kYellow, kBlue},     {kOlive, -1, kOrange, kBlack},
};

struct Point {
  double x;
  double y;
};

class Canvas {
 public:
  Canvas(int w, int h) : image_(w, h) {}
  IndexedImage& image() { return image_; }

  void pixel(int x, int y, int c) { image_.set(x, y, c); }
  void rect(int x0, int y0, int x1, int y1, int c) {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) pixel(x, y, c);
  }
  // Fills a polygon by the even-odd rule, sampling pixel centres.
  void polygon(const std::vector<Point>& pts, int c) {
    // Scans every row of the image, whatever the polygon's extent. Each edge that the row's centre
    // line crosses adds its crossing x. The half-open test counts an edge ending on the line only
    // once, and horizontal edges never count, so there is no division by zero.
    for (int y = 0; y < image_.height; ++y) {
      double sy = y + 0.5;
      std::vector<double> xs;
      for (size_t i = 0; i < pts.size(); ++i) {
        Point a = pts[i];
        Point b = pts[(i + 1) % pts.size()];
        if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy))
          xs.push_back(a.x + (sy - a.y) * (b.x - a.x) / (b.y - a.y));
      }
      std::sort(xs.begin(), xs.end());
      for (size_t i = 0; i + 1 < xs.size(); i += 2) {
        // Fills the pixels whose centres lie between a pair of crossings. For crossings 3.2 and
        // 7.0, x starts at ceil(2.7) = 3 and runs while x + 0.5 <= 7, giving pixels 3 to 6.
        for (int x = static_cast<int>(std::ceil(xs[i] - 0.5)); x + 0.5 <= xs[i + 1]; ++x) pixel(x, y, c);
      }
    }
  }
  void ellipse(double cx, double cy, double rx, double ry, int c) {
    // Covers the bounding box widened by a pixel each way, and paints a pixel when its centre lies
    // inside the normalised circle.
    for (int y = static_cast<int>(cy - ry) - 1; y <= static_cast<int>(cy + ry) + 1; ++y) {
      for (int x = static_cast<int>(cx - rx) - 1; x <= static_cast<int>(cx + rx) + 1; ++x) {
        double dx = (x + 0.5 - cx) / rx;
        double dy = (y + 0.5 - cy) / ry;
        if (dx * dx + dy * dy <= 1.0) pixel(x, y, c);
      }
    }
  }
  // A straight bar of the given thickness from a to b.
  void bar(Point a, Point b, double thickness, int c) {
    double dx = b.x - a.x;
    double dy = b.y - a.y;
    double len = std::sqrt(dx * dx + dy * dy);
    // (nx, ny) is the unit normal scaled to half the thickness, so the four corners lie that far
    // either side of the line from a to b.
    double nx = -dy / len * thickness / 2;
    double ny = dx / len * thickness / 2;
    polygon({{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}}, c);
  }
  // Repaints pixels of colour `over` inside an ellipse: camouflage blotches that stay on the paint.
  void blotch(double cx, double cy, double rx, double ry, int over, int c) {
    for (int y = static_cast<int>(cy - ry) - 1; y <= static_cast<int>(cy + ry) + 1; ++y) {
      for (int x = static_cast<int>(cx - rx) - 1; x <= static_cast<int>(cx + rx) + 1; ++x) {
        double dx = (x + 0.5 - cx) / rx;
        double dy = (y + 0.5 - cy) / ry;
        // Only pixels still of colour `over` change, so blotches never spill onto background,
        // tracks or markings in other colours.
        if (dx * dx + dy * dy <= 1.0 && image_.at(x, y) == over) pixel(x, y, c);
      }
    }
  }

 private:
  IndexedImage image_;
};

// Light from above: the top edge of every painted part is lit, the bottom edge shaded.
void shade(IndexedImage& image) {
  std::map<int, Material> ramps;
  for (const Material& m : kAllMaterials) ramps.emplace(m.mid, m);
  // Reading from this untouched copy keeps a pixel already changed to light or dark from making
  // its neighbour look like an edge.
  IndexedImage source = image;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      int c = source.at(x, y);
      auto ramp = ramps.find(c);
      if (ramp == ramps.end()) continue;
      // A pixel whose upper neighbour has another colour is a top edge and gets the light shade.
      // The lower neighbour decides the dark shade, except where that neighbour is already the
      // material's dark, as under a soldier's body over legs in uniform.dark.
      if (source.at(x, y - 1) != c) {
        image.set(x, y, ramp->second.light);
      } else if (source.at(x, y + 1) != c && source.at(x, y + 1) != ramp->second.dark) {
        image.set(x, y, ramp->second.dark);
      }
    }
  }
}

// A one-pixel dark outline around everything painted.
void outline(IndexedImage& image) {
  IndexedImage source = image;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      // Negative values mark unpainted pixels. Only these become outline, and only when one of
      // their eight neighbours is painted.
      if (source.at(x, y) >= 0) continue;
      bool edge = false;
      for (int dy = -1; dy <= 1 && !edge; ++dy)
        for (int dx = -1; dx <= 1 && !edge; ++dx) edge = (dx != 0 || dy != 0) && source.at(x + dx, y + dy) >= 0;
      if (edge) image.set(x, y, kBlack);
    }
  }
}

// The silhouette cast down and to the right; a flying unit's shadow falls further and is dithered.
void castShadow(IndexedImage& image, int dx, int dy, bool dithered) {
  IndexedImage source = image;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      // A pixel gets shadow when it is unpainted and the pixel dx, dy up and to the left of it is
      // painted, so the shadow lies beside the silhouette and never over it.
      if (source.at(x, y) >= 0 || source.at(x - dx, y - dy) < 0) continue;
      // The dithered shadow keeps only pixels where x + y is even: a black checkerboard.
      if (dithered && (x + y) % 2 != 0) continue;
      image.set(x, y, dithered ? kBlack : kShadow);
    }
  }
}

void camouflage(Canvas& canvas, const Scheme& scheme, unsigned seed) {
  if (scheme.camo < 0) return;
  // Places seven blotches with a linear congruential step on the seed, so each routine's fixed
  // seed gives the same pattern on every run. Centres fall at x 4..45 and y 6..33, and the
  // unsigned arithmetic wraps.
  for (int i = 0; i < 7; ++i) {
    seed = seed * 1103515245u + 12345u;
    double cx = 4 + (seed >> 8) % 42;
    double cy = 6 + (seed >> 16) % 28;
    canvas.blotch(cx, cy, 3.5, 2.2, scheme.body.mid, scheme.camo);
  }
}

void roadWheels(Canvas& c, int firstX, int count, int spacing, int y, double r) {
  for (int i = 0; i < count; ++i) {
    c.ellipse(firstX + i * spacing, y, r, r, kRubber.mid);
    c.ellipse(firstX + i * spacing, y, r * 0.45, r * 0.45, kSteel.light);
  }
}

void drawTank(Canvas& c, const Scheme& s, bool heavy) {
  // Tracks with road wheels.
  c.polygon({{5, 27}, {42, 27}, {45, 30}, {42, 34}, {8, 34}, {4, 30}}, kSteel.mid);
  // Light tanks get 5 wheels 7 pixels apart (x 10 to 38); heavy tanks get 6 wheels 6 pixels apart
  // (x 10 to 40).
  roadWheels(c, 10, heavy ? 6 : 5, heavy ? 6 : 7, 31, 2.6);
  // Hull, turret, gun.
  c.polygon({{3, 27}, {7, 19}, {41, 19}, {46, 27}}, s.body.mid);
  if (heavy) {
    c.polygon({{12, 19}, {14, 10}, {33, 10}, {35, 19}}, s.body.mid);
    c.bar({33, 13.5}, {49, 13.5}, 2.2, kSteel.mid);
    c.rect(46, 12, 48, 15, kSteel.mid);
  } else {
    c.polygon({{15, 19}, {18, 12}, {31, 12}, {34, 19}}, s.body.mid);
    c.bar({33, 15}, {47, 15}, 2, kSteel.mid);
  }
  c.rect(19, heavy ? 8 : 10, 23, heavy ? 9 : 11, s.body.mid);
  // Camouflage comes after the body parts and before the markings, so blotches cover hull, turret
  // and hatch while the roundel drawn next stays clean.
  camouflage(c, s, heavy ? 7u : 3u);
  c.ellipse(24, 23, 2.2, 2.2, s.mark1);
  c.ellipse(24, 23, 1.0, 1.0, s.mark2);
}

void drawArmouredCar(Canvas& c, const Scheme& s) {
  for (int x : {11, 23, 36}) {
    c.ellipse(x, 31, 3.6, 3.6, kRubber.mid);
    c.ellipse(x, 31, 1.4, 1.4, kSteel.light);
  }
  c.polygon({{5, 28}, {8, 20}, {40, 20}, {45, 24}, {45, 28}}, s.body.mid);
  c.polygon({{17, 20}, {19, 14}, {29, 14}, {31, 20}}, s.body.mid);
  c.bar({29, 16.5}, {41, 16.5}, 1.6, kSteel.mid);
  c.rect(41, 22, 43, 23, kGlass);
  camouflage(c, s, 11u);
  c.ellipse(13, 24, 1.8, 1.8, s.mark1);
}

void drawTruck(Canvas& c, const Scheme& s) {
  for (int x : {11, 19, 38}) {
    c.ellipse(x, 31, 3.4, 3.4, kRubber.mid);
    c.ellipse(x, 31, 1.3, 1.3, kSteel.light);
  }
  c.rect(4, 26, 44, 28, kSteel.mid);
  c.polygon({{4, 26}, {5, 13}, {30, 13}, {30, 26}}, kCanvas.mid);  // canvas-covered cargo bed
  for (int x : {11, 18, 25}) c.rect(x, 14, x, 25, kCanvas.dark);
  c.polygon({{32, 26}, {32, 15}, {40, 15}, {44, 21}, {46, 26}}, s.body.mid);
  c.polygon({{35, 17}, {39, 17}, {42, 21}, {35, 21}}, kGlass);
  camouflage(c, s, 5u);
}

void drawGun(Canvas& c, const Scheme& s, bool howitzer) {
  c.bar({20, 29}, {3, 35}, 2.4, s.body.mid);  // trail
  if (howitzer) {
    c.bar({20, 24}, {42, 7}, 3.2, s.body.mid);
    c.bar({38, 10}, {45, 4.6}, 2.2, kSteel.mid);
    c.polygon({{15, 28}, {18, 18}, {27, 18}, {28, 28}}, s.body.mid);
  } else {
    c.bar({20, 22}, {47, 19}, 2.2, kSteel.mid);
    c.rect(45, 18, 47, 21, kSteel.mid);
    c.polygon({{15, 14}, {24, 12}, {26, 28}, {16, 28}}, s.body.mid);  // shield
  }
  c.ellipse(21, 29, 5.2, 5.2, kRubber.mid);
  c.ellipse(21, 29, 2.4, 2.4, s.body.mid);
  c.ellipse(21, 29, 0.9, 0.9, kSteel.dark);
  camouflage(c, s, 13u);
}

void drawAntiAir(Canvas& c, const Scheme& s) {
  c.polygon({{6, 31}, {44, 31}, {40, 34}, {10, 34}}, s.body.mid);  // platform
  c.bar({10, 34}, {3, 37}, 2, s.body.mid);
  c.bar({40, 34}, {47, 37}, 2, s.body.mid);
  c.polygon({{17, 31}, {19, 22}, {31, 22}, {33, 31}}, s.body.mid);
  c.bar({25, 24}, {42, 4}, 1.8, kSteel.mid);
  c.bar({28, 26}, {46, 7}, 1.8, kSteel.mid);
  c.rect(22, 18, 28, 22, s.body.mid);  // sight and gunner's shield
  camouflage(c, s, 17u);
}

void drawSoldier(Canvas& c, int x, int foot, const Scheme& s, const Material& uniform) {
  c.rect(x - 2, foot - 5, x - 1, foot, uniform.dark);  // legs
  c.rect(x + 1, foot - 5, x + 2, foot, uniform.dark);
  c.rect(x - 2, foot, x - 1, foot, kBlack);
  c.rect(x + 1, foot, x + 2, foot, kBlack);
  c.rect(x - 3, foot - 12, x + 3, foot - 5, uniform.mid);  // body
  c.rect(x - 3, foot - 7, x + 3, foot - 7, kWood.dark);    // belt
  c.rect(x - 3, foot - 11, x - 2, foot - 10, s.mark1);     // national armband
  c.rect(x - 1, foot - 15, x + 1, foot - 13, kSkin);       // face
  c.ellipse(x + 0.5, foot - 15.5, 3.2, 2.0, s.body.mid);   // helmet
  c.bar({static_cast<double>(x - 4), foot - 4.0}, {static_cast<double>(x + 6), foot - 16.0}, 1.4, kWood.mid);
  c.rect(x + 5, foot - 18, x + 5, foot - 16, kSteel.mid);  // bayonet
}

void drawInfantry(Canvas& c, const Scheme& s) {
  const Material uniforms[] = {kUniformGrey, kUniformKhaki, kUniformGreen};
  // The uniform follows the scheme's body mid index modulo 3: kOlive's 61 gives 1, kUniformKhaki,
  // and kDesert's 96 gives 0, kUniformGrey.
  const Material& uniform = uniforms[static_cast<size_t>(s.body.mid) % 3];
  drawSoldier(c, 10, 31, s, uniform);
  drawSoldier(c, 38, 31, s, uniform);
  // The third soldier stands four pixels lower and is drawn last, so it overlaps the other two.
  drawSoldier(c, 24, 35, s, uniform);
}

// The fuselage runs along y 20 with the propeller at x 44, so the aircraft faces right like the
// other drawings; a roundel sits on each wing half.
void drawFighter(Canvas& c, const Scheme& s, const Material& paint) {
  c.polygon({{21, 3}, {27, 3}, {29, 18}, {29, 22}, {27, 37}, {21, 37}, {19, 22}, {19, 18}}, paint.mid);  // wing
  c.polygon({{4, 13}, {9, 13}, {10, 19}, {10, 21}, {9, 27}, {4, 27}}, paint.mid);                        // tailplane
  c.ellipse(25, 20, 19, 3.4, paint.mid);                                                                 // fuselage
  c.ellipse(31, 20, 3.5, 1.8, kGlass);                                                                   // canopy
  c.rect(44, 14, 44, 26, kSteel.light);  // propeller disc
  c.ellipse(24, 8, 2.4, 2.4, s.mark1);
  c.ellipse(24, 8, 1.0, 1.0, s.mark2);
  c.ellipse(24, 32, 2.4, 2.4, s.mark1);
  c.ellipse(24, 32, 1.0, 1.0, s.mark2);
}

// Four engines at y 8, 14, 26 and 32, each with a one-pixel propeller line at x 35.
void drawBomber(Canvas& c, const Scheme& s, const Material& paint) {
  c.polygon({{22, 1}, {29, 1}, {31, 18}, {31, 22}, {29, 39}, {22, 39}, {20, 22}, {20, 18}}, paint.mid);
  c.polygon({{3, 12}, {8, 12}, {9, 19}, {9, 21}, {8, 28}, {3, 28}}, paint.mid);
  for (double y : {8.0, 14.0, 26.0, 32.0}) {
    c.ellipse(31, y, 4, 1.6, paint.mid);  // engine nacelles
    c.rect(35, static_cast<int>(y) - 3, 35, static_cast<int>(y) + 2, kSteel.light);
  }
  c.ellipse(24, 20, 22, 3.2, paint.mid);
  c.ellipse(43, 20, 2.5, 2.0, kGlass);
  c.ellipse(25, 5, 2.2, 2.2, s.mark1);
  c.ellipse(25, 35, 2.2, 2.2, s.mark1);
  c.ellipse(25, 5, 0.9, 0.9, s.mark2);
  c.ellipse(25, 35, 0.9, 0.9, s.mark2);
}

// A three-row strip from `top`, with a three-pixel highlight every seven pixels.
void water(Canvas& c, int top) {
  c.rect(0, top, kIconWidth - 1, top + 2, kWater);
  for (int x = 2; x < kIconWidth; x += 7) c.rect(x, top, x + 2, top, kWaterLight);
}

void drawWarship(Canvas& c, const Scheme& s, bool big) {
  water(c, 33);
  c.polygon({{1, 25}, {48, 25}, {44, 33}, {5, 33}}, kNavy.mid);  // hull
  // The dark red band covers rows 31 to 33; row 33 lies on the water strip drawn before the hull.
  c.rect(2, 31, 46, 33, kDarkRed);                               // below the waterline
  if (big) {
    c.rect(16, 18, 32, 24, kNavy.mid);
    c.rect(23, 11, 29, 17, kNavy.mid);
    c.rect(19, 12, 21, 17, kNavy.dark);  // funnel
    c.rect(26, 3, 26, 10, kSteel.mid);   // mast
    for (int x : {36, 9}) c.rect(x, 21, x + 5, 24, kNavy.mid);
    c.bar({40, 22}, {47, 21}, 1.4, kSteel.mid);
    c.bar({10, 22}, {3, 21}, 1.4, kSteel.mid);
  } else {
    c.rect(20, 19, 31, 24, kNavy.mid);
    c.rect(27, 14, 31, 18, kNavy.mid);
    c.rect(22, 14, 24, 18, kNavy.dark);
    c.rect(29, 6, 29, 13, kSteel.mid);
    c.rect(37, 22, 40, 24, kNavy.mid);
    c.bar({39, 22.5}, {45, 22}, 1.2, kSteel.mid);
  }
  c.rect(1, 24, 1, 24, s.mark1);
  c.rect(2, 17, 2, 24, kSteel.mid);  // ensign staff
  c.rect(3, 17, 6, 19, s.mark1);
  c.rect(3, 18, 6, 18, s.mark2);
}

void drawSubmarine(Canvas& c, const Scheme& s) {
  water(c, 30);
  c.ellipse(25, 28, 22, 3.5, kNavy.dark);
  c.rect(4, 28, 46, 30, kNavy.dark);
  c.polygon({{18, 26}, {20, 18}, {29, 18}, {31, 26}}, kNavy.mid);  // conning tower
  c.rect(24, 12, 24, 17, kSteel.mid);                              // periscope
  c.rect(25, 12, 26, 12, kSteel.mid);
  c.bar({33, 24}, {39, 24}, 1.3, kSteel.mid);  // deck gun
  c.rect(21, 21, 23, 22, s.mark1);
  c.rect(24, 21, 26, 22, s.mark2);
}

void drawFort(Canvas& c, const Scheme& s) {
  // Sand and desert schemes get stone walls and the rest concrete; mid indexes identify the
  // material.
  const Material& wall = s.body.mid == kSand.mid || s.body.mid == kDesert.mid ? kStone : kConcrete;
  c.polygon({{3, 35}, {7, 20}, {43, 20}, {47, 35}}, wall.mid);
  for (int x = 7; x <= 39; x += 8) c.rect(x, 15, x + 4, 19, wall.mid);  // battlements
  c.rect(13, 25, 37, 27, kBlack);                                       // firing slit
  c.bar({30, 26}, {46, 26}, 1.6, kSteel.mid);
  for (int x = 3; x <= 43; x += 5) c.ellipse(x + 2, 35, 2.6, 1.6, kCanvas.mid);  // sandbags
  c.rect(25, 3, 25, 14, kSteel.dark);                                            // flagpole and flag
  c.rect(26, 3, 33, 8, s.mark1);
  c.rect(26, 6, 33, 8, s.mark2);
}

struct IconKind {
  const char* prefix;
  int drawing;
};

// Fourteen kinds used in turn by writeDemoArchive. The prefix starts the icon name, and drawing
// selects the routine in drawIcon.
const IconKind kKinds[] = {
    {"tank", 0}, {"htnk", 1}, {"atg", 2}, {"art", 3},  {"flak", 4},  {"inf", 5},   {"ftr", 6},
    {"bmb", 7},  {"dd", 8},   {"bb", 9},  {"sub", 10}, {"fort", 11}, {"truk", 12}, {"recn", 13},
};

// drawing 13 and any value without a case fall to the armoured car.
IndexedImage drawIcon(int drawing, const Scheme& s, int variant) {
  Canvas c(kIconWidth, kIconHeight);
  // Aircraft alternate paint by variant: even variants grey, odd ones green.
  const Material& airPaint = variant % 2 == 0 ? kAirGrey : kAirGreen;
  bool flying = drawing == 6 || drawing == 7;
  switch (drawing) {
    case 0:
      drawTank(c, s, false);
      break;
    case 1:
      drawTank(c, s, true);
      break;
    case 2:
      drawGun(c, s, false);
      break;
    case 3:
      drawGun(c, s, true);
      break;
    case 4:
      drawAntiAir(c, s);
      break;
    case 5:
      drawInfantry(c, s);
      break;
    case 6:
      drawFighter(c, s, airPaint);
      break;
    case 7:
      drawBomber(c, s, airPaint);
      break;
    case 8:
      drawWarship(c, s, false);
      break;
    case 9:
      drawWarship(c, s, true);
      break;
    case 10:
      drawSubmarine(c, s);
      break;
    case 11:
      drawFort(c, s);
      break;
    case 12:
      drawTruck(c, s);
      break;
    default:
      drawArmouredCar(c, s);
      break;
  }
  IndexedImage& image = c.image();
  // Shading runs first so only painted parts are lit, and the outline next so it is never shaded.
  // The shadow comes last, so it is cast from the outlined silhouette into empty pixels only.
  shade(image);
  outline(image);
  if (flying) {
    castShadow(image, 5, 4, true);
  } else if (drawing < 8 || drawing > 10) {
    castShadow(image, 2, 1, false);
  }
  return image;
}

// Column x moves to width - 1 - x, so in a 50-wide icon column 0 becomes 49.
IndexedImage mirrored(const IndexedImage& image) {
  IndexedImage out(image.width, image.height);
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) out.set(image.width - 1 - x, y, image.at(x, y));
  return out;
}

// Images 0-3 face left, image 4 (the one the editor shows) and the rest face right.
std::string iconShapeFile(const IndexedImage& image, int imageCount) {
  // Each direction is encoded once and its bytes reused for every image of that direction; the
  // left images are the drawing mirrored.
  std::string right = encodeImage(image);
  std::string left = encodeImage(mirrored(image));
  std::vector<std::string> images;
  for (int k = 0; k < imageCount; ++k) images.push_back(k < 4 ? left : right);
  return assembleShapeFile(images);
}

// Flags of the invented countries: a pattern and up to three colours each.
enum class FlagPattern { Horizontal3, Vertical3, Cross, Disc, Diagonal, Canton, Saltire, Chevron, Stripes, Bicolour };

struct FlagDesign {
  FlagPattern pattern;
  int a;
  int b;
  int c;
};

const FlagDesign kFlags[] = {
    {FlagPattern::Horizontal3, kRed, kWhite, kBlue},
    {FlagPattern::Vertical3, kGreen, kWhite, kRed},
    {FlagPattern::Cross, kGreen, kYellow, kYellow},
    {FlagPattern::Disc, kWhite, kBlue, kRed},
    {FlagPattern::Diagonal, kGreen, kYellow, kBlack},
    {FlagPattern::Canton, kRed, kBlue, kWhite},
    {FlagPattern::Saltire, kBlue, kYellow, kYellow},
    {FlagPattern::Chevron, kBlack, kWhite, kRed},
    {FlagPattern::Stripes, kRed, kWhite, kBlue},
    {FlagPattern::Bicolour, kWhite, kGreen, kRed},
    {FlagPattern::Horizontal3, kBlack, kRed, kYellow},
    {FlagPattern::Vertical3, kBlue, kYellow, kRed},
    {FlagPattern::Cross, kRed, kBlack, kBlack},
    {FlagPattern::Disc, kGreen, kRed, kYellow},
    {FlagPattern::Diagonal, kBlue, kWhite, kRed},
    {FlagPattern::Canton, kWhite, kGreen, kRed},
    {FlagPattern::Saltire, kRed, kYellow, kYellow},
    {FlagPattern::Chevron, kBlue, kWhite, kYellow},
    {FlagPattern::Stripes, kGreen, kWhite, kGreen},
    {FlagPattern::Bicolour, kBlue, kYellow, kWhite},
    {FlagPattern::Horizontal3, kGreen, kWhite, kOrange},
    {FlagPattern::Vertical3, kBlack, kYellow, kRed},
    {FlagPattern::Cross, kYellow, kBlue, kBlue},
    {FlagPattern::Disc, kBlue, kWhite, kWhite},
    {FlagPattern::Diagonal, kRed, kBlack, kWhite},
    {FlagPattern::Canton, kBlue, kRed, kYellow},
    {FlagPattern::Saltire, kWhite, kRed, kRed},
    {FlagPattern::Chevron, kGreen, kYellow, kRed},
    {FlagPattern::Stripes, kYellow, kBlack, kYellow},
    {FlagPattern::Bicolour, kRed, kBlack, kYellow},
    {FlagPattern::Horizontal3, kSkyBlue, kWhite, kSkyBlue},
};

IndexedImage drawFlag(const FlagDesign& d) {
  Canvas c(kFlagWidth, kFlagHeight);
  const int w = kFlagWidth;
  const int h = kFlagHeight;
  switch (d.pattern) {
    case FlagPattern::Horizontal3:
      c.rect(0, 0, w - 1, 3, d.a);
      c.rect(0, 4, w - 1, 8, d.b);
      c.rect(0, 9, w - 1, h - 1, d.c);
      c.ellipse(w / 2.0, h / 2.0, 2.2, 2.2, d.a);  // the national emblem
      break;
    case FlagPattern::Vertical3:
      c.rect(0, 0, 6, h - 1, d.a);
      c.rect(7, 0, 13, h - 1, d.b);
      c.rect(14, 0, w - 1, h - 1, d.c);
      c.ellipse(w / 2.0, h / 2.0, 2.2, 2.2, d.c);
      break;
    case FlagPattern::Cross:
      c.rect(0, 0, w - 1, h - 1, d.a);
      c.rect(6, 0, 8, h - 1, d.b);
      c.rect(0, 6, w - 1, 8, d.b);
      break;
    case FlagPattern::Disc:
      c.rect(0, 0, w - 1, h - 1, d.a);
      c.ellipse(w / 2.0, h / 2.0, 4.2, 4.2, d.b);
      // A design whose b and c are equal gets a plain disc.
      if (d.c != d.b) c.ellipse(w / 2.0, h / 2.0, 1.8, 1.8, d.c);
      break;
    case FlagPattern::Diagonal:
      c.rect(0, 0, w - 1, h - 1, d.a);
      c.polygon(
          {{static_cast<double>(w), 0}, {static_cast<double>(w), static_cast<double>(h)}, {0, static_cast<double>(h)}},
          d.b);
      c.bar({0, static_cast<double>(h)}, {static_cast<double>(w), 0}, 2.5, d.c);
      break;
    case FlagPattern::Canton:
      // Stripes two rows high alternate between a and white, and the canton in b covers the
      // top-left 10 by 8 pixels.
      for (int y = 0; y < h; ++y) c.rect(0, y, w - 1, y, (y / 2) % 2 == 0 ? d.a : kWhite);
      c.rect(0, 0, 9, 7, d.b);
      c.ellipse(4.5, 3.5, 1.6, 1.6, d.c);
      break;
    case FlagPattern::Saltire:
      c.rect(0, 0, w - 1, h - 1, d.a);
      c.bar({0, 0}, {static_cast<double>(w), static_cast<double>(h)}, 2.6, d.b);
      c.bar({0, static_cast<double>(h)}, {static_cast<double>(w), 0}, 2.6, d.b);
      break;
    case FlagPattern::Chevron:
      c.rect(0, 0, w - 1, 6, d.a);
      c.rect(0, 7, w - 1, h - 1, d.b);
      c.polygon({{0, 0}, {9, h / 2.0}, {0, static_cast<double>(h)}}, d.c);
      break;
    case FlagPattern::Stripes:
      // y * 5 / 14 splits the 14 rows into five bands, 0-2, 3-5, 6-8, 9-11 and 12-13, alternating
      // a and b.
      for (int y = 0; y < h; ++y) c.rect(0, y, w - 1, y, (y * 5 / h) % 2 == 0 ? d.a : d.b);
      c.rect(0, 0, 6, 5, d.c);
      break;
    case FlagPattern::Bicolour:
      c.rect(0, 0, w - 1, 6, d.a);
      c.rect(0, 7, w - 1, h - 1, d.b);
      c.ellipse(5, 3.5, 1.8, 1.8, d.c);
      break;
  }
  IndexedImage image = c.image();
  // The border goes on after the pattern, overwriting the outer pixels on all four sides in
  // kShadow.
  for (int x = 0; x < w; ++x) {
    image.set(x, 0, kShadow);
    image.set(x, h - 1, kShadow);
  }
  for (int y = 0; y < h; ++y) {
    image.set(0, y, kShadow);
    image.set(w - 1, y, kShadow);
  }
  return image;
}

std::string flagsShapeFile() {
  std::vector<std::string> flags;
  // Each of the 31 designs is drawn and encoded once, and the 104 images reuse these bytes in
  // turn.
  for (const FlagDesign& d : kFlags) flags.push_back(encodeImage(drawFlag(d)));
  std::vector<std::string> images;
  for (int k = 0; k < kFlagImages; ++k) images.push_back(flags[static_cast<size_t>(k) % flags.size()]);
  return assembleShapeFile(images);
}

// Keeps names within six characters. A prefix and a two-digit number give "tank01". When that runs
// long, as "tank101" for icon 1400, the name becomes "u" and the icon's overall index in five
// digits, "u01400".
std::string iconName(const char* prefix, int number, int overall) {
  char text[16];
  std::snprintf(text, sizeof text, "%s%02d", prefix, number);
  if (std::string(text).size() > 6) std::snprintf(text, sizeof text, "u%05d", overall % 100000);
  return text;
}

}  // namespace

Result<std::vector<std::string>> writeDemoArchive(const std::string& archivePath, const DemoOptions& options) {
  // At least one icon is drawn, so `drawn` below is never zero when the filler loop divides by it.
  const int iconCount = std::max(options.archiveIcons, 1);
  const int kindCount = static_cast<int>(std::size(kKinds));
  const int schemeCount = static_cast<int>(std::size(kSchemes));

  std::vector<ArchiveMember> members;
  std::vector<std::string> names;
  for (int i = 0; i < iconCount; ++i) {
    const IconKind& kind = kKinds[i % kindCount];
    int variant = i / kindCount;
    // Adding i to the variant shifts the scheme from icon to icon: icon 0 uses scheme 0, icon 1
    // scheme 1, and icon 14 (variant 1) scheme (1 + 14) % 8 = 7.
    const Scheme& scheme = kSchemes[(variant + i) % schemeCount];
    std::string name = iconName(kind.prefix, variant + 1, i);
    members.push_back({name + ".shp", iconShapeFile(drawIcon(kind.drawing, scheme, variant), kImagesPerIcon)});
    names.push_back(name);
  }

  // The oddities: each breaks one icon rule.
  IndexedImage tank = drawIcon(0, kSchemes[0], 0);
  IndexedImage gun = drawIcon(2, kSchemes[1], 0);
  // odd5 and few4 carry five and four images instead of nine. longname has eight characters before
  // .shp where icon names have at most six, and ghost's nine images are unpainted. readme.txt
  // holds text, not a shape file.
  members.push_back({"odd5.shp", iconShapeFile(tank, 5)});
  members.push_back({"few4.shp", iconShapeFile(gun, 4)});
  members.push_back({"tk_9.shp", iconShapeFile(tank, kImagesPerIcon)});
  members.push_back({"longname.shp", iconShapeFile(gun, kImagesPerIcon)});
  members.push_back({"ghost.shp", iconShapeFile(IndexedImage(kIconWidth, kIconHeight), kImagesPerIcon)});
  members.push_back({"readme.txt", "Demo archive of the ZR4 equipment editor. Not a shape file.\r\n"});
  members.push_back({kFlagsMemberName, flagsShapeFile()});

  // Filler members up to the requested total reuse the drawn icons under new names.
  const size_t drawn = names.size();
  // Filler is added only while the archive is below options.archiveMembers, so a smaller request
  // adds none. Filler n copies the bytes of drawn icon (n - 1) % drawn; with 14 drawn icons,
  // x00015 repeats icon 0.
  for (int n = 1; static_cast<int>(members.size()) < options.archiveMembers; ++n) {
    char text[16];
    std::snprintf(text, sizeof text, "x%05d", n);
    members.push_back({std::string(text) + ".shp", members[static_cast<size_t>(n - 1) % drawn].bytes});
    names.emplace_back(text);
  }
  // The limit is checked on the finished list, after oddities, flags and filler are counted.
  if (static_cast<int>(members.size()) > kMaxArchiveMembers) {
    return Error{"The demo archive would hold more than " + std::to_string(kMaxArchiveMembers) + " members."};
  }
  if (Status s = io::writeFileSafely(archivePath, encodeArchive(members)); !s) return Error{s.error()};
  // The names returned are those of the drawn icons and the filler, without .shp; the odd members
  // and the flags member are not among them.
  return names;
}

}  // namespace zr4::demo
