/*
 * Picks the interface language and puts its texts in place for the life of a Translations object.
 * ChooseLanguage only computes a value; constructing Translations records it in a file-wide
 * variable, which InterfaceLanguage reports. TextIn ignores that state and looks a text up in a
 * catalogue it loads for the one call.
 */
#include "platform/Language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

#include "data/Texts.h"

namespace platform {

Language ChooseLanguage(const QStringList& ui_languages, QStringView choice) {
  if (choice.compare(u"ja", Qt::CaseInsensitive) == 0) return Language::kJapanese;
  if (choice.compare(u"en", Qt::CaseInsensitive) == 0) return Language::kEnglish;
  for (const QString& name : ui_languages) {
    // QLocale reads "ja", "ja-JP", "ja_JP.UTF-8" alike; "C" and "POSIX" give QLocale::C.
    switch (QLocale(name).language()) {
      case QLocale::Japanese:
        return Language::kJapanese;
      case QLocale::English:
        return Language::kEnglish;
      // Leaves only the switch, so the search goes on: "fr-FR", "en-US", "ja-JP" with choice
      // "auto" gives kEnglish.
      default:
        break;
    }
  }
  return Language::kJapanese;
}

namespace {
Language g_interface_language = Language::kJapanese;
}  // namespace

Language InterfaceLanguage() { return g_interface_language; }

QString LanguageCode(Language language) {
  return language == Language::kEnglish ? QStringLiteral("en") : QStringLiteral("ja");
}

QString TextIn(Language language, const char* context, const char* source) {
  if (language != Language::kJapanese) {
    QTranslator catalogue;
    if (catalogue.load(QStringLiteral(":/i18n/tarnwick_%1.qm").arg(LanguageCode(language)))) {
      const QString text = catalogue.translate(context, source);
      if (!text.isEmpty()) return text;
    }
  }
  // Reached for Japanese, and also when the catalogue fails to load or lacks the text.
  return QString::fromUtf8(source);
}

Translations::Translations(Language language) : m_before(g_interface_language) {
  // Set before any translator is installed, since installing sends LanguageChange at once and a
  // handler may ask InterfaceLanguage().
  g_interface_language = language;
  const QString code = LanguageCode(language);
  // Japanese is the program's source text; only other languages have a catalogue of ours.
  if (language != Language::kJapanese &&
      m_program.load(QStringLiteral(":/i18n/tarnwick_%1.qm").arg(code))) {
    QCoreApplication::installTranslator(&m_program);
    // The core's texts (messages, the mob list's headings and remarks) from the same catalogue.
    SetTextTranslator([](const char* context, const char* source, const char* comment, int n) {
      return QCoreApplication::translate(context, source, comment, n).toStdString();
    });
  }
  if (m_qt.load(QStringLiteral("qtbase_%1").arg(code),
                QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(&m_qt);
  }
}

// Nested objects must go in reverse order of creation, because each puts back the language it
// found.
Translations::~Translations() {
  g_interface_language = m_before;
  SetTextTranslator({});
  QCoreApplication::removeTranslator(&m_qt);
  QCoreApplication::removeTranslator(&m_program);
}

}  // namespace platform
