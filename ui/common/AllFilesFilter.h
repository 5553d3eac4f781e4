#pragma once

#include <QString>

class QFileDialog;

// Qt's file dialog reads the pattern "*.*" literally, as "a name with a dot",
// so "Все файлы (*.*)" would hide a file such as "setpoints". While a filter
// of that kind is chosen, this lets the dialog show every file; the label
// stays as it is.
class AllFilesFilter {
public:
    // Call after the dialog's name filters are set.
    static void Attach(QFileDialog& dialog);
    // Whether `filter` ("Label (patterns)") means every file: "*.*" or "*".
    static bool MeansEveryFile(const QString& filter);

private:
    static void Apply(QFileDialog& dialog, const QString& filter);
};
