/*
 * Keeps the scripts' messages as parallel tables and picks from them by position: the index of a
 * language in LANGUAGES is the index of its text in each table. inChosenLanguage passes the game
 * attribute "Language" to localized and falls back on entry 0 after a miss. Callers hand the
 * tables around by address.
 */
#include "scripts/support/Languages.h"

#include "scripts/support/GameAttributes.h"

namespace scripts {

// The order is shared with each table below: moving a name here without moving the texts shows the
// wrong language. All eight slots need a name, since an omitted one would be a null pointer that
// localized compares with a string.
const ByLanguage LANGUAGES = {"English", "Schinese", "Tchinese",   "French",
                              "German",  "Japanese", "Portuguese", "Spanish"};

const char* localized(const std::string& language, const ByLanguage& texts) {
  // The match is exact, case included: "Japanese" stops at i = 5 and gives texts[5], while
  // "japanese" runs through to null.
  for (std::size_t i = 0; i < LANGUAGES.size(); ++i)
    if (language == LANGUAGES[i]) return texts[i];
  return nullptr;
}

// The attribute is read anew at each call, so a text asked for after a change of language comes in
// the new one. With NO_LANGUAGE_YET, localized gives null and entry 0 is returned.
const char* inChosenLanguage(const ByLanguage& texts) {
  const char* text = localized(attributeText("Language"), texts);
  return text ? text : texts[0];
}

const ByLanguage PRESS_ANY_KEY = {"Press Any Key",
                                  "按任意键",
                                  "按任意鍵",
                                  "Appuyez sur n'importe quelle touche",
                                  "Beliebige Taste drücken",
                                  "任意のキーを押してください",
                                  "Pressione qualquer tecla",
                                  "Presiona cualquier tecla"};

// savedOrTold takes entry 0 for its message whatever the player's language; the window picks its
// own entry through inChosenLanguage.
const ByLanguage PROGRESS_NOT_SAVED = {"Progress was not saved",
                                       "进度未能保存",
                                       "進度未能儲存",
                                       "La progression n'a pas été sauvegardée",
                                       "Der Fortschritt wurde nicht gespeichert",
                                       "進行状況を保存できませんでした",
                                       "O progresso não foi salvo",
                                       "El progreso no se guardó"};

// SaveNotice recognises this line by the table's address, not by its words, so a copy of the array
// would not count as the same message.
const ByLanguage PROGRESS_WILL_NOT_BE_SAVED = {"Progress will not be saved",
                                               "进度将不会保存",
                                               "進度將不會儲存",
                                               "La progression ne sera pas sauvegardée",
                                               "Der Fortschritt wird nicht gespeichert",
                                               "進行状況は保存されません",
                                               "O progresso não será salvo",
                                               "El progreso no se guardará"};

const ByLanguage SAVES_IN_USE_BY_ANOTHER_GAME = {"Another game is using the same saves",
                                                 "另一个游戏正在使用同一存档",
                                                 "另一個遊戲正在使用同一存檔",
                                                 "Une autre partie utilise les mêmes sauvegardes",
                                                 "Ein anderes Spiel nutzt dieselben Spielstände",
                                                 "別のゲームが同じセーブデータを使用中です",
                                                 "Outro jogo está usando os mesmos salvamentos",
                                                 "Otro juego está usando las mismas partidas"};

const ByLanguage SAVES_HELD_BY_ANOTHER_PROGRAM = {"Another program holds the save folder",
                                                  "另一个程序占用了存档文件夹",
                                                  "另一個程式佔用了存檔資料夾",
                                                  "Un autre programme bloque le dossier des sauvegardes",
                                                  "Ein anderes Programm sperrt den Speicherordner",
                                                  "別のプログラムがセーブフォルダを使用中です",
                                                  "Outro programa bloqueia a pasta de salvamentos",
                                                  "Otro programa bloquea la carpeta de partidas"};

// The remaining case of whyNotSaving: the folder is neither held by this game nor reported as held
// elsewhere.
const ByLanguage SAVES_CANNOT_BE_LOCKED = {"The save folder cannot be locked",
                                           "无法锁定存档文件夹",
                                           "無法鎖定存檔資料夾",
                                           "Le dossier des sauvegardes ne peut pas être verrouillé",
                                           "Der Speicherordner kann nicht gesperrt werden",
                                           "セーブフォルダをロックできません",
                                           "A pasta de salvamentos não pode ser bloqueada",
                                           "La carpeta de partidas no se puede bloquear"};

}  // namespace scripts
