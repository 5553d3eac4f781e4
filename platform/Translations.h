#pragma once

#include <QProcessEnvironment>
#include <QString>

class QCoreApplication;

// The translations a program of Korvel installs. Its own texts are Russian in
// the source; the English ones are built into each program as a resource.
// Qt's own texts (standard buttons, dialogs, context menus, command-line
// parsing) come from the system's Qt translations.
namespace translations {

// The value of the first of LC_ALL, LC_MESSAGES and LANG that is set (POSIX
// order); empty when none is.
QString LocaleName(const QProcessEnvironment& environment);

// Whether the locale name `name` ("ru_RU.UTF-8", "en", ...) is of the language
// `language` ("ru", "en"): "ru", "ru_*" and "ru.*", never "rux".
bool IsLanguage(const QString& name, const char* language);

// Installs the program's English texts on `app`; false when the resource
// cannot be loaded (the Russian source texts then stay).
bool InstallEnglish(QCoreApplication& app);

// Installs Qt's own texts in `language` ("ru") from the system's Qt
// translations; false when they are not installed (Qt's English then stays).
bool InstallQtOwn(const char* language, QCoreApplication& app);

// The resource the English translation is built into.
QString EnglishResource();

}  // namespace translations
