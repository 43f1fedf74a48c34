// A save of the player's progress that failed is told in the game's window as well as on
// standard error, once a run: a line in the player's language near the top of the
// screen, for some seconds of play, over whatever scenes come in them (a level whose
// end could not be saved goes on to the next scene at once). The engine keeps it across
// scenes as one of its extensions.
#pragma once

#include <cstdint>
#include <memory>

#include "zorbyne/engine/Extension.h"

namespace zorbyne::graphics {
class BitmapWrapper;
}

namespace scripts {

class SaveNotice : public zorbyne::Extension {
 public:
  // How long the line shows, in the engine's steps of 10 ms: 6 s of play.
  static constexpr std::int32_t kSteps = 600;

  SaveNotice();
  ~SaveNotice() override;
  SaveNotice(const SaveNotice&) = delete;
  SaveNotice& operator=(const SaveNotice&) = delete;

  // The line shows at once (from the step under way, or the next), unless it has been
  // told in this run already; nothing where the engine runs without the notice.
  static void tell();

  void preSceneUpdate() override;
  // The scene's HUD goes with the scene; the next one shows the line again.
  void cleanupScene() override;
  // Whether the line of the running engine's notice stands in its scene's HUD now.
  static bool showing();

 private:
  void show();

  std::int32_t stepsLeft_ = 0;
  bool told_ = false;
  // Shown (or tried to be, without the font) in the scene that runs.
  bool inScene_ = false;
  std::shared_ptr<zorbyne::graphics::BitmapWrapper> shown_;
};

}  // namespace scripts
