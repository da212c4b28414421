/*
 * Draws a spectrogram picture of an Audio buffer. drawSpectrogram mixes the channels to mono, and
 * for each pixel column, column() takes a Hann-windowed 2048-sample FFT centred on that moment and
 * reduces it to 240 log-spaced rows in dB, which heat() turns into colour. Frequency ticks, time
 * ticks every 10 s, a frame and the caption are drawn on top.
 */
#include "spectrogram.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <numbers>
#include <vector>

namespace vantrix::content {
namespace {

// This must stay a power of two, as fft requires; at 44100 Hz each bin is about 21.5 Hz wide.
constexpr std::size_t kWindow = 2048;
constexpr double kPixelsPerSecond = 14;
constexpr int kRows = 240;
constexpr double kLowHz = 40;
constexpr double kHighHz = 16000;
// Levels from kFloorDb to kTopDb spread across the colour ramp, and levels outside that range
// clamp to its ends.
constexpr double kFloorDb = -100;
constexpr double kTopDb = -10;
constexpr int kLeft = 46;
constexpr int kTop = 22;
constexpr int kBottom = 18;

// An in-place iterative radix-2 FFT: the first loop puts a into bit-reversed index order, then
// each pass merges blocks of size length using twiddle factors stepped by turn, so a.size() must
// be a power of two.
void fft(std::vector<std::complex<double>>& a) {
  const std::size_t n = a.size();
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; (j & bit) != 0; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (std::size_t length = 2; length <= n; length <<= 1) {
    const std::complex<double> turn = std::polar(1.0, -2 * std::numbers::pi / static_cast<double>(length));
    for (std::size_t i = 0; i < n; i += length) {
      std::complex<double> w = 1;
      for (std::size_t k = 0; k < length / 2; ++k) {
        const std::complex<double> u = a[i + k];
        const std::complex<double> v = a[i + k + length / 2] * w;
        a[i + k] = u + v;
        a[i + k + length / 2] = u - v;
        w *= turn;
      }
    }
  }
}

Colour heat(double level) {
  static const Colour kRamp[] = {palette::kVoid, palette::kNavy,  palette::kTealDeep,   palette::kTeal,
                                 palette::kCyan, palette::kAmber, palette::kAmberLight, palette::kWhite};
  constexpr int kSteps = static_cast<int>(std::size(kRamp)) - 1;
  // Eight colours give seven steps. A level of 0.5 lands at 3.5, halfway from kTeal to kCyan; a
  // level of 1 lands at 7, and clamping the index to 6 turns that into pure kWhite.
  const double at = std::clamp(level, 0.0, 1.0) * kSteps;
  const int index = std::min(static_cast<int>(at), kSteps - 1);
  return mix(kRamp[index], kRamp[index + 1], at - index);
}

// Loudness of each row (in dB) for the window of mono samples around `centre`.
std::vector<double> column(const std::vector<float>& mono, std::size_t centre, int rate) {
  static const std::vector<double> kHann = [] {
    std::vector<double> window(kWindow);
    for (std::size_t i = 0; i < kWindow; ++i) {
      window[i] = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i) / kWindow);
    }
    return window;
  }();
  std::vector<std::complex<double>> bins(kWindow);
  for (std::size_t i = 0; i < kWindow; ++i) {
    const std::size_t at = centre + i;
    // The window is centred on centre: input i reads mono[centre + i - 1024], and positions before
    // the start or past the end count as silence.
    const double sample = at >= kWindow / 2 && at - kWindow / 2 < mono.size() ? mono[at - kWindow / 2] : 0.0;
    bins[i] = sample * kHann[i];
  }
  fft(bins);
  std::vector<double> rows(kRows);
  const double binHz = static_cast<double>(rate) / kWindow;
  for (int row = 0; row < kRows; ++row) {
    // Row edges grow by a constant ratio of 400^(1/240), so each row covers the same musical
    // interval between 40 Hz and 16 kHz.
    const double from = kLowHz * std::pow(kHighHz / kLowHz, static_cast<double>(row) / kRows);
    const double to = kLowHz * std::pow(kHighHz / kLowHz, static_cast<double>(row + 1) / kRows);
    const auto first = static_cast<std::size_t>(from / binHz);
    // Low rows are narrower than one bin, so last is held at first at the least, and neighbouring
    // rows can show the same bin.
    const auto last = std::max(first, static_cast<std::size_t>(to / binHz));
    double strongest = 0;
    for (std::size_t b = first; b <= last && b < kWindow / 2; ++b)
      strongest = std::max(strongest, std::norm(bins[b]));
    // The Hann window halves a sine's peak and the one-sided spectrum halves it again, so a
    // full-scale sine's bin magnitude of N/4 comes back as 1 after scaling by 4 / kWindow.
    rows[static_cast<std::size_t>(row)] = decibels(std::sqrt(strongest) * 4 / kWindow);
  }
  return rows;
}

// This inverts the row edges: 1000 Hz gives 240 · ln(25) / ln(400) ≈ 128.9, which truncates to row
// 128.
int rowOf(double hz) { return static_cast<int>(std::log(hz / kLowHz) / std::log(kHighHz / kLowHz) * kRows); }

}  // namespace

SurfacePtr drawSpectrogram(const Audio& audio, const std::string& caption, TypeFaces& faces) {
  // There is one pixel column per 1/14 s, so a 30 s track gives 420 columns and a picture 474
  // pixels wide.
  const int columns = std::max(1, static_cast<int>(std::ceil(audio.seconds() * kPixelsPerSecond)));
  // Wide enough for the caption even under a short jingle.
  SurfacePtr picture =
      makeSurface(std::max(kLeft + columns + 8, 420), kTop + kRows + kBottom, palette::kNavyDeep);
  Canvas canvas(*picture);
  std::vector<float> mono(audio.frames());
  for (std::size_t f = 0; f < mono.size(); ++f) {
    double sum = 0;
    for (int c = 0; c < audio.channels; ++c)
      sum += audio.samples[f * static_cast<std::size_t>(audio.channels) + static_cast<std::size_t>(c)];
    mono[f] = static_cast<float>(sum / audio.channels);
  }
  for (int x = 0; x < columns; ++x) {
    const auto centre = static_cast<std::size_t>(x / kPixelsPerSecond * audio.rate);
    const std::vector<double> rows = column(mono, centre, audio.rate);
    for (int row = 0; row < kRows; ++row) {
      const double level = (rows[static_cast<std::size_t>(row)] - kFloorDb) / (kTopDb - kFloorDb);
      // Row 0 is drawn at the bottom, so pitch rises upwards.
      canvas.set(kLeft + x, kTop + kRows - 1 - row, heat(level));
    }
  }
  TTF_Font& font = faces.font("DejaVuSansCondensed.ttf", 11);
  for (const auto& [hz, label] : {std::pair{100.0, "100"}, {1000.0, "1k"}, {10000.0, "10k"}}) {
    const int y = kTop + kRows - 1 - rowOf(hz);
    canvas.horizontalLine(kLeft - 4, kLeft - 1, y, palette::kSlate);
    drawOutlinedText(canvas, font, label, 6, y - 7, palette::kSlate, palette::kVoid);
  }
  for (int second = 0; second <= static_cast<int>(audio.seconds()); second += 10) {
    const int x = kLeft + static_cast<int>(second * kPixelsPerSecond);
    canvas.verticalLine(x, kTop + kRows, kTop + kRows + 3, palette::kSlate);
    drawOutlinedText(canvas, font, std::to_string(second) + " s", x + 2, kTop + kRows + 2, palette::kSlate,
                     palette::kVoid);
  }
  canvas.outlineRect({kLeft - 1, kTop - 1, columns + 2, kRows + 2}, palette::kTeal);
  drawOutlinedText(canvas, faces.font("DejaVuSansCondensed-Bold.ttf", 13), caption, 6, 3, palette::kIce,
                   palette::kVoid);
  return picture;
}

}  // namespace vantrix::content
