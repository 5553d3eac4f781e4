#pragma once

#include <QString>

class QWidget;

// What the main window asks of the application object, so that the window
// needs no more of it than this.
class AppCommands {
public:
    virtual ~AppCommands() = default;
    // "&About Korvel...".
    virtual void OnAppAbout(QWidget* parent) = 0;
    // Opens the document under `path` (it only takes the file's name).
    virtual void OpenDocumentFile(const QString& path) = 0;
};
