/*
 * Holds a 4 x 5 colour transform, with rows for red, green, blue and alpha, four weights per row
 * and an offset in the fifth column. Most adjusting methods build a 20-number operand in row order
 * and hand it to compose(), which multiplies it in with the current matrix as the left factor, so
 * the order of calls matters. The rotate and shear methods start again from identity instead. The
 * finished matrix is applied through applyMatrix() or transformVector(), or exported as a list for
 * a display filter.
 */
#include "zorbyne/utils/ColorMatrix.h"

#include <cmath>

namespace zorbyne::utils {

namespace {

// Not the double nearest pi/180: stored results depend on this exact factor.
constexpr double kDegToRad = 0.01745329251994278;

// Maps a flat index, row * 5 + column counted from 0, to its field: index 7 is m23. Operand arrays
// and exported lists use this same order, so it must not change.
constexpr double ColorMatrix::*kEntries[20] = {
    &ColorMatrix::m11, &ColorMatrix::m12, &ColorMatrix::m13, &ColorMatrix::m14, &ColorMatrix::m15,
    &ColorMatrix::m21, &ColorMatrix::m22, &ColorMatrix::m23, &ColorMatrix::m24, &ColorMatrix::m25,
    &ColorMatrix::m31, &ColorMatrix::m32, &ColorMatrix::m33, &ColorMatrix::m34, &ColorMatrix::m35,
    &ColorMatrix::m41, &ColorMatrix::m42, &ColorMatrix::m43, &ColorMatrix::m44, &ColorMatrix::m45,
};

constexpr double kIdentity[20] = {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};

// result = a x operand, row by row; each row of a is read before that row of
// result is written, so result may be a.
void composeInto(const ColorMatrix& a, const double* op, ColorMatrix& result) {
  for (int i = 0; i < 4; ++i) {
    const int row = i * 5;
    const double w1 = a.*kEntries[row], w2 = a.*kEntries[row + 1], w3 = a.*kEntries[row + 2], w4 = a.*kEntries[row + 3];
    for (int j = 0; j < 5; ++j) {
      result.*kEntries[row + j] = w1 * op[j] + w2 * op[5 + j] + w3 * op[10 + j] + w4 * op[15 + j];
    }
  }
}

}  // namespace

// k must lie in 0 ... 19; there is no range check.
double& ColorMatrix::entry(int k) { return this->*kEntries[k]; }
double ColorMatrix::entry(int k) const { return this->*kEntries[k]; }

void ColorMatrix::compose(const double* operand) { composeInto(*this, operand, *this); }

void ColorMatrix::replace(const double* v) {
  for (int k = 0; k < 20; ++k) entry(k) = v[k];
}

ColorMatrix& ColorMatrix::mulMatrixMatrix(const ColorMatrix& a, const ColorMatrix& b, ColorMatrix& result) {
  // Copy the operand first so that result may also be b.
  const std::array<double, 20> op = b.values();
  composeInto(a, op.data(), result);
  return result;
}

// A t of 0 gives a and 1 gives b: entries 2 and 4 at t 0.25 blend to 2.5. Each entry is read
// before it is written at the same index, so result may be a or b.
ColorMatrix& ColorMatrix::blendMatrixMatrix(const ColorMatrix& a, const ColorMatrix& b, ColorMatrix& result, double t) {
  for (int k = 0; k < 20; ++k) {
    result.entry(k) = (1 - t) * a.entry(k) + t * b.entry(k);
  }
  return result;
}

ColorMatrix& ColorMatrix::identity() {
  replace(kIdentity);
  return *this;
}

ColorMatrix& ColorMatrix::invert() {
  // As an operand this maps each colour channel v to 255 - v, so 200 becomes 55, and leaves alpha
  // alone.
  const double op[20] = {-1, 0, 0, 0, 255, 0, -1, 0, 0, 255, 0, 0, -1, 0, 255, 0, 0, 0, 1, 0};
  compose(op);
  return *this;
}

// Mixes the identity, weighted s, with the luma weights, weighted 1 - s. An s of 1 changes
// nothing, 0 gives the same operand as desaturate(), and values above 1 strengthen the colours.
ColorMatrix& ColorMatrix::adjustSaturation(double s) {
  const double lr = LUMA_R, lg = LUMA_G, lb = LUMA_B;
  const double q = 1 - s;
  const double op[20] = {
      q * lr + s, q * lg,     q * lb,     0, 0,  //
      q * lr,     q * lg + s, q * lb,     0, 0,  //
      q * lr,     q * lg,     q * lb + s, 0, 0,  //
      0,          0,          0,          1, 0,
  };
  compose(op);
  return *this;
}

ColorMatrix& ColorMatrix::adjustBrightness(double value) { return adjustBrightnessRGB(value, value, value); }

// The arguments are fractions of the full 255 range: 0.2 adds 51 to a channel.
ColorMatrix& ColorMatrix::adjustBrightnessRGB(double red, double green, double blue) {
  const double op[20] = {1, 0, 0, 0, 255 * red, 0, 1, 0, 0, 255 * green, 0, 0, 1, 0, 255 * blue, 0, 0, 0, 1, 0};
  compose(op);
  return *this;
}

ColorMatrix& ColorMatrix::adjustContrast(double value) { return adjustContrastRGB(value, value, value); }

ColorMatrix& ColorMatrix::adjustContrastRGB(double red, double green, double blue) {
  // The offset 128 * (1 - k) keeps mid-grey in place. For a value of 0.5, k is 1.5 and the offset
  // -64, so 128 stays 128 while 200 becomes 236.
  const double kr = 1 + red, kg = 1 + green, kb = 1 + blue;
  const double op[20] = {kr, 0,  0,  0, 128 * (1 - kr),  //
                         0,  kg, 0,  0, 128 * (1 - kg),  //
                         0,  0,  kb, 0, 128 * (1 - kb),  //
                         0,  0,  0,  1, 0};
  compose(op);
  return *this;
}

// Every coefficient is a luma weight plus a cosine and a sine part. At 0 degrees the cosine is 1
// and the sine 0, the luma weights cancel out and the operand is the identity.
ColorMatrix& ColorMatrix::adjustHue(double degrees) {
  const double lr = LUMA_R, lg = LUMA_G, lb = LUMA_B;
  const double theta = degrees * kDegToRad;
  const double c = std::cos(theta), s = std::sin(theta);
  const double op[20] = {
      lr + c * (1 - lr) - s * lr,
      lg - c * lg - s * lg,
      lb - c * lb + s * (1 - lb),
      0,
      0,
      lr - c * lr + 0.143 * s,
      lg + c * (1 - lg) + 0.14 * s,
      lb - c * lb - 0.283 * s,
      0,
      0,
      lr - c * lr - s * (1 - lr),
      lg - c * lg + s * lg,
      lb + c * (1 - lb) + s * lb,
      0,
      0,
      0,
      0,
      0,
      1,
      0,
  };
  compose(op);
  return *this;
}

ColorMatrix& ColorMatrix::luminance2Alpha() { return rgb2Alpha(LUMA_R, LUMA_G, LUMA_B); }

ColorMatrix& ColorMatrix::adjustAlphaContrast(double value) {
  // Uses the same pivot of 128 as adjustContrastRGB(), applied to the alpha row alone.
  const double ka = 1 + value;
  const double op[20] = {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, ka, 128 * (1 - ka)};
  compose(op);
  return *this;
}

// Blends between the untouched colour and the given colour scaled by the pixel's luminance. An
// amount of 0 yields the identity and 1, the default, the full tint. The top byte of colour is
// ignored.
ColorMatrix& ColorMatrix::colorize(int32_t colour, std::optional<double> amountArg) {
  const double amount = amountArg.value_or(1);
  const double lr = LUMA_R, lg = LUMA_G, lb = LUMA_B;
  const double r = ((colour >> 16) & 255) * packed_detail::kByteToUnit;
  const double g = ((colour >> 8) & 255) * packed_detail::kByteToUnit;
  const double b = (colour & 255) * packed_detail::kByteToUnit;
  const double q = 1 - amount;
  const double op[20] = {
      q + amount * r * lr,
      amount * r * lg,
      amount * r * lb,
      0,
      0,
      amount * g * lr,
      q + amount * g * lg,
      amount * g * lb,
      0,
      0,
      amount * b * lr,
      amount * b * lg,
      q + amount * b * lb,
      0,
      0,
      0,
      0,
      0,
      1,
      0,
  };
  compose(op);
  return *this;
}

ColorMatrix& ColorMatrix::rotateHue(double degrees) {
  // Must come first, since postHue is dereferenced below.
  initHue();
  rotateBlue(degrees);
  mul(postHue->values());
  return *this;
}

ColorMatrix& ColorMatrix::setChannels(std::optional<int32_t> red, std::optional<int32_t> green,
                                      std::optional<int32_t> blue, std::optional<int32_t> alpha) {
  // Each mask picks the source channels that feed one output channel: bit 1 is red, 2 green, 4
  // blue and 8 alpha. The defaults route every channel to itself.
  const int32_t masks[4] = {red.value_or(1), green.value_or(2), blue.value_or(4), alpha.value_or(8)};
  double op[20] = {};
  for (int i = 0; i < 4; ++i) {
    int n = 0;
    for (int bit = 0; bit < 4; ++bit) n += (masks[i] >> bit) & 1;
    // An empty mask leaves its row at zero, so that channel gets nothing from the source; skipping
    // it also avoids dividing by zero.
    if (n == 0) continue;
    // The selected sources are averaged: a red mask of 3 has two bits set, giving half of red plus
    // half of green.
    const double w = 1.0 / n;
    for (int bit = 0; bit < 4; ++bit) {
      if ((masks[i] >> bit) & 1) op[i * 5 + bit] = w;
    }
  }
  compose(op);
  return *this;
}

ColorMatrix& ColorMatrix::average(std::optional<double> red, std::optional<double> green, std::optional<double> blue) {
  // The default is this decimal, not a third.
  const double r = red.value_or(0.33333333), g = green.value_or(0.33333333), b = blue.value_or(0.33333333);
  const double op[20] = {r, g, b, 0, 0, r, g, b, 0, 0, r, g, b, 0, 0, 0, 0, 0, 1, 0};
  compose(op);
  return *this;
}

// Computes factor * (luminance - t) for all three colours, with t on the 0 ... 255 scale. With the
// default factor and t 128, a luminance of 127 gives -256 and 129 gives 256, which applyMatrix()
// clamps to 0 and 255. A smaller factor softens the edge.
ColorMatrix& ColorMatrix::threshold(double t, std::optional<double> factor) {
  const double f = factor.value_or(256);
  const double lr = LUMA_R * f, lg = LUMA_G * f, lb = LUMA_B * f, off = -f * t;
  const double op[20] = {lr, lg, lb, 0, off, lr, lg, lb, 0, off, lr, lg, lb, 0, off, 0, 0, 0, 1, 0};
  compose(op);
  return *this;
}

ColorMatrix& ColorMatrix::desaturate() {
  const double lr = LUMA_R, lg = LUMA_G, lb = LUMA_B;
  const double op[20] = {lr, lg, lb, 0, 0, lr, lg, lb, 0, 0, lr, lg, lb, 0, 0, 0, 0, 0, 1, 0};
  compose(op);
  return *this;
}

ColorMatrix& ColorMatrix::setMultiplicators(std::optional<double> red, std::optional<double> green,
                                            std::optional<double> blue, std::optional<double> alpha) {
  const double op[20] = {red.value_or(1),  0, 0, 0, 0, 0, green.value_or(1), 0, 0, 0, 0, 0,
                         blue.value_or(1), 0, 0, 0, 0, 0, alpha.value_or(1), 0};
  compose(op);
  return *this;
}

// Zeroes whole rows in place, offset included, instead of composing an operand, so a cleared
// channel comes out as 0 whatever the source is.
ColorMatrix& ColorMatrix::clearChannels(bool red, bool green, bool blue, bool alpha) {
  const bool rows[4] = {red, green, blue, alpha};
  for (int i = 0; i < 4; ++i) {
    if (!rows[i]) continue;
    for (int j = 0; j < 5; ++j) entry(i * 5 + j) = 0;
  }
  return *this;
}

ColorMatrix& ColorMatrix::thresholdAlpha(double t, std::optional<double> factor) {
  // The same steep ramp as threshold(), but on alpha alone; the colours pass through.
  const double f = factor.value_or(256);
  const double op[20] = {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, f, -f * t};
  compose(op);
  return *this;
}

ColorMatrix& ColorMatrix::averageRGB2Alpha() { return rgb2Alpha(INV3, INV3, INV3); }

ColorMatrix& ColorMatrix::invertAlpha() {
  const double op[20] = {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, -1, 255};
  compose(op);
  return *this;
}

ColorMatrix& ColorMatrix::rgb2Alpha(double red, double green, double blue) {
  // The operand sets all three colours to the constant 255 and builds alpha from the weighted
  // source colours. The source's own alpha has no influence.
  const double op[20] = {0, 0, 0, 0, 255, 0, 0, 0, 0, 255, 0, 0, 0, 0, 255, red, green, blue, 0, 0};
  compose(op);
  return *this;
}

// Scales alpha rather than fixing it: 0.5 turns an alpha of 200 into 100.
ColorMatrix& ColorMatrix::setAlpha(double alpha) {
  const double op[20] = {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, alpha, 0};
  compose(op);
  return *this;
}

ColorMatrix& ColorMatrix::rotateRed(double degrees) {
  const double theta = degrees * kDegToRad;
  const double c = std::cos(theta), s = std::sin(theta);
  // The reset discards whatever the matrix held, so this replaces earlier adjustments instead of
  // adding to them. The other rotate methods and the shear methods do the same.
  identity();
  m22 = c;
  m23 = -s;
  m32 = s;
  m33 = c;
  return *this;
}

ColorMatrix& ColorMatrix::rotateGreen(double degrees) {
  const double theta = degrees * kDegToRad;
  const double c = std::cos(theta), s = std::sin(theta);
  identity();
  m11 = c;
  m13 = s;
  m31 = -s;
  m33 = c;
  return *this;
}

ColorMatrix& ColorMatrix::rotateBlue(double degrees) {
  const double theta = degrees * kDegToRad;
  const double c = std::cos(theta), s = std::sin(theta);
  identity();
  m11 = c;
  m12 = -s;
  m21 = s;
  m22 = c;
  return *this;
}

// Red becomes red + p * green + q * blue; the other two shears do the same for their own row.
ColorMatrix& ColorMatrix::shearRed(double p, double q) {
  identity();
  m12 = p;
  m13 = q;
  return *this;
}

ColorMatrix& ColorMatrix::shearGreen(double p, double q) {
  identity();
  m21 = p;
  m23 = q;
  return *this;
}

ColorMatrix& ColorMatrix::shearBlue(double p, double q) {
  identity();
  m31 = p;
  m32 = q;
  return *this;
}

ColorMatrix& ColorMatrix::applyColorDeficiency(ColorDeficiencyTypes type) {
  // A type outside the eight has no matrix and leaves this one unchanged.
  if (const std::array<double, 20>* d = colorDeficiencyMatrix(type)) compose(d->data());
  return *this;
}

ARGB& ColorMatrix::applyMatrix(const ARGB& source, ARGB& result) const {
  auto channel = [&](int row) {
    // Works on channel values 0 ... 255, not fractions. The 0.5 makes the truncation below round
    // to nearest: 99.6 becomes 100.1 and then 100. It is added right after the first product, and
    // moving it could change the last bits of the floating-point sum.
    const double v = (((source.r * entry(row) + 0.5) + source.g * entry(row + 1)) + source.b * entry(row + 2)) +
                     source.a * entry(row + 3) + entry(row + 4);
    const int32_t n = packed_detail::truncToInt32(v);
    return n < 0 ? 0 : (n > 255 ? 255 : n);
  };
  // All four channels are computed before any is stored, so result may be the source itself.
  const int32_t a = channel(15), r = channel(0), g = channel(5), b = channel(10);
  result.a = a;
  result.r = r;
  result.g = g;
  result.b = b;
  return result;
}

std::vector<double>& ColorMatrix::transformVector(std::vector<double>& values) const {
  // A short list is padded with zeros up to four entries; entries past the fourth are neither read
  // nor changed.
  if (values.size() < 4) values.resize(4, 0.0);
  const double x = values[0], y = values[1], z = values[2], w = values[3];
  double out[4];
  for (int i = 0; i < 4; ++i) {
    const int row = i * 5;
    out[i] = entry(row) * x + entry(row + 1) * y + entry(row + 2) * z + entry(row + 3) * w + entry(row + 4);
  }
  // Written back only after all rows are done, because each row needs the original four values.
  // Unlike applyMatrix(), nothing is rounded or clamped.
  for (int i = 0; i < 4; ++i) values[i] = out[i];
  return values;
}

void ColorMatrix::initHue() {
  // The helper matrices do not depend on the angle, so one construction serves later rotateHue()
  // calls.
  if (hueInitialized) return;
  hueInitialized = true;
  preHue = std::make_shared<ColorMatrix>();
  preHue->rotateGreen(-39.182655);
  std::vector<double> lum = {LUMA_R2, LUMA_G2, LUMA_B2, 1.0};
  preHue->transformVector(lum);
  preHue->shearBlue(lum[0] / lum[2], lum[1] / lum[2]);
  postHue = std::make_shared<ColorMatrix>();
  postHue->rotateRed(-45);
}

std::vector<double>& ColorMatrix::toArray(std::vector<double>& list) const {
  // The list only ever grows: a longer one keeps its size and whatever follows the first 20
  // entries.
  if (list.size() < 20) list.resize(20, 0.0);
  for (int k = 0; k < 20; ++k) list[k] = entry(k);
  return list;
}

void ColorMatrix::setArray(std::shared_ptr<std::vector<double>> list) {
  const std::size_t n = list ? list->size() : 0;
  // Entries the list does not have become 0, not their identity value, so a null list gives an
  // all-zero matrix.
  for (int k = 0; k < 20; ++k) entry(k) = static_cast<std::size_t>(k) < n ? (*list)[k] : 0.0;
  // The list itself is kept, not a copy, so a later filterList() writes the current entries into
  // the caller's vector.
  matrix = std::move(list);
}

void ColorMatrix::set(const std::array<double, 20>& values) { replace(values.data()); }

void ColorMatrix::mul(const std::array<double, 20>& operand) { compose(operand.data()); }

std::array<double, 20> ColorMatrix::values() const {
  std::array<double, 20> out;
  for (int k = 0; k < 20; ++k) out[k] = entry(k);
  return out;
}

// Refills and returns the same vector on each call until setArray() swaps it, so anyone still
// holding an earlier result sees the new numbers.
std::shared_ptr<std::vector<double>> ColorMatrix::filterList() {
  if (!matrix) matrix = std::make_shared<std::vector<double>>();
  toArray(*matrix);
  return matrix;
}

}  // namespace zorbyne::utils

namespace zorbyne::utils {

std::shared_ptr<platform::display::ColorMatrixFilter> ColorMatrix::getFilter() {
  // The filter object is new on each call, but the list passed to it is the shared one from
  // filterList().
  return std::make_shared<platform::display::ColorMatrixFilter>(filterList());
}

}  // namespace zorbyne::utils
