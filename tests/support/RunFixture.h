#pragma once

#include "files/CommentMarks.h"
#include "files/DataLog.h"
#include "platform/Cp1251.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

// A data log whose numbers are known, for the reports' tests, and the
// comments file of its marks (both Windows-1251, Cyrillic names included).
//
// Run 1 starts at 9:00:00 and ends with a stop line: 3600 seconds, of which
// 2000..2009 are missing (a gap of 11 s), "Время" going back to 0 at 3400
// (a reset), 3590 samples. Тбак climbs from 20 to 98 by 1800 s, is 99.50 at
// 3000 s only; Ткол is 20 until 1200 s, climbs to 78 by 1500 s, stays there
// (steady from 1560 s on: the heat-up) and climbs to 85 from 3000 s on;
// "Крепость" is a column the parameter table does not know. Run 2 starts at
// 11:00:00, 100 samples, without a stop line.
//
// The comments file marks 9:30:00 "Головы", 9:40:00 "Тело" (with a second
// line "отбор 2 л/ч") and 9:55:00 "Хвосты", and 8:00:00, before the run.
namespace run_fixture {

inline QDateTime Start(int addDays = 0) {
    return QDateTime(QDate(2026, 1, 14).addDays(addDays), QTime(9, 0, 0));
}

inline double ColumnAt(int t) {
    if (t < 1200)
        return 20.0;
    if (t < 1500)
        return 20.0 + 58.0 * (t - 1200) / 300.0;
    if (t < 3000)
        return 78.0;
    return 78.0 + 7.0 * (t - 3000) / 599.0;
}

inline double TankAt(int t) {
    if (t == 3000)
        return 99.5;
    return t < 1800 ? 20.0 + 78.0 * t / 1800.0 : 98.0;
}

inline QString Field(double value) {
    return QString::asprintf("%6.2f", value);
}

inline QStringList FirstRun(const QDateTime& start) {
    QStringList lines{FormatLogStartLine(start),
                      QStringLiteral("Время\tТбак\tТдеф\tТкол\tТрез\tДбак\tКрепость")};
    for (int t = 0; t < 3600; ++t) {
        if (t >= 2000 && t < 2010)
            continue;
        const int counter = t < 3400 ? t : t - 3400;
        lines << QString::asprintf("%6d", counter) + QLatin1Char('\t') +
                     QStringList{Field(TankAt(t)),   Field(ColumnAt(t) - 1.0),
                                 Field(ColumnAt(t)), Field(20.0),
                                 Field(1.5),         Field(40.0 + t / 100.0)}
                         .join(QLatin1Char('\t'));
    }
    lines << FormatLogStopLine(start.addSecs(3600)) << QString();
    return lines;
}

inline QStringList SecondRun(const QDateTime& start) {
    QStringList lines{FormatLogStartLine(start), QStringLiteral("Время\tТбак\tТкол")};
    for (int t = 0; t < 100; ++t)
        lines << QString::asprintf("%6d", t) + QLatin1Char('\t') + Field(30.0 + t / 10.0) +
                     QLatin1Char('\t') + Field(25.0 + t / 20.0);
    return lines;
}

inline bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The log of both runs, `addDays` after the first of them; false when it
// could not be written.
inline bool WriteLog(const QString& path, int addDays = 0) {
    const QStringList lines =
        FirstRun(Start(addDays)) + SecondRun(Start(addDays).addSecs(2 * 3600));
    return WriteBytes(path, cp1251::Encode(lines.join(QLatin1Char('\n')) + QLatin1Char('\n')));
}

inline QByteArray CommentLines(int addDays = 0) {
    const QDateTime start = Start(addDays);
    const QStringList lines{
        comment_marks::MarkLine(start.addSecs(-3600), QStringLiteral("до прогона")),
        comment_marks::MarkLine(start.addSecs(1800), QStringLiteral("Головы")),
        comment_marks::MarkLine(start.addSecs(2400), QStringLiteral("Тело")),
        QStringLiteral("отбор 2 л/ч"),
        comment_marks::MarkLine(start.addSecs(3300), QStringLiteral("Хвосты"))};
    return cp1251::Encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

inline bool WriteComments(const QString& path, int addDays = 0) {
    return WriteBytes(path, CommentLines(addDays));
}

}  // namespace run_fixture
