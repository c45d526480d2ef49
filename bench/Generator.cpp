/*
 * Makes a matching pair of test databases from one seed: a catalogue and a price list to transfer
 * into it. Parts, prices, names and links are drawn first and written through CatalogueWriter,
 * which hides the difference between the per-brand and the padded schemas. The price list then
 * reuses those parts, some changed and some not, and adds new ones, counting each kind so that a
 * caller knows what to expect. All random choices come from one generator in a fixed order, so
 * adding, dropping or moving a draw changes the data after it.
 */
#include "bench/Generator.h"

#include <QStringList>
#include <algorithm>
#include <memory>
#include <random>
#include <stdexcept>
#include <vector>

#include "app/CatalogueProfiles.h"
#include "core/mduValue.h"
#include "tests/fixtures/Databases.h"
#include "tests/fixtures/PaddedCatalogue.h"
#include "tests/fixtures/SecondSeries.h"

namespace bench {

namespace {

const QStringList kEnglish = {QStringLiteral("OIL FILTER"),     QStringLiteral("AIR FILTER"),
                              QStringLiteral("BRAKE PAD"),      QStringLiteral("SPARK PLUG"),
                              QStringLiteral("WATER PUMP"),     QStringLiteral("FAN BELT"),
                              QStringLiteral("SHOCK ABSORBER"), QStringLiteral("CLUTCH DISC"),
                              QStringLiteral("HEAD LAMP"),      QStringLiteral("WIPER BLADE")};
// Entry n is the Thai partner of entry n in kEnglish. One index picks from both lists, so they
// must keep the same length and order.
const QStringList kThai = {QStringLiteral(u"ไส้กรองน้ำมันเครื่อง"),
                           QStringLiteral(u"ไส้กรองอากาศ"),
                           QStringLiteral(u"ผ้าเบรกหน้า"),
                           QStringLiteral(u"หัวเทียน"),
                           QStringLiteral(u"ปั๊มน้ำ"),
                           QStringLiteral(u"สายพานพัดลม"),
                           QStringLiteral(u"โช๊คอัพ"),
                           QStringLiteral(u"แผ่นคลัตช์"),
                           QStringLiteral(u"ไฟหน้า"),
                           QStringLiteral(u"ใบปัดน้ำฝน")};
const QStringList kModels = {
    QStringLiteral("L200"),    QStringLiteral("TRITON"), QStringLiteral("PAJERO"),
    QStringLiteral("LANCER"),  QStringLiteral("MIRAGE"), QStringLiteral("ATTRAGE"),
    QStringLiteral("XPANDER"), QStringLiteral("STRADA"), QStringLiteral("SPACE WAGON"),
    QStringLiteral("CYCLONE"), QStringLiteral("CEDIA"),  QStringLiteral("OUTLANDER")};
const QStringList kKinds = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};

QString PartNo(int serial) {
    // Six digits with leading zeros: 42 gives MD000042. A serial above 999999 is not cut but makes
    // a longer number.
    return QStringLiteral("MD%1").arg(serial, 6, 10, QLatin1Char('0'));
}

ado::Currency Price(std::mt19937& rng) {
    // The draw counts quarters, each 2500 ten-thousandths, so prices run from 50 (12.50) to 50000
    // (12,500.00) in steps of 0.25.
    return ado::Currency::FromTenThousandths(
        static_cast<int64_t>(std::uniform_int_distribution<int>(50, 50000)(rng)) * 2500);
}

}  // namespace

const QStringList& EnglishNames() {
    return kEnglish;
}
const QStringList& ThaiNames() {
    return kThai;
}
const QStringList& ModelNames() {
    return kModels;
}

namespace {

// The generated parts of a catalogue.
struct Part {
    QString kind;
    QString no;
    ado::Currency price;
    ado::Currency sale;
    int name;
    int model;
};

// Writes the catalogue of one schema version through the fixtures of its
// family: the per-brand tables of both series, or the zero-padded tables with
// their name groups, model links and document copies.
class CatalogueWriter {
  public:
    CatalogueWriter(const QString& path, const GeneratorOptions& o)
        : profile_(FindProfile(o.version)), o_(o) {
        // Checked before any fixture is called, so an unknown version throws without creating a
        // file.
        if (profile_ == nullptr) {
            throw std::invalid_argument("not a known schema version: " + o.version.toStdString());
        }
        fixtures::CatalogueOptions co;
        co.version = o.version;
        co.brandId = o.brandId;
        co.brandName = o.brandName;
        if (profile_->IsPadded()) {
            fixtures::CreatePaddedDb(path, co);
        } else {
            fixtures::CreatePerBrandDb(path, co);
        }
        tables_ = profile_->Tables(o.brandId);
        db_ = std::make_unique<fixtures::SqliteFile>(path);
        // All inserts up to Finish share one transaction, which spares a commit for each row. A
        // writer that is dropped without Finish has not committed its rows.
        db_->Begin();
        if (profile_->IsPadded()) {
            // The brand's models, each under its search form.
            for (int m = 0; m < kModels.size(); ++m) {
                // Model m is stored under number m + 1, the same number that AddPart uses in its
                // model links.
                db_->Insert(tables_.modelIds, {0, o.brandId, m + 1, o.brandName + kModels[m],
                                               mduValue::CleanPartNo(o.brandName + kModels[m]),
                                               kModels[m], QString(), 0});
            }
        }
    }

    void AddPart(int id, const Part& p) {
        const QString& english = kEnglish[p.name];
        const QString& thai = kThai[p.name];
        const QString& model = kModels[p.model];
        if (!profile_->IsPadded()) {
            // In the per-brand family the names and the model go in with the part itself, so no
            // further rows are needed here.
            fixtures::AddPerBrandPart(
                *db_, o_.version, o_.brandId,
                {id, p.kind, p.no, 0, english, thai, model, QString(), QString(), p.price, p.sale});
            return;
        }
        fixtures::PaddedPart row;
        row.partId = id;
        row.brandId = o_.brandId;
        row.PartNO = mduValue::MakePartKey(p.no, p.kind, false);
        row.FPartNO = mduValue::PaddedSearchKey(p.no, p.kind, false);
        // One name group per distinct name.
        row.ENameID = p.name + 1;
        row.ChrEName = mduValue::ThaiSortFormByVowel(english).left(1);
        row.FEName = mduValue::CleanPartNo(english);
        row.EName = english;
        row.TNameID = p.name + 1;
        row.ChrTName = mduValue::ThaiSortFormByVowel(thai).left(1);
        row.FTName = mduValue::CleanPartNo(thai);
        row.TName = thai;
        row.Model = model;
        row.Price = p.price;
        row.Sale = p.sale;
        fixtures::AddPaddedPart(*db_, o_.version, o_.brandId, row);
        // The padded family repeats the part's texts in the document table and links the part to
        // its model in two more tables. All of them use the same part id and model number, so they
        // have to change together.
        db_->Insert(tables_.documents, {id, row.PartNO, english, thai, model});
        db_->Insert(tables_.brandCars, {id, o_.brandId, p.model + 1, o_.brandName, model});
        db_->Insert(tables_.partModels, {id, p.model + 1});
    }

    // A link of a part to an alternate; 0 for a part alone.
    void AddLink(int partId, int altId) {
        if (profile_->IsPadded()) {
            db_->Insert(tables_.groups, {partId, altId});
        } else {
            // The per-brand link table has one more column in front, filled with 0.
            db_->Insert(tables_.groups, {0, partId, altId});
        }
    }

    // The counters, the last part and name group given out; then commits.
    void Finish(int lastPartId) {
        if (profile_->IsPadded()) {
            db_->Insert(QStringLiteral("LastID"), {tables_.partCounter, lastPartId});
            // The counters hold the last number in use: 10 for each name list and 12 for the
            // models, as the numbering starts at 1 without gaps.
            db_->Insert(QStringLiteral("LastID"),
                        {QStringLiteral("ENameID"), static_cast<int>(kEnglish.size())});
            db_->Insert(QStringLiteral("LastID"),
                        {QStringLiteral("TNameID"), static_cast<int>(kThai.size())});
            db_->Insert(QStringLiteral("LastID"),
                        {QStringLiteral("ModelID"), static_cast<int>(kModels.size())});
        } else {
            db_->Insert(QStringLiteral("LastID"), {tables_.partCounter, lastPartId});
        }
        db_->Commit();
    }

  private:
    const CatalogueProfile* profile_;
    // Held by reference, so the options must outlive the writer.
    const GeneratorOptions& o_;
    RunTables tables_;
    std::unique_ptr<fixtures::SqliteFile> db_;
};

}  // namespace

GeneratedCounts Generate(const QString& cataloguePath, const QString& priceListPath,
                         const GeneratorOptions& o) {
    std::mt19937 rng(o.seed);
    // Gives 0 to n - 1, so n must be at least 1; the draw from the catalogue's parts below is
    // guarded for that reason.
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };

    std::vector<Part> parts;
    parts.reserve(o.catalogueParts);
    {
        // The block ends the writer's life, and with it its hold on the catalogue file, before the
        // price list is made.
        CatalogueWriter catalogue(cataloguePath, o);
        for (int id = 1; id <= o.catalogueParts; ++id) {
            // A braced list is evaluated from left to right, so kind, price and name are drawn in
            // that order. With ordinary call arguments the order would be open and the same seed
            // could give other data.
            Part p{kKinds[pick(kKinds.size())], PartNo(id), Price(rng), {},
                   pick(kEnglish.size()),       0};
            p.sale = p.price;
            p.model = pick(kModels.size());
            catalogue.AddPart(id, p);
            parts.push_back(p);
        }
        // Groups of 2 to 4 among the existing parts, the rest alone.
        int id = 1;
        while (id <= o.catalogueParts) {
            // Half of the draws give a part alone, the others 2, 3 or 4 parts with equal chance,
            // cut to what is left: with 10 parts and id 9, a drawn 4 becomes 2. A group cut to 1
            // counts as a part alone.
            const int size = std::min(pick(4) < 2 ? 1 : 2 + pick(3), o.catalogueParts - id + 1);
            for (int m = id; m < id + size; ++m) {
                if (size == 1) {
                    catalogue.AddLink(m, 0);
                }
                // Links are stored in both directions, so a group of n parts gets n * (n - 1)
                // rows. Parts 5, 6 and 7 give 5-6, 5-7, 6-5, 6-7, 7-5 and 7-6.
                for (int other = id; other < id + size; ++other) {
                    if (other != m) {
                        catalogue.AddLink(m, other);
                    }
                }
            }
            id += size;
        }
        catalogue.Finish(o.catalogueParts);
    }

    GeneratedCounts counts;
    // Rounds up to tables of 10000 rows with at least one table: 0 and 10000 rows give 1, 10001
    // rows give 2. It must agree with the table number worked out where the rows are written.
    counts.tables = std::max(1, (o.priceRows + 9999) / 10000);
    std::vector<int> tableNos;
    for (int t = 1; t <= counts.tables; ++t) {
        tableNos.push_back(t);
    }
    fixtures::CreatePriceListDb(priceListPath, tableNos);
    fixtures::SqliteFile db(priceListPath);
    // New parts and new alternates share this counter, which starts above the catalogue's last
    // serial, so their numbers never meet an existing part or each other.
    int nextNew = o.catalogueParts + 1;
    std::vector<int> order(o.catalogueParts);
    for (int i = 0; i < o.catalogueParts; ++i) {
        order[i] = i;
    }
    // The price list walks through this shuffled order once, so a catalogue part appears as a
    // row's own part at most once.
    std::shuffle(order.begin(), order.end(), rng);
    size_t existingUsed = 0;
    std::vector<fixtures::PriceRow> rows;
    for (int r = 0; r < o.priceRows; ++r) {
        const int roll = pick(100);
        fixtures::PriceRow row;
        const int models = pick(13);
        for (int m = 0; m < models; ++m) {
            // At most 12 models are taken from a list of 12, starting at a place that moves with
            // the row, so no model repeats within a row. Row 10 with three models gets CEDIA,
            // OUTLANDER and L200.
            row.Model[m] = kModels[(m + r) % kModels.size()];
        }
        // Of 100 rolls, 0 to 69 make a changed part, 70 to 79 an unchanged one and the rest a new
        // one. Once the catalogue's parts are used up, every further row is new, so a small
        // catalogue shifts these shares.
        if (roll < 80 && existingUsed < order.size()) {
            const Part& p = parts[order[existingUsed++]];
            row.Kind = p.kind;
            row.PartNO = p.no;
            if (roll < 70) {
                const int name = pick(kEnglish.size());
                row.EName = kEnglish[name];
                // The number after the Thai name makes the row differ from the catalogue even when
                // the draw hits the part's own name and price, so it rightly counts as changed.
                row.TName = kThai[name] + QStringLiteral(" ") + QString::number(r % 97);
                row.Price = Price(rng);
                // About a third of the changed rows carry a sale price of zero.
                row.Sale = pick(3) == 0 ? ado::Currency() : row.Price;
                if (r % 5 == 0) {
                    // Discount texts, which the later schemas keep.
                    row.DisPrice = QStringLiteral("-5%");
                    row.DisSale = QStringLiteral("-3%");
                }
                ++counts.changed;
            } else {
                row.EName = kEnglish[p.name];
                row.TName = kThai[p.name];
                row.Price = p.price;
                row.Sale = p.sale;
                ++counts.unchanged;
            }
        } else {
            const int name = pick(kEnglish.size());
            row.Kind = kKinds[pick(kKinds.size())];
            row.PartNO = PartNo(nextNew++);
            row.EName = kEnglish[name];
            row.TName = kThai[name];
            row.Price = Price(rng);
            row.Sale = row.Price;
            // A new part gets 0 to 3 alternates, each with one chance in three of being a
            // catalogue part with its own kind. The others take the row's kind and a new number: a
            // part numbered 101 with two new alternates uses up 102 and 103. Only the row is
            // counted as added, not its alternates.
            const int alts = pick(4);
            for (int k = 0; k < alts; ++k) {
                // Some alternates already exist in the catalogue.
                if (pick(3) == 0 && o.catalogueParts > 0) {
                    const Part& existing = parts[pick(o.catalogueParts)];
                    row.Alt[k].AKind = existing.kind;
                    row.Alt[k].AltNO = existing.no;
                } else {
                    row.Alt[k].AKind = row.Kind;
                    row.Alt[k].AltNO = PartNo(nextNew++);
                }
            }
            ++counts.added;
        }
        rows.push_back(row);
        // Batches begin at multiples of 10000, so the rows of one batch belong to one table: r =
        // 9999 writes table 1, and the next batch goes to table 2. The second condition writes the
        // shorter last batch.
        if (rows.size() == 10000 || r == o.priceRows - 1) {
            fixtures::AddPriceRows(db, static_cast<int>(r / 10000) + 1, rows);
            rows.clear();
        }
    }
    return counts;
}

}  // namespace bench
