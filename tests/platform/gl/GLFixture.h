#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "platform/app/Application.h"
#include "platform/gl/Renderer.h"

// One application and a small window for the whole test program.
class GLTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (app) return;
    app = new platform::app::Application();
    platform::app::WindowAttributes a;
    a.width = 64;
    a.height = 64;
    a.title = "gl test";
    a.resizable = false;
    a.context.vsync = false;
    window = app->createWindow(a);
  }
  void SetUp() override {
    if (!window || !window->renderer()) GTEST_SKIP() << "no GL context";
    auto stage = window->stage();
    while (stage->numChildren() > 0) stage->removeChildAt(0);
  }
  static inline platform::app::Application* app = nullptr;
  static inline platform::app::Window* window = nullptr;
};

inline int channelDiff(uint32_t a, uint32_t b) {
  int m = 0;
  for (int s = 0; s < 32; s += 8) {
    int d = static_cast<int>((a >> s) & 0xFF) - static_cast<int>((b >> s) & 0xFF);
    m = std::max(m, std::abs(d));
  }
  return m;
}
