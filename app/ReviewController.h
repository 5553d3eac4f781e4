#pragma once

#include "ui/common/ProgramTables.h"

#include <QObject>

class MainMenu;
class QWidget;
class ReviewWindow;
class SettingsStore;

// "Открыть журнал данных…": asks for a data log and opens it in a review
// window beside the live one, with the program's current tables.
class ReviewController : public QObject {
    Q_OBJECT
public:
    // `window` is the parent of this object and of the review windows, which
    // take its size and the program's current tables.
    ReviewController(QWidget& window, ProgramTables tables, SettingsStore& store);

    void Connect(const MainMenu& menu);
    // Asks for the file, then opens it.
    void OpenDataLog();
    // Opens `path` in a new review window and shows it.
    ReviewWindow* Open(const QString& path);
    // "Отчёт о прогоне…" of the live window: the run of the open data log so
    // far, with the marks of the open comments file.
    void SaveLiveReport();

signals:
    void reviewOpened(ReviewWindow* window);

private:
    QWidget& window_;
    ProgramTables tables_;
    SettingsStore& store_;
};
