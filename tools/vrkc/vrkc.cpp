// vrkc DESCRIPTION.json OUTPUT: compiles a JSON description into a record file
// (game.vrk, scenes.vrk, resources.vrk, behaviors.vrk, scene-<id>.vrk) or, for
// "kind": "scn", into a raw tile stream.
#include <fstream>
#include <iostream>
#include <iterator>

#include "vrk/io/VrkError.h"
#include "zorbyne/io/vrk/RecordJson.h"
#include "zorbyne/io/vrk/ScnWriter.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: vrkc DESCRIPTION.json OUTPUT\n";
    return 2;
  }
  try {
    std::ifstream in(argv[1]);
    if (!in) throw std::runtime_error(std::string("can't open ") + argv[1]);
    auto description = zorbyne::io::vrk::Json::parse(in);
    std::vector<uint8_t> bytes = description.value("kind", "") == "scn"
                                     ? zorbyne::io::vrk::ScnWriter::compile(description)
                                     : zorbyne::io::vrk::RecordJson::compile(description);
    std::ofstream out(argv[2], std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error(std::string("can't write ") + argv[2]);
  } catch (const std::exception& e) {
    std::cerr << "vrkc: " << argv[1] << ": " << e.what() << "\n";
    return 1;
  }
  return 0;
}
