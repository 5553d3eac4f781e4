/*
 * Fills the combo box with the graphs that are shown and turns a chosen row back into a graph
 * index. Hidden graphs take no row, so row and index differ; each row carries its index as item
 * data, which GraphAt reads for the selection signal and for Fill's result.
 */
#include "ui/views/GraphSelector.h"

#include "graph/ColorTable.h"
#include "graph/GraphTable.h"

#include <QPixmap>
#include <QSignalBlocker>

namespace {
constexpr QSize kSquare(9, 8);

QIcon Square(std::uint32_t colour) {
    QPixmap square(kSquare);
    square.fill(QColor::fromRgb(ColorTable::ToArgb(colour)));
    return QIcon(square);
}
}  // namespace

GraphSelector::GraphSelector(QWidget* parent) : QComboBox(parent) {
    setObjectName(QStringLiteral("graphSelector"));
    const QString prompt = tr("Выбор текущего графика");
    setStatusTip(prompt);
    setAccessibleName(prompt);
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    setIconSize(kSquare);
    setInsertPolicy(QComboBox::NoInsert);
    connect(this, &QComboBox::currentIndexChanged, this, [this](int item) {
        if (item >= 0)
            emit graphChosen(GraphAt(item));
    });
}

int GraphSelector::Fill(const GraphTable& graphs, const ColorTable& colours, int preferred) {
    // Clearing, adding and selecting all change the current index; blocked, they emit no
    // graphChosen, and the caller takes the selection from the return value.
    const QSignalBlocker quiet(this);
    clear();
    for (int i = 0; i < GraphTable::kGraphCount; ++i) {
        if (graphs[i].Show == 0)
            continue;
        addItem(Square(colours[i]), QStringLiteral("%1:%2").arg(i).arg(graphs.ShownName(i)), i);
    }
    // With graphs 0, 2 and 5 shown, a preferred 5 selects row 2 and returns 5; a preferred 3 isn't
    // found and falls back to row 0.
    const int kept = findData(preferred);
    setCurrentIndex(kept >= 0 ? kept : (count() > 0 ? 0 : -1));
    setEnabled(count() > 0);
    return GraphAt(currentIndex());
}

int GraphSelector::GraphAt(int item) const {
    if (item < 0 || item >= count())
        return -1;
    return itemData(item).toInt();
}
