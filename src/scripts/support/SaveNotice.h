// What the player's progress comes to is told in the game's window as well as on
// standard error: a save that failed, once a run; a game that cannot save at all (its
// data folder is another's, or cannot be locked), at the start and again at the first
// save it skips after that. Lines in the player's language on a black plate for some seconds of
// play, over whatever scenes come in them (a level whose end could not be saved goes
// on to the next scene at once). The plate stands clear of every text and picture the
// scene shows over its world, from the frame it comes and in each frame after, as the
// scene changes (a death's prompt comes half a second after its save), and in front of
// the curtain panels that open and close scenes. The engine keeps it across scenes as
// one of its extensions.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/Dynamic.h"
#include "scripts/support/Languages.h"
#include "scripts/support/ShownAreas.h"
#include "zorbyne/engine/Extension.h"

namespace zorbyne::graphics {
class BitmapWrapper;
}

namespace scripts {

class SaveNotice : public zorbyne::Extension {
 public:
  // How long the lines show, in the engine's steps of 10 ms: 6 s of play.
  static constexpr std::int32_t kSteps = 600;
  // Where the plate stands unless the scene shows something there: below the top row
  // of the hubs' buttons and the levels' counters, in the middle.
  static constexpr std::int32_t kTop = 44;

  SaveNotice();
  ~SaveNotice() override;
  SaveNotice(const SaveNotice&) = delete;
  SaveNotice& operator=(const SaveNotice&) = delete;

  // A save of the progress that failed, or that was skipped because of `why`:
  // "Progress was not saved", under `why` when there is one. It shows at once (from the
  // step under way, or the next), in place of any lines showing, unless a save has
  // been told so in this run already, or the start's lines for `why` show still (they
  // say it: the next save skipped tells it); nothing where the engine runs without the
  // notice.
  static void tell(const ByLanguage* why = nullptr);
  // A game that will save nothing in this run because of `why`: `why` over "Progress
  // will not be saved", in the scene under way from the picture drawn next (the start's
  // first); nothing new while they show.
  static void tellNotSaving(const ByLanguage& why);

  void preSceneUpdate() override;
  // The scene's cover and HUD go with the scene; the next one shows the lines again.
  void cleanupScene() override;
  // Whether the lines of the running engine's notice stand in its scene's HUD now.
  static bool showing();
  // Where the plate stands on the screen, in stage pixels, and its lines in the
  // player's language, while it shows.
  static std::optional<ShownAreas::Area> shownAt();
  static std::vector<std::string> shownLines();

 private:
  void say(std::vector<const ByLanguage*> lines);
  void show();
  // Stands the plate clear of what the scene shows now.
  void place();
  void hide();

  std::vector<const ByLanguage*> lines_;
  std::int32_t stepsLeft_ = 0;
  bool toldNotSaved_ = false;
  // Shown (or tried to be, without the font) in the scene that runs.
  bool inScene_ = false;
  std::shared_ptr<zorbyne::graphics::BitmapWrapper> shown_;
  double width_ = 0, height_ = 0;
  std::int32_t left_ = 0, top_ = kTop;
  // The scene's drawing listener that places the plate once the frame is drawn.
  runtime::Dynamic placing_;
};

}  // namespace scripts
