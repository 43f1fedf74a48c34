// The pack's text database: texts kept in key "=>" value files under assets/data/,
// looked up by "FromFile:<key>". One component for every pack behaviour that carries
// the five attributes and the event `_customEvent_TextFromFile` (see PackToolkit.h):
//
//   void _customEvent_TextFromFile() { pack::textFromFile(*this); }
//   SKV_METHOD(_customEvent_TextFromFile);
//
//   _TexttoDraw = name;                                         // the caller's side
//   if (pack::contains(_TexttoDraw.str(), "FromFile:")) _customEvent_TextFromFile();
//
// A file name may be "Value:<game attribute>", whose text is then the name. Since a
// game attribute can come from saved data, every resolved name goes through the
// toolkit's dataFileId and stays inside assets/data/: a refused name is logged as an
// error and read as missing.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/Dynamic.h"
#include "scripts/support/Checked.h"

namespace zorbyne::behavior {
class Script;
}

namespace scripts::pack {

// The behaviour's fields the procedure works on.
struct TextDatabaseFields {
  const Text& fileName;       // _TextDatabaseFileName
  Text& usedFileName;         // _UsedFileName
  runtime::MapRef& database;  // _TextDatabase: file name -> (key -> text)
  runtime::MapRef& dummyMap;  // _DummyMap: the map a file is read into
  Text& textToDraw;           // _TexttoDraw: in and out
};

// `_customEvent_TextFromFile`: resolve and load the file (once per behaviour), then
// replace a "FromFile:" text by the file's text for its key. The two messages go to
// the trace output with the behaviour's class and the event as their place.
void textFromFile(const TextDatabaseFields& fields, const zorbyne::behavior::Script& owner);

template <class B>
void textFromFile(B& b) {
  textFromFile(
      TextDatabaseFields{b._TextDatabaseFileName, b._UsedFileName, b._TextDatabase, b._DummyMap, b._TexttoDraw}, b);
}

// Enters every line of a file's text into the map: lines end at "\n" only; the key
// is the text before the first "=>", unchanged; the text is the piece between the
// first and a second "=>", trimmed of blanks and control characters 9 to 13; a line
// without "=>" stores the text "null"; a later key replaces an earlier one.
void readTextDatabase(std::string_view text, runtime::Map& into);

// Why a data file's text is not of the file's format; nothing when it is.
using FormatFault = std::optional<std::string> (*)(std::string_view text);

// The first line of a data file's text (lines end at "\n"; blank ones are passed over)
// that `fault`, given the line with its blanks trimmed, finds a fault in: "line <N> "
// and the fault; for a text without a line that is not blank, that it holds none;
// nothing when it finds none. For the checks of a file's format.
std::optional<std::string> firstLineFault(std::string_view text,
                                          const std::function<std::optional<std::string>(std::string_view)>& fault);

// Why a text is not a text database: the first line that is not blank and holds no
// "=>"; nothing when it is one.
std::optional<std::string> notATextDatabase(std::string_view text);

// A whole data file of assets/data/ read as text (a cutscene file): `refused` for a
// name that would leave the folder (logged as an error naming `what`), no text for a
// file that does not exist. A file whose bytes are not text, or whose text is not of
// its format (`notOfFormat`), is told once as damaged, naming it, and read all the
// same; so is a text database's.
struct DataFileText {
  bool refused = false;
  std::optional<std::string> text;
};
DataFileText readDataFile(std::string_view fileName, std::string_view what, FormatFault notOfFormat);

}  // namespace scripts::pack
