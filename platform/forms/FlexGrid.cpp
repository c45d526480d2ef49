/*
 * Keeps a read-only grid of text cells whose items are made only when a cell is first written.
 * Column alignment codes and widths in twips are held beside the widget, in vectors that SetCols
 * sizes, so it comes before the per-column calls. A new item takes its alignment and heading
 * background at its first write; later setters go over the items that already exist.
 */
#include "platform/forms/FlexGrid.h"

#include <QHeaderView>

namespace forms {

namespace {
// Heading cells stand apart from the data cells.
const QColor kFixedBackground(224, 224, 224);
}  // namespace

FlexGrid::FlexGrid(QWidget* parent) : QTableWidget(parent) {
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // Without this the header's own minimum would widen narrow columns set through SetColWidth.
    horizontalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setDefaultSectionSize(16);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setWordWrap(false);
}

void FlexGrid::Clear() {
    for (int r = 0; r < rowCount(); ++r) {
        for (int c = 0; c < columnCount(); ++c) {
            if (QTableWidgetItem* it = item(r, c)) {
                // Blanking the text keeps the item, and with it the cell's alignment and
                // background.
                it->setText(QString());
            }
        }
    }
}

void FlexGrid::SetCols(int n) {
    setColumnCount(n);
    // Columns that remain keep their entries. The column accessors use at(), which throws for a
    // column outside this size.
    alignment_.resize(n, -1);
    widthTwips_.resize(n, 960);
}

void FlexGrid::SetRows(int n) {
    // New cells take their style when they are first written.
    setRowCount(n);
}

void FlexGrid::SetFixedCols(int n) {
    fixedCols_ = n;
    ApplyFixedStyle();
}

void FlexGrid::SetFixedRows(int n) {
    fixedRows_ = n;
    ApplyFixedStyle();
}

int FlexGrid::ColAlignment(int col) const {
    return alignment_.at(col);
}

void FlexGrid::SetColAlignment(int col, int code) {
    alignment_.at(col) = code;
    for (int r = 0; r < rowCount(); ++r) {
        if (QTableWidgetItem* it = item(r, col)) {
            it->setTextAlignment(AlignmentOf(col, r));
        }
    }
}

int FlexGrid::ColWidth(int col) const {
    return widthTwips_.at(col);
}

void FlexGrid::SetColWidth(int col, int twips) {
    widthTwips_.at(col) = twips;
    // Half a pixel is added to round to the nearest: 100 twips give 107 / 15 = 7 pixels. ColWidth
    // still returns 100.
    setColumnWidth(col, (twips + kTwipsPerPixel / 2) / kTwipsPerPixel);
}

QString FlexGrid::TextMatrix(int row, int col) const {
    const QTableWidgetItem* it = item(row, col);
    return it ? it->text() : QString();
}

void FlexGrid::SetTextMatrix(int row, int col, const QString& text) {
    QTableWidgetItem* it = item(row, col);
    if (it == nullptr) {
        it = new QTableWidgetItem(text);
        it->setTextAlignment(AlignmentOf(col, row));
        if (row < fixedRows_ || col < fixedCols_) {
            it->setBackground(kFixedBackground);
        }
        // The table owns the item from here on.
        setItem(row, col, it);
        return;
    }
    it->setText(text);
}

Qt::Alignment FlexGrid::AlignmentOf(int col, int row) const {
    const int code = col < static_cast<int>(alignment_.size()) ? alignment_[col] : -1;
    // Heading rows ignore the column's code; heading columns follow it.
    if (row < fixedRows_) {
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
    switch (code) {
        case 1:
            return Qt::AlignLeft | Qt::AlignVCenter;
        case 4:
            return Qt::AlignHCenter | Qt::AlignVCenter;
        case 7:
        default:
            // Texts to the left, numbers to the right.
            return Qt::AlignRight | Qt::AlignVCenter;
    }
}

void FlexGrid::ApplyFixedStyle() {
    for (int r = 0; r < rowCount(); ++r) {
        for (int c = 0; c < columnCount(); ++c) {
            if (QTableWidgetItem* it = item(r, c)) {
                if (r < fixedRows_ || c < fixedCols_) {
                    it->setBackground(kFixedBackground);
                }
            }
        }
    }
}

}  // namespace forms
