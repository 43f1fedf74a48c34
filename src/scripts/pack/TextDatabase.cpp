#include "scripts/pack/TextDatabase.h"

#include "platform/assets/Assets.h"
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
  readTextDatabase(platform::Assets::getText(*id).value_or(std::string()), *f.dummyMap);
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

DataFileText readDataFile(std::string_view fileName, std::string_view what) {
  std::string why;
  std::optional<std::string> id = dataFileId(fileName, &why);
  if (!id) {
    logRefusedName(what, fileName, why);
    return {true, std::nullopt};
  }
  if (!platform::Assets::exists(*id)) return {};
  return {false, platform::Assets::getText(*id).value_or(std::string())};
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
