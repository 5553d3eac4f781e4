#include "parameters/DefaultNames.h"

#include <QCoreApplication>

namespace default_names {
namespace {

// Every default name of the three tables, for the translation to find.
[[maybe_unused]] constexpr const char* kNames[] = {
    QT_TRANSLATE_NOOP("default_names", "Время"),     QT_TRANSLATE_NOOP("default_names", "Тбак"),
    QT_TRANSLATE_NOOP("default_names", "Тдеф"),      QT_TRANSLATE_NOOP("default_names", "Ткол"),
    QT_TRANSLATE_NOOP("default_names", "Трез"),      QT_TRANSLATE_NOOP("default_names", "Тк-Тд"),
    QT_TRANSLATE_NOOP("default_names", "Ткол-Тдеф"), QT_TRANSLATE_NOOP("default_names", "Дбак"),
    QT_TRANSLATE_NOOP("default_names", "АЦП_рез"),   QT_TRANSLATE_NOOP("default_names", "ШИМ_бак"),
    QT_TRANSLATE_NOOP("default_names", "ШИМ_Клап"),  QT_TRANSLATE_NOOP("default_names", "ШИМ_Рез3"),
    QT_TRANSLATE_NOOP("default_names", "ШИМ_Рез4"),  QT_TRANSLATE_NOOP("default_names", "Лвх0"),
    QT_TRANSLATE_NOOP("default_names", "Лвх1"),      QT_TRANSLATE_NOOP("default_names", "Лвх2"),
    QT_TRANSLATE_NOOP("default_names", "Лвх3"),
};

}  // namespace

QString Shown(const QString& stored, const QString& shipped) {
    if (stored != shipped)
        return stored;
    return QCoreApplication::translate("default_names", stored.toUtf8().constData());
}

}  // namespace default_names
