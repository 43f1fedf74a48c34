#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "platform/app/Application.h"
#include "platform/gl/Renderer.h"
#include "support/screen/GLWindowTest.h"
#include "support/screen/Pixels.h"

using GLTest = GLWindowTest<64, 64>;
using testsupport::channelDiff;
