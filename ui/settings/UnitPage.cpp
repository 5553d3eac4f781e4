/*
 * Gives the block's settings pages their common buttons, modified mark and exchange jobs. A
 * derived page fills Body() and supplies TakeInto, ShowSettings and FieldWidget. ApplyPage takes
 * the fields into the document, and the write and commit actions go on only if it succeeds. Jobs
 * hold their own copies and a guarded page pointer, so they can finish after the page is gone.
 * Their messages pass through one queue shared by the pages.
 */
#include "ui/settings/UnitPage.h"

#include "engine/UnitJobRunner.h"
#include "model/Document.h"
#include "model/UnitSettings.h"
#include "ui/common/OperatorDialogs.h"
#include "ui/form/ApplyFrame.h"
#include "ui/settings/PageControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <deque>

#include <memory>

namespace {

constexpr int kStatusBoxSize = 18;

// Shows a job's messages once it is done, in order, over the page when it
// is still open.
// The pages' messages waiting for the box before them to close: a modal box
// runs its own event loop, in which the next job of the same action can end.
struct PendingMessage {
    // Turns null if the page is destroyed while its message still waits.
    QPointer<QWidget> parent;
    QString text;
};
std::deque<PendingMessage> pendingMessages;
bool messageShown = false;

// Only the outermost call shows boxes. If a second job ends while the first one's box is open,
// this call queues its messages and returns, and the first call's loop shows them once that box
// closes.
void Tell(QWidget* parent, const CommandResult& result) {
    for (const QString& message : result.messages)
        pendingMessages.push_back({parent, message});
    if (messageShown)
        return;
    messageShown = true;
    while (!pendingMessages.empty()) {
        const PendingMessage next = pendingMessages.front();
        pendingMessages.pop_front();
        OperatorDialogs::Current().Message(next.parent, next.text);
    }
    messageShown = false;
}

}  // namespace

UnitPage::UnitPage(const QString& title, const UnitPageContext& context, const Exchanges& exchanges,
                   QWidget* parent)
    : SettingsPage(parent), title_(title), context_(context), exchanges_(exchanges) {
    auto* layout = new QVBoxLayout(this);
    body_ = new QVBoxLayout;
    layout->addLayout(body_);
    layout->addStretch(1);

    // Must exist before the first MakeButton, which appends to it; the order of those calls is the
    // order on screen.
    buttons_ = new QHBoxLayout;
    status_ = new ApplyFrame(this);
    status_->setFixedSize(kStatusBoxSize, kStatusBoxSize);
    status_->setAccessibleName(tr("Состояние"));
    buttons_->addWidget(status_);
    apply_ = MakeButton(tr("Применить"));
    apply_->setDefault(true);
    QPushButton* write = MakeButton(tr("Записать в блок"));
    QPushButton* commit = MakeButton(tr("Записать в ПЗУ блока"));
    QPushButton* read = MakeButton(tr("Прочитать из блока"));
    buttons_->addStretch(1);
    layout->addLayout(buttons_);

    // OnApply is virtual, so the button reaches a derived page's override, such as ReservePage's.
    connect(apply_, &QPushButton::clicked, this, &UnitPage::OnApply);
    connect(write, &QPushButton::clicked, this, &UnitPage::WritePage);
    connect(commit, &QPushButton::clicked, this, &UnitPage::CommitPage);
    connect(read, &QPushButton::clicked, this, &UnitPage::ReadPage);
}

// A reference into the document itself, so an assignment through it changes the document at once.
BlockSettings& UnitPage::Settings() const {
    return context_.doc.Unit().Settings;
}

QPushButton* UnitPage::MakeButton(const QString& text) {
    QPushButton* button = page_controls::Button(text, this);
    button->setAutoDefault(false);
    buttons_->addWidget(button);
    return button;
}

QLineEdit* UnitPage::AddEdit(QGridLayout* grid, int row, const QString& label, int column) {
    auto* text = new QLabel(label);
    QLineEdit* edit = page_controls::Edit(label, nullptr);
    text->setBuddy(edit);
    grid->addWidget(text, row, column);
    grid->addWidget(edit, row, column + 1);
    Watch(edit);
    return edit;
}

// Does not watch the list, unlike AddEdit with its field. A page connects its mode list itself,
// because a new mode changes other fields as well.
QComboBox* UnitPage::AddList(QGridLayout* grid, int row, const QString& label,
                             const QStringList& items, int column) {
    auto* text = new QLabel(label);
    QComboBox* list = page_controls::DropDownList(label, nullptr);
    list->addItems(items);
    text->setBuddy(list);
    grid->addWidget(text, row, column);
    grid->addWidget(list, row, column + 1);
    return list;
}

QCheckBox* UnitPage::AddCheck(const QString& text, QWidget* parent) {
    QCheckBox* box = page_controls::CheckBox(text, parent);
    Watch(box);
    return box;
}

// For example, "--" with the fallback "К проп" shows "--" but is announced as "К проп". Without a
// fallback the shown text serves as the name.
void UnitPage::SetLabel(QLabel* label, QWidget* control, const QString& text,
                        const QString& nameWhenBlank) {
    label->setText(text);
    const bool blank = text.isEmpty() || text == QLatin1String("--");
    control->setAccessibleName(
        page_controls::OneLine(blank && !nameWhenBlank.isEmpty() ? nameWhenBlank : text));
}

void UnitPage::SetModified(bool modified) {
    modified_ = modified;
    status_->SetDirty(modified);
}

// textEdited fires for typing but not for setText, so filling the page does not mark it modified.
// The clicked and activated signals below are chosen for the same reason.
void UnitPage::Watch(QLineEdit* control) {
    connect(control, &QLineEdit::textEdited, this, [this] { SetModified(true); });
}

void UnitPage::Watch(QCheckBox* control) {
    connect(control, &QCheckBox::clicked, this, [this] { SetModified(true); });
}

void UnitPage::Watch(QComboBox* control) {
    connect(control, &QComboBox::activated, this, [this] { SetModified(true); });
}

// A mode outside the list selects nothing: with three items, 2 selects the last, while 3 and -1
// both give -1.
void UnitPage::SelectMode(QComboBox* list, int mode) {
    list->setCurrentIndex(mode >= 0 && mode < list->count() ? mode : -1);
}

void UnitPage::Refuse(const field_exchange::Refusal& refusal) {
    // Kept for FocusRefusedField, which the sheet calls after it has switched the tab back.
    refusedField_ = refusal.field;
    page_controls::Refuse(this, FieldWidget(refusedField_), refusal.message);
}

bool UnitPage::CanLeave() {
    // The fields are tried on a copy that is then dropped, so asking changes nothing in the
    // document.
    BlockSettings scratch = Settings();
    const std::optional<field_exchange::Refusal> check = TakeInto(scratch);
    if (!check)
        return true;
    Refuse(*check);
    return false;
}

void UnitPage::FocusRefusedField() {
    page_controls::FocusField(FieldWidget(refusedField_));
}

bool UnitPage::ApplyPage() {
    // All or nothing: TakeInto may fill part of this copy before it refuses, and the document is
    // assigned only after the whole page has passed.
    BlockSettings applied = Settings();
    const std::optional<field_exchange::Refusal> check = TakeInto(applied);
    if (check) {
        Refuse(*check);
        return false;
    }
    Settings() = applied;
    // Shows the fields again as stored, which can differ from how they were typed.
    ShowSettings();
    if (context_.refreshForm)
        context_.refreshForm();
    SetModified(false);
    return true;
}

void UnitPage::OnApply() {
    if (context_.autoWrite && context_.autoWrite())
        WritePage();
    else
        ApplyPage();
}

void UnitPage::WritePage() {
    if (!ApplyPage())
        return;
    PostWrite(exchanges_.write, exchanges_.writeWaitCursor);
}

void UnitPage::CommitPage() {
    if (!ApplyPage())
        return;
    // The write is posted ahead of the commit, and each job reports its own messages.
    PostWrite(exchanges_.write, exchanges_.writeWaitCursor);
    PostCommit(exchanges_.commitWaitCursor);
}

void UnitPage::ReadPage() {
    PostRead(exchanges_.read, exchanges_.readWaitCursor);
}

void UnitPage::PostWrite(WriteWork work, bool waitCursor, Sends sends) {
    auto result = std::make_shared<CommandResult>();
    QPointer<UnitPage> page(this);
    UnitJob job;
    job.title = title_;
    job.waitCursor = waitCursor;
    // Decided when the job is posted. It takes a page write, something to compare with (written
    // blocks or the page's own readBack), and the operator's verify option being on.
    const bool verify = sends == Sends::PageBlocks &&
                        (exchanges_.writesBlocks || exchanges_.readBack) && context_.verifyWrites &&
                        context_.verifyWrites();
    // Copied out so that the job does not capture the page, which may be gone when it runs.
    const auto stateSent = exchanges_.stateSent;
    const auto readBack = exchanges_.readBack;
    // The settings are copied at this moment, so later edits do not alter what is sent.
    job.work = [work, applied = Settings(), result, verify, stateSent, readBack](
                   BlockLink& link, JobProgress& progress) {
        *result = work(link, applied);
        if (!verify || !result->ok)
            return;
        // A page's own read-back replaces the general comparison with the write image.
        if (readBack) {
            result->Take(readBack(link, applied));
            return;
        }
        const BlockLink::WriteImage sent = link.writeImage();
        std::optional<write_check::StateWrite> state;
        if (stateSent)
            state = stateSent(applied);
        result->Take(write_check::ReadBack(link, sent, state, &progress));
    };
    job.done = [page, result] { Tell(page, *result); };
    context_.jobs.Run(std::move(job));
}

void UnitPage::PostCommit(bool waitCursor) {
    auto result = std::make_shared<CommandResult>();
    QPointer<UnitPage> page(this);
    UnitJob job;
    job.title = title_;
    job.waitCursor = waitCursor;
    job.work = [result](BlockLink& link, JobProgress&) { *result = page_exchange::Commit(link); };
    job.done = [page, result] { Tell(page, *result); };
    context_.jobs.Run(std::move(job));
}

void UnitPage::PostRead(ReadWork work, bool waitCursor) {
    auto read = std::make_shared<page_exchange::PageRead>();
    QPointer<UnitPage> page(this);
    // Captured in place of the page, so the document must outlive the job.
    Document* doc = &context_.doc;
    UnitJob job;
    job.title = title_;
    job.waitCursor = waitCursor;
    job.work = [work, read](BlockLink& link, JobProgress&) { *read = work(link); };
    job.done = [page, read, doc] {
        // What arrived reaches the document even when the sheet has closed.
        if (read->store)
            read->store(doc->Unit().Settings);
        // The page is refreshed before Tell opens a box, so the new values already stand behind
        // the message.
        if (page)
            page->OnReadStored();
        Tell(page, read->result);
    };
    context_.jobs.Run(std::move(job));
}
