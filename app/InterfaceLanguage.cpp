/*
 * Picks the interface language from the option or the environment and installs the matching
 * translator; the source language needs none.
 */
#include "app/InterfaceLanguage.h"

#include <QCoreApplication>
#include <QTranslator>

namespace {

bool IsEnglish(const QString& name) {
    return name == QLatin1String("en") || name.startsWith(QLatin1String("en_")) ||
           name.startsWith(QLatin1String("en."));
}

QString LocaleName(const QProcessEnvironment& environment) {
    // The first variable that is not empty wins, even if a later one names English; an empty one
    // counts as unset.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = environment.value(QLatin1String(variable));
        if (!value.isEmpty())
            return value;
    }
    return {};
}

}  // namespace

InterfaceLanguage::Language InterfaceLanguage::Choose(const QString& option,
                                                      const QProcessEnvironment& environment) {
    // A given option hides the environment: "ru" with LANG=en_US.UTF-8 yields Source.
    const QString name = option.isEmpty() ? LocaleName(environment) : option.toLower();
    return IsEnglish(name) ? Language::English : Language::Source;
}

bool InterfaceLanguage::Install(Language language, QCoreApplication& app) {
    if (language == Language::Source)
        return true;
    // The application is the parent because installTranslator does not take ownership and the
    // translator must live as long as it is installed.
    auto* translator = new QTranslator(&app);
    if (!translator->load(EnglishResource())) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

QString InterfaceLanguage::EnglishResource() {
    return QStringLiteral(":/i18n/korvel_en.qm");
}
