/*
 * Builds the program's objects in the order they depend on each other and takes them down again in
 * ExitInstance. The settings store comes first, then the optional simulated unit, the port that
 * may need its device path, the link over that port, the document and the window. A simulator that
 * fails to start ends the start-up early, with the reason in startError_.
 */
#include "app/KorApp.h"

#include "app/AboutDialog.h"
#include "app/MainFrame.h"
#include "link/BlockLink.h"
#include "link/Rs232Port.h"
#include "model/KorDoc.h"
#include "platform/SettingsStore.h"
#include "sim/SimUnit.h"
#include "ui/form/MFormView.h"

#include <QFileInfo>

#include <utility>

CKorApp::CKorApp(RunOptions options, QObject* parent)
    : QObject(parent), options_(std::move(options)) {}

CKorApp::~CKorApp() {
    ExitInstance();
}

bool CKorApp::StartSimulator() {
    SimOptions sim;
    sim.quiet = true;
    sim_ = std::make_unique<SimUnit>(sim);
    if (sim_->StartPty())
        return true;
    // The text is read before the reset, as it comes from the object being destroyed.
    startError_ = QStringLiteral("The simulated unit could not be started: ") + sim_->ErrorText();
    sim_.reset();
    return false;
}

bool CKorApp::InitInstance() {
    // Every setting lives in one per-user file (SettingsStore::DefaultFilePath).
    store_ = std::make_unique<SettingsStore>();

    if (options_.demo && !StartSimulator())
        return false;

    // The port reads its settings now and opens the device on the first exchange.
    port_ = new CRs232Port(*store_);
    // The simulator's device goes first: with --demo, a --port value is ignored.
    if (sim_)
        port_->DeviceOverride = sim_->DevicePath();
    else if (!options_.port.isEmpty())
        port_->DeviceOverride = options_.port;
    link_ = new CBlockLink(*port_);

    doc_ = std::make_unique<CKorDoc>(*store_);
    frame_ = std::make_unique<CMainFrame>(*this);
    if (!options_.fileName.isEmpty())
        docTitle_ = QFileInfo(options_.fileName).fileName();
    frame_->setWindowTitle(WindowTitle());
    connect(frame_.get(), &CMainFrame::fileDropped, this, &CKorApp::OpenDocumentFile);

    frame_->InitialUpdateViews();
    // Before the activation: its message boxes wait for the operator, and the
    // monitoring goes on under them.
    if (options_.monitor)
        frame_->pFormView->SetMonitoring(true);
    frame_->show();
    // Paints at once instead of waiting for the event loop, so the window is drawn before
    // OnActivated can open a box.
    frame_->repaint();
    frame_->OnActivated();
    return true;
}

int CKorApp::ExitInstance() {
    // The destructor calls this too, so after an explicit exit the second call must not release
    // anything again.
    if (exited_)
        return 0;
    exited_ = true;
    frame_.reset();
    doc_.reset();
    delete port_;  // stores the "RS-232" values, then closes the device
    port_ = nullptr;
    delete link_;
    link_ = nullptr;
    if (sim_)
        sim_->Stop();
    sim_.reset();
    return 0;
}

QString CKorApp::WindowTitle() const {
    QString title = docTitle_ + QStringLiteral(" - ") + QString::fromLatin1(kWindowTitle);
    if (sim_)
        title += QStringLiteral(" [демо]");
    return title;
}

void CKorApp::OpenDocumentFile(const QString& path) {
    if (!frame_ || path.isEmpty())
        return;
    docTitle_ = QFileInfo(path).fileName();
    frame_->setWindowTitle(WindowTitle());
    frame_->InitialUpdateViews();
    frame_->OnActivated();
}

void CKorApp::OnAppAbout(QWidget* parent) {
    CAboutDialog about(parent);
    about.exec();
}
