#pragma once

#include <QLabel>

class QMouseEvent;
class QPaintEvent;

// One of the two icon panes of the status bar. Every press or double click
// (left or right button) is reported once.
class StatusIconPane : public QLabel {
    Q_OBJECT
public:
    static constexpr int kWidth = 32;

    explicit StatusIconPane(QWidget* parent = nullptr);

    void SetIcon(int iconId);
    int IconId() const { return iconId_; }

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Reports a press of the left or right button; false for any other.
    bool TakeClick(QMouseEvent* event);

    int iconId_ = 0;
};
