#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "demo_folder.h"
#include "io/file_io.h"
#include "io/paths.h"
#include "sound/sound_files.h"
#include "sound/wav_file.h"

namespace zr4::demo {

namespace {

constexpr double kRate = 22050.0;

// A fixed generator, so that every demo folder holds the same sounds.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed * 2654435761u + 1u) {}
  double next() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<double>(state_ >> 8) / static_cast<double>(1u << 23) - 1.0;
  }

 private:
  uint32_t state_;
};

std::string melFile(const std::vector<double>& samples) {
  std::string bytes(kMelHeaderSize, '\0');
  std::copy_n("ZR4 demo sound", 14, bytes.begin());
  bytes.reserve(bytes.size() + samples.size() * 2);
  for (double s : samples) {
    const auto v = static_cast<int16_t>(std::lround(std::clamp(s, -1.0, 1.0) * 30000.0));
    const auto u = static_cast<uint16_t>(v);
    bytes.push_back(static_cast<char>(u & 0xFF));
    bytes.push_back(static_cast<char>(u >> 8));
  }
  return bytes;
}

// Fades in and out over a few milliseconds so that no sound starts or stops with a click.
double edgeFade(size_t i, size_t count) {
  const double fade = kRate * 0.01;
  return std::min({1.0, static_cast<double>(i) / fade, static_cast<double>(count - i) / fade});
}

// A low engine rumble: two detuned sines with a slow wobble, over soft filtered noise.
std::vector<double> engine(int number) {
  const size_t count = static_cast<size_t>(kRate * 0.35);
  const double base = 45.0 + 6.0 * number;
  Noise noise(static_cast<uint32_t>(1000 + number));
  std::vector<double> out(count);
  double low = 0;
  for (size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kRate;
    low += 0.05 * (noise.next() - low);
    const double wobble = 1.0 + 0.3 * std::sin(2 * std::numbers::pi * 7.0 * t);
    const double tone =
        std::sin(2 * std::numbers::pi * base * t) + 0.5 * std::sin(2 * std::numbers::pi * base * 2.02 * t);
    out[i] = edgeFade(i, count) * (0.35 * wobble * tone + 0.5 * low);
  }
  return out;
}

// A gun shot: a sharp noise crack over a falling thump.
std::vector<double> gunShot(int number) {
  const size_t count = static_cast<size_t>(kRate * 0.22);
  Noise noise(static_cast<uint32_t>(2000 + number));
  std::vector<double> out(count);
  const double thump = 70.0 + 5.0 * number;
  for (size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double crack = noise.next() * std::exp(-t * 40.0);
    const double body = std::sin(2 * std::numbers::pi * thump * t * (1.0 - t)) * std::exp(-t * 12.0);
    out[i] = edgeFade(i, count) * (0.7 * crack + 0.6 * body);
  }
  return out;
}

// An explosion: low-passed noise that swells briefly and dies away slowly.
std::vector<double> explosion(int number) {
  const size_t count = static_cast<size_t>(kRate * 0.5);
  Noise noise(static_cast<uint32_t>(3000 + number));
  std::vector<double> out(count);
  double low = 0;
  const double smoothing = 0.04 + 0.01 * number;
  for (size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kRate;
    low += smoothing * (noise.next() - low);
    const double envelope = std::min(1.0, t * 60.0) * std::exp(-t * 5.0);
    out[i] = edgeFade(i, count) * std::clamp(4.0 * low * envelope, -1.0, 1.0);
  }
  return out;
}

}  // namespace

Status writeDemoSounds(const std::string& soundFolder) {
  // The numbers that the built-in sound name lists give names to.
  struct Series {
    SoundSeries series;
    int lastNamed;
    std::vector<double> (*make)(int);
  };
  const Series all[] = {
      {SoundSeries::Move, 16, engine}, {SoundSeries::Attack, 29, gunShot}, {SoundSeries::Death, 6, explosion}};
  std::vector<io::FileContent> files;
  for (const Series& s : all) {
    for (int n = 0; n <= s.lastNamed; ++n) {
      files.push_back({io::joinPath(soundFolder, soundFileName(s.series, n)), melFile(s.make(n))});
    }
  }
  return io::writeFilesSafely(files);
}

}  // namespace zr4::demo
