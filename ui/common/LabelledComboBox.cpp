#include "ui/common/LabelledComboBox.h"

#include <QAccessibleWidget>

namespace {

class LabelledComboBoxAccessible : public QAccessibleWidget {
public:
    explicit LabelledComboBoxAccessible(QComboBox* box)
        : QAccessibleWidget(box, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override {
        const auto* box = static_cast<const QComboBox*>(widget());
        if (t == QAccessible::Name && !box->accessibleName().isEmpty())
            return box->accessibleName();
        if (t == QAccessible::Name || t == QAccessible::Value)
            return box->currentText();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* LabelledComboBoxFactory(const QString& className, QObject* object) {
    if (className != QLatin1String(LabelledComboBox::staticMetaObject.className()))
        return nullptr;
    return new LabelledComboBoxAccessible(static_cast<QComboBox*>(object));
}

}  // namespace

LabelledComboBox::LabelledComboBox(const QString& label, QWidget* parent) : QComboBox(parent) {
    static const bool installed = [] {
        QAccessible::installFactory(&LabelledComboBoxFactory);
        return true;
    }();
    (void)installed;
    setAccessibleName(label);
}
