#pragma once

#include <QProcessEnvironment>
#include <QString>

class QCoreApplication;

// The language the interface speaks. The Russian texts are the source texts
// and need nothing loaded; English comes from the translation built into the
// program. Files, stored values, logs and frames never depend on it.
class InterfaceLanguage {
public:
    enum class Language { Source, English };

    // `option` is the value of --lang ("en", "ru" or empty). Without it the
    // first of LC_ALL, LC_MESSAGES and LANG that is set decides: English for
    // "en" and "en_*", the source language for anything else ("C", "ru_RU"...).
    static Language Choose(const QString& option, const QProcessEnvironment& environment);

    // Installs the translation for `language` on `app`; the source language
    // installs nothing. False when the translation cannot be loaded (the
    // source texts then stay).
    static bool Install(Language language, QCoreApplication& app);

    // The resource the English translation is built into.
    static QString EnglishResource();
};
