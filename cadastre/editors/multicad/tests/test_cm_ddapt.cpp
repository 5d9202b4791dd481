// The identification of a row's parcels in the land-title extract over a
// small table of parcels: the search interval from each combination of the
// area columns and tarla forms, the merge of parcels that add up to the
// upper bound, the choice and its answers, the placeholders that keep item i
// with sub-parcel i, the not-found notice.
#include <gtest/gtest.h>

#include "AncpiTestKit.h"
#include "FileDocCad.h"
#include "GenCMDdapt.h"
#include "Imobile.h"
#include "WorkRowStore.h"

namespace plovit::cadastre::gui {
namespace {

// The parcels of the extract, searched as the database does: each given
// list an exact match of one of its ";" items, the area inside the
// interval when an upper bound is set.
class TTableSource : public TCMParcSource {
 public:
  QList<TInfoParc> parcels;
  struct TCall {
    QString cad, tarla, parc, titlu;
    double supMin, supMax;
  };
  QList<TCall> calls;
  bool FindParc(QString& cad, QString& tarla, QString& parc, QString& titlu, double supMin, double supMax,
                TInfoParcList* found, QString&) override {
    calls.append({cad, tarla, parc, titlu, supMin, supMax});
    auto in = [](const QString& list, const QString& v) { return list.isEmpty() || list.split(u';').contains(v); };
    for (const TInfoParc& p : parcels)
      if (in(cad, p.NrCad) && in(tarla, p.NrTarla) && in(parc, p.NrParc) && in(titlu, p.NrTitlu) &&
          (supMax <= 0 || (p.Sup >= supMin && p.Sup <= supMax)))
        found->Add(p);
    return true;
  }
};

TInfoParc Parc(const QString& tarla, const QString& parc, const QString& titlu, double sup,
               const QString& categ = QStringLiteral("A")) {
  TInfoParc p;
  p.NrTarla = tarla, p.NrParc = parc, p.NrTitlu = titlu, p.Sup = sup, p.CategFol = categ;
  return p;
}

// A description whose land parcel has the sub-parcels given (tarla, parcel, area).
QString Desc(const QList<std::tuple<QString, QString, double>>& subs) {
  TImobile im;
  auto* p = new TImobil;
  TParcela* land = ancpitest::AncpiSquare(true, 0, 100, 200, 20, QStringLiteral("p"));
  int n = 1;
  for (const auto& [t, pc, a] : subs) {
    TSubParcela s = modeltest::Sub(QString::number(n++), a, 0, QStringLiteral("A"));
    s.SetNrTarla(t);
    s.SetNrParcela(pc);
    land->SubParceleList.Add(s);
  }
  p->Parcele.Add(land);
  im.Add(p);
  return im.SaveToCsvString(u',');
}

class CMDdapt : public ::testing::Test {
 protected:
  void Row(const QString& supMas, const QString& supActe, const QString& tarla, const QString& parc,
           const QString& titlu, const QString& desc = QString()) {
    TMemRowStore fresh(kCadMultiColCount, 2);
    fresh.SetCell(wcIdTeren, 1, QStringLiteral("L1"));
    fresh.SetCell(wcSupMas, 1, supMas);
    fresh.SetCell(wcSupActe, 1, supActe);
    fresh.SetCell(wcTarla, 1, tarla);
    fresh.SetCell(wcParcela, 1, parc);
    fresh.SetCell(wcNrTitlu, 1, titlu);
    fresh.SetCell(wcImobil, 1, desc);
    rows.TakeRows(fresh);
  }
  TCMIdentResult Run(const TCMIdentOpts& o = {}) {
    report.clear();
    return RowParcelIdentificationCM(rows, 1, src, o, [this](const TCMParcAsk& a) {
      asks << a;
      return answer;
    }, &report);
  }
  QStringList Texts() const {
    QStringList t;
    for (const TCMReportLine& l : report) t << l.text;
    return t;
  }
  TMemRowStore rows{kCadMultiColCount, 2};
  TTableSource src;
  TCMReport report;
  QList<TCMParcAsk> asks;
  TCMParcChoice answer;
};

TEST_F(CMDdapt, SearchIntervalFromTheAreaColumnsAndTarlaForms) {
  struct Case {
    const char *supMas, *supActe, *tarla, *titlu;
    double p;
    bool lock;
    double lo, hi;
    const char* sentTarla;
  };
  const Case cases[] = {
      {"", "1000", "12", "", 50, false, 500, 1500, "12"},
      {"", "1000", "12,13", "", 50, false, 0, 1500, "12;13"},  // several values: no lower bound
      {"", "1000", "12 13 12", "", 50, false, 0, 1500, "12;13"},
      {"800", "", "12", "", 50, false, 400, 1200, "12"},       // no legal area: the measured one
      {"800", "0", "12", "", 20, false, 640, 960, "12"},
      {"", "", "12", "", 50, false, 0, 0, "12"},               // no area: no area condition
      {"", "1000", "12", "", 50, true, 0, 0, ""},              // locked: the title alone, no area
      {"", "1000", "", "45", 50, false, 500, 1500, ""},         // a title alone
  };
  for (const Case& c : cases) {
    Row(QString::fromLatin1(c.supMas), QString::fromLatin1(c.supActe), QString::fromUtf8(c.tarla), QString(),
        QString::fromLatin1(c.titlu));
    src.calls.clear();
    TCMIdentOpts o;
    o.procIntvSup = c.p;
    o.lockDesc = c.lock;
    const TCMIdentResult r = Run(o);
    const std::string what = std::string(c.tarla) + "/" + c.supActe + "/" + c.supMas;
    if (c.lock && QString::fromLatin1(c.titlu).isEmpty()) {
      // Locked with no title: the sub-parcel has nothing to search with.
      EXPECT_TRUE(src.calls.isEmpty()) << what;
      continue;
    }
    ASSERT_EQ(src.calls.size(), 1) << what;
    EXPECT_NEAR(src.calls[0].supMin, c.lo, 1e-9) << what;
    EXPECT_NEAR(src.calls[0].supMax, c.hi, 1e-9) << what;
    EXPECT_EQ(src.calls[0].tarla, QString::fromLatin1(c.sentTarla)) << what;
    EXPECT_EQ(src.calls[0].titlu, QString::fromLatin1(c.titlu)) << what;
    EXPECT_FALSE(r.skipped);
  }
  // The description's sub-parcels come before the row's columns.
  Row("", "1000", "99", "", "", Desc({{"7", "3", 600}}));
  src.calls.clear();
  Run();
  ASSERT_EQ(src.calls.size(), 1);
  EXPECT_EQ(src.calls[0].tarla, QStringLiteral("7"));
  EXPECT_NEAR(src.calls[0].supMin, 300, 1e-9);
  EXPECT_NEAR(src.calls[0].supMax, 900, 1e-9);
  // Nothing to search with: the row is skipped without a line.
  Row("100", "", "", "", "");
  src.calls.clear();
  EXPECT_TRUE(Run().skipped);
  EXPECT_TRUE(src.calls.isEmpty());
  EXPECT_TRUE(report.isEmpty());
}

TEST_F(CMDdapt, SeveralValuesAddingUpToTheUpperBoundMergeWithoutAsking) {
  src.parcels = {Parc("12", "1", "45", 500), Parc("12", "2", "46", 500), Parc("13", "1", "47", 500)};
  Row("", "1000", "12,13", "", "");  // 0 .. 1500; the three add up to 1500
  const TCMIdentResult r = Run();
  EXPECT_TRUE(asks.isEmpty());
  EXPECT_TRUE(r.anyAccepted);
  ASSERT_EQ(r.accepted.Count(), 1);
  EXPECT_NEAR(r.accepted.GetInfoParc(0).Sup, 1500, 1e-9);
  EXPECT_EQ(r.titles.Count(), 3);
  EXPECT_EQ(Texts(), QStringList{QStringLiteral(
                         "Rândul: 1, Număr lucrare: L1, număr parcele identificate în baza de date: 3")});
}

TEST_F(CMDdapt, ChoiceAnswers) {
  src.parcels = {Parc("12", "1", "45", 900), Parc("12", "1", "46", 1100, QStringLiteral("CC"))};
  Row("", "1000", "12", "1", "");
  // Two parcels for single values: the choice opens; nothing ticked counts as not chosen.
  answer = {cpaSelect, {false, false}, false};
  TCMIdentResult r = Run();
  ASSERT_EQ(asks.size(), 1);
  EXPECT_EQ(asks[0].lines.size(), 2);
  EXPECT_TRUE(asks[0].lines[0].contains(u'\u2022'));
  EXPECT_EQ(asks[0].columns.size(), 7);
  EXPECT_FALSE(r.anyAccepted);
  EXPECT_EQ(Texts().last(), QStringLiteral("- parcelă neselectată pentru acest imobil"));
  // Both ticked: they differ in use category, so they stay two items.
  answer = {cpaSelect, {true, true}, false};
  r = Run();
  EXPECT_TRUE(r.anyAccepted);
  EXPECT_EQ(r.accepted.Count(), 2);
  EXPECT_EQ(Texts().last(), QStringLiteral("- două parcele selectate"));
  // One ticked.
  answer = {cpaSelect, {false, true}, false};
  r = Run();
  ASSERT_EQ(r.accepted.Count(), 1);
  EXPECT_EQ(r.accepted.GetInfoParc(0).NrTitlu, QStringLiteral("46"));
  EXPECT_EQ(Texts().last(), QStringLiteral("- o parcelă selectată"));
  // Abort stops the run.
  answer = {cpaAbort, {}, false};
  EXPECT_TRUE(Run().stop);
  // Several values and one parcel found: asked for that one.
  asks.clear();
  src.parcels = {Parc("12", "1", "45", 900)};
  Row("", "1000", "12;13", "1", "");
  answer = {cpaIgnore, {}, false};
  r = Run();
  EXPECT_EQ(asks.size(), 1);
  EXPECT_FALSE(r.anyAccepted);
}

TEST_F(CMDdapt, KeepingTheRowsAreasIsAskedOnlyWhenTheRowHasOne) {
  src.parcels = {Parc("12", "1", "45", 900), Parc("12", "1", "46", 1100)};
  Row("", "1000", "12", "1", "");
  bool stopChgSup = false;
  TCMIdentOpts o;
  o.stopChgSup = &stopChgSup;
  answer = {cpaSelect, {true, false}, true};
  TCMIdentResult r = Run(o);
  ASSERT_EQ(asks.size(), 1);
  EXPECT_TRUE(asks[0].showOtherSetting);
  EXPECT_TRUE(asks[0].otherSettingEnabled);
  EXPECT_TRUE(stopChgSup);
  EXPECT_FALSE(r.allTakeArea);
  EXPECT_FALSE(r.accepted.GetInfoParc(0).ChgSup);
  // The comparison never shows the box.
  asks.clear();
  TCMIdentOpts cmp;
  cmp.forImport = false;
  Run(cmp);
  ASSERT_EQ(asks.size(), 1);
  EXPECT_FALSE(asks[0].showOtherSetting);
}

TEST_F(CMDdapt, PlaceholdersKeepEachItemWithItsSubParcel) {
  src.parcels = {Parc("7", "1", "45", 300), Parc("9", "3", "47", 200)};
  Row("", "", "", "", "", Desc({{"7", "1", 300}, {"8", "2", 250}, {"9", "3", 200}}));
  TCMIdentOpts cmp;
  cmp.forImport = false;
  const TCMIdentResult r = Run(cmp);
  ASSERT_EQ(r.accepted.Count(), 3);
  EXPECT_EQ(r.accepted.GetInfoParc(0).NrTitlu, QStringLiteral("45"));
  EXPECT_EQ(r.accepted.GetInfoParc(1).NrTarla, QStringLiteral("8"));  // the placeholder
  EXPECT_EQ(r.accepted.GetInfoParc(1).NrTitlu, QString());
  EXPECT_NEAR(r.accepted.GetInfoParc(1).Sup, 250, 1e-9);
  EXPECT_EQ(r.accepted.GetInfoParc(2).NrTitlu, QStringLiteral("47"));
  // The comparison's count shows the sub-parcels.
  EXPECT_EQ(Texts()[1], QStringLiteral("Rândul: 1, Număr lucrare: L1, număr parcele identificate în baza de date: 0/3"));
}

TEST_F(CMDdapt, NotFoundNoticeWithApplyToAllAndCancel) {
  Row("", "1000", "12", "", "");
  bool show = true;
  int shown = 0;
  TCMIdentOpts o;
  o.showNotFound = &show;
  o.notFound = [&](int row, const QString& text, bool& applyAll) {
    ++shown;
    EXPECT_EQ(row, 1);
    EXPECT_TRUE(text.contains(QStringLiteral("12"))) << text.toStdString();
    applyAll = true;
    return true;
  };
  EXPECT_FALSE(Run(o).stop);
  EXPECT_FALSE(show);
  Run(o);
  EXPECT_EQ(shown, 1);  // not shown again in this run
  show = true;
  o.notFound = [](int, const QString&, bool&) { return false; };
  EXPECT_TRUE(Run(o).stop);
}

}  // namespace
}  // namespace plovit::cadastre::gui
