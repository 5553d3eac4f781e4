#pragma once

#include <QWidget>

// A group's etched frame with its title set into the top line, as a dialog
// template draws it; the group's controls are siblings placed over it.
class GroupFrame : public QWidget {
    Q_OBJECT
public:
    GroupFrame(const QString& title, QWidget* parent = nullptr);

    const QString& Title() const { return title_; }
    // Inset of the title from the frame's left edge, in pixels.
    static constexpr int kTitleInset = 6;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString title_;
};
