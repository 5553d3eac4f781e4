#pragma once

#include <QAbstractButton>
#include <QColor>

// A black-framed patch of one colour that the operator clicks (or presses
// Space on) to choose another.
class ColorSwatch : public QAbstractButton {
    Q_OBJECT
public:
    // `label` is the text beside it, its accessible name.
    ColorSwatch(const QString& label, QWidget* parent = nullptr);

    void SetColor(const QColor& color);
    QColor Color() const { return color_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor color_;
};
