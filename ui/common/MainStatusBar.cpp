/*
 * Lays out a stretching message pane on the left and permanent panes on the right, which callers
 * fill by named setters or reach by pane number. A temporary status bar message covers only the
 * message pane, whose own text waits underneath. The text setters for the message, countdown,
 * counter and clock repaint at once, so a new text appears even if the caller keeps the event loop
 * waiting.
 */
#include "ui/common/MainStatusBar.h"

#include "ui/common/StatusIconPane.h"

#include <QFontMetrics>
#include <QLabel>

#include <algorithm>

MainStatusBar::MainStatusBar(QWidget* parent) : QStatusBar(parent) {
    setObjectName(QStringLiteral("statusBar"));
    message_ = new QLabel(QStringLiteral("Ready"), this);
    // Lets the label shrink below the width of its text, so that a long message does not force the
    // window wider.
    message_->setMinimumWidth(1);
    addWidget(message_, 1);

    stopPane_ = new StatusIconPane(this);
    alarmPane_ = new StatusIconPane(this);
    stopPane_->SetIcon(kInitialIcon);
    alarmPane_->SetIcon(kInitialIcon);
    addPermanentWidget(stopPane_);
    addPermanentWidget(alarmPane_);
    connect(stopPane_, &StatusIconPane::clicked, this, &MainStatusBar::stopPaneClicked);

    countdown_ = AddTextPane(QStringLiteral("00:00:00"), QStringLiteral("00:00:00"));
    countdown_->setText(QStringLiteral("00:00:00"));
    // Both strings only measure the pane; it stays empty until SetCounterText.
    counter_ = AddTextPane(QStringLiteral("______"), QStringLiteral("000000"));
    counter_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    clock_ = AddTextPane(QStringLiteral("_______________"), QStringLiteral("00.00.00 00:00:00"));
    viewers_ = AddTextPane(tr("Зрителей: %1").arg(88), tr("Зрителей: %1").arg(88));
    // Hidden until SetViewers is given a number.
    viewers_->setVisible(false);

    // This tip lasts until the first SetMessageText, which puts the message itself in its place.
    message_->setToolTip(
        tr("Сообщения: состояние по последнему опросу (\"Норма\", \"Авария:…\"), ошибки связи "
           "и подсказки команд"));
    stopPane_->setToolTip(
        tr("Состояние контроллера: красный — останов или авария, зелёный — работа, жёлтый — "
           "неизвестно (нет мониторинга или связи). Щелчок снимает останов"));
    alarmPane_->setToolTip(
        tr("Аварии по последнему опросу: красный — авария, зелёный — норма, жёлтый — неизвестно"));
    countdown_->setToolTip(tr("Обратный отсчёт таймера (\"Таймер\")"));
    counter_->setToolTip(
        tr("Время работы: секунды с запуска программы или с последнего \"СбросДанных\""));
    clock_->setToolTip(tr("Дата и время компьютера"));
    viewers_->setToolTip(tr("Удалённый доступ: сколько страниц и программ следят за мониторингом"));
    // A note longer than the pane can show is read whole in the tool tip.
    connect(this, &QStatusBar::messageChanged, this,
            [this](const QString& note) { setToolTip(note); });
}

// Returns an empty sunken label of fixed width, already added to the bar. The fixed width keeps
// the neighbouring panes from shifting as the text changes.
QLabel* MainStatusBar::AddTextPane(const QString& sizingText, const QString& widest) {
    auto* label = new QLabel(this);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setAlignment(Qt::AlignCenter);
    // Wide enough for the pane's measure and for its widest content in this font.
    const QFontMetrics metrics = label->fontMetrics();
    const int text =
        std::max(metrics.horizontalAdvance(sizingText), metrics.horizontalAdvance(widest));
    // The frame and margin count on both sides, plus 8 pixels of room. With texts 48 and 52 wide,
    // a frame of 1 and no margin, the pane is 52 + 2 + 0 + 8 = 62 wide.
    const int margins = 2 * label->frameWidth() + 2 * label->margin() + 8;
    label->setFixedWidth(text + margins);
    addPermanentWidget(label);
    return label;
}

// Zero viewers is still a number and keeps the pane visible; only nullopt hides it.
void MainStatusBar::SetViewers(std::optional<int> viewers) {
    viewers_->setVisible(viewers.has_value());
    viewers_->setText(viewers ? tr("Зрителей: %1").arg(*viewers) : QString());
}

void MainStatusBar::SetMessageText(const QString& text) {
    message_->setText(text);
    // The pane is narrow at the default window size; the whole text shows on hover.
    message_->setToolTip(text);
    message_->repaint();
}

QString MainStatusBar::MessageText() const {
    // Only a temporary message counts as a prompt here; when it ends, the label's text is the
    // answer again.
    const QString prompt = currentMessage();
    return prompt.isEmpty() ? message_->text() : prompt;
}

// Pane numbers other than 1 and 2 are ignored, and PaneIconId answers 0 for them.
void MainStatusBar::SetPaneIcon(int pane, int iconId) {
    if (pane == 1)
        stopPane_->SetIcon(iconId);
    if (pane == 2)
        alarmPane_->SetIcon(iconId);
}

int MainStatusBar::PaneIconId(int pane) const {
    if (pane == 1)
        return stopPane_->IconId();
    if (pane == 2)
        return alarmPane_->IconId();
    return 0;
}

void MainStatusBar::SetCountdownText(const QString& text) {
    countdown_->setText(text);
    countdown_->repaint();
}

void MainStatusBar::SetCounterText(const QString& text) {
    counter_->setText(text);
    counter_->repaint();
}

void MainStatusBar::SetClockText(const QString& text) {
    clock_->setText(text);
    clock_->repaint();
}

// Pane 0 goes through MessageText, so a prompt is returned while it is up. The icon panes and
// unknown numbers give "00".
QString MainStatusBar::PaneText(int pane) const {
    switch (pane) {
        case 0:
            return MessageText();
        case 3:
            return countdown_->text();
        case 4:
            return counter_->text();
        case 5:
            return clock_->text();
        case 6:
            return viewers_->text();
        default:
            return QStringLiteral("00");
    }
}

// An unknown number gives null, so callers must check. Pane 0 is the message label even while a
// prompt covers it.
QWidget* MainStatusBar::Pane(int pane) const {
    switch (pane) {
        case 0:
            return message_;
        case 1:
            return stopPane_;
        case 2:
            return alarmPane_;
        case 3:
            return countdown_;
        case 4:
            return counter_;
        case 5:
            return clock_;
        case 6:
            return viewers_;
        default:
            return nullptr;
    }
}
