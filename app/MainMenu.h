#pragma once

#include <QList>
#include <QObject>

#include <map>

class QAction;
class QMenuBar;
class QToolBar;

// The main window's commands as actions: captions, prompts shown in the status
// bar, check marks, and the menus and toolbar they sit in. Commands whose dialogs
// or views are not part of the program yet are there but disabled.
class MainMenu : public QObject {
    Q_OBJECT
public:
    explicit MainMenu(QObject* parent = nullptr);

    // The action of command `id` (CommandIds.h), or null.
    QAction* Action(int id) const;
    // Every command's action, by id.
    QList<QAction*> Actions() const;

    // The menus, in order, into `bar`.
    void FillMenuBar(QMenuBar* bar) const;
    // The main toolbar's buttons, in order. Only the About button has a tooltip.
    void FillToolbar(QToolBar* bar) const;

private:
    std::map<int, QAction*> actions_;
};
