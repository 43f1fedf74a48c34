// libFuzzer target over address-query decoding: any text decodes to pairs, and
// encoding the pairs and decoding them again gives the same pairs.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/net/Net.h"

using platform::URLVariables;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const URLVariables vars(text);
  if (URLVariables(vars.toString()).pairs != vars.pairs) std::abort();
  if (platform::urlDecode(platform::urlEncode(text)) != text) std::abort();
  return 0;
}
