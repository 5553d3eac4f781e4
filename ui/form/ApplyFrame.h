#pragma once

#include <QColor>
#include <QWidget>

// The one-pixel frame around "Применить": red while the form holds changes
// not yet applied, the button face colour otherwise.
class ApplyFrame : public QWidget {
    Q_OBJECT
public:
    explicit ApplyFrame(QWidget* parent = nullptr);

    void SetDirty(bool dirty);
    bool Dirty() const { return dirty_; }
    // The colour the frame is drawn in now.
    QColor FrameColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool dirty_ = false;
};
