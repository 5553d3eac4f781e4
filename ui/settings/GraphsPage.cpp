/*
 * Edits graphs, parameter ranges, the time axis and colours through editor_, which holds the
 * working state while the widgets show one graph and one parameter at a time. Shown gathers the
 * widgets into a Fields, an editor_ call checks or rewrites it, and Show puts the result back.
 * Changing the graph or parameter goes through the editor too, so that what was typed for the
 * previous choice is handed over before the boxes are refilled. Code that sets the two lists must
 * block their signals, or it would start those handlers itself. Colours take a separate path, from
 * a swatch click straight into the editor.
 */
#include "ui/settings/GraphsPage.h"

#include "graphview/GraphViewState.h"
#include "model/Document.h"
#include "ui/common/OperatorDialogs.h"
#include "ui/settings/ColorSwatch.h"
#include "ui/settings/PageControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {
// The labels of the colour entries beyond the twelve graphs.
constexpr const char* kExtraColours[] = {
    QT_TRANSLATE_NOOP("GraphsPage", "Сетка"), QT_TRANSLATE_NOOP("GraphsPage", "Текст"),
    QT_TRANSLATE_NOOP("GraphsPage", "ВыбрМ"), QT_TRANSLATE_NOOP("GraphsPage", "НеВыбМ"),
    QT_TRANSLATE_NOOP("GraphsPage", "Рез.")};
constexpr int kGraphsPerColumn = 6;
}  // namespace

// The editor starts from the tables in targets and the document's current maximum time. targets_
// is kept as well, because Apply and Remember need to know where to write.
GraphsPage::GraphsPage(const GraphsPageLogic::Targets& targets, SettingsStore& store,
                       QWidget* parent)
    : SettingsPage(parent),
      targets_(targets),
      store_(store),
      editor_(targets.graphs, targets.params, targets.colors, targets.doc.GraphView().iMaxTime) {
    using namespace page_controls;
    auto* top = new QHBoxLayout;
    // Has to come before the labelled calls, which use the controls it creates and read their
    // accessible names as label texts.
    BuildFields(targets.params);
    auto* left = new QVBoxLayout;
    auto* middle = new QVBoxLayout;
    auto labelled = [this](QVBoxLayout* column, const QString& label, QWidget* control) {
        QLabel* l = Label(label, this);
        l->setBuddy(control);
        column->addWidget(l);
        column->addWidget(control);
    };
    labelled(left, graphs_->accessibleName(), graphs_);
    left->addWidget(show_);
    labelled(left, GraphsPageLogic::NameLabel(), name_);
    labelled(left, tr("Максимальное значение\nвремени (Xmax)"), maxTime_);
    left->addStretch(1);
    labelled(middle, params_->accessibleName(), params_);
    labelled(middle, tr("Максимальное\nзначение (Ymax)"), yMax_);
    labelled(middle, tr("Минимальное\nзначение (Ymin)"), yMin_);
    middle->addStretch(1);
    top->addLayout(left);
    top->addLayout(middle);
    // The swatches read their colours from editor_, which the initializer list has already set up.
    top->addWidget(BuildColours());

    QPushButton* apply = Button(tr("Применить"), this);
    apply_ = apply;
    QPushButton* remember = Button(tr("Запомнить"), this);
    connect(apply, &QPushButton::clicked, this, &GraphsPage::OnApply);
    connect(remember, &QPushButton::clicked, this, &GraphsPage::OnRemember);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(apply);
    buttons->addWidget(remember);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addStretch(1);
    layout->addLayout(buttons);

    // Filled before the two connections below, so the first display does not count as the user
    // choosing a graph or parameter.
    Show(editor_.Initial());
    connect(graphs_, &QComboBox::currentIndexChanged, this, &GraphsPage::OnGraphChosen);
    connect(params_, &QComboBox::currentIndexChanged, this, &GraphsPage::OnParamChosen);
}

void GraphsPage::BuildFields(const ParamTable& params) {
    using namespace page_controls;
    graphs_ = DropDownList(tr("Номер графика"), this);
    show_ = CheckBox(tr("Выводить график"), this);
    name_ = Edit(GraphsPageLogic::NameLabel(), this);
    // Stops typing at the length a record's text can hold.
    name_->setMaxLength(field_exchange::kRecordTextChars);
    maxTime_ = Edit(tr("Максимальное значение\nвремени (Xmax)"), this);
    params_ = DropDownList(tr("Параметр"), this);
    // Items are added in table order, so the list's index is the parameter number that Shown and
    // Show pass on.
    for (int i = 0; i < ParamTable::kCount; ++i)
        params_->addItem(params.ShownName(i));
    yMax_ = Edit(tr("Максимальное\nзначение (Ymax)"), this);
    yMin_ = Edit(tr("Минимальное\nзначение (Ymin)"), this);
}

QWidget* GraphsPage::BuildColours() {
    auto* group = new QGroupBox(tr("Цвета"), this);
    group->setAccessibleName(group->title());
    auto* grid = new QGridLayout(group);
    // Places one colour entry as a label and swatch pair, which takes two grid columns: column 1
    // here means grid columns 2 and 3. The click handler captures the entry number by value, since
    // it runs long after this call has ended.
    auto place = [this, group, grid](int entry, const QString& label, int row, int column) {
        auto* text = page_controls::Label(label, group);
        text->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* swatch = new ColorSwatch(label, group);
        swatch->SetColor(QColor::fromRgb(ColorTable::ToArgb(editor_.Color(entry))));
        connect(swatch, &ColorSwatch::clicked, this, [this, entry] { OnSwatchClicked(entry); });
        grid->addWidget(text, row, column * 2);
        grid->addWidget(swatch, row, column * 2 + 1);
        swatches_[static_cast<std::size_t>(entry)] = swatch;
    };
    for (int graph = 0; graph < GraphTable::kGraphCount; ++graph) {
        // Fills downwards, six to a column: graph 7 gets row 7 % 6 = 1 and column 7 / 6 = 1.
        place(graph, tr("Грф. %1").arg(graph), graph % kGraphsPerColumn, graph / kGraphsPerColumn);
    }
    // Row 6 stays empty as a narrow gap under the graphs, so the extra colours start at row 7.
    const int extraRow = kGraphsPerColumn + 1;
    grid->setRowMinimumHeight(kGraphsPerColumn, 6);
    const int rows[] = {extraRow, extraRow + 1, extraRow, extraRow + 1, extraRow + 2};
    const int columns[] = {0, 0, 1, 1, 1};
    for (int i = 0; i < 5; ++i) {
        // The extra colours follow the graphs in the colour table, so entry numbers continue from
        // kGraphCount. The last one, i = 4, goes to row 9 in the right-hand column.
        place(GraphTable::kGraphCount + i, tr(kExtraColours[i]), rows[i], columns[i]);
    }
    return group;
}

GraphsPageLogic::Fields GraphsPage::Shown() const {
    GraphsPageLogic::Fields fields;
    fields.graph = graphs_->currentIndex();
    fields.show = show_->isChecked();
    fields.name = name_->text();
    fields.param = params_->currentIndex();
    fields.yMax = yMax_->text();
    fields.yMin = yMin_->text();
    fields.maxTime = maxTime_->text();
    return fields;
}

void GraphsPage::Show(const GraphsPageLogic::Fields& fields) {
    FillGraphList(fields.graph);
    show_->setChecked(fields.show);
    name_->setText(fields.name);
    {
        // Without the blocker a changed index would run OnParamChosen, which would hand the editor
        // the new parameter together with the range texts still left from the old one.
        const QSignalBlocker quiet(params_);
        params_->setCurrentIndex(fields.param);
    }
    yMax_->setText(fields.yMax);
    yMin_->setText(fields.yMin);
    maxTime_->setText(fields.maxTime);
}

void GraphsPage::FillGraphList(int select) {
    // clear() and addItems() both move the current index, and each move would otherwise enter
    // OnGraphChosen while the list is half built.
    const QSignalBlocker quiet(graphs_);
    graphs_->clear();
    graphs_->addItems(editor_.GraphItems());
    graphs_->setCurrentIndex(select);
}

void GraphsPage::OnGraphChosen(int graph) {
    // The list has already moved, so fields.graph is the new graph while the other texts still
    // belong to the old one; the editor's CurrentGraph tells which that was.
    GraphsPageLogic::Fields fields = Shown();
    if (const auto refusal = editor_.ChooseGraph(graph, fields)) {
        // Puts the list back on the graph whose texts were refused, so selection and boxes agree
        // again.
        FillGraphList(editor_.CurrentGraph());
        Refuse(*refusal);
        return;
    }
    Show(fields);
}

// Rewrites the two range boxes alone; the graph's name, its check box and the time limit keep what
// the user has typed.
void GraphsPage::OnParamChosen(int param) {
    GraphsPageLogic::Fields fields = Shown();
    editor_.ChooseParam(param, fields);
    yMax_->setText(fields.yMax);
    yMin_->setText(fields.yMin);
}

void GraphsPage::OnSwatchClicked(int entry) {
    // An empty result means that no colour was chosen, and the entry keeps its old one.
    const std::optional<QColor> chosen = OperatorDialogs::Current().ChooseColor(this);
    if (!chosen)
        return;
    editor_.SetColor(entry, ColorTable::FromArgb(chosen->rgb()));
    // The colour is read back from the editor, so the swatch shows what the table holds after
    // conversion.
    Swatch(entry)->SetColor(QColor::fromRgb(ColorTable::ToArgb(editor_.Color(entry))));
}

// Fields without a case of their own fall to the name box, so the result is usable for focus
// whatever the number.
QWidget* GraphsPage::FieldOf(int field) const {
    switch (field) {
        case GraphsPageLogic::kMaxTime:
            return maxTime_;
        case GraphsPageLogic::kYMax:
            return yMax_;
        default:
            return name_;
    }
}

void GraphsPage::Refuse(const field_exchange::Refusal& refusal) {
    refused_ = refusal.field;
    page_controls::Refuse(this, FieldOf(refusal.field), refusal.message);
}

bool GraphsPage::CanLeave() {
    const auto refusal = GraphsPageLogic::Check(Shown());
    if (refusal)
        Refuse(*refusal);
    return !refusal;
}

// Needs no check for an earlier refusal, because refused_ starts as kName.
void GraphsPage::FocusRefusedField() {
    page_controls::FocusField(FieldOf(refused_));
}

// Shared ending of both buttons. On refusal the typed texts stay for correction; on success Show
// displays the fields as the editor left them and rebuilds the graph list.
bool GraphsPage::Applied(const std::optional<field_exchange::Refusal>& refusal,
                         const GraphsPageLogic::Fields& fields) {
    if (refusal) {
        Refuse(*refusal);
        return false;
    }
    Show(fields);
    return true;
}

bool GraphsPage::OnApply() {
    GraphsPageLogic::Fields fields = Shown();
    const auto refusal = editor_.Apply(fields, targets_);
    return Applied(refusal, fields);
}

// The result of Applied is dropped: a refusal has been shown by then, and a click has no caller to
// tell.
void GraphsPage::OnRemember() {
    GraphsPageLogic::Fields fields = Shown();
    const auto refusal = editor_.Remember(fields, targets_, store_);
    Applied(refusal, fields);
}
