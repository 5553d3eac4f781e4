#pragma once

#include <QProcessEnvironment>
#include <QString>

class QCoreApplication;

// The language the interface speaks. The Russian texts are the source texts;
// English comes from the translation built into the program. Qt's own texts
// (the question boxes' buttons, the standard dialogs, the edit boxes' context
// menus) follow in Russian from the system's Qt translations. Files, stored
// values, logs and frames never depend on it.
class InterfaceLanguage {
public:
    enum class Language { Source, English };

    // `option` is the value of --lang ("en", "ru" or empty). Without it the
    // first of LC_ALL, LC_MESSAGES and LANG that is set decides: English for
    // "en" and "en_*", the source language for anything else ("C", "ru_RU"...).
    static Language Choose(const QString& option, const QProcessEnvironment& environment);

    // Installs the translation for `language` on `app`: the English texts, or
    // for the source language Qt's own Russian texts. False when the English
    // translation cannot be loaded (the source texts then stay).
    static bool Install(Language language, QCoreApplication& app);

    // The resource the English translation is built into.
    static QString EnglishResource();
};
