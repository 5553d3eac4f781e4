#pragma once

#include <QString>

// The names of a job's steps as the progress shows them.
namespace job_steps {

// "Чтение блока 3 из 8".
QString Reading(int number, int count);
// "Запись блока 3 из 8".
QString Writing(int number, int count);

}  // namespace job_steps
