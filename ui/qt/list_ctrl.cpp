/*
 * Shows rows and columns in a flat QTreeWidget. The header is rebuilt from columns_, which holds
 * each column's heading, alignment and width and also bounds the column indexes that setItemText
 * and itemText accept. Cell texts live only in the tree items, and each item carries its own
 * alignment, so both a new column and a new row go through applyAlignment.
 */
#include "list_ctrl.h"

#include <QHeaderView>

namespace ui {
namespace {

Qt::Alignment toQt(ColumnAlign align) {
    switch (align) {
        case ColumnAlign::Right:
            return Qt::AlignRight | Qt::AlignVCenter;
        case ColumnAlign::Centre:
            return Qt::AlignCenter;
        // Left shares the final return, which also covers a value outside the enumerators.
        case ColumnAlign::Left:
            break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

ListCtrl::ListCtrl(QWidget* parent) : QTreeWidget(parent) {
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setIndentation(0);
    setUniformRowHeights(true);
    // Sorting would move rows away from the indexes insertItem returned.
    setSortingEnabled(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setColumnCount(0);
    header()->setStretchLastSection(false);
    // Dragged sections would show the columns in another order than columns_.
    header()->setSectionsMovable(false);
    setHeaderLabels({});
}

int ListCtrl::insertColumn(int col, std::string_view heading, ColumnAlign align, int width) {
    if (col < 0) return -1;
    // With 2 columns, a col of 5 becomes 2 and appends.
    const int at = std::min(col, static_cast<int>(columns_.size()));
    columns_.insert(columns_.begin() + at, Column{std::string(heading), align, width});
    setColumnCount(static_cast<int>(columns_.size()));
    auto* head = headerItem();
    // Columns after the new one move up by one index, so all are set again; a width the user
    // dragged returns to the stored one.
    for (int i = 0; i < static_cast<int>(columns_.size()); ++i) {
        head->setText(i, QString::fromStdString(columns_[static_cast<std::size_t>(i)].heading));
        head->setTextAlignment(i, toQt(columns_[static_cast<std::size_t>(i)].align));
        setColumnWidth(i, columns_[static_cast<std::size_t>(i)].width);
    }
    for (int r = 0; r < topLevelItemCount(); ++r) applyAlignment(*topLevelItem(r));
    return at;
}

int ListCtrl::insertItem(int pos, std::string_view text) {
    if (pos < 0) return -1;
    const int at = std::min(pos, topLevelItemCount());
    auto* item = new QTreeWidgetItem;
    item->setText(0, fromUtf8(text));
    applyAlignment(*item);
    // The tree takes ownership of the item here.
    insertTopLevelItem(at, item);
    return at;
}

bool ListCtrl::setItemText(int row, int col, std::string_view text) {
    if (row < 0 || row >= topLevelItemCount()) return false;
    if (col < 0 || col >= static_cast<int>(columns_.size())) return false;
    topLevelItem(row)->setText(col, fromUtf8(text));
    return true;
}

void ListCtrl::deleteAllItems() { clear(); }

std::string ListCtrl::itemText(int row, int col) const {
    // An empty result can mean a missing cell or an empty one.
    if (row < 0 || row >= topLevelItemCount()) return {};
    if (col < 0 || col >= static_cast<int>(columns_.size())) return {};
    return topLevelItem(row)->text(col).toStdString();
}

void ListCtrl::applyAlignment(QTreeWidgetItem& item) const {
    for (int i = 0; i < static_cast<int>(columns_.size()); ++i) {
        item.setTextAlignment(i, toQt(columns_[static_cast<std::size_t>(i)].align));
    }
}

}  // namespace ui
