#pragma once
// Blend results worked out by hand from each mode's formula, on 8-bit
// straight colours. Destination 0xFF406080 throughout.
// Opaque source 0xFFC08040: S = (192, 128, 64), D = (64, 96, 128).
#include <cstdint>

#include "platform/bitmap/BlendMode.h"

namespace blendtable {

struct Row {
  const char* name;
  platform::display::BlendMode mode;
  uint32_t src;
  uint32_t dst;
  uint32_t expected;
};

using platform::display::BlendMode;

inline const Row kRows[] = {
    // S over D.
    {"normal", BlendMode::NORMAL, 0xFFC08040, 0xFF406080, 0xFFC08040},
    // Half alpha: S a + D (1 - a), a = 128/255: 128.25, 112.06, 95.87.
    {"normal half", BlendMode::NORMAL, 0x80C08040, 0xFF406080, 0xFF807060},
    // min(255, S + D): 256 -> 255, 224, 192.
    {"add", BlendMode::ADD, 0xFFC08040, 0xFF406080, 0xFFFFE0C0},
    // max(0, D - S): 0, 0, 64.
    {"subtract", BlendMode::SUBTRACT, 0xFFC08040, 0xFF406080, 0xFF000040},
    // S D / 255: 48.19, 48.19, 32.13.
    {"multiply", BlendMode::MULTIPLY, 0xFFC08040, 0xFF406080, 0xFF303020},
    // S + D - S D / 255: 207.81, 175.81, 159.87.
    {"screen", BlendMode::SCREEN, 0xFFC08040, 0xFF406080, 0xFFD0B0A0},
    // max(S, D).
    {"lighten", BlendMode::LIGHTEN, 0xFFC08040, 0xFF406080, 0xFFC08080},
    // min(S, D).
    {"darken", BlendMode::DARKEN, 0xFFC08040, 0xFF406080, 0xFF406040},
    // |S - D|: 128, 32, 64.
    {"difference", BlendMode::DIFFERENCE, 0xFFC08040, 0xFF406080, 0xFF802040},
    // By D: D <= 127.5 gives 2 S D / 255 (96.38, 96.38); else
    // 255 - 2 (255 - S)(255 - D) / 255 = 255 - 190.25 = 64.75.
    {"overlay", BlendMode::OVERLAY, 0xFFC08040, 0xFF406080, 0xFF606041},
    // By S: S > 127.5 gives 255 - 2 (255 - S)(255 - D) / 255: 160.62, 96.62;
    // S = 64 gives 2 S D / 255 = 64.25.
    {"hardlight", BlendMode::HARDLIGHT, 0xFFC08040, 0xFF406080, 0xFFA16140},
    // 255 - D where the source covers: 191, 159, 127.
    {"invert", BlendMode::INVERT, 0xFFC08040, 0xFF406080, 0xFFBF9F7F},
    // Destination alpha times source alpha (128/255); colour stays.
    {"alpha", BlendMode::ALPHA, 0x80C08040, 0xFF406080, 0x80406080},
    // Destination alpha times (1 - 128/255) = 127; colour stays.
    {"erase", BlendMode::ERASE, 0x80C08040, 0xFF406080, 0x7F406080},
};

}  // namespace blendtable
