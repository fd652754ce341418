#pragma once

#include <QStringList>
#include <QStringView>
#include <QTranslator>

namespace platform {

// The languages the interface is written in. Japanese is the source text: nothing to load for
// the program's own texts.
enum class Language { kJapanese, kEnglish };

// The interface language. `choice` "ja" or "en" (in any letter case) decides; anything else
// ("auto", empty, a value this version does not know) follows `ui_languages`, the system's
// interface languages in order of preference (QLocale::system().uiLanguages()): the first of them
// that the program has decides, and Japanese it is when none does. C and POSIX name no language, so
// they keep Japanese.
Language ChooseLanguage(const QStringList& ui_languages, QStringView choice = {});

// "ja" or "en".
QString LanguageCode(Language language);

// The language of the Translations installed last and still alive; Japanese when there are none.
// For the texts that come from the data's vocabulary rather than from tr().
Language InterfaceLanguage();

// A text of the program's catalogue (marked with QT_TRANSLATE_NOOP) in `language`, whichever
// language the interface speaks.
QString TextIn(Language language, const char* context, const char* source);

// The program's texts and Qt's own (its menus, buttons and spin-box steps) in one language,
// installed on the application object for as long as this lives. Qt's are read from the
// system's Qt translations; where those are missing, Qt's texts stay in English.
class Translations {
 public:
  explicit Translations(Language language);
  ~Translations();
  Translations(const Translations&) = delete;
  Translations& operator=(const Translations&) = delete;

 private:
  QTranslator m_program;
  QTranslator m_qt;
  Language m_before;
};

}  // namespace platform
