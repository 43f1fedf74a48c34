#include "scripts/support/Languages.h"

namespace scripts {

const ByLanguage LANGUAGES = {"English", "Schinese", "Tchinese",   "French",
                              "German",  "Japanese", "Portuguese", "Spanish"};

const char* localized(const std::string& language, const ByLanguage& texts) {
  for (std::size_t i = 0; i < LANGUAGES.size(); ++i)
    if (language == LANGUAGES[i]) return texts[i];
  return nullptr;
}

const ByLanguage PRESS_ANY_KEY = {"Press Any Key",
                                  "按任意键",
                                  "按任意鍵",
                                  "Appuyez sur n'importe quelle touche",
                                  "Beliebige Taste drücken",
                                  "任意のキーを押してください",
                                  "Pressione qualquer tecla",
                                  "Presiona cualquier tecla"};

const ByLanguage PROGRESS_NOT_SAVED = {"Progress was not saved",
                                       "进度未能保存",
                                       "進度未能儲存",
                                       "La progression n'a pas été sauvegardée",
                                       "Der Fortschritt wurde nicht gespeichert",
                                       "進行状況を保存できませんでした",
                                       "O progresso não foi salvo",
                                       "El progreso no se guardó"};

}  // namespace scripts
