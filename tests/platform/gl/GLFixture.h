#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "platform/app/Application.h"
#include "support/GLWindowTest.h"
#include "platform/gl/Renderer.h"

using GLTest = GLWindowTest<64, 64>;

inline int channelDiff(uint32_t a, uint32_t b) {
  int m = 0;
  for (int s = 0; s < 32; s += 8) {
    int d = static_cast<int>((a >> s) & 0xFF) - static_cast<int>((b >> s) & 0xFF);
    m = std::max(m, std::abs(d));
  }
  return m;
}
