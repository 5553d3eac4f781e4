/*
 * Gets a reference run out of a data log, either by asking the operator or from a known path. Ask
 * shows the file dialog, passes the path to Load and lets AskRun settle which run is meant. Load
 * shows no messages itself: it returns the reason in `error`, and Ask displays it.
 */
#include "ui/dialogs/ReferencePicker.h"

#include "desktop/RecentFolders.h"
#include "logplot/LogLoader.h"
#include "ui/common/OperatorDialogs.h"
#include "ui/common/RecentFolderDialogs.h"
#include "ui/common/WaitCursor.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

// The run of `contents` the operator chooses; -1 when cancelled.
int AskRun(QWidget* parent, const DataLogContents& contents, int shown) {
    const std::vector<LogRun>& runs = contents.runs;
    if (runs.size() < 2)
        return shown;
    QStringList items;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        // The number counts from 1 in the log's own order and makes each entry distinct, so
        // indexOf finds the right one even when two runs share start and length.
        items << QCoreApplication::translate("ReferencePicker", "%1: %2, отсчётов %3")
                     .arg(i + 1)
                     .arg(runs[i].StartTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")))
                     .arg(runs[i].Samples());
    }
    // The one a review would show comes first.
    items.move(shown, 0);
    const std::optional<QString> chosen = OperatorDialogs::Current().AskText(
        parent, QCoreApplication::translate("ReferencePicker", "Эталон"),
        QCoreApplication::translate("ReferencePicker", "Запись"), items, false);
    if (!chosen)
        return -1;
    const int at = static_cast<int>(items.indexOf(*chosen));
    if (at < 0)
        return -1;
    // Undoes the move above. With four runs and shown = 2 the list holds runs 2, 0, 1, 3: position
    // 0 gives 2, positions 1 and 2 give 0 and 1, and position 3 stays 3.
    if (at == 0)
        return shown;
    return at <= shown ? at - 1 : at;
}

}  // namespace

std::optional<PickedReference> PickedReference::Load(const QString& path, int run,
                                                     const ParamTable& params, int period,
                                                     QString& error) {
    LogLoader::Result result;
    {
        // The block ends the wait cursor before Ask shows an error or the list of runs.
        const WaitCursor wait;
        result = LogLoader::Load(path, params, period);
    }
    if (!result.ok) {
        error =
            QCoreApplication::translate("ReferencePicker", "Не удалось прочитать эталон %1.\n%2")
                .arg(QFileInfo(path).fileName(), result.error);
        return std::nullopt;
    }
    PickedReference picked;
    // Has to come before the move below, which empties result.contents. With three runs, 1 is
    // kept, while -1 or 3 falls back to the loader's run.
    picked.run =
        run >= 0 && run < static_cast<int>(result.contents->runs.size()) ? run : result.run;
    picked.contents = std::move(result.contents);
    picked.path = path;
    return picked;
}

std::optional<PickedReference> PickedReference::Ask(QWidget* parent, SettingsStore& store,
                                                    const ParamTable& params, int period) {
    FileDialogSpec spec;
    spec.title = QCoreApplication::translate("ReferencePicker", "Наложить эталон");
    spec.filters = {QCoreApplication::translate("ReferencePicker", "Текстовые файлы (*.txt)"),
                    QCoreApplication::translate("ReferencePicker", "Все файлы (*.*)")};
    const QString path = RecentFolderDialogs(store, FileKind::DataLog).OpenFileName(parent, spec);
    if (path.isEmpty())
        return std::nullopt;
    QString error;
    // -1 matches no run, so the loader's own choice comes back and heads the list in AskRun.
    std::optional<PickedReference> picked = Load(path, -1, params, period, error);
    if (!picked) {
        OperatorDialogs::Current().Message(parent, error);
        return std::nullopt;
    }
    picked->run = AskRun(parent, *picked->contents, picked->run);
    if (picked->run < 0)
        return std::nullopt;
    return picked;
}
