#pragma once

#include <QString>

// Tells the operator which step of a job is running ("Чтение блока 3 из 8").
class JobProgress {
public:
    virtual ~JobProgress() = default;
    virtual void Step(const QString& text) = 0;
};
