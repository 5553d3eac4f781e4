#pragma once

#include <QByteArray>

// The live page and the token page in the language a browser asks for:
// Russian, the program's own, or English from the program's translation.
namespace remote_page {

enum class Language { Russian, English };

// The language of an Accept-Language header: the one of Russian and English
// with the higher weight; Russian without a header, English when it names
// neither (a browser in a third language is likelier to read English).
Language FromAcceptLanguage(const QByteArray& header);

// The page of Qt resource `resource` with its texts in `language`, or empty
// when there is no such resource.
QByteArray Page(const char* resource, Language language);

// The texts of `language` as the page's script takes them: a JSON object
// from each Russian text to its translation.
QByteArray TextsJson(Language language);

}  // namespace remote_page
