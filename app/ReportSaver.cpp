/*
 * Saves a run report from sources the caller has gathered. Save asks for a path, lets its suffix
 * choose HTML or PDF, builds all the bytes in memory and only then touches the file. ReadComments
 * fills the comment entries a caller puts into the sources, so it has to run before Save takes
 * them over.
 */
#include "app/ReportSaver.h"

#include "desktop/RecentFolders.h"
#include "platform/FileIo.h"
#include "report/ReportHtml.h"
#include "report/ReportPdf.h"
#include "ui/common/OperatorDialogs.h"
#include "ui/common/RecentFolderDialogs.h"
#include "ui/common/WaitCursor.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QIODevice>

namespace report_saver {

namespace {

FileDialogSpec ReportDialog(const QString& logPath) {
    FileDialogSpec dialog;
    dialog.title = QCoreApplication::translate("ReportSaver", "Отчёт о прогоне");
    dialog.filters = {QCoreApplication::translate("ReportSaver", "Документы PDF (*.pdf)"),
                      QCoreApplication::translate("ReportSaver", "Страницы HTML (*.html *.htm)")};
    dialog.defaultSuffix = QStringLiteral("pdf");
    // completeBaseName drops only the last suffix: "run.05.txt" suggests "Отчёт_run.05.pdf".
    dialog.initialName = QCoreApplication::translate("ReportSaver", "Отчёт_%1.pdf")
                             .arg(QFileInfo(logPath).completeBaseName());
    return dialog;
}

bool IsHtml(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("html") || suffix == QLatin1String("htm");
}

QByteArray BytesOf(const RunReport& report, bool html) {
    return html ? report_html::Of(report, report_html::Flavour::Browser).toUtf8()
                : report_pdf::Of(report);
}

}  // namespace

bool Save(QWidget* parent, SettingsStore& store, RunReport::Sources sources) {
    const QString path = RecentFolderDialogs(store, FileKind::Report)
                             .SaveFileName(parent, ReportDialog(sources.path));
    if (path.isEmpty())
        return false;
    // Declared outside the block so that the wait cursor is gone before a message box can appear.
    QByteArray bytes;
    {
        const WaitCursor wait;
        bytes = BytesOf(RunReport::Build(std::move(sources)), IsHtml(path));
    }
    const file_io::Failure failed = file_io::ReplaceWhole(path, bytes);
    if (!failed)
        return true;
    // Both values go into one arg call, which fills the places in a single pass, so a "%2" inside
    // the path stays as it is.
    OperatorDialogs::Current().Message(
        parent, QCoreApplication::translate("ReportSaver", "Ошибка при записи файла %1\n%2")
                    .arg(QDir::toNativeSeparators(path), failed.reason));
    return false;
}

bool ReadComments(QWidget* parent, const QString& path, std::vector<CommentEntry>& entries) {
    // Having no comments file counts as success and leaves `entries` untouched, so a report can go
    // out without comments.
    if (path.isEmpty())
        return true;
    QString error;
    if (comment_entries::Read(path, entries, error))
        return true;
    OperatorDialogs::Current().Message(parent, error);
    return false;
}

}  // namespace report_saver
