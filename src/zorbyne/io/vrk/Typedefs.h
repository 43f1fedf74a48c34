#pragma once
#include "vrk/core/VrkTypedefSet.h"

namespace zorbyne::io::vrk {

// The engine's schema: the basic types, then every record type of the game's data.
class Typedefs : public ::vrk::core::VrkTypedefSet {
 public:
  static constexpr int32_t HASH = static_cast<int32_t>(0xAF9290C0u);

  static Typedefs* get();
  void addTypes() override;
  int32_t getHash() const override { return HASH; }

 private:
  Typedefs();
};

}  // namespace zorbyne::io::vrk
