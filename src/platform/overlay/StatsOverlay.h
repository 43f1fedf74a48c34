#pragma once
// The frame-rate and memory overlay: counts frames, reads the process's
// memory and gives the two lines of text to show in the stage's top right
// corner. Drawing the text is the display tree's; this keeps the figures.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>

namespace platform {

class StatsOverlay {
 public:
  // Stage pixels the overlay takes; the text is two short lines.
  static constexpr double kWidth = 80;
  static constexpr double kHeight = 30;

  StatsOverlay();

  // Once per rendered frame, with the millisecond clock.
  void frame(double nowMs);
  // Frames in the last second up to the latest frame.
  int fps() const { return static_cast<int>(frames_.size()); }
  // Resident memory of the process in bytes.
  uint64_t memoryBytes() const;
  // "FPS: 65\nMEM: 12.00 MB"
  std::string text() const;

  // Puts it at the top right of a stage `stageWidth` wide and shows it.
  void show(double stageWidth);
  void hide() { visible_ = false; }
  bool visible() const { return visible_; }
  double x() const { return x_; }
  double y() const { return 0; }
  double width() const { return kWidth; }
  double height() const { return kHeight; }

  // Replaces the memory reading (tests); an empty function restores it.
  void setMemorySource(std::function<uint64_t()> source) { memory_ = std::move(source); }

 private:
  std::deque<double> frames_;
  std::function<uint64_t()> memory_;
  bool visible_ = false;
  double x_ = 0;
};

}  // namespace platform
