#pragma once
#include <gtest/gtest.h>

#include "platform/app/Application.h"

// One application and a small fixed-size window for the whole test program;
// a test without a GL context is skipped. Each test starts on an empty stage.
template <int Width, int Height>
class GLWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (app) return;
    app = new platform::app::Application();
    platform::app::WindowAttributes a;
    a.width = Width;
    a.height = Height;
    a.title = "test";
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
