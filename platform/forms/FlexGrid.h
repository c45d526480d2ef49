#pragma once

#include <QString>
#include <QTableWidget>

namespace forms {

// The result grid: a table of text cells with fixed heading rows and columns,
// sized in twips (15 twips a pixel).
class FlexGrid : public QTableWidget {
    Q_OBJECT
  public:
    static constexpr int kTwipsPerPixel = 15;

    explicit FlexGrid(QWidget* parent = nullptr);

    // Empties every cell; the numbers of rows and columns stay.
    void Clear();
    int Cols() const { return columnCount(); }
    void SetCols(int n);
    int Rows() const { return rowCount(); }
    // Growing keeps the contents of the existing cells.
    void SetRows(int n);
    int FixedCols() const { return fixedCols_; }
    void SetFixedCols(int n);
    int FixedRows() const { return fixedRows_; }
    void SetFixedRows(int n);
    // Alignment code of a column: 1 left-aligned and vertically centred, 4
    // centred, 7 right-aligned; other codes keep the default.
    int ColAlignment(int col) const;
    void SetColAlignment(int col, int code);
    int ColWidth(int col) const;
    void SetColWidth(int col, int twips);
    int Width() const { return width() * kTwipsPerPixel; }
    QString TextMatrix(int row, int col) const;
    void SetTextMatrix(int row, int col, const QString& text);

  private:
    void ApplyFixedStyle();
    Qt::Alignment AlignmentOf(int col, int row) const;

    int fixedCols_ = 0;
    int fixedRows_ = 0;
    std::vector<int> alignment_;  // code per column, -1 = default
    std::vector<int> widthTwips_;
};

}  // namespace forms
