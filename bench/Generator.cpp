#include "bench/Generator.h"

#include <QStringList>
#include <algorithm>
#include <random>
#include <vector>

#include "tests/fixtures/Databases.h"

namespace bench {

namespace {

const QStringList kEnglish = {QStringLiteral("OIL FILTER"),     QStringLiteral("AIR FILTER"),
                              QStringLiteral("BRAKE PAD"),      QStringLiteral("SPARK PLUG"),
                              QStringLiteral("WATER PUMP"),     QStringLiteral("FAN BELT"),
                              QStringLiteral("SHOCK ABSORBER"), QStringLiteral("CLUTCH DISC"),
                              QStringLiteral("HEAD LAMP"),      QStringLiteral("WIPER BLADE")};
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
    return QStringLiteral("MD%1").arg(serial, 6, 10, QLatin1Char('0'));
}

ado::Currency Price(std::mt19937& rng) {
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

GeneratedCounts Generate(const QString& cataloguePath, const QString& priceListPath,
                         const GeneratorOptions& o) {
    std::mt19937 rng(o.seed);
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    const QString b = QString::number(o.brandId);

    fixtures::CatalogueOptions co;
    co.brandId = o.brandId;
    co.brandName = o.brandName;
    fixtures::CreateVantoriaDb(cataloguePath, co);
    struct Part {
        QString kind;
        QString no;
        ado::Currency price;
        ado::Currency sale;
        int name;
    };
    std::vector<Part> parts;
    parts.reserve(o.catalogueParts);
    {
        fixtures::SqliteFile db(cataloguePath);
        db.Begin();
        for (int id = 1; id <= o.catalogueParts; ++id) {
            Part p{kKinds[pick(kKinds.size())], PartNo(id), Price(rng), {}, pick(kEnglish.size())};
            p.sale = p.price;
            fixtures::AddCataloguePart(
                db, o.brandId,
                {id, p.kind, p.no, 0, kEnglish[p.name], kThai[p.name],
                 kModels[pick(kModels.size())], QString(), QString(), p.price, p.sale});
            parts.push_back(p);
        }
        // Groups of 2 to 4 among the existing parts, the rest alone.
        int id = 1;
        while (id <= o.catalogueParts) {
            const int size = std::min(pick(4) < 2 ? 1 : 2 + pick(3), o.catalogueParts - id + 1);
            for (int m = id; m < id + size; ++m) {
                if (size == 1) {
                    db.Insert(QStringLiteral("AltG") + b, {0, m, 0});
                }
                for (int other = id; other < id + size; ++other) {
                    if (other != m) {
                        db.Insert(QStringLiteral("AltG") + b, {0, m, other});
                    }
                }
            }
            id += size;
        }
        db.Insert(QStringLiteral("LastID"), {QStringLiteral("Pta") + b, o.catalogueParts});
        db.Commit();
    }

    GeneratedCounts counts;
    counts.tables = std::max(1, (o.priceRows + 9999) / 10000);
    std::vector<int> tableNos;
    for (int t = 1; t <= counts.tables; ++t) {
        tableNos.push_back(t);
    }
    fixtures::CreatePriceListDb(priceListPath, tableNos);
    fixtures::SqliteFile db(priceListPath);
    int nextNew = o.catalogueParts + 1;
    std::vector<int> order(o.catalogueParts);
    for (int i = 0; i < o.catalogueParts; ++i) {
        order[i] = i;
    }
    std::shuffle(order.begin(), order.end(), rng);
    size_t existingUsed = 0;
    std::vector<fixtures::PriceRow> rows;
    for (int r = 0; r < o.priceRows; ++r) {
        const int roll = pick(100);
        fixtures::PriceRow row;
        const int models = pick(13);
        for (int m = 0; m < models; ++m) {
            row.Model[m] = kModels[(m + r) % kModels.size()];
        }
        if (roll < 80 && existingUsed < order.size()) {
            const Part& p = parts[order[existingUsed++]];
            row.Kind = p.kind;
            row.PartNO = p.no;
            if (roll < 70) {
                const int name = pick(kEnglish.size());
                row.EName = kEnglish[name];
                row.TName = kThai[name] + QStringLiteral(" ") + QString::number(r % 97);
                row.Price = Price(rng);
                row.Sale = pick(3) == 0 ? ado::Currency() : row.Price;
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
        if (rows.size() == 10000 || r == o.priceRows - 1) {
            fixtures::AddPriceRows(db, static_cast<int>(r / 10000) + 1, rows);
            rows.clear();
        }
    }
    return counts;
}

}  // namespace bench
