#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <variant>
#include <vector>

#include "core/RunError.h"
#include "platform/ado/Currency.h"

namespace ado {
class Recordset;
}

// One alternate (replacement) number with its kind letter.
struct AltPair {
    QString AKind;
    QString AltNO;
};

// A row of the price list as every table of it holds one: the numbered price
// tables PriceList_<n>, PriceListAll, the raw and newer lists of the
// preparation, and the staged parts of the Vantoria staging table PriceList.
// A read fills the members its columns name; the others keep '' or 0.
struct PriceRow {
    int32_t ID = 0;       // the row key of a raw table
    int32_t BrandID = 0;  // the brand of a staged row
    QString Kind;
    QString PartNO;
    QString PartNew;
    QString FPartNew;
    std::array<AltPair, 5> Alt;
    QString EName;
    QString TName;
    // JoinModels of the twelve models, where a caller needs it.
    QString ModelText;
    std::array<QString, 12> Model;
    QString Description;
    QString Import;
    ado::Currency Price;
    QString DisPrice;
    ado::Currency Sale;
    QString DisSale;
};

// Raised by a read of a text column that holds no text: a BLOB, or bytes that
// are not UTF-8. Such a value is never taken as a text, which would store it
// altered.
class UnreadableText : public RunError {
  public:
    UnreadableText(const QString& column, const QByteArray& bytes);
    const QString& Column() const { return column_; }
    // What the give-up list says of the row.
    const QString& Reason() const { return reason_; }

  private:
    QString column_;
    QString reason_;
};

// How a read takes the texts of a row.
enum class TextRead {
    Trimmed,   // leading and trailing blanks removed
    AsStored,  // exactly as the table holds them
};

// What a price-list column holds.
enum class ColumnKind : uint8_t {
    Number,  // a whole number (ID, BrandID)
    Money,   // a currency (Price, Sale)
    Text,
};

// One column of the price list's tables: its name, what it holds, the member
// of PriceRow it fills, and the size of its text in the staging table
// PriceList. Every column is described once, in core/PriceRow.cpp; the
// readers, the writers of literals, the statements' column lists, the
// staging table and the test fixtures' tables take their columns from there.
struct PriceColumn {
    QString name;
    ColumnKind kind = ColumnKind::Text;
    // The characters of its staging column (Text(n), nvarchar(n)); 0 for a
    // number, a currency or a column the staging table lacks.
    int stagingSize = 0;
    // The member, by kind: a whole number, a currency, or the text the
    // function gives of a row.
    int32_t PriceRow::*number = nullptr;
    ado::Currency PriceRow::*money = nullptr;
    QString& (*text)(PriceRow& row) = nullptr;

    const QString& TextOf(const PriceRow& row) const { return text(const_cast<PriceRow&>(row)); }
};

// A list of price-list columns, in the order a statement names them or a
// table holds them by position. Each name is a column of PriceRow's tables.
class PriceColumns {
  public:
    // Raises std::invalid_argument for a name that is no member of PriceRow.
    explicit PriceColumns(QStringList names);

    const QStringList& Names() const { return names_; }
    int Size() const { return static_cast<int>(names_.size()); }
    // The description of column index (from 0).
    const PriceColumn& Column(int index) const { return *columns_.at(static_cast<size_t>(index)); }
    // The names joined by ", ", as a select or an insert lists them.
    QString Text() const { return names_.join(QStringLiteral(", ")); }

    // Reads these columns of the recordset's current row into the row. A Null
    // in any of them raises, as every read of a price list does; a text
    // column that holds no text raises UnreadableText.
    void Read(const ado::Recordset& rs, PriceRow& row, TextRead how = TextRead::Trimmed) const;
    PriceRow Read(const ado::Recordset& rs, TextRead how = TextRead::Trimmed) const;

    // These columns of the row as statement literals joined by ", ", in order.
    QString Values(const PriceRow& row) const;

    // One column's value of a row: a text, a currency or a whole number.
    using Value = std::variant<QString, ado::Currency, int32_t>;
    Value ValueAt(const PriceRow& row, int index) const;

  private:
    QStringList names_;
    std::vector<const PriceColumn*> columns_;
};

// The column lists of the price list and of the staging table.
namespace columns {
// The 34 columns of PriceList_<n>, PriceListAll, PriceList_New and the
// work table PriceList of the price-list file, in their order.
const PriceColumns& PriceTable();
// The 33 columns the load pass reads of PriceList_<n>: all but FPartNew.
const PriceColumns& LoadPass();
// The 33 columns of the staging table PriceList, in the order the table holds
// them: BrandID, PartNO, Kind, then the pairs number first.
const PriceColumns& StagingTable();
// The 32 columns a staged row is read by: Kind, PartNO, the pairs kind first,
// names, models and the rest.
const PriceColumns& StagedRead();
// The 32 columns the preparation reads of a raw or newer price list
// (PriceNew_<n>, PriceList_New, PriceLast_<n>): all of PriceTable but PartNew
// and FPartNew. The same list as StagedRead.
const PriceColumns& RawRead();
// The 31 columns the merge of the last FORD price lists inserts into
// PriceNew_1, in the order of its values: Kind, PartNO, the pairs kind first,
// EName, TName, Import, the twelve models, Price, DisPrice, Sale, DisSale.
const PriceColumns& LastPriceInsert();
// The texts that merge writes into a part PriceNew_1 already holds, each where
// its value is not blank, in order: AltNO_1 to AltNO_5, EName, TName, Import,
// the twelve models, DisPrice.
const PriceColumns& LastPriceTexts();
// ID, EName and PartNO, EName: the rows of the name cleaners of PriceNew_1.
const PriceColumns& IdAndEName();
const PriceColumns& PartNoAndEName();
// The 20 columns whose Nulls the kind fix of the raw tables fills and which it
// then reads, in that order: the six kind codes, PartNO, TName and the models.
const PriceColumns& RawKindFix();
// The 12 columns of a part with its alternates: Kind, PartNO, then the five
// pairs kind first.
const PriceColumns& KindPartAndAlts();
// The 6 part numbers of a row: PartNO, AltNO_1 to AltNO_5.
const PriceColumns& PartAndAltNumbers();
// The columns a price-ordered read of the work table takes: Kind, FPartNew,
// Price.
const PriceColumns& DuplicateRead();
// The six kind codes: Kind, AKind_1 to AKind_5.
QStringList KindCodes();
// The columns from EName to the end that most lists share: EName, TName, the
// twelve models, Description, Import, Price, DisPrice, Sale, DisSale.
QStringList NamesModelsAndPrices();
// The five pairs AKind_1, AltNO_1 ... (kind first) or AltNO_1, AKind_1 ...
QStringList AltPairs(bool kindFirst = true);
// Model_1 to Model_12.
QStringList Models();
}  // namespace columns
