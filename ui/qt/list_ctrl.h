// A report-style list: columns with heading, alignment and pixel width; rows
// addressed by the index that inserting them returned.
#pragma once

#include <QTreeWidget>
#include <string>
#include <string_view>
#include <vector>

#include "dialog_template.h"

namespace ui {

class ListCtrl : public QTreeWidget {
public:
    struct Column {
        std::string heading;
        ColumnAlign align;
        int width;
    };

    explicit ListCtrl(QWidget* parent);

    // Returns the column's index, or -1 when `col` is negative.
    int insertColumn(int col, std::string_view heading, ColumnAlign align, int width);
    // Inserts a row at `pos` (past the end appends) with the text of column 0;
    // returns the new row's index, or -1 when `pos` is negative.
    int insertItem(int pos, std::string_view text);
    // A row or column the list does not have changes nothing (false).
    bool setItemText(int row, int col, std::string_view text);
    void deleteAllItems();

    int itemCount() const { return topLevelItemCount(); }
    std::string itemText(int row, int col) const;
    const std::vector<Column>& columns() const { return columns_; }

private:
    void applyAlignment(QTreeWidgetItem& item) const;

    std::vector<Column> columns_;
};

}  // namespace ui
