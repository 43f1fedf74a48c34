// libFuzzer target over the store codec: any text either decodes or fails with a
// StoreError. What decodes must encode (unless the encoding would pass the size a
// save may have), and that encoding must decode with nothing left out and encode to
// the same text again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/store/StoreCodec.h"
#include "platform/store/StoreFiles.h"

using platform::store::StoreCodec;
using platform::store::StoreError;
using platform::store::StoreTooLarge;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  runtime::MapRef decoded;
  try {
    decoded = StoreCodec::decode(text);
  } catch (const StoreError&) {
    return 0;
  }
  std::string once;
  try {
    once = StoreCodec::encode(*decoded);
  } catch (const StoreTooLarge&) {
    return 0;  // refused rather than written past what the next start reads
  }
  StoreCodec::Dropped dropped;
  const std::string twice = StoreCodec::encode(*StoreCodec::decode(once, &dropped));
  if (once != twice || dropped.count != 0) std::abort();
  return 0;
}
