#include "scripts/pack/TextDatabase.h"

#include <algorithm>

#include "platform/assets/Assets.h"
#include "runtime/Convert.h"
#include "scripts/pack/PackToolkit.h"
#include "zorbyne/behavior/Script.h"
#include "zorbyne/utils/Log.h"

namespace scripts::pack {

namespace {

constexpr std::string_view SEPARATOR = "=>";
constexpr std::string_view REFERENCE = "FromFile:";
constexpr std::string_view FROM_ATTRIBUTE = "Value:";
constexpr const char* EVENT = "_customEvent_TextFromFile";

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

// Where a file's bytes stop being text (UTF-8 without control bytes but tabs and line
// ends), or nothing: a picture in a text file's place reads as lines of nothing.
std::optional<std::string> notText(std::string_view text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char c = p[i];
    if (c < 0x20 && (c < 9 || c > 13)) {
      static const char* hex = "0123456789ABCDEF";
      return "byte " + std::to_string(i + 1) + " is the control byte 0x" + hex[c >> 4] + hex[c & 15];
    }
    if (c < 0x80) {
      ++i;
      continue;
    }
    const std::size_t n = runtime::utf8SequenceLength(p + i, text.size() - i);
    if (n == 0) return "byte " + std::to_string(i + 1) + " is not UTF-8";
    i += n;
  }
  return std::nullopt;
}

// A data file's text; one that is not text, or not of its format, is told, as a
// damaged file is, and read all the same.
std::string dataText(const std::string& id, FormatFault notOfFormat) {
  std::string text = platform::Assets::getText(id).value_or(std::string());
  std::optional<std::string> why = notText(text);
  if (why) why = "it is not text: " + *why;
  else why = notOfFormat(text);
  if (why) platform::Assets::tellDamaged(id, *why);
  return text;
}

// Stage 1: the name in use after "Value:", and the file read into the database once.
void resolveAndLoad(const TextDatabaseFields& f, const zorbyne::behavior::Script& owner) {
  if (isEmptyText(f.fileName)) return;
  const std::string given = textOf(f.fileName);
  if (contains(given, FROM_ATTRIBUTE)) {
    f.usedFileName = textOf(gameAttribute(removeAll(given, FROM_ATTRIBUTE)));
  } else {
    f.usedFileName = f.fileName;
  }
  const std::string name = textOf(f.usedFileName);
  // Read once: drawing behaviours ask every frame, and finding the file is disk work.
  if (f.database && f.database->exists(name)) return;
  std::string why;
  std::optional<std::string> id = dataFileId(name, &why);
  if (!id) {
    logRefusedName("Text database file name", name, why);
    return;
  }
  if (!platform::Assets::exists(*id)) {
    packWarning("Text file " + quoted(name) + " doesn't exist.", owner, EVENT);
    return;
  }
  if (!f.database) f.database = newMap();
  f.dummyMap = newMap();
  readTextDatabase(dataText(*id, notATextDatabase), *f.dummyMap);
  f.database->set(name, std::make_shared<runtime::Map>(*f.dummyMap));
}

// Stage 2: a "FromFile:" text replaced by the file's text for its key.
void lookUp(const TextDatabaseFields& f, const zorbyne::behavior::Script& owner) {
  const std::string text = textOf(f.textToDraw);
  if (!contains(text, REFERENCE)) return;
  const std::string key = removeAll(text, REFERENCE);
  const std::string name = textOf(f.usedFileName);
  MapRef entries = mapOf(entryOf(f.database, name));
  if (entries && entries->exists(key)) {
    f.textToDraw = textOf(entries->get(key));
    return;
  }
  packWarning("Text key " + quoted(key) + " for file " + quoted(name) + " not found.", owner, EVENT);
}

}  // namespace

void textFromFile(const TextDatabaseFields& fields, const zorbyne::behavior::Script& owner) {
  resolveAndLoad(fields, owner);
  lookUp(fields, owner);
}

DataFileText readDataFile(std::string_view fileName, std::string_view what, FormatFault notOfFormat) {
  std::string why;
  std::optional<std::string> id = dataFileId(fileName, &why);
  if (!id) {
    logRefusedName(what, fileName, why);
    return {true, std::nullopt};
  }
  if (!platform::Assets::exists(*id)) return {};
  return {false, dataText(*id, notOfFormat)};
}

std::optional<std::string> firstLineFault(std::string_view text,
                                          const std::function<std::optional<std::string>(std::string_view)>& fault) {
  std::size_t number = 0;
  bool anyLine = false;
  for (std::size_t from = 0; from < text.size(); ++number) {
    const std::size_t end = std::min(text.find('\n', from), text.size());
    const std::string_view line = trimmedBlanks(text.substr(from, end - from));
    from = end + 1;
    if (line.empty()) continue;
    anyLine = true;
    if (std::optional<std::string> why = fault(line)) return "line " + std::to_string(number + 1) + " " + *why;
  }
  // A file of the format holds at least one line of it.
  if (!anyLine) return text.empty() ? "it is empty" : "it holds blank lines only";
  return std::nullopt;
}

std::optional<std::string> notATextDatabase(std::string_view text) {
  const std::optional<std::string> at = firstLineFault(text, [](std::string_view line) -> std::optional<std::string> {
    if (line.find(SEPARATOR) != std::string_view::npos) return std::nullopt;
    return "holds no \"=>\"";
  });
  if (!at) return std::nullopt;
  return "it is not a text database of \"key=>text\" lines: " + *at;
}

void readTextDatabase(std::string_view text, runtime::Map& into) {
  ArrayRef lines = split(text, "\n");
  for (const Dynamic& line : *lines) {
    ArrayRef parts = split(line.getString(), SEPARATOR);
    const std::string key = parts->front().getString();
    if (parts->size() < 2) {
      into.set(key, Dynamic("null"));
    } else {
      into.set(key, Dynamic(trimmedBlanks((*parts)[1].getString())));
    }
  }
}

}  // namespace scripts::pack
