// vrkdump FILE [--depth N]: prints a record file (or a .scn tile stream) as the
// JSON that vrkc compiles.
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "vrk/io/VrkError.h"
#include "zorbyne/io/vrk/RecordJson.h"
#include "zorbyne/io/vrk/ScnWriter.h"

// Reads the whole file into memory, picks the decoder by the end of its name, and prints only once
// the full JSON text exists, so a failed decode leaves standard output empty. Exit code 2 means
// wrong arguments, 1 a failure while working.
int main(int argc, char** argv) {
  if (argc != 2 && !(argc == 4 && std::strcmp(argv[2], "--depth") == 0)) {
    std::cerr << "usage: vrkdump FILE [--depth N]\n";
    return 2;
  }
  const std::string path = argv[1];
  try {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("Can't open " + path);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The length test comes first because size() - 4 would wrap around for a shorter path.
    const bool scn = path.size() >= 4 && path.compare(path.size() - 4, 4, ".scn") == 0;
    // N is parsed and used only for a tile stream, which gets -1 without --depth.
    const auto json = scn ? zorbyne::io::vrk::ScnWriter::dump(bytes, argc == 4 ? std::stoi(argv[3]) : -1, path)
                          : zorbyne::io::vrk::RecordJson::dump(bytes, path);
    std::string text;
    try {
      text = json.dump(2);
    } catch (const nlohmann::json::exception&) {
      throw std::runtime_error(path + " holds a string that is not UTF-8 text, which JSON cannot show");
    }
    std::cout << text << "\n";
  } catch (const std::exception& e) {
    std::cerr << "vrkdump: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
