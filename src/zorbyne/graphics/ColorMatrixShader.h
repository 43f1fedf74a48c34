// A display-object shader that applies one 4 x 5 colour matrix to straight
// colour: the GPU stand-in for a chain of colour-matrix filters.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "platform/display/Filters.h"
#include "platform/gl/Shader.h"

namespace zorbyne::graphics {

class ColorMatrixShader : public platform::gl::Shader {
 public:
  // Subclasses that set their own sources first keep them.
  ColorMatrixShader();
  explicit ColorMatrixShader(std::string fragmentSource, std::string vertexSource = {});

  static const char* fragmentSource();

  // Loads the 20 entries in row order (missing ones count as 0); none loads the
  // identity.
  void init(const std::optional<std::vector<double>>& matrix);
};

// The colour matrices of the filters composed in list order (the first filter
// applies first), or none when a filter is not a colour-matrix filter.
std::optional<std::array<double, 20>> composeColorMatrixFilters(const platform::display::FilterList& filters);

}  // namespace zorbyne::graphics
