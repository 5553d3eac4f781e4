/*
 * Finds the locale name in the environment, tests it for a language, and loads Qt translation
 * files into the application: the program's own from a built-in resource, Qt's from the system's
 * translation folder.
 */
#include "platform/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace translations {
namespace {

// The application is the translator's parent because installTranslator does not take ownership,
// and a deleted translator no longer translates. One that failed to load is deleted at once.
bool Install(QCoreApplication& app, const QString& file, const QString& folder = {}) {
    auto* translator = new QTranslator(&app);
    if (!translator->load(file, folder)) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

}  // namespace

QString LocaleName(const QProcessEnvironment& environment) {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = environment.value(QLatin1String(variable));
        // A variable set to an empty string counts as unset, so an empty LC_ALL falls through to
        // LC_MESSAGES.
        if (!value.isEmpty())
            return value;
    }
    return {};
}

bool IsLanguage(const QString& name, const char* language) {
    const QString code = QLatin1String(language);
    if (!name.startsWith(code, Qt::CaseInsensitive))
        return false;
    if (name.size() == code.size())
        return true;
    // The name starts with the code and is longer than it here, so at() stays in range.
    const QChar next = name.at(code.size());
    return next == QLatin1Char('_') || next == QLatin1Char('.') || next == QLatin1Char('@');
}

bool InstallEnglish(QCoreApplication& app) {
    return Install(app, EnglishResource());
}

bool InstallQtOwn(const char* language, QCoreApplication& app) {
    return Install(app, QStringLiteral("qtbase_") + QLatin1String(language),
                   QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

QString EnglishResource() {
    return QStringLiteral(":/i18n/korvel_en.qm");
}

}  // namespace translations
