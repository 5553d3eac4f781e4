/*
 * Builds the HTML pages in Russian or English from templates in the Qt resources.
 * FromAcceptLanguage picks the language from the browser's header, and Page loads the template,
 * sets its language attribute and puts the TextsJson object in place of a marker for the script.
 * Russian texts serve both as the source and as the lookup keys, so a text without a translation
 * still shows in Russian.
 */
#include "remote/RemotePage.h"

#include "platform/Translations.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTranslator>

namespace remote_page {
namespace {

// Must equal the context in the QT_TRANSLATE_NOOP entries below, since the translator finds a text
// by its context and source together.
constexpr char kContext[] = "remote_page";

// Every text the pages show; the script looks them up by the Russian one.
constexpr const char* kTexts[] = {
    QT_TRANSLATE_NOOP("remote_page", "Неизвестно"),
    QT_TRANSLATE_NOOP("remote_page", "Норма"),
    QT_TRANSLATE_NOOP("remote_page", "Авария:"),
    QT_TRANSLATE_NOOP("remote_page", "Нет связи с контроллером"),
    QT_TRANSLATE_NOOP("remote_page", "Мониторинг выключен"),
    QT_TRANSLATE_NOOP("remote_page", "Остановлен"),
    QT_TRANSLATE_NOOP("remote_page", "Останов отправлен"),
    QT_TRANSLATE_NOOP("remote_page", "Связь:"),
    QT_TRANSLATE_NOOP("remote_page", "Таймер:"),
    QT_TRANSLATE_NOOP("remote_page", "Лог:"),
    QT_TRANSLATE_NOOP("remote_page", "Замер:"),
    QT_TRANSLATE_NOOP("remote_page", "есть"),
    QT_TRANSLATE_NOOP("remote_page", "повтор"),
    QT_TRANSLATE_NOOP("remote_page", "пауза"),
    QT_TRANSLATE_NOOP("remote_page", "нет"),
    QT_TRANSLATE_NOOP("remote_page", "закрыт"),
    QT_TRANSLATE_NOOP("remote_page", "Ошибка связи с контроллером"),
    QT_TRANSLATE_NOOP("remote_page", "Нет связи с сервером"),
    QT_TRANSLATE_NOOP("remote_page", "с"),  // seconds
    QT_TRANSLATE_NOOP("remote_page", "Температуры за последний час, °C"),
    QT_TRANSLATE_NOOP("remote_page", "Прочие величины за последний час, каждая в своём масштабе"),
    QT_TRANSLATE_NOOP("remote_page", "Тб — температура в баке"),
    QT_TRANSLATE_NOOP("remote_page", "Тд — температура в дефлегматоре"),
    QT_TRANSLATE_NOOP("remote_page", "Тк — температура в колонне"),
    QT_TRANSLATE_NOOP("remote_page", "Тр — резервная температура"),
    QT_TRANSLATE_NOOP("remote_page", "Дб — давление в баке"),
    QT_TRANSLATE_NOOP("remote_page", "А4 — резервный вход АЦП"),
    QT_TRANSLATE_NOOP("remote_page", "Л0 — логический вход 0"),
    QT_TRANSLATE_NOOP("remote_page", "Л1 — логический вход 1"),
    QT_TRANSLATE_NOOP("remote_page", "Л2 — логический вход 2"),
    QT_TRANSLATE_NOOP("remote_page", "Л3 — логический вход 3"),
    QT_TRANSLATE_NOOP("remote_page",
                      "Лампы: серая — норма, зелёная — сигнал, жёлтая — превышение "
                      "без реакции, красная — авария"),
    QT_TRANSLATE_NOOP("remote_page", "Ключ доступа"),
    QT_TRANSLATE_NOOP("remote_page", "Войти"),
    QT_TRANSLATE_NOOP("remote_page",
                      "Введите ключ доступа к этому серверу. Страница запомнит его до закрытия "
                      "браузера."),
};

// The English translation, loaded once and kept to the end; none when the
// program was built without it.
const QTranslator* English() {
    // The static runs the loader once, and a failed load is remembered as null too, so it is not
    // tried again on later calls.
    static const QTranslator* const translator = [] {
        auto* loaded = new QTranslator;
        if (loaded->load(translations::EnglishResource()))
            return loaded;
        delete loaded;
        // The cast gives both returns of the lambda the same type, which its deduced return type
        // requires.
        return static_cast<QTranslator*>(nullptr);
    }();
    return translator;
}

QString Translated(const char* text, Language language) {
    const QString source = QString::fromUtf8(text);
    if (language == Language::Russian || !English())
        return source;
    const QString translation = English()->translate(kContext, text);
    // The translator gives an empty string for a text it does not know; the Russian one is then
    // shown rather than a blank.
    return translation.isEmpty() ? source : translation;
}

// The q of one item of the header ("ru;q=0.8"), 1 without one, 0 for a bad one.
double Weight(const QByteArray& item) {
    // Part 0 is the language tag, so the search starts at 1: "en;q=0.7" splits into "en" and
    // "q=0.7" and gives 0.7. The caller has already lower-cased the item, so only a small q is
    // looked for.
    const QList<QByteArray> parts = item.split(';');
    for (qsizetype k = 1; k < parts.size(); ++k) {
        const QByteArray parameter = parts[k].trimmed();
        if (!parameter.startsWith("q="))
            continue;
        bool ok = false;
        const double weight = parameter.mid(2).toDouble(&ok);
        return ok ? weight : 0.0;
    }
    return 1.0;
}

// The hyphen keeps the match to whole subtags: "ru-ru" counts as "ru", but "rus" does not.
bool IsLanguage(const QByteArray& tag, const QByteArray& language) {
    return tag == language || tag.startsWith(language + '-');
}

}  // namespace

Language FromAcceptLanguage(const QByteArray& header) {
    if (header.trimmed().isEmpty())
        return Language::Russian;
    // -1 marks a language the header does not name, below every weight from 0 up.
    double russian = -1.0;
    double english = -1.0;
    for (const QByteArray& part : header.split(',')) {
        const QByteArray item = part.trimmed().toLower();
        const qsizetype semicolon = item.indexOf(';');
        const QByteArray tag = (semicolon < 0 ? item : item.left(semicolon)).trimmed();
        const double weight = Weight(item);
        if (IsLanguage(tag, "ru"))
            russian = qMax(russian, weight);
        else if (IsLanguage(tag, "en"))
            english = qMax(english, weight);
    }
    // Russian wins a tie but needs a weight above 0, so "ru;q=0" never selects it. For
    // "en-US,en;q=0.9,ru;q=0.8" English keeps its highest weight, 1, against 0.8 and is chosen.
    if (russian > 0.0 && russian >= english)
        return Language::Russian;
    return Language::English;
}

QByteArray TextsJson(Language language) {
    QJsonObject texts;
    for (const char* text : kTexts)
        texts.insert(QString::fromUtf8(text), Translated(text, language));
    return QJsonDocument(texts).toJson(QJsonDocument::Compact);
}

QByteArray Page(const char* resource, Language language) {
    QFile file(QString::fromLatin1(resource));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray page = file.readAll();
    // Both replacements look for the exact bytes in the template. If the tag or the marker there
    // is written differently, the page goes out without that change and no error is reported.
    page.replace("<html lang=\"ru\">",
                 language == Language::Russian ? "<html lang=\"ru\">" : "<html lang=\"en\">");
    // JSON of plain texts holds no "</": the script element cannot be ended by it.
    page.replace("/*TEXTS*/{}", TextsJson(language).replace("</", "<\\/"));
    return page;
}

}  // namespace remote_page
