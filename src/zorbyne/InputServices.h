// The engine's input calls answered by Input. The services the game installs
// derive from this (or forward to it) so the frame loop drives the real controls.
#pragma once

#include "runtime/Registry.h"
#include "zorbyne/EngineSeams.h"

namespace zorbyne {

class InputEngineServices : public EngineServices {
 public:
  void inputEnable() override;
  void inputDefine(const std::string& name, const std::vector<std::int32_t>& keyCodes) override;
  void inputUpdate() override;
  bool inputPressed(const std::string& name) override;
  bool inputReleased(const std::string& name) override;
  void loadInputConfig() override;
  double mouseX() override;
  double mouseY() override;
  bool mouseDown() override;
  bool mousePressed() override;
  bool mouseReleased() override;
};

// Makes the input classes known by name (start-up registration).
void registerInputClasses(runtime::Registry& registry);

}  // namespace zorbyne
