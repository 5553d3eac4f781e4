#pragma once

#include <QWidget>

// One lamp of the form: shows the picture of its state (0..7) centred in its
// rectangle, at the screen's pixel ratio.
class LampWidget : public QWidget {
    Q_OBJECT
public:
    explicit LampWidget(QWidget* parent = nullptr);

    void SetState(int state);
    int State() const { return state_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int state_ = 3;
};
