#pragma once

#include <QPushButton>

// A push button whose text breaks onto further lines when it does not fit
// the button's width, as a multi-line button of a dialog template does.
class WrapButton : public QPushButton {
    Q_OBJECT
public:
    explicit WrapButton(const QString& text, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
