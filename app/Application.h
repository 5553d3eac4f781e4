#pragma once

#include "app/AppCommands.h"
#include "app/DemoUnit.h"
#include "app/RunOptions.h"

#include <QObject>
#include <QString>

#include <memory>

class BlockLink;
class Document;
class MainWindow;
class Rs232Port;
class SettingsStore;
class SignalCloser;
class QWidget;

// The application object: where the settings live, the serial port and the
// link to the unit, the single document and its window, the About box.
class Application : public QObject, public AppCommands {
    Q_OBJECT
public:
    static constexpr char kWindowTitle[] = "Korvel v1.0";
    static constexpr char kUntitled[] = "Untitled";

    // `demoUnit` makes the unit that --demo runs; without one --demo fails.
    explicit Application(RunOptions options = {}, DemoUnitFactory demoUnit = {},
                         QObject* parent = nullptr);
    ~Application() override;

    // Start-up: settings, port, link, document, window, shown. False when the
    // program cannot start; StartError() says why.
    bool InitInstance();
    // Exit: the window (if still there), the document, then the port (which
    // stores its settings and closes the device) and the link.
    int ExitInstance();

    SettingsStore& Store() const { return *store_; }
    Rs232Port* Port() const { return port_; }
    BlockLink* Link() const { return link_; }
    Document* Doc() const { return doc_.get(); }
    MainWindow* Window() const { return frame_.get(); }
    DemoUnit* Demo() const { return demo_.get(); }
    const RunOptions& Options() const { return options_; }
    const QString& StartError() const { return startError_; }

    // "Untitled" or the name of the file the document was opened under.
    const QString& DocumentTitle() const { return docTitle_; }
    QString WindowTitle() const;

    // Opens the document under `path`: it keeps its data and takes the file's
    // name; the file is neither read nor changed. The views' initial updates
    // and the window's activation run again.
    void OpenDocumentFile(const QString& path) override;

    // "&About Korvel...".
    void OnAppAbout(QWidget* parent) override;

private:
    bool StartDemoUnit();
    // The settings file's troubles: one box for what was found at opening,
    // one at the first write that fails.
    void ReportSettingsProblems();
    // SIGTERM or SIGHUP: the program ends as its close command ends it.
    void CloseOnSignal();

    RunOptions options_;
    DemoUnitFactory demoFactory_;
    std::unique_ptr<SettingsStore> store_;
    std::unique_ptr<DemoUnit> demo_;
    // Owned; deleted in a fixed order by ExitInstance.
    Rs232Port* port_ = nullptr;
    BlockLink* link_ = nullptr;
    std::unique_ptr<Document> doc_;
    std::unique_ptr<MainWindow> frame_;
    std::unique_ptr<SignalCloser> signalCloser_;
    QString docTitle_ = QString::fromLatin1(kUntitled);
    QString startError_;
    bool exited_ = false;
};
