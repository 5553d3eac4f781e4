#pragma once

#include "overlay/OverlayModel.h"
#include "overlay/OverlaySettings.h"
#include "ui/views/GraphView.h"

#include <QObject>
#include <QPointer>

class Document;
class CommentsController;
class MainMenu;
class ParamTable;
class QAction;
class QWidget;
class SettingsStore;

// The live window's overlay: "Наложить эталон…", "Сдвинуть эталон…" and
// "Убрать эталон", "Скорость изменения" and "Отметка". The reference, its
// shift and the rate traces are stored as they change and come back at the
// next start; the marks are the timed lines of the open comments file.
class OverlayController : public QObject {
    Q_OBJECT
public:
    // All of them must outlive this; `window` is the dialogs' parent and this
    // object's.
    OverlayController(Document& doc, SettingsStore& store, GraphView& view,
                      const ParamTable& params, CommentsController& comments, QWidget* window);
    ~OverlayController() override;

    // Connects the commands and brings back what was stored; a stored
    // reference that cannot be read any more is forgotten, with a message.
    void Connect(const MainMenu& menu);

    void AddReference();
    void ShiftReference();
    void RemoveReference();
    void ShowRates(bool shown);
    // "Отметка": asks for the text and writes the mark to the comments file,
    // offering to open one first when none is open.
    void PlaceMark();
    // Reads the marks of the open comments file again; none without one.
    void ReloadMarks();
    // The texts offered and the rate window, as the settings sheet changed them.
    void ApplySettings(const OverlaySettings& settings);

    OverlayModel& Model() { return model_; }
    const OverlaySettings& Settings() const { return settings_; }

private:
    void Store();
    void UpdateActions();
    void Redraw();

    Document& doc_;
    SettingsStore& store_;
    GraphView& view_;
    const ParamTable& params_;
    CommentsController& comments_;
    QWidget* window_;
    OverlaySettings settings_;
    OverlayModel model_;
    QAction* shift_ = nullptr;
    QAction* remove_ = nullptr;
    QAction* rate_ = nullptr;
    QPointer<GraphView> watched_;
};
