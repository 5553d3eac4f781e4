#pragma once

#include <QWidget>

// A frame in the palette's highlight colour around a pane (the graph, the
// list, the form) while the focus is in it, so that the keyboard's place shows
// at a glance. A child of the pane, over its contents, transparent to the
// mouse; it follows the pane's size.
class PaneFocusFrame : public QWidget {
    Q_OBJECT
public:
    explicit PaneFocusFrame(QWidget* pane);

    static constexpr int kWidth = 2;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Follow(QWidget* focus);

    QWidget* pane_;
};
