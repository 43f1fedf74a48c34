#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/Filters.h"
#include "zorbyne/utils/ARGB.h"
#include "zorbyne/utils/ColorDeficiencyTypes.h"

namespace zorbyne::utils {

// A 4 x 5 colour matrix: red, green, blue and alpha output rows, each with
// weights for the red, green, blue and alpha inputs and an offset in channel
// units (0 ... 255).
//
// Composing operations multiply this matrix by an operand, new = this x operand,
// using only the weights of this matrix: its previous offsets are dropped.
// Everything works in place on the 20 entries and allocates nothing.
//
// Arguments that may be omitted are std::optional; an empty one takes the
// default.
class ColorMatrix {
 public:
  // a x b into result (a's own offsets dropped). result may be a or b.
  static ColorMatrix& mulMatrixMatrix(const ColorMatrix& a, const ColorMatrix& b, ColorMatrix& result);
  // (1 - t) * a + t * b, entry by entry, offsets included.
  static ColorMatrix& blendMatrixMatrix(const ColorMatrix& a, const ColorMatrix& b, ColorMatrix& result, double t);

  // Read at every call, so writing them changes later results.
  static inline double LUMA_R = 0.212671;
  static inline double LUMA_G = 0.71516;
  static inline double LUMA_B = 0.072169;
  static inline double LUMA_R2 = 0.3086;
  static inline double LUMA_G2 = 0.6094;
  static inline double LUMA_B2 = 0.082;
  static inline double INV3 = 1.0 / 3.0;

  double m11 = 1, m12 = 0, m13 = 0, m14 = 0, m15 = 0;
  double m21 = 0, m22 = 1, m23 = 0, m24 = 0, m25 = 0;
  double m31 = 0, m32 = 0, m33 = 1, m34 = 0, m35 = 0;
  double m41 = 0, m42 = 0, m43 = 0, m44 = 1, m45 = 0;

  // The list handed to the display filter; shared with every filter made
  // from this matrix (and with copies of the matrix), replaced by setArray.
  std::shared_ptr<std::vector<double>> matrix = std::make_shared<std::vector<double>>();
  std::shared_ptr<ColorMatrix> preHue;
  std::shared_ptr<ColorMatrix> postHue;
  bool hueInitialized = false;

  ColorMatrix() = default;

  ColorMatrix& identity();
  ColorMatrix& invert();
  ColorMatrix& adjustSaturation(double saturation);
  ColorMatrix& adjustBrightness(double value);
  ColorMatrix& adjustBrightnessRGB(double red, double green, double blue);
  ColorMatrix& adjustContrast(double value);
  ColorMatrix& adjustContrastRGB(double red, double green, double blue);
  ColorMatrix& adjustHue(double degrees);
  ColorMatrix& luminance2Alpha();
  ColorMatrix& adjustAlphaContrast(double value);
  ColorMatrix& colorize(int32_t colour, std::optional<double> amount = std::nullopt);
  ColorMatrix& rotateHue(double degrees);
  ColorMatrix& setChannels(std::optional<int32_t> red = std::nullopt, std::optional<int32_t> green = std::nullopt,
                           std::optional<int32_t> blue = std::nullopt, std::optional<int32_t> alpha = std::nullopt);
  ColorMatrix& average(std::optional<double> red = std::nullopt, std::optional<double> green = std::nullopt,
                       std::optional<double> blue = std::nullopt);
  ColorMatrix& threshold(double threshold, std::optional<double> factor = std::nullopt);
  ColorMatrix& desaturate();
  ColorMatrix& setMultiplicators(std::optional<double> red = std::nullopt, std::optional<double> green = std::nullopt,
                                 std::optional<double> blue = std::nullopt, std::optional<double> alpha = std::nullopt);
  ColorMatrix& clearChannels(bool red = false, bool green = false, bool blue = false, bool alpha = false);
  ColorMatrix& thresholdAlpha(double threshold, std::optional<double> factor = std::nullopt);
  ColorMatrix& averageRGB2Alpha();
  ColorMatrix& invertAlpha();
  ColorMatrix& rgb2Alpha(double red, double green, double blue);
  ColorMatrix& setAlpha(double alpha);
  ColorMatrix& rotateRed(double degrees);
  ColorMatrix& rotateGreen(double degrees);
  ColorMatrix& rotateBlue(double degrees);
  ColorMatrix& shearRed(double p, double q);
  ColorMatrix& shearGreen(double p, double q);
  ColorMatrix& shearBlue(double p, double q);
  // A type outside the eight leaves the matrix unchanged.
  ColorMatrix& applyColorDeficiency(ColorDeficiencyTypes type);

  // Channels read and written as 0 ... 255; source and result may be one object.
  ARGB& applyMatrix(const ARGB& source, ARGB& result) const;
  // Elements 0 ... 3 become the rows applied to them (missing ones read as 0).
  std::vector<double>& transformVector(std::vector<double>& values) const;
  void initHue();
  // Writes the 20 entries into elements 0 ... 19, growing the list if needed.
  std::vector<double>& toArray(std::vector<double>& list) const;
  // Entries from the list (0 past its end); `matrix` becomes this very list.
  void setArray(std::shared_ptr<std::vector<double>> list);
  void set(const std::array<double, 20>& values);
  void mul(const std::array<double, 20>& operand);

  // The 20 entries in row order.
  std::array<double, 20> values() const;
  // Fills `matrix` with the 20 entries and returns it: the list a display
  // filter made from this matrix keeps and shares.
  std::shared_ptr<std::vector<double>> filterList();
  // A new display filter over `matrix` itself, so all filters of this matrix
  // share one list holding the values of the latest call.
  std::shared_ptr<platform::display::ColorMatrixFilter> getFilter();

  std::string toString() const { return "ColorMatrix"; }

 private:
  double& entry(int k);
  double entry(int k) const;
  void compose(const double* operand);
  void replace(const double* values);
};

}  // namespace zorbyne::utils
