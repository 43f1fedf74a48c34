// libFuzzer target over the store codec: any text either decodes or fails with a
// StoreError. What decodes must encode, and that encoding must decode and encode
// to the same text again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/store/StoreCodec.h"
#include "platform/store/StoreFiles.h"

using platform::store::StoreCodec;
using platform::store::StoreError;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  runtime::MapRef decoded;
  try {
    decoded = StoreCodec::decode(text);
  } catch (const StoreError&) {
    return 0;
  }
  const std::string once = StoreCodec::encode(*decoded);
  const std::string twice = StoreCodec::encode(*StoreCodec::decode(once));
  if (once != twice) std::abort();
  return 0;
}
