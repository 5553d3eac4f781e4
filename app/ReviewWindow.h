#pragma once

#include "graph/ColorTable.h"
#include "graph/GraphTable.h"
#include "logplot/LogGraphs.h"
#include "logplot/LogLoader.h"
#include "measurementlist/ColumnTable.h"
#include "parameters/ParamTable.h"

#include <QMainWindow>

#include <memory>

class GraphSelector;
class Document;
class GraphView;
class GraphCommands;
class LogTableModel;
class OverlayModel;
class MainMenu;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableView;
class QTimer;
class SettingsStore;

// A recorded data log, read only, in a window of its own beside the live one:
// the graph view with its selector, zoom, grid and colours, and the
// measurement list, over the samples of the log's last run (another run of
// the log can be chosen). The file is read
// in the background with a progress bar and a Cancel button; afterwards one
// message tells of the lines that were skipped. A file that is not a data log
// is refused with a message and the window closes.
class ReviewWindow : public QMainWindow {
    Q_OBJECT
public:
    // What the review takes from the program: copies, so that later changes
    // in the live window leave the review as it was opened.
    struct Settings {
        GraphTable graphs;
        ColorTable colours;
        ParamTable params;
        ColumnTable columns;
        int period = 1;
        bool showGrid = true;
        int hLineDiv = 10;
    };

    // `store` must outlive the window; `parent` is the main window, above
    // which this one stands as a window of its own.
    ReviewWindow(const QString& path, const Settings& settings, SettingsStore& store,
                 QWidget* parent = nullptr);
    ~ReviewWindow() override;

    bool Loading() const;
    void CancelLoading();
    // Null until the log has been read.
    GraphView* View() const { return view_; }
    QTableView* List() const { return list_; }
    // The choice of the run shown; null for a log of one run.
    QComboBox* RunSelector() const { return runSelector_; }
    GraphSelector* Selector() const { return selector_; }
    const LogGraphs& Graphs() const { return graphs_; }
    // What the graph view draws from; null until the log has been read.
    LogTraces* Traces() const { return result_.traces.get(); }
    // What it draws besides: a reference, the marks, the rates; null until
    // the log has been read.
    OverlayModel* Overlay() const { return overlay_.get(); }

    // The commands of the overlay, as on the tool bar.
    void AddReference();
    void ShiftReference();
    void RemoveReference();
    void OpenMarks();
    // Shows the marks of comments file `path`; false (with a message) when it
    // cannot be read.
    bool ShowMarksOf(const QString& path);
    void ShowRates(bool shown);
    // "Отчёт о прогоне…": the run shown, with the marks and the reference shown.
    void SaveReport();

    // The title for the run: the file's name and the run's start and stop.
    static QString TitleOf(const QString& path, const LogRun& run);
    // The message after reading: the number of skipped lines and the first
    // ones; empty when none was skipped.
    // The headers the reader could not take, then the lines it skipped; empty
    // when there are none.
    static QString SkippedMessage(const DataLogContents& contents);
    // The message for a log that could not be read; empty for a cancel.
    static QString FailureMessage(const QString& path, DataLogReader::Failure failure,
                                  const QString& detail);

signals:
    // The log was read and is shown, or the reading ended without it.
    void loaded(bool ok);

private:
    static QString RefusedHeadersMessage(const DataLogContents& contents);
    static QString SkippedLinesMessage(const DataLogContents& contents);

    void PollLoader();
    void Finish(LogLoader::Result result);
    void BuildStatus();
    void BuildBars();
    // Shows run `index` of the log in new views.
    void ShowRun(int index);
    // A new overlay for `run`, with what the one before showed.
    void RenewOverlay(const LogRun& run);
    void UpdateOverlayActions();

    QString path_;
    Settings settings_;
    SettingsStore& store_;
    LogLoader loader_;
    LogLoader::Result result_;
    LogGraphs graphs_;
    std::unique_ptr<Document> doc_;

    QTimer* poll_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QLabel* state_ = nullptr;
    MainMenu* menu_ = nullptr;
    GraphSelector* selector_ = nullptr;
    QComboBox* runSelector_ = nullptr;
    GraphView* view_ = nullptr;
    QTableView* list_ = nullptr;
    LogTableModel* rows_ = nullptr;
    GraphCommands* commands_ = nullptr;
    std::unique_ptr<OverlayModel> overlay_;
    QString marksPath_;
};
