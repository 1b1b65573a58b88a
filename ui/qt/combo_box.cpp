#include "combo_box.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QSignalBlocker>

#include "win_constants.h"

namespace ui {

ComboBox::ComboBox(QWidget* parent, int dropHeight) : QComboBox(parent) {
    setEditable(true);
    // Enter in the edit field must neither add nor pick an entry.
    setInsertPolicy(QComboBox::NoInsert);
    setDuplicatesEnabled(true);
    setCompleter(nullptr);
    // Qt picks an entry whose text the field holds when editing ends; the
    // platform's field never chooses an entry.
    disconnect(lineEdit(), &QLineEdit::editingFinished, this, nullptr);
    disconnect(lineEdit(), &QLineEdit::returnPressed, this, nullptr);
    const int field = sizeHint().height();
    const int row = fontMetrics().height() + 2;
    setMaxVisibleItems(std::max(1, (dropHeight - field) / std::max(1, row)));
    connect(this, &QComboBox::activated, this, [this](int) {
        if (onSelChange_) onSelChange_();
    });
}

int ComboBox::setCurSel(int pos) {
    const QSignalBlocker block(this);
    if (pos < 0 || pos >= count()) {
        setCurrentIndex(-1);
        if (lineEdit()) lineEdit()->clear();
        return CB_ERR;
    }
    setCurrentIndex(pos);
    return pos;
}

int ComboBox::curSel() const { return currentIndex() < 0 ? CB_ERR : currentIndex(); }

void ComboBox::resetContent() {
    const QSignalBlocker block(this);
    clear();
    if (lineEdit()) lineEdit()->clear();
}

int ComboBox::addString(std::string_view text) {
    const QSignalBlocker block(this);
    const int previous = currentIndex();
    addItem(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    // Adding to an empty box must not select the new entry by itself.
    if (previous < 0 && currentIndex() >= 0) {
        setCurrentIndex(-1);
        if (lineEdit()) lineEdit()->clear();
    }
    return count() - 1;
}

std::string ComboBox::entry(int pos) const {
    if (pos < 0 || pos >= count()) return {};
    return itemText(pos).toStdString();
}

}  // namespace ui
