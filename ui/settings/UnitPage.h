#pragma once

#include "engine/WriteCheck.h"
#include "model/BlockSettings.h"
#include "pagelogic/Coefficients.h"
#include "pagelogic/PageExchange.h"
#include "ui/settings/SettingsPage.h"
#include "ui/settings/UnitPageContext.h"

#include <QString>

class ApplyFrame;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// A page of "Установки контроллера": its own controls above the row of the
// status box and the four buttons "Применить", "Записать в блок", "Записать
// в ПЗУ блока" and "Прочитать из блока". The page edits the document's
// settings; its exchanges with the unit run as jobs on copies of them, and
// their messages are shown, in order, when a job is done.
class UnitPage : public SettingsPage {
    Q_OBJECT
public:
    using WriteWork = CommandResult (*)(BlockLink& link, const BlockSettings& applied);
    using ReadWork = page_exchange::PageRead (*)(BlockLink& link);

    // The page's exchanges and where the wait cursor shows.
    struct Exchanges {
        WriteWork write = nullptr;
        ReadWork read = nullptr;
        bool writeWaitCursor = true;
        bool commitWaitCursor = false;
        bool readWaitCursor = true;
        // Whether the write sends the blocks, so that a read-back can check them.
        bool writesBlocks = true;
        // The read-back of a write that sends no blocks.
        CommandResult (*readBack)(BlockLink& link, const BlockSettings& applied) = nullptr;
        // The state write that follows the blocks, for the read-back.
        std::optional<write_check::StateWrite> (*stateSent)(const BlockSettings& applied) = nullptr;
    };

    UnitPage(const QString& title, const UnitPageContext& context, const Exchanges& exchanges,
             QWidget* parent = nullptr);

    QString Title() const override { return title_; }
    bool CanLeave() override;
    void FocusRefusedField() override;

    // The unit page operations.
    bool ApplyPage();
    virtual void WritePage();
    virtual void CommitPage();
    virtual void ReadPage();
    // "Применить": the write with auto-write on, else the apply alone.
    virtual void OnApply();

    bool Modified() const { return modified_; }
    ApplyFrame* StatusBox() const { return status_; }
    QPushButton* ApplyButton() const { return apply_; }
    QPushButton* DefaultButton() const override { return apply_; }

protected:
    // Fills every control from the document's settings.
    virtual void ShowSettings() = 0;
    // Checks the controls' values and, when all pass, stores them into `settings`.
    virtual std::optional<field_exchange::Refusal> TakeInto(BlockSettings& settings) = 0;
    // The control of a field that a refusal names.
    virtual QWidget* FieldWidget(int field) const = 0;
    // After a read has stored what arrived: by default shows the settings.
    virtual void OnReadStored() { ShowSettings(); }

    BlockSettings& Settings() const;
    const UnitPageContext& Context() const { return context_; }

    // The area above the buttons, for the page's own controls.
    QVBoxLayout* Body() const { return body_; }
    // A label and its edit box at `row` of `grid`; the box is named after the label.
    QLineEdit* AddEdit(QGridLayout* grid, int row, const QString& label, int column = 0);
    QComboBox* AddList(QGridLayout* grid, int row, const QString& label, const QStringList& items,
                       int column = 0);
    QCheckBox* AddCheck(const QString& text, QWidget* parent = nullptr);
    // A label whose text changes with the mode, and the box it names.
    static void SetLabel(QLabel* label, QWidget* control, const QString& text,
                         const QString& nameWhenBlank = QString());
    // A button of the page's own, besides the four of every page.
    QPushButton* MakeButton(const QString& text);
    QHBoxLayout* ButtonRow() const { return buttons_; }

    void SetModified(bool modified);
    // Makes operator's edits, clicks and choices in `control` mark the page.
    void Watch(QLineEdit* control);
    void Watch(QCheckBox* control);
    void Watch(QComboBox* control);

    // Puts the list on `mode`, or on no item for a mode outside it.
    static void SelectMode(QComboBox* list, int mode);
    // Shows a refused field's message and puts the focus on it.
    void Refuse(const field_exchange::Refusal& refusal);

    // Posts a job that sends with a copy of the applied settings.
    // What the write sends: the page's blocks (checked by the page's read-back
    // when the operator asks for it) or one output, which no block comparison
    // concerns.
    enum class Sends { PageBlocks, Output };
    void PostWrite(WriteWork work, bool waitCursor, Sends sends = Sends::PageBlocks);
    void PostCommit(bool waitCursor);
    void PostRead(ReadWork work, bool waitCursor);

private:
    QString title_;
    UnitPageContext context_;
    Exchanges exchanges_;
    QVBoxLayout* body_ = nullptr;
    QHBoxLayout* buttons_ = nullptr;
    ApplyFrame* status_ = nullptr;
    QPushButton* apply_ = nullptr;
    bool modified_ = false;
    int refusedField_ = -1;
};
