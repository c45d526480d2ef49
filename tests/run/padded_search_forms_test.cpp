// The search forms of the zero-padded catalogue. A part's number and kind
// have one search form: the FPartNO the insertion stores, its look-ups of a
// part and of an alternate, the update's key and the check's key are one
// text, the one earlier runs stored. A number without a search form is given
// up by both writers and passed over by the check, whatever its kind. A name
// has one search form for both writers, and a name without one is a blank
// name. Whole presses of both versions settle after the first: the second
// and the third draw no number and move nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "app/CatalogueProfiles.h"
#include "check/PriceCheck.h"
#include "check/PriceLookup.h"
#include "core/NameGroups.h"
#include "core/mduValue.h"
#include "insert/InsertionLoop.h"
#include "platform/ado/SqlLiteral.h"
#include "tests/support/PaddedDb.h"
#include "tests/support/RunFiles.h"
#include "tests/support/StatementLog.h"

namespace {

using support::kP66;
using support::kP68;
using support::PaddedDb;
using support::Rows;

const QString kOrdinary = QStringLiteral("MITSUBISHI");
const QString kSuzuki = QStringLiteral("SUZUKI");

// The texts of the literals that end the statements beginning with head
// ("... Where FPartNO = "), in order.
std::vector<QString> Literals(const std::vector<QString>& statements, const QString& head) {
    std::vector<QString> texts;
    for (const QString& s : statements) {
        if (s.startsWith(head)) {
            QString literal = s.mid(head.size());
            EXPECT_TRUE(literal.size() >= 2 && literal.startsWith(u'\'') && literal.endsWith(u'\''))
                << s.toStdString();
            literal = literal.mid(1, literal.size() - 2);
            literal.replace(QStringLiteral("''"), QStringLiteral("'"));
            texts.push_back(literal);
        }
    }
    return texts;
}

PriceRow Priced(const QString& kind, const QString& partNo, const char* price, const char* sale) {
    return fixtures::PartRow(kind, partNo, {.eName = QStringLiteral("BOLT")}, price, sale);
}

void RunUpdate(FormState& st, const PriceRow& item) {
    st.Profile().update->run(st, item);
}

// The rows the change check left in PriceListAll of the price list.
int64_t CollectedRows(PaddedDb& c) {
    return fixtures::SqliteFile(c.Files().PriceListPath()).Count(QStringLiteral("PriceListAll"));
}

// A number and kind in a build, and the search form its part is stored under
// and found by ("" for a number without one).
struct FormCase {
    QString version;
    QString brand;
    QString number;
    QString kind;
    QString form;
};

std::vector<FormCase> FormCases() {
    const QString ctrl = QString(QChar(1));
    return {
        // A number that cleans to nothing has no form, whatever its kind: its
        // key would be the kind alone.
        {kP66, kOrdinary, QStringLiteral("*"), QStringLiteral("K"), QString()},
        {kP68, kOrdinary, QStringLiteral("-"), QStringLiteral("K"), QString()},
        {kP66, kOrdinary, QString(), QStringLiteral("K"), QString()},
        {kP68, kOrdinary, QStringLiteral("/"), QString(), QString()},
        {kP66, kOrdinary, QStringLiteral("****"), QString(), QString()},
        // Runs of four asterisks or control characters: every use takes the
        // form FPartNO has always held.
        {kP66, kOrdinary, QStringLiteral("S****T"), QString(), QStringLiteral("ST")},
        {kP68, kOrdinary, QStringLiteral("S****T"), QStringLiteral("K"), QStringLiteral("STK")},
        {kP66, kOrdinary, QStringLiteral("AB12****"), QStringLiteral("K"), QStringLiteral("AB12K")},
        {kP68, kOrdinary, QStringLiteral("A***'"), QStringLiteral("K"), QStringLiteral("AK")},
        {kP66, kOrdinary, QStringLiteral("A") + ctrl + ctrl + ctrl + ctrl + QStringLiteral("B"),
         QStringLiteral("K"), QStringLiteral("ABK")},
        {kP68, kOrdinary, QStringLiteral("S********T"), QString(), QStringLiteral("S*T")},
        // The brand whose keys keep their separators cleans number and kind once
        // less.
        {kP68, kSuzuki, QStringLiteral("A***'"), QStringLiteral("K"), QStringLiteral("A'K")},
        {kP68, kSuzuki, QStringLiteral("****"), QString(), QStringLiteral("*")},
        {kP68, kSuzuki, QStringLiteral("AB 12-3/4"), QStringLiteral("K"),
         QStringLiteral("AB1234K")},
        {kP66, kSuzuki, QStringLiteral("AB 12-3/4"), QStringLiteral("K"),
         QStringLiteral("AB1234K")},
        // Ordinary numbers; a kind that cleans to nothing adds nothing.
        {kP66, kOrdinary, QStringLiteral("XY 12-3/A"), QStringLiteral("1"),
         QStringLiteral("XY123A1")},
        {kP68, kOrdinary, QStringLiteral("MD-100"), QString(), QStringLiteral("MD100")},
        {kP68, kOrdinary, QStringLiteral("XY1"), QStringLiteral("*"), QStringLiteral("XY1")},
    };
}

// One number and kind through the insertion (as a staged part, and as the
// alternate of another staged part), the update and check pass 1.
void ExpectOneForm(const FormCase& k, bool odbc) {
    PaddedDb c(k.version);
    c.SetCounter(QStringLiteral("PartID"), 500);
    c.SetCounter(QStringLiteral("ENameID"), 40);
    c.SetCounter(QStringLiteral("TNameID"), 70);
    PriceRow carrier = Priced(QString(), QStringLiteral("ZZ-1"), "10", "9");
    carrier.Alt[0] = {k.kind, k.number};
    c.Stage({Priced(k.kind, k.number, "10", "9"), carrier});
    const PriceRow item = Priced(k.kind, k.number, "12", "11");
    c.AddPriceRows({item});
    c.Open(odbc);
    FormState& st = c.State();
    st.BrandInfo.Name = k.brand;
    const QString where = QStringLiteral(" From ") + c.Pta() + QStringLiteral(" Where FPartNO = ");

    support::StatementLog log;
    (*st.Profile().insert)(st, 1);
    const std::vector<QString> looked =
        Literals(log.statements, QStringLiteral("Select PartID") + where);
    ASSERT_EQ(st.GiveUps.size(), k.form.isEmpty() ? 1u : 0u);
    log.statements.clear();

    RunUpdate(st, item);
    const std::vector<QString> updated = log.statements;
    const std::vector<QString> updateKeys =
        Literals(updated, QStringLiteral("Select UpRec, PartID") + where);
    log.statements.clear();

    CollectPriceChanges(st);
    const std::vector<QString> checkKeys =
        Literals(log.statements, QStringLiteral("Select Price, Sale") + where);
    const std::vector<GiveUp> giveUps = st.GiveUps;

    const Rows stored = c.Select(QStringLiteral("SELECT FPartNO, Price FROM ") + c.Pta() +
                                 QStringLiteral(" WHERE FPartNO <> 'ZZ1' ORDER BY PartID"));
    const QString carrierForm = QStringLiteral("ZZ1");
    EXPECT_EQ(c.Db().Count(QStringLiteral("PriceList")), 0);
    EXPECT_EQ(CollectedRows(c), 0);

    if (k.form.isEmpty()) {
        // Given up by both writers; nothing looked up, stored or compared.
        EXPECT_EQ(looked, std::vector<QString>{carrierForm});
        EXPECT_TRUE(updated.empty());
        EXPECT_TRUE(checkKeys.empty());
        EXPECT_TRUE(stored.empty());
        ASSERT_EQ(giveUps.size(), 2u);
        for (const GiveUp& g : giveUps) {
            EXPECT_EQ(g.PartNO, k.number);
            EXPECT_EQ(g.Kind, k.kind);
        }
        EXPECT_EQ(c.Select(QStringLiteral("SELECT AltID FROM ") + c.PtaAltG()), (Rows{{0}}));
        return;
    }
    // The part is stored under the form, found under it by the other staged
    // row (or finds it), and the update and the check find it by it too.
    EXPECT_EQ(stored, (Rows{{k.form, 12.0}}));
    EXPECT_EQ(std::count(looked.begin(), looked.end(), k.form), 2) << looked.size();
    EXPECT_EQ(looked.size(), 3u);
    EXPECT_EQ(updateKeys, (std::vector<QString>{k.form, k.form}));
    EXPECT_EQ(checkKeys, std::vector<QString>{k.form});
    EXPECT_TRUE(giveUps.empty());
    EXPECT_EQ(c.Db().Count(c.PtaAltG(), QStringLiteral("AltID <> 0")), 2);
    EXPECT_EQ(c.Counter(QStringLiteral("PartID")), 502);
}

TEST(PaddedSearchForms, OneFormInEveryUseOnBothEngines) {
    for (const bool odbc : {false, true}) {
        for (const FormCase& k : FormCases()) {
            SCOPED_TRACE((odbc ? "ODBC " : "embedded ") + k.version.toStdString() + " " +
                         k.brand.toStdString() + " [" + k.number.toStdString() + "] [" +
                         k.kind.toStdString() + "]");
            ExpectOneForm(k, odbc);
        }
    }
}

// Every text of one to six characters over "A", "*", "'", "-" and a control
// character, with a blank kind and with the kind "K", in an ordinary build
// of both versions and in the build whose keys keep their separators: the
// one search form is the form the insertion has always stored; the check's
// statement and the update's condition carry it; a number without a form
// is blank whatever its kind, and is not looked up by the check.
TEST(PaddedSearchForms, EveryShortTextHasOneForm) {
    const std::array<QChar, 5> alphabet = {QLatin1Char('A'), QLatin1Char('*'), QLatin1Char('\''),
                                           QLatin1Char('-'), QChar(1)};
    std::vector<QString> texts;
    std::vector<QString> shorter = {QString()};
    for (int length = 1; length <= 6; ++length) {
        std::vector<QString> longer;
        for (const QString& s : shorter) {
            for (const QChar ch : alphabet) {
                longer.push_back(s + ch);
            }
        }
        texts.insert(texts.end(), longer.begin(), longer.end());
        shorter = std::move(longer);
    }
    ASSERT_EQ(texts.size() * 2, 39060u);

    struct Build {
        QString version;
        QString brand;
    };
    for (const Build& b : {Build{kP66, kOrdinary}, Build{kP68, kOrdinary}, Build{kP68, kSuzuki}}) {
        SCOPED_TRACE(b.version.toStdString() + " " + b.brand.toStdString());
        const CatalogueProfile& profile = *FindProfile(b.version);
        const CatalogueLookup lookup = LookupForProfile(profile, 7, b.brand);
        const PartKeyRule rule = profile.KeyRule(b.brand);
        const bool keeps = b.brand == kSuzuki && b.version == kP68;
        ASSERT_EQ(rule.keepsSeparators, keeps);
        int mismatches = 0;
        for (const QString& number : texts) {
            const bool blank = rule.IsBlank(number);
            EXPECT_EQ(SkipsLookup(lookup, number), blank);
            for (const QString& kind : {QString(), QStringLiteral("K")}) {
                const QString form = rule.SearchForm(number, kind);
                const QString condition = QStringLiteral("FPartNO = ") + ado::SqlText(form);
                const bool same =
                    form == mduValue::CleanPartNo(mduValue::MakePartKey(number, kind, keeps)) &&
                    rule.Condition(kind, number) == condition &&
                    CataloguePriceSql(lookup, kind, number) ==
                        QStringLiteral("Select Price, Sale From ") + lookup.table +
                            QStringLiteral(" Where ") + condition &&
                    blank == rule.SearchForm(number, QString()).isEmpty() &&
                    (blank || !form.isEmpty());
                if (!same && ++mismatches <= 5) {
                    ADD_FAILURE() << "[" << number.toStdString() << "] [" << kind.toStdString()
                                  << "] gives " << form.toStdString();
                }
            }
            // In an ordinary build the kind only ever adds itself behind the
            // number's form, and a number without a form would be keyed by
            // its kind alone.
            if (!keeps) {
                const QString alone = rule.SearchForm(number, QString());
                EXPECT_EQ(rule.SearchForm(number, QStringLiteral("K")),
                          alone + QStringLiteral("K"));
            }
        }
        EXPECT_EQ(mismatches, 0);
    }
}

// A name as the update and the insertion file it: its search form, and
// whether it is a name at all.
struct NameCase {
    QString name;
    QString form;  // "" for a blank name
    QString cleaned;
};

std::vector<NameCase> NameCases() {
    return {
        {QStringLiteral("SEAL**"), QStringLiteral("SEAL"), QStringLiteral("SEAL*")},
        {QStringLiteral("LINE\r\nTWO"), QStringLiteral("LINETWO"), QStringLiteral("LINE\nTWO")},
        {QStringLiteral("A****B"), QStringLiteral("A*B"), QStringLiteral("A**B")},
        {QStringLiteral("SEAL*'"), QStringLiteral("SEAL"), QStringLiteral("SEAL'")},
        {QStringLiteral("SEAL*,"), QStringLiteral("SEAL"), QStringLiteral("SEAL,")},
        {QStringLiteral("O'RING"), QStringLiteral("ORING"), QStringLiteral("O RING")},
        {QStringLiteral(u"โอริง"), QStringLiteral(u"โอริง"), QStringLiteral(u"โอริง")},
        {QStringLiteral("-"), QString(), QStringLiteral("-")},
        {QStringLiteral("*"), QString(), QString()},
        {QStringLiteral("'"), QString(), QString()},
        {QStringLiteral("/"), QString(), QStringLiteral("/")},
        {QStringLiteral(","), QString(), QString()},
        {QStringLiteral("**"), QString(), QStringLiteral("*")},
    };
}

// Both names of a new part: the insertion files them, the update of the
// part files them again under the same groups and draws nothing; a name
// without a search form looks nothing up, draws nothing and stays group 0.
// The catalogue holds a part without names whose groups would show if such
// a name were looked up.
TEST(PaddedSearchForms, BothWritersFileANameUnderOneForm) {
    for (const bool odbc : {false, true}) {
        const std::vector<NameCase> cases = NameCases();
        for (size_t i = 0; i < cases.size(); ++i) {
            // The versions take the names in turn.
            const NameCase& k = cases[i];
            const QString version = (i + (odbc ? 1 : 0)) % 2 == 0 ? kP66 : kP68;
            SCOPED_TRACE((odbc ? "ODBC " : "embedded ") + version.toStdString() + " [" +
                         k.name.toStdString() + "]");
            EXPECT_EQ(NameSearchForm(k.name), k.form);
            PaddedDb c(version);
            c.SetCounter(QStringLiteral("PartID"), 500);
            c.SetCounter(QStringLiteral("ENameID"), 40);
            c.SetCounter(QStringLiteral("TNameID"), 70);
            c.AddPart({.partId = 10,
                       .brandId = 7,
                       .PartNO = QStringLiteral("OLD1"),
                       .FPartNO = QStringLiteral("OLD1"),
                       .ENameID = 33,
                       .TNameID = 34});
            PriceRow row = fixtures::PartRow(QString(), QStringLiteral("N-1"),
                                             {.eName = k.name, .tName = k.name}, "10", "9");
            c.Stage({row});
            c.Open(odbc);
            support::StatementLog log;
            (*c.State().Profile().insert)(c.State(), 1);
            RunUpdate(c.State(), row);
            RunUpdate(c.State(), row);

            const bool blank = k.form.isEmpty();
            const int e = blank ? 0 : 41;
            const int t = blank ? 0 : 71;
            EXPECT_EQ(c.Part(501, QStringLiteral("ENameID, FEName, TNameID, FTName")),
                      (std::vector<QVariant>{e, k.form, t, k.form}));
            // The update writes a name as given, a blank name not at all.
            const QString eName = blank ? k.cleaned : k.name;
            EXPECT_EQ(c.Part(501, QStringLiteral("EName")), std::vector<QVariant>{eName});
            EXPECT_EQ(c.Counter(QStringLiteral("ENameID")), blank ? 40 : 41);
            EXPECT_EQ(c.Counter(QStringLiteral("TNameID")), blank ? 70 : 71);
            for (const QString& s : log.statements) {
                EXPECT_FALSE(s.contains(QStringLiteral("Name = ''"))) << s.toStdString();
            }
        }
    }
}

// A catalogue of brand 7 with part 100 numbered "K" and part 101 without a
// number; a price list of odd numbers and names, and junk rows whose numbers
// clean to nothing.
void MakeOddPriceList(PaddedDb& c) {
    c.AddPart({.partId = 100,
               .brandId = c.Brand(),
               .PartNO = QStringLiteral("K"),
               .FPartNO = QStringLiteral("K"),
               .ENameID = 1,
               .FEName = QStringLiteral("OLDE"),
               .EName = QStringLiteral("OLD E"),
               .TNameID = 2,
               .FTName = QStringLiteral("OLDT"),
               .Price = fixtures::Money("77"),
               .Sale = fixtures::Money("70")});
    c.AddPart({.partId = 101,
               .brandId = c.Brand(),
               .ENameID = 33,
               .TNameID = 34,
               .Price = fixtures::Money("5"),
               .Sale = fixtures::Money("5")});
    c.Db().Insert(c.PtaAltG(), {100, 0});
    c.Db().Insert(c.PtaAltG(), {101, 0});
    c.SetCounter(QStringLiteral("PartID"), 500);
    c.SetCounter(QStringLiteral("ENameID"), 40);
    c.SetCounter(QStringLiteral("TNameID"), 70);

    const auto row = [](const char* kind, const char* number, const char* eName, const char* tName,
                        const char* price) {
        return fixtures::PartRow(
            QString::fromLatin1(kind), QString::fromLatin1(number),
            {.eName = QString::fromLatin1(eName), .tName = QString::fromLatin1(tName)}, price,
            price);
    };
    PriceRow seal = row("", "S****T", "SEAL**", "LINE\r\nTWO", "10");
    seal.Alt[0] = {QString(), QStringLiteral("****")};
    seal.Alt[1] = {QStringLiteral("B"), QStringLiteral("A***'")};
    PriceRow gasket = row("K", "AB12****", "A****B", "-", "20");
    gasket.Alt[0] = {QStringLiteral("L"), QStringLiteral("*")};
    c.AddPriceRows({seal, gasket, row("K", "*", "JUNK", "", "1"), row("K", "-", "JUNK", "", "1"),
                    row("", "-", "JUNK", "", "2")});
    c.CloseDb();
}

// What the catalogue holds of its parts and groups, and the counters.
struct Parts {
    Rows parts;
    Rows groups;
    Rows counters;
    bool operator==(const Parts&) const = default;
};
Parts PartsOf(PaddedDb& c) {
    return {c.Select(QStringLiteral("SELECT PartID, PartNO, FPartNO, ENameID, FEName, TNameID, "
                                    "FTName, Price FROM ") +
                     c.Pta() + QStringLiteral(" ORDER BY PartID")),
            c.Select(QStringLiteral("SELECT PartID, AltID FROM ") + c.PtaAltG() +
                     QStringLiteral(" ORDER BY 1, 2")),
            c.Select(QStringLiteral("SELECT NameID, LastID FROM LastID ORDER BY 1"))};
}

// The numbers the run gave up, as "kind/number".
std::vector<QString> GivenUp(const FormState& st) {
    std::vector<QString> out;
    for (const GiveUp& g : st.GiveUps) {
        out.push_back(g.Kind + u'/' + g.PartNO);
    }
    std::sort(out.begin(), out.end());
    return out;
}

TEST(PaddedSearchForms, PressesSettleAfterTheFirst) {
    for (const bool odbc : {false, true}) {
        for (const QString& version : {kP66, kP68}) {
            SCOPED_TRACE((odbc ? "SQL Server form " : "Access form ") + version.toStdString());
            PaddedDb c(version);
            if (odbc) {
                c.Window().UseSqlServerForm();
            }
            MakeOddPriceList(c);
            // The junk rows, and the alternates "****" and "*" of kind L, which
            // the load pass hands to the update as items of their own.
            const std::vector<QString> junk = {QStringLiteral("/****"), QStringLiteral("/-"),
                                               QStringLiteral("K/*"), QStringLiteral("K/-"),
                                               QStringLiteral("L/*")};

            ASSERT_EQ(support::Texts(c.Window().Press()).at(0), support::kDone);
            // Each junk number listed once; the part numbered "K" and the
            // part without a number untouched.
            EXPECT_EQ(GivenUp(c.Window().State()), junk);
            const Parts first = PartsOf(c);
            EXPECT_EQ(first.parts.size(), 5u);
            EXPECT_EQ(c.Part(100, QStringLiteral("EName, Price, Sale")),
                      (std::vector<QVariant>{QStringLiteral("OLD E"), 77.0, 70.0}));
            EXPECT_EQ(c.Part(101, QStringLiteral("Price")), std::vector<QVariant>{5.0});
            EXPECT_EQ(c.Select(QStringLiteral("SELECT FPartNO, ENameID, TNameID FROM ") + c.Pta() +
                               QStringLiteral(" WHERE PartID > 500 ORDER BY FPartNO")),
                      (Rows{{QStringLiteral("AB"), 41, 71},
                            {QStringLiteral("AB12K"), 42, 0},
                            {QStringLiteral("ST"), 41, 71}}));
            // The alternate "A***'" of kind B joins "S****T"; "****" and "*"
            // name no part.
            EXPECT_EQ(c.Db().Count(c.PtaAltG(), QStringLiteral("AltID <> 0")), 2);
            EXPECT_EQ(c.Db().Count(c.PtaAltG(), QStringLiteral("PartID = 101 OR AltID = 101")), 1);
            EXPECT_EQ(CollectedRows(c), 0);
            c.CloseDb();

            // The second press finds every part by its form: no number drawn,
            // no part moved to another group, nothing staged or collected.
            ASSERT_EQ(support::Texts(c.Window().Press()).at(0), support::kDone);
            EXPECT_EQ(GivenUp(c.Window().State()), junk);
            Parts second = PartsOf(c);
            EXPECT_EQ(second.groups, first.groups);
            EXPECT_EQ(second.counters, first.counters);
            ASSERT_EQ(second.parts.size(), first.parts.size());
            for (size_t i = 0; i < first.parts.size(); ++i) {
                // Only the names' texts follow the price list as given.
                EXPECT_EQ(second.parts[i], first.parts[i]) << i;
            }
            EXPECT_EQ(c.Db().Count(QStringLiteral("PriceList")), 0);
            EXPECT_EQ(CollectedRows(c), 0);
            const Rows afterSecond = c.Snapshot();
            c.CloseDb();

            // The third changes nothing at all.
            ASSERT_EQ(support::Texts(c.Window().Press()).at(0), support::kDone);
            EXPECT_EQ(GivenUp(c.Window().State()), junk);
            EXPECT_EQ(c.Snapshot(), afterSecond);
        }
    }
}

}  // namespace
