#include "parameters/ParamValue.h"

#include "model/SafeFormat.h"

bool IsRealParam(int param) {
    return param >= 1 && param <= 7;
}

QString RecommendedFormat(int param) {
    if (param == 0)
        return QStringLiteral("%6d");
    if (param >= 1 && param <= 5)
        return QStringLiteral("%7.2f");
    if (param == 6)
        return QStringLiteral("%7.1f");
    if (param == 7)
        return QStringLiteral("%7.2f");
    if (param >= 8 && param <= 11)
        return QStringLiteral("%3d");
    if (param >= 12 && param <= 15)
        return QStringLiteral("%1d");
    return QStringLiteral("--");
}

QString FormatParamValue(const QString& format, const ParamValue& value) {
    return value.isReal ? safe_format::FormatReal(format, value.real)
                        : safe_format::FormatInteger(format, value.integer);
}
