/*
 * Lets the user tick which parameters are logged. The list is filled from the parameter table, and
 * both buttons read the ticks back by row position and pass them to LogFilePageLogic. Ticks carry
 * no parameter name or number, so the row order must stay that of LogFilePageLogic::Items. No
 * input can be refused, so there is no check on leaving.
 */
#include "ui/settings/LogFilePage.h"

#include "pagelogic/LogFilePageLogic.h"
#include "ui/settings/PageControls.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

LogFilePage::LogFilePage(ParamTable& table, SettingsStore& store, QWidget* parent)
    : SettingsPage(parent), table_(table), store_(store) {
    using namespace page_controls;
    const QString prompt = tr("Выберите имена параметров для вывода в лог файл");
    list_ = new QListWidget(this);
    list_->setAccessibleName(prompt);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    QLabel* label = Label(prompt, this);
    label->setWordWrap(true);
    label->setBuddy(list_);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    QPushButton* apply = Button(tr("Применить"), this);
    apply_ = apply;
    QPushButton* remember = Button(tr("Запомнить"), this);
    connect(apply, &QPushButton::clicked, this, &LogFilePage::ApplyParamList);
    connect(remember, &QPushButton::clicked, this, &LogFilePage::OnRemember);
    auto* grid = new QGridLayout(this);
    // The list spans all four rows; the stretch in row 1 takes up the spare height and keeps the
    // buttons at the bottom.
    grid->addWidget(list_, 0, 0, 4, 1);
    grid->addWidget(label, 0, 1);
    grid->setRowStretch(1, 1);
    grid->addWidget(apply, 2, 1);
    grid->addWidget(remember, 3, 1);
    FillParamList();
}

void LogFilePage::FillParamList() {
    // Cleared first, so that calling this again does not append a second set of rows.
    list_->clear();
    for (const LogFilePageLogic::Item& item : LogFilePageLogic::Items(table_)) {
        // Giving the list as parent also inserts the row, and the list then owns and deletes it.
        auto* row = new QListWidgetItem(item.name, list_);
        row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        row->setCheckState(item.checked ? Qt::Checked : Qt::Unchecked);
    }
}

std::vector<bool> LogFilePage::Checks() const {
    // Holds one entry per row, so checks[2] is the tick of the third row.
    std::vector<bool> checks;
    for (int i = 0; i < list_->count(); ++i)
        checks.push_back(list_->item(i)->checkState() == Qt::Checked);
    return checks;
}

void LogFilePage::ApplyParamList() {
    LogFilePageLogic::Apply(Checks(), table_);
}

void LogFilePage::OnRemember() {
    LogFilePageLogic::Remember(Checks(), table_, store_);
}
