/*
 * Joins the countdown to the window. OnTick advances it and puts its text in the status bar, while
 * OnStopReport, called back by the countdown, turns the fate of a stop command into status texts
 * and a box. The count of failures that comes with a report decides what is shown: the first
 * failure opens the box, and a later acknowledgement rewrites it.
 */
#include "app/CountdownController.h"

#include "app/CommandIds.h"
#include "app/MainMenu.h"
#include "model/Document.h"
#include "ui/common/MainStatusBar.h"
#include "ui/common/OperatorDialogs.h"
#include "ui/dialogs/CountdownDialog.h"

#include <QAction>

// These five hold source texts, not translations: they are built before main, when no translator
// is installed yet, so each use passes them through tr().
const QString CountdownController::kStopFailedMessage = QStringLiteral(QT_TRANSLATE_NOOP(
    "CountdownController",
    "Блок не подтвердил аварийный останов по таймеру.\n"
    "Команда останова повторяется каждую секунду до подтверждения блоком или до \"Стоп\" в "
    "\"Установки таймера\"."));
const QString CountdownController::kStopTakenMessage = QStringLiteral(
    QT_TRANSLATE_NOOP("CountdownController", "Блок подтвердил аварийный останов по таймеру."));
const QString CountdownController::kStopRetryStatus = QStringLiteral(QT_TRANSLATE_NOOP(
    "CountdownController", "Останов по таймеру не подтвержден блоком: повтор %1"));
const QString CountdownController::kStopAcknowledgedStatus = QStringLiteral(
    QT_TRANSLATE_NOOP("CountdownController", "Останов по таймеру подтвержден блоком"));
const QString CountdownController::kStopAbandonedStatus = QStringLiteral(QT_TRANSLATE_NOOP(
    "CountdownController", "Повтор останова по таймеру прекращен: блок его не подтвердил"));

CountdownController::CountdownController(Document& doc, UnitJobRunner& jobs, MainStatusBar& status,
                                         QWidget* window)
    : QObject(window),
      doc_(doc),
      countdown_(doc.Countdown(), jobs),
      status_(status),
      window_(window) {
    countdown_.SetStopReporter(
        [this](Countdown::StopReport report, int failures) { OnStopReport(report, failures); });
}

void CountdownController::Connect(const MainMenu& menu) {
    connect(menu.Action(cmd::kTimer), &QAction::triggered, this,
            &CountdownController::OpenTimerDialog);
}

void CountdownController::OpenTimerDialog() {
    CountdownDialog dialog(countdown_, doc_, window_);
    dialog.exec();
}

bool CountdownController::OnTick(long long ticks) {
    // Seconds the window did not run (a stopped process, a sleeping machine)
    // still pass for a running countdown.
    for (long long passed = 1; passed < ticks && countdown_.Running(); ++passed)
        countdown_.Step();
    countdown_.Step();
    status_.SetCountdownText(countdown_.PaneText());
    return countdown_.Expired();
}

void CountdownController::OnStopReport(Countdown::StopReport report, int failures) {
    if (report == Countdown::StopReport::Acknowledged) {
        // A stop taken at the first try has put up no box and no status text, so there is nothing
        // to replace.
        if (failures > 0) {
            status_.SetMessageText(tr(qUtf8Printable(kStopAcknowledgedStatus)));
            OperatorDialogs::Current().ReplaceNotice(tr(qUtf8Printable(kStopFailedMessage)),
                                                     tr(qUtf8Printable(kStopTakenMessage)));
        }
        return;
    }
    if (report == Countdown::StopReport::Abandoned) {
        status_.SetMessageText(tr(qUtf8Printable(kStopAbandonedStatus)));
        return;
    }
    // The count is filled in after the translation, so a translated text must keep its %1.
    status_.SetMessageText(tr(qUtf8Printable(kStopRetryStatus)).arg(failures));
    // One box per stop: the later failures show in the status bar only.
    if (failures == 1)
        OperatorDialogs::Current().Notice(window_, tr(qUtf8Printable(kStopFailedMessage)));
}
