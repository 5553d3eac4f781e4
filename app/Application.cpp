#include "app/Application.h"

#include "app/MainWindow.h"
#include "app/SignalCloser.h"
#include "link/BlockLink.h"
#include "link/Rs232Port.h"
#include "model/Document.h"
#include "platform/SettingsStore.h"
#include "ui/common/MessageBox.h"
#include "ui/dialogs/AboutDialog.h"
#include "ui/form/ControlForm.h"

#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QTimer>

#include <utility>

Application::Application(RunOptions options, DemoUnitFactory demoUnit, QObject* parent)
    : QObject(parent), options_(std::move(options)), demoFactory_(std::move(demoUnit)) {}

Application::~Application() {
    ExitInstance();
}

bool Application::StartDemoUnit() {
    if (demoFactory_)
        demo_ = demoFactory_();
    if (!demo_) {
        startError_ = QStringLiteral("This program was built without the simulated unit.");
        return false;
    }
    if (demo_->Start())
        return true;
    startError_ = QStringLiteral("The simulated unit could not be started: ") + demo_->ErrorText();
    demo_.reset();
    return false;
}

void Application::ReportSettingsProblems() {
    if (!store_->OpenProblem().isEmpty())
        ShowMessage(nullptr, store_->OpenProblem());
    // A write fails deep inside some command; the box comes after it.
    store_->SetWriteFailureHandler([this](const QString& message) {
        QTimer::singleShot(0, this, [message] { ShowMessage(nullptr, message); });
    });
}

bool Application::InitInstance() {
    // Every setting lives in one per-user file (SettingsStore::DefaultFilePath).
    signalCloser_ = std::make_unique<SignalCloser>([this] { CloseOnSignal(); });
    store_ = std::make_unique<SettingsStore>();
    ReportSettingsProblems();

    if (options_.demo && !StartDemoUnit())
        return false;

    // The port reads its settings now and opens the device on the first exchange.
    port_ = new Rs232Port(*store_);
    if (demo_)
        port_->DeviceOverride = demo_->DevicePath();
    else if (!options_.port.isEmpty())
        port_->DeviceOverride = options_.port;
    link_ = new BlockLink(*port_);

    doc_ = std::make_unique<Document>(*store_);
    frame_ = std::make_unique<MainWindow>(*this, *store_, *doc_, *port_, *link_);
    // Every stored number that was replaced, in one message.
    const QStringList problems = doc_->LoadProblems() + frame_->LoadProblems();
    if (!problems.isEmpty())
        ShowMessage(nullptr, problems.join(QLatin1Char('\n')));
    if (!options_.fileName.isEmpty())
        docTitle_ = QFileInfo(options_.fileName).fileName();
    frame_->setWindowTitle(WindowTitle());
    connect(frame_.get(), &MainWindow::fileDropped, this, &Application::OpenDocumentFile);

    frame_->InitialUpdateViews();
    // Before the activation: its message boxes wait for the operator, and the
    // monitoring goes on under them.
    if (options_.monitor)
        frame_->controlForm->SetMonitoring(true);
    frame_->show();
    frame_->repaint();
    frame_->OnActivated();
    return true;
}

void Application::CloseOnSignal() {
    // A box or dialog open at that moment is dismissed first; its own loop
    // then returns, and every loop ends with the application's.
    for (int open = 0; open < 16; ++open) {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            break;
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    }
    if (frame_)
        frame_->close();
    QCoreApplication::exit(0);
    // Before the main loop has started, exit() has no loop to end: the loop
    // ends as soon as it starts.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
}

int Application::ExitInstance() {
    if (exited_)
        return 0;
    exited_ = true;
    signalCloser_.reset();
    frame_.reset();
    doc_.reset();
    delete port_;  // stores the "RS-232" values, then closes the device
    port_ = nullptr;
    delete link_;
    link_ = nullptr;
    if (demo_)
        demo_->Stop();
    demo_.reset();
    return 0;
}

QString Application::WindowTitle() const {
    QString title = docTitle_ + QStringLiteral(" - ") + QString::fromLatin1(kWindowTitle);
    if (demo_)
        title += tr(" [демо]");
    return title;
}

void Application::OpenDocumentFile(const QString& path) {
    if (!frame_ || path.isEmpty())
        return;
    docTitle_ = QFileInfo(path).fileName();
    frame_->setWindowTitle(WindowTitle());
    frame_->InitialUpdateViews();
    frame_->OnActivated();
}

void Application::OnAppAbout(QWidget* parent) {
    AboutDialog about(parent);
    about.exec();
}
