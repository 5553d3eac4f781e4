#pragma once

#include <QList>
#include <QObject>

class QSplitter;
class QWidget;

// Keyboard moving of the splitter bars: while on, Left and Right move the bar
// between the columns, Up and Down the bar between graph and list; Enter or a
// mouse click keeps the new sizes, Escape puts the old ones back.
class SplitterKeys : public QObject {
    Q_OBJECT
public:
    static constexpr int kStep = 8;

    SplitterKeys(QSplitter* columns, QSplitter* rows, QObject* parent = nullptr);
    ~SplitterKeys() override;

    void Start();
    bool IsActive() const { return active_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static void MoveBar(QSplitter* splitter, int delta);
    void Finish(bool keep);

    QSplitter* columns_;
    QSplitter* rows_;
    QList<int> savedColumns_;
    QList<int> savedRows_;
    bool active_ = false;
};
