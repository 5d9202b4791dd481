// The parcel-plan set of a sector without widgets: rows to properties (a
// description that does not read skipped, identifiers by option), holders
// and deeds once each, the titles of every sub-parcel listed once and dated
// from a deed of that number, then from the land-title extract; Stop
// between rows.
#include <gtest/gtest.h>
#include <vector>

#include "DdaptConst.h"
#include "Deed.h"
#include "DeedList.h"
#include "FctStr.h"
#include "FileDocCad.h"
#include "Imobil.h"
#include "Parcela.h"
#include "Person.h"
#include "PersonList.h"
#include "SCPlanParc.h"
#include "WinFct.h"
#include "WorkRowStore.h"

namespace plovit::cadastre {
namespace {

QString PlanParcRow(const QStringList& titlesOfSubParcels) {
  TImobil im;
  auto* land = new TParcela;
  land->SetIsTeren(true);
  for (auto [x, y] : {std::pair{0.0, 0.0}, {10.0, 0.0}, {10.0, 10.0}})
    land->AddPoint(500000 + x, 400000 + y);
  for (const QString& t : titlesOfSubParcels) {
    TSubParcela s;
    s.FTitluProp = t;
    land->SubParceleList.Add(s);
  }
  im.Parcele.Add(land);
  return im.SaveToCsvString(u',');
}

QString DeedsCsv(const std::vector<std::pair<QString, double>>& deeds) {
  TDeedList l;
  for (const auto& [nr, date] : deeds) {
    TDeed d;
    d.Number = nr;
    d.Authority = QStringLiteral("Comisia");
    d.Data = date;
    d.FDeedType = 0;
    l.Add(d, false);
  }
  return l.SaveToCsvString(u',');
}

QString HoldersCsv(const QStringList& names) {
  TPersonList l;
  for (const QString& n : names) {
    TPerson p;
    p.SetLastName(n);
    p.SetFirstName(QStringLiteral("Ion"));
    l.Add(p);
  }
  return l.SaveToCsvString(u',');
}

struct PlanParcTable {
  TMemRowStore Rows{16, 5};
  PlanParcTable() {
    // Row 1: titles 10 and 11 (11 twice); row 2: title 11 again and 12; row
    // 3: a description that does not read; row 4: title 13.
    Rows.SetCell(wcIdTeren, 1, QStringLiteral("501"));
    Rows.SetCell(wcImobil, 1, PlanParcRow({QStringLiteral("10, 11"), QStringLiteral("11")}));
    Rows.SetCell(wcPersoane, 1, HoldersCsv({QStringLiteral("Pop"), QStringLiteral("Rus")}));
    Rows.SetCell(wcActe, 1, DeedsCsv({{QStringLiteral("10"), 45000}}));
    Rows.SetCell(wcIdTeren, 2, QStringLiteral("502"));
    Rows.SetCell(wcImobil, 2, PlanParcRow({QStringLiteral("11;12")}));
    Rows.SetCell(wcPersoane, 2, HoldersCsv({QStringLiteral("Pop")}));
    Rows.SetCell(wcActe, 2, DeedsCsv({{QStringLiteral("10"), 45000}, {QStringLiteral("12"), 0}}));
    Rows.SetCell(wcIdTeren, 3, QStringLiteral("503"));
    Rows.SetCell(wcImobil, 3, QStringLiteral("not,a,property"));
    Rows.SetCell(wcIdTeren, 4, QStringLiteral("504"));
    Rows.SetCell(wcImobil, 4, PlanParcRow({QStringLiteral("13")}));
  }
};

TEST(SCPlanParc, RowsTitlesAndDates) {
  SetProgramFormat();
  PlanParcTable t;
  for (bool complId : {true, false}) {
    SCOPED_TRACE(complId);
    TPlanParcSetSC set;
    ASSERT_TRUE(GatherPlanParcSC(t.Rows, QStringLiteral("7"), complId, set));
    EXPECT_EQ(set.Imobile.FOperType, 6);
    ASSERT_EQ(set.Imobile.Count(), 3);
    EXPECT_EQ(set.RowsSkipped, 1);
    const QStringList ids = {set.Imobile[0]->FIdTeren, set.Imobile[1]->FIdTeren, set.Imobile[2]->FIdTeren};
    EXPECT_EQ(ids, complId ? QStringList({"501", "502", "504"}) : QStringList({"1", "2", "4"}));
    EXPECT_EQ(set.Imobile[2]->FIdxTab, complId ? 0 : 4);
    EXPECT_EQ(set.Imobile[0]->FSectCad, QStringLiteral("7"));
    EXPECT_EQ(set.Imobile[0]->FImobilType, 1);
    EXPECT_EQ(set.Persons.Count(), 2) << "Pop once";
    EXPECT_EQ(set.Deeds.Count(), 2) << "deed 10 once";
    EXPECT_EQ(PlanParcTitlesSC(set), QStringList({"10=-", "11=-", "12=-", "13=-"}));
    // Deed 10 has a date, deed 12 none: 11, 12 and 13 are still undated.
    EXPECT_TRUE(DatePlanParcTitlesFromDeeds(set));
    const QString d10 = PlanParcTitlesSC(set)[0];
    EXPECT_TRUE(d10.startsWith("10=") && d10 != "10=-") << d10.toStdString();
    // The extract dates 11 and 12; 13 has a date of 0 there and stays "-".
    TInfoTitleList db;
    for (auto [nr, date] : {std::pair{"11", 45100.0}, {"12", 45200.0}, {"13", 0.0}}) {
      TInfoTitle ti;
      ti.NrTitlu = QString::fromLatin1(nr);
      ti.Data = date;
      db.Add(ti);
    }
    DatePlanParcTitlesFromDB(set, db);
    const QStringList all = PlanParcTitlesSC(set);
    EXPECT_EQ(all[0], d10) << "a title the deeds dated keeps that date";
    EXPECT_EQ(all[1], QStringLiteral("11=") + DateToStrOrEmpty(45100.0, FormatSettings()));
    EXPECT_EQ(all[2], QStringLiteral("12=") + DateToStrOrEmpty(45200.0, FormatSettings()));
    EXPECT_EQ(all[3], QStringLiteral("13=-"));
  }
}

TEST(SCPlanParc, StopBetweenRows) {
  PlanParcTable t;
  for (int stopAt : {1, 2, 3}) {
    TPlanParcSetSC set;
    int asks = 0;
    EXPECT_FALSE(GatherPlanParcSC(t.Rows, QStringLiteral("7"), true, set, [&] { return ++asks < stopAt; }));
    EXPECT_EQ(set.Imobile.Count(), stopAt - 1) << stopAt;
  }
}

// The report's end: a stopped run says so and counts nothing, a run that
// wrote nothing adds nothing, a run that wrote documents counts them and
// gives the time taken.
TEST(SCPlanParc, ClosingLinesOfTheReport) {
  struct TLine {
    QString text;
    bool bold;
  };
  const auto run = [](bool stopped, int saved, qint64 ms) {
    std::vector<TLine> out;
    PlanParcClosingLinesSC(
        stopped, saved, ms, [](int, const char* romanian) { return QString::fromUtf8(romanian); },
        [&](const QString& text, bool bold) { out.push_back({text, bold}); });
    return out;
  };
  const QString rule(60, QLatin1Char('_'));
  const auto stopped = run(true, 4, 1000);
  ASSERT_EQ(stopped.size(), 3u);
  EXPECT_EQ(stopped[0].text, rule);
  EXPECT_EQ(stopped[1].text, QString::fromUtf8("Oprire forţată. Aşteptaţi ..."));
  EXPECT_TRUE(stopped[1].bold);
  EXPECT_TRUE(stopped[2].text.isEmpty());
  EXPECT_TRUE(run(false, 0, 1000).empty());
  const auto done = run(false, 3, 3723004);
  ASSERT_EQ(done.size(), 7u);
  EXPECT_EQ(done[0].text, rule);
  EXPECT_EQ(done[1].text, QString::fromUtf8("Salvare finalizată"));
  EXPECT_TRUE(done[1].bold);
  EXPECT_TRUE(done[2].text.startsWith(QStringLiteral("     ")) && done[2].text.endsWith(u'0'));
  EXPECT_TRUE(done[4].text.contains(QStringLiteral("documente")) && done[4].text.endsWith(u'3'));
  EXPECT_FALSE(done[4].text.contains(QStringLiteral("...")));
  EXPECT_EQ(done[5].text, QStringLiteral("Timp scurs: 01:02:03.004"));
  EXPECT_TRUE(done[6].text.isEmpty());
}

}  // namespace
}  // namespace plovit::cadastre
