/*
 * Fills the translated step texts; the chained arg calls replace %1 with the number, then %2 with
 * the count.
 */
#include "engine/JobSteps.h"

#include <QCoreApplication>

namespace job_steps {

QString Reading(int number, int count) {
    return QCoreApplication::translate("job_steps", "Чтение блока %1 из %2").arg(number).arg(count);
}

QString Writing(int number, int count) {
    return QCoreApplication::translate("job_steps", "Запись блока %1 из %2").arg(number).arg(count);
}

}  // namespace job_steps
