/*
 * Maps the --lang option or the locale to a language, then loads its translators; the lookup and
 * loading are done by the translations helpers.
 */
#include "app/InterfaceLanguage.h"

#include "platform/Translations.h"

#include <QCoreApplication>

InterfaceLanguage::Language InterfaceLanguage::Choose(const QString& option,
                                                      const QProcessEnvironment& environment) {
    const QString name = option.isEmpty() ? translations::LocaleName(environment) : option;
    return translations::IsLanguage(name, "en") ? Language::English : Language::Source;
}

bool InterfaceLanguage::Install(Language language, QCoreApplication& app) {
    if (language == Language::English)
        return translations::InstallEnglish(app);
    // Without Qt's translations installed its own buttons stay English.
    translations::InstallQtOwn("ru", app);
    // Still a success without Qt's Russian texts, since the source texts need no translator.
    return true;
}

QString InterfaceLanguage::EnglishResource() {
    return translations::EnglishResource();
}
