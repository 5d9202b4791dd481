// What the work objects do over their rows: the partial readers and the
// in-place edits of sector files, the string table read and written whole,
// the points of a work, renumbering as one undo step, the land checks, the
// shared sides of TOverlapLat, and the migration of old CSV cells on both
// sides of its version bound.
#include <gtest/gtest.h>

#include <QFileInfo>

#include <cstdint>
#include <cstring>
#include <QTemporaryDir>

#include "Contested.h"
#include "DeedList.h"
#include "Imobil.h"
#include "Imobile.h"
#include "MsgSink.h"
#include "PersonList.h"
#include "RegistrationList.h"
#include "WorkMigrate.h"
#include "WorkPoints.h"
#include "WorkTestKit.h"
#include "RegistersFixture.h"
#include "SirutaVUD.h"

#include <QDir>
#include <QFile>

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre;
using namespace plovit::cadastre::wftest;

namespace {

struct TQuietSink : TMsgSink {
  QStringList Shown, Warned;
  void ShowErrMsg(const QString& text, bool, bool, bool) override { Shown << text; }
  void ShowAtentMsg(const QString& text, bool, bool) override { Warned << text; }
};

// A store that counts undo steps and recorded edits.
class TCountingStore : public TMemRowStore {
 public:
  using TMemRowStore::TMemRowStore;
  int Steps = 0, Open = 0, Recorded = 0;
  void BeginUndoStep() override { ++Open; }
  void EndUndoStep() override {
    --Open;
    ++Steps;
  }
  void SetCellRecorded(int col, int row, const QString& text) override {
    EXPECT_EQ(Open, 1) << "a recorded edit outside the undo step";
    ++Recorded;
    SetCell(col, row, text);
  }
};

class WorkRows : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Tmp.isValid());
    SetMsgSink(&Sink);
  }
  void TearDown() override { SetMsgSink(nullptr); }
  QString Path(const QString& n) const { return Tmp.filePath(n); }
  QTemporaryDir Tmp;
  TQuietSink Sink;
  TGlobalsGuard Globals;
};

// A land-only property whose land has the given outline, as its CSV text.
QString LandCsv(std::unique_ptr<TParcela> land, const QString& nrCad = QString()) {
  TImobil imob;
  land->SetIsTeren(true);
  imob.Parcele.Add(land.release());
  imob.FNrCad = nrCad;
  return imob.SaveToCsvString(ChCsvGrid);
}

TEST_F(WorkRows, PartialReadersAndStringTable) {
  TFileDocCad w(true);
  FillWork(w, 5);
  w.Rows().SetCell(wcImobil, 2, LandCsv(Square(1000, 1000, 10, "Q"), "CAD2"));
  w.Rows().SetCell(wcImobil, 5, LandCsv(Square(2000, 1000, 20, "R")));
  w.Rows().SetOutline(5, nullptr);
  w.Rows().SetCell(wcIdTeren, 4, "not a number");
  w.Rows().SetCell(wcTarla, 1, "12, 7;12 3");
  TFileHandle h;
  ASSERT_TRUE(w.SaveToXmlFile(Path("p.SCxml"), false, false, h));
  ASSERT_TRUE(w.SaveToXmlFile(Path("p.SCxmz"), false, false, h));
  int32_t n = 0, ver = 0;
  {
    TFileDocCad r(true);
    ASSERT_TRUE(r.CheckLoadSCxmlFile(Path("p.SCxml"), n));
    EXPECT_EQ(n, 5);
    EXPECT_EQ(r.Info().SectNr, "7");
    // Only a held file is told as held; a missing one keeps its reason.
    const TReadResult missing = r.CheckLoadSCxmlFile(Path("missing.SCxml"), n);
    EXPECT_EQ(missing.msgNo, kMsgWorkRefused);
    EXPECT_TRUE(missing.reason.contains("missing.SCxml")) << missing.reason.toStdString();
  }
  {
    TFileDocCad r(true);
    QStringList id, ie, cf, cad;
    std::vector<TMinMaxRec> lim;
    ASSERT_TRUE(r.LoadColFromSCxmlFile(Path("p.SCxml"), id, ie, cf, cad, lim, n));
    ASSERT_EQ(id.size(), 5);
    EXPECT_EQ(id[0], "1001");
    EXPECT_EQ(id[2], "") << "the empty row";
    EXPECT_EQ(cad[1], "CAD2");
    EXPECT_DOUBLE_EQ(lim[1].Xmax, 1010);
    EXPECT_FALSE(r.LoadColFromSCxmlFile(Path("p.SCxmz"), id, ie, cf, cad, lim, n)) << "plain only";
  }
  {
    TFileDocCad r(true);
    QStringList a, b, c, d, e, f;
    ASSERT_TRUE(r.LoadColsFromSCxmlFile(Path("p.SCxml"), a, b, c, d, e, f, n));
    EXPECT_EQ(b[0], w.Rows().Cell(3, 1));
    EXPECT_EQ(c[0], "12, 7;12 3");
  }
  {
    TFileDocCad r(true);
    ASSERT_TRUE(r.LoadTarlaleFromSCxmlFile(Path("p.SCxmz"), ver)) << "zipped files too";
    EXPECT_TRUE(r.LstTarlale().contains("12"));
    EXPECT_TRUE(r.LstTarlale().contains("7"));
    EXPECT_EQ(r.LstTarlale().count("12"), 1);
    ASSERT_TRUE(r.LoadLocStrFromSCxmlFile(Path("p.SCxml"), false, 0, ver));
    EXPECT_EQ(r.LstLocStr(), w.LstLocStr()) << "the list kept in the file";
    TFileDocCad cm(false);
    EXPECT_FALSE(cm.LoadLocStrFromSCxmlFile(Path("p.SCxml"), false, 0, ver));
  }
  {
    // The whole file into the string table and back: the same rows; the
    // identifiers' range skips a text that is no number.
    TFileDocCad t(true);
    ASSERT_TRUE(t.LoadFromSCxmlFileToStrArray(Path("p.SCxmz"), true, ver));
    EXPECT_EQ(t.CountImobile(), 5);
    EXPECT_EQ(t.StartIdTeren(), 0) << "a land identifier that is no number counts as 0";
    EXPECT_EQ(t.FinalIdTeren(), 1005);
    ASSERT_TRUE(t.OwnRows().Outline(5)) << "the land of the property stands in for a missing outline";
    EXPECT_NEAR(t.SupTotal(), t.OwnRows().Outline(1)->Area() + 100 + 100 + 400, 1e-6);
    ASSERT_TRUE(t.SaveToSCxmlFileFromStrArray(Path("q.SCxml"), false));
    TFileDocCad a(true), b(true);
    ASSERT_TRUE(a.LoadFromXmlFile(Path("p.SCxml"), ver));
    ASSERT_TRUE(b.LoadFromXmlFile(Path("q.SCxml"), ver));
    for (int r = 1; r <= 5; ++r)
      for (int c = 1; c < kSectorColCount; ++c) EXPECT_EQ(a.Rows().Cell(c, r), b.Rows().Cell(c, r));
    // Read as polygons, the outlines are not written back.
    TFileDocCad p(true);
    ASSERT_TRUE(p.LoadFromSCxmlFileToStrArray(Path("p.SCxml"), false, ver));
    ASSERT_TRUE(p.LstPoly()[2]);
    ASSERT_TRUE(p.SaveToSCxmlFileFromStrArray(Path("r.SCxml"), false));
    EXPECT_FALSE(ReadBytes(Path("r.SCxml")).contains("EntPoly"));
  }
}

// The localities and streets of a sector: the row's street in its property's
// locality, and a building's own street beside it; a building without an
// address of its own names no street (no bare "," or "locality," entry).
TEST_F(WorkRows, LocalityStreetListTakesOnlyTheBuildingsOwnStreets) {
  PLOVIT_REQUIRE_TOOL("python3");
  ASSERT_TRUE(plovit::test::LoadRegistersFixture());
  const auto address = [](TAddress& a, int32_t siruta, const QString& street) {
    a.SetAddressSiruta(siruta);
    if (!street.isEmpty()) a.StreetType = 13, a.SetStreetName(street);
  };
  const struct {
    int32_t siruta;      // the building's locality (0: no address of its own)
    const char* street;  // and its street
  } buildings[] = {{0, ""}, {201, ""}, {202, ""}, {202, "Mică"}, {201, "Unirii"}};
  TImobil im;
  address(im.FAddress, 201, QStringLiteral("Unirii"));
  ASSERT_TRUE(im.FAddress.IsValid() && im.FAddress.IsIntravilan());
  auto* land = new TParcela;
  land->SetIsTeren(true);
  im.Parcele.Add(land);
  for (const auto& b : buildings) {
    auto* c = new TParcela;
    c->SetIsTeren(false);
    if (b.siruta) address(c->EditAddress(), b.siruta, QString::fromUtf8(b.street));
    im.Parcele.Add(c);
  }
  TFileDocCad w(true);
  FillWork(w, 1);
  w.Rows().SetCell(wcStrada, 1, im.FAddress.GetTextStrada());
  w.Rows().SetCell(wcImobil, 1, im.SaveToCsvString(ChCsvGrid));
  w.LoadLocStrTarlaFromGrid(w.Rows().RowCount());
  const QStringList want{QString::fromUtf8("Floreşti,Str. Unirii"), QString::fromUtf8("Luna de Sus,Str. Mică")};
  EXPECT_EQ(w.LstLocStr(), want);
  // A multiple-cadastre row holds a list of properties: the first one gives
  // the locality; a list without a property gives none.
  TImobile list;
  auto* first = new TImobil;
  first->CopyFrom(&im);
  list.Add(first);
  TFileDocCad cm(false);
  FillWork(cm, 2);
  cm.Rows().SetCell(wcStrada, 1, im.FAddress.GetTextStrada());
  cm.Rows().SetCell(wcImobil, 1, list.SaveToCsvString(ChCsvGrid));
  cm.Rows().SetCell(wcStrada, 2, QStringLiteral("Str. Lunii"));
  cm.Rows().SetCell(wcImobil, 2, TImobile().SaveToCsvString(ChCsvGrid));
  cm.LoadLocStrTarlaFromGrid(cm.Rows().RowCount());
  EXPECT_EQ(cm.LstLocStr(), QStringList{QString::fromUtf8("_Fără localitate,Str. Lunii")} + want);
  ResetVocabRegisters();
}

TEST_F(WorkRows, InPlaceEditsWriteOnlyAChange) {
  TFileDocCad w(true);
  FillWork(w, 2);
  TFileHandle h;
  for (const char* name : {"i.SCxml", "i.SCxmz"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(w.SaveToXmlFile(Path(name), false, false, h));
    const QDateTime before = QFileInfo(Path(name)).lastModified();
    TFileDocCad e(true);
    QString why;
    EXPECT_FALSE(e.ChangeSectNrInSCxmlFile(Path(name), "7", &why)) << "the same number writes nothing";
    EXPECT_EQ(QFileInfo(Path(name)).lastModified(), before);
    EXPECT_TRUE(e.ChangeSectNrInSCxmlFile(Path(name), "8", &why)) << why.toStdString();
    EXPECT_TRUE(e.ChangeSectDataLucrSCxmlFile(Path(name), "01.01.2027", &why));
    TFileDocCad r(true);
    int32_t ver = 0;
    ASSERT_TRUE(r.LoadFromXmlFile(Path(name), ver));
    EXPECT_EQ(r.Info().SectNr, "8");
    EXPECT_EQ(r.Info().LucrData, "01.01.2027");
    EXPECT_EQ(r.Rows().Cell(4, 2), w.Rows().Cell(4, 2));
  }
  // A file without "Sector" gets the child; a multiple-cadastre object or file refuses.
  ASSERT_TRUE(WriteBytes(Path("n.SCxml"), "<SectorCadastral version=\"17.3\"><InfoSector/></SectorCadastral>"));
  TFileDocCad e(true), cm(false);
  EXPECT_TRUE(e.ChangeSectNrInSCxmlFile(Path("n.SCxml"), "3"));
  EXPECT_TRUE(ReadBytes(Path("n.SCxml")).contains("<Sector>3</Sector>"));
  EXPECT_FALSE(cm.ChangeSectNrInSCxmlFile(Path("n.SCxml"), "4"));
  EXPECT_FALSE(e.ChangeSectNrInSCxmlFile(Path("n.CMxml"), "4"));
}

// The renumbering is one step on the work's history: undone, the outlines
// get their old point names back together with the properties, and the
// work is at its saved state again.
TEST_F(WorkRows, PointsRenumberingIsUndoneOutlinesAndPropertiesAlike) {
  TMemRowStore store(kSectorColCount, 3);
  TFileDocCad w(true, &store);
  store.SetOutline(1, Square(0, 0, 10, "a"));
  store.SetCell(wcImobil, 1, LandCsv(Square(0, 0, 10, "b")));
  store.SetOutline(2, Square(20, 0, 10, "c"));
  store.SetModified(false);
  const QString cell1 = store.Cell(wcImobil, 1);
  const TParcela* before = store.Outline(1);
  ASSERT_TRUE(w.RenumPoints("P1"));
  EXPECT_EQ(store.Outline(1)->GetPoint(0).FNoPt, "P1");
  EXPECT_EQ(store.Outline(2)->GetPoint(0).FNoPt, "P5");
  EXPECT_TRUE(store.Modified());
  ASSERT_TRUE(store.UndoStack()->CanUndo());
  store.UndoStack()->Undo();
  EXPECT_FALSE(store.UndoStack()->CanUndo()) << "one step";
  EXPECT_EQ(store.Outline(1), before) << "the row's own outline back";
  EXPECT_EQ(store.Outline(1)->GetPoint(0).FNoPt, "a1");
  EXPECT_EQ(store.Outline(2)->GetPoint(0).FNoPt, "c1");
  EXPECT_EQ(store.Cell(wcImobil, 1), cell1);
  EXPECT_FALSE(store.Modified());
  store.UndoStack()->Redo();
  EXPECT_EQ(store.Outline(2)->GetPoint(0).FNoPt, "P5");
}

TEST_F(WorkRows, PointsRenumberingAndLandChecks) {
  TCountingStore store(kSectorColCount, 4);
  TFileDocCad w(true, &store);
  // Row 1: outline and the same land in its property; row 2 shares the
  // corner (10,0)-(10,10) with row 1; row 3: only a CSV land of 3 points.
  store.SetOutline(1, Square(0, 0, 10, "a"));
  store.SetCell(wcImobil, 1, LandCsv(Square(0, 0, 10, "b")));
  store.SetOutline(2, Square(10, 0, 10, "c"));
  store.SetCell(wcImobil, 3, LandCsv(Outline({{"x", 30, 0}, {"y", 40, 0}, {"z", 40, 10}})));
  std::vector<TParcPoint> pts;
  w.GetAllPoints(true, pts);
  EXPECT_EQ(pts.size(), 4u + 4u + 3u) << "the land that the outline stands for is not counted twice";
  EXPECT_TRUE(w.HasPoints());
  ASSERT_TRUE(w.RenumPoints("P1"));
  EXPECT_EQ(store.Steps, 1) << "one undo step";
  EXPECT_EQ(store.Open, 0);
  EXPECT_EQ(store.Outline(1)->GetPoint(0).FNoPt, "P1");
  EXPECT_EQ(store.Outline(1)->GetPoint(3).FNoPt, "P4");
  EXPECT_EQ(store.Outline(2)->GetPoint(0).FNoPt, "P2") << "a shared corner keeps its first name";
  EXPECT_EQ(store.Outline(2)->GetPoint(3).FNoPt, "P3");
  EXPECT_EQ(store.Outline(2)->GetPoint(1).FNoPt, "P5");
  TImobil land;
  ASSERT_TRUE(land.LoadFromCsvString(store.Cell(wcImobil, 1), ChCsvGrid));
  EXPECT_EQ(land.GetParcelaTeren()->GetPoint(1).FNoPt, "P2") << "the land takes the outline's points";
  ASSERT_TRUE(land.LoadFromCsvString(store.Cell(wcImobil, 3), ChCsvGrid));
  EXPECT_EQ(land.GetParcelaTeren()->GetPoint(0).FNoPt, "P7");
  // An empty start text counts from 1 without prefix.
  TRenumCounter c0(""), c1("12A"), c2("X");
  EXPECT_EQ(c0.Take(), "1");
  EXPECT_EQ(c1.Take(), "12A");
  EXPECT_EQ(c1.Take(), "13A");
  EXPECT_EQ(c2.Take(), "X1");
  // Land checks.
  int cnt = 0, errRow = 0;
  bool has = false;
  EXPECT_TRUE(w.CheckTerenImobSC(3, cnt, has)) << "a CSV land of 3 points passes";
  EXPECT_EQ(cnt, 3);
  store.SetOutline(2, Outline({{"1", 0, 0}, {"2", 1, 1}}));
  EXPECT_FALSE(w.CheckTerenImobSC(2, cnt, has));
  EXPECT_TRUE(has);
  EXPECT_EQ(cnt, 2);
  EXPECT_FALSE(w.CheckTerenSC(errRow, cnt, has));
  EXPECT_EQ(errRow, 2);
  // Without rows: nothing to renumber, no points.
  TFileDocCad empty(true);
  EXPECT_FALSE(empty.RenumPoints("1"));
  EXPECT_FALSE(empty.HasPoints());
  EXPECT_TRUE(empty.CheckTerenSC(errRow, cnt, has));
  EXPECT_EQ(errRow, -1);
}

TEST_F(WorkRows, SharedSides) {
  TOverlapLat o;
  EXPECT_FALSE(o.HasNoOverlapPoly(0)) << "no slots";
  o.AddPolyCount(4);
  o.AddPolyCount(3);
  o.SetCountFromPolyCount();
  EXPECT_EQ(o.Count(), 7);
  o.SetLatIndex(0, 1, 1, 2);
  EXPECT_TRUE(o.IsLatOverlap(0, 1));
  EXPECT_TRUE(o.IsLatOverlap(1, 2));
  EXPECT_FALSE(o.IsLatOverlap(0, 0));
  EXPECT_FALSE(o.IsLatOverlap(2, 0)) << "no such polygon";
  EXPECT_TRUE(o.IsPolyOverlap(0, 1));
  EXPECT_TRUE(o.IsPolyOverlap(1, 0));
  TPoly2D sq, out;
  for (auto [x, y] : {std::pair{0., 0.}, {1., 0.}, {1., 1.}, {0., 1.}}) sq.AddPoint(x, y);
  ASSERT_TRUE(o.GetNoOverlapPoly(0, &sq, &out));
  EXPECT_EQ(out.Count(), 2) << "side 0 only";
  // Sides 1 and 2 shared: the free run 3, 0 goes on past the last side.
  TOverlapLat w;
  w.AddPolyCount(4);
  w.AddPolyCount(4);
  w.SetCountFromPolyCount();
  w.SetLatIndex(0, 0, 1, 0);
  w.SetLatIndex(0, 1, 1, 1);
  ASSERT_TRUE(w.GetNoOverlapPoly(0, &sq, &out));
  EXPECT_EQ(out.Count(), 3) << "sides 2 and 3, then the run reaches side 0, which is shared";
  for (int i = 0; i < 4; ++i) w.SetLatIndex(1, i, 0, i);
  EXPECT_FALSE(w.HasNoOverlapPoly(1));
  EXPECT_FALSE(w.GetNoOverlapPoly(1, &sq, &out));
}

// A multiple-cadastre row of an old work whose units sit in a later property
// than the first is rewritten too: read afterwards in the current form, every
// unit is as the old work had it.
TEST_F(WorkRows, MigrationRewritesUnitsOfAnyPropertyOfARow) {
  auto property = [](double x0, bool withUnits) {
    auto* im = new TImobil;
    auto land = Square(x0, 0, 20, QStringLiteral("t"));
    land->SetIsTeren(true);
    im->Parcele.Add(land.release());
    if (withUnits) {
      auto c = Square(x0 + 2, 2, 5, QStringLiteral("c"));
      c->SetIsTeren(false);
      c->FNumar = 1;
      TIUinfo u;
      u.Identifier = 1;
      u.NrAp = QStringLiteral("7");
      u.Sc = QStringLiteral("B");
      u.Sutila = 48.5;
      u.Sconstr = 55;
      u.NrCamere = 3;
      u.CotaPartCom = QStringLiteral("1/4");
      c->EditConstrInfo().LstIUinfo = {u};
      im->Parcele.Add(c.release());
    }
    return im;
  };
  const int32_t keep = CsvDataVersion;
  CsvDataVersion = kCsvVersionOldIU;
  TImobile old;
  old.Add(property(0, false));
  old.Add(property(100, true));
  const QString oldCsv = old.SaveToCsvString(ChCsvGrid);
  CsvDataVersion = keep;
  const QString up = UpgradeImobCsvWithUnits(oldCsv, false, kCsvVersionOldIU, kCsvVersionCurrent);
  CsvDataVersion = kCsvVersionCurrent;
  TImobile back;
  ASSERT_TRUE(back.LoadFromCsvString(up, ChCsvGrid)) << up.toStdString();
  ASSERT_EQ(back.Count(), 2);
  const TParcela* c = back.GetImobil(1)->Parcele.GetParcela(1);
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(c->ConstrInfo().LstIUinfo.size(), 1);
  const TIUinfo& u = c->ConstrInfo().LstIUinfo.at(0);
  EXPECT_EQ(u.NrAp, QStringLiteral("7"));
  EXPECT_EQ(u.Sc, QStringLiteral("B"));
  EXPECT_DOUBLE_EQ(u.Sutila, 48.5);
  EXPECT_EQ(u.NrCamere, 3);
  EXPECT_EQ(u.CotaPartCom, QStringLiteral("1/4"));
  CsvDataVersion = keep;
}

// Migration: registrations and contestations get the checksums of the
// records they name; texts at the current version or that do not load stay.
TEST_F(WorkRows, MigrationOnBothSidesOfItsBound) {
  TPersonList pers;
  TPerson a, b;
  a.SetLastName("Ion");
  a.CnpCui = "1800101221144";
  b.SetLastName("Ana");
  b.CnpCui = "2950315400123";
  pers.Add(a);
  pers.Add(b);
  TDeedList deeds;
  TDeed d;
  d.Number = "5";
  deeds.Add(d, false);
  TRegistrationList regs;
  TRegistration r;
  r.RefDeedIndex = 0;
  r.LstRefPersIndex = {1, -1, 7};
  r.LstRefPersChkSum = {0, 0, 0};
  regs.Add(r);
  TRegistration noDeed;
  noDeed.RefDeedIndex = -1;
  noDeed.RefDeedChkSum = 42;
  regs.Add(noDeed);
  const QString persCsv = pers.SaveToCsvString(ChCsvGrid), deedCsv = deeds.SaveToCsvString(ChCsvGrid),
                regCsv = regs.SaveToCsvString(ChCsvGrid);
  const int32_t verBefore = CsvDataVersion;
  const QString up = UpgradeRegistrationsCsv(persCsv, deedCsv, regCsv, 14200, 17300);
  EXPECT_EQ(CsvDataVersion, verBefore) << "the program-wide version is left as it was";
  TRegistrationList back;
  ASSERT_TRUE(back.LoadFromCsvString(up, ChCsvGrid));
  EXPECT_EQ(back.GetRegistration(0).RefDeedChkSum, deeds.GetDeed(0).GetIdChkSum());
  EXPECT_EQ(back.GetRegistration(0).LstRefPersChkSum[0], pers.GetPerson(1).GetIdChkSum());
  EXPECT_EQ(back.GetRegistration(0).LstRefPersChkSum[1], 0);
  EXPECT_EQ(back.GetRegistration(0).LstRefPersChkSum[2], 0) << "an index outside the list is left";
  EXPECT_EQ(back.GetRegistration(1).RefDeedChkSum, 42) << "no deed named: kept as loaded";
  // The same bound on both sides: nothing loaded, the text as it was.
  EXPECT_EQ(UpgradeRegistrationsCsv(persCsv, deedCsv, regCsv, 17300, 17300), regCsv);
  EXPECT_EQ(UpgradeImobCsvWithUnits("garbage", true, 17300, 17300), "garbage");
  EXPECT_EQ(UpgradeImobCsvWithUnits("garbage", true, 14200, 17300), "garbage") << "a text that does not load";
  const QString land = LandCsv(Square(0, 0, 1, "p"));
  EXPECT_EQ(UpgradeImobCsvWithUnits(land, true, 14200, 17300), land) << "no units: unchanged";
  // Contestations: a row without holders is left alone.
  TContestedList cl;
  TContested c;
  c.RefPersIndex = 0;
  c.ActeDepuse = "act";
  cl.Insert(0, c);
  const QString clCsv = cl.SaveToCsvString(ChCsvGrid);
  EXPECT_EQ(UpgradeContestsCsv(QString(), clCsv, 14200, 17300), clCsv);
  TContestedList cBack;
  ASSERT_TRUE(cBack.LoadFromCsvString(UpgradeContestsCsv(persCsv, clCsv, 14200, 17300), ChCsvGrid));
  EXPECT_EQ(cBack.GetContested(0).RefPersChkSum, pers.GetPerson(0).GetIdChkSum());
  // Through the loader: a file of version 14.2 is migrated, one of 14.21 is not.
  TFileDocCad src(true);
  {
    TMemRowStore rows(kSectorColCount, 2);
    rows.SetCell(wcPersoane, 1, persCsv);
    rows.SetCell(wcActe, 1, deedCsv);
    rows.SetCell(wcInscrieri, 1, regCsv);
    src.Rows().TakeRows(rows);
  }
  TFileHandle h;
  ASSERT_TRUE(src.SaveToXmlFile(Path("m.SCxml"), false, false, h));
  const QByteArray saved = ReadBytes(Path("m.SCxml"));
  for (const char* v : {"14.2", "14.21"}) {
    QByteArray doc = saved;
    doc.replace("version=\"17.3\"", QByteArray("version=\"") + v + "\"");
    ASSERT_TRUE(WriteBytes(Path("m.SCxml"), doc));
    TFileDocCad w(true);
    int32_t ver = 0;
    const TReadResult rr = w.LoadFromXmlFile(Path("m.SCxml"), ver);
    ASSERT_TRUE(rr) << rr.reason.toStdString();
    EXPECT_EQ(w.Rows().Cell(wcInscrieri, 1) != regCsv, QString(v) == "14.2") << v;
    EXPECT_EQ(CsvDataVersion, 17300);
  }
}

// A sector work large enough that its load gives the document's text back in
// several steps, with what a hand-edited file holds between and inside the
// rows (comments, CDATA, an element of another name, text before the points,
// a cell given twice, a column beyond the table, texts repeated and not):
// the load holds the same rows, cell for cell and point for point, as the
// rows read from the whole document kept as it was parsed.
TEST_F(WorkRows, LargeWorkLoadsAsTheWholeDocumentReads) {
  const QString file = Path(QStringLiteral("large.SCxml"));
  {
    QByteArray x;
    x.reserve(24 << 20);
    x += "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<SectorCadastral version=\"17.3\" Format=\"Plovit\">\n"
         "<InfoSector><Sector>7</Sector><Siruta>200</Siruta></InfoSector>\n<Imobile>\n";
    for (int r = 1; x.size() < (20 << 20); ++r) {
      if (r % 997 == 0) x += "<!-- a note between rows -->\n<![CDATA[<Imobil><Col2>not a row</Col2></Imobil>]]>\n";
      if (r % 1231 == 0) {
        x += "<Altceva><Col2>left empty</Col2></Altceva>\n";
        continue;
      }
      x += "<Imobil>";
      if (r % 5 != 0) {
        x += "<EntPoly points_contain=\"name,E,N,code\" system_name=\"Stereo'70\" length_units=\"m\" "
             "scale_to_meter=\"1\">";
        if (r % 7 == 0) x += "9,1.5,2.5,";  // stray text, not a point
        for (int i = 0; i < 4 + r % 6; ++i)
          x += "<pnt>" + QByteArray::number(r * 10 + i) + "," + QByteArray::number(500000 + r + i * 0.125, 'f', 3) +
               "," + QByteArray::number(600000 + r * 0.5 - i, 'f', 3) + ",</pnt>";
        x += "</EntPoly>";
      }
      x += "<Col2>" + QByteArray::number(100000 + r) + "</Col2><Col5>Str. Mihai Viteazu</Col5><Col6>" +
           QByteArray::number(r % 30) + "</Col6><Col11>1,POPESCU " + QByteArray::number(r) +
           ",ION,,,,,Str. Lungă,,,,,,,,,</Col11>";
      if (r % 3 == 0) x += "<Col16>observaţie &amp; nota " + QByteArray::number(r % 4) + "</Col16><Col16>second</Col16>";
      if (r % 11 == 0) x += "<Col99>beyond</Col99><Col4></Col4>";
      x += "</Imobil>\n";
    }
    x += "</Imobile>\n</SectorCadastral>\n";
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(x), x.size());
  }
  TXmlDoc doc;
  ASSERT_TRUE(WorkReadDocument(file, false, doc).Ok());
  const TXmlNode list = doc.document_element().child("Imobile");
  TMemRowStore want(kSectorColCount, WorkCountChildren(list) + 1);
  WorkReadRows(list, "Imobil", want, -1, {}, nullptr);
  ASSERT_GT(want.RowCount(), 30000);

  TFileDocCad w(true);
  int32_t ver = 0;
  ASSERT_TRUE(w.LoadFromXmlFile(file, ver));
  EXPECT_EQ(w.Info().SectNr, QStringLiteral("7"));
  const TWorkRowStore& got = w.Rows();
  ASSERT_EQ(got.RowCount(), want.RowCount());
  int outlines = 0, shared = 0;
  for (int r = 1; r < want.RowCount(); ++r) {
    for (int c = 1; c < kSectorColCount; ++c) ASSERT_EQ(got.Cell(c, r), want.Cell(c, r)) << "row " << r << " col " << c;
    const TParcela* a = got.Outline(r);
    const TParcela* b = want.Outline(r);
    ASSERT_EQ(a == nullptr, b == nullptr) << "row " << r;
    if (!a) continue;
    ++outlines;
    ASSERT_EQ(a->CountPoint(), b->CountPoint()) << "row " << r;
    for (int i = 0; i < a->CountPoint(); ++i) {
      ASSERT_EQ(a->LstPoint()[i].FNoPt, b->LstPoint()[i].FNoPt);
      ASSERT_EQ(a->LstPoint()[i].X, b->LstPoint()[i].X);
      ASSERT_EQ(a->LstPoint()[i].Y, b->LstPoint()[i].Y);
    }
    if (r > 1 && got.RowTexts(r)[5].isSharedWith(got.RowTexts(r - 1)[5])) ++shared;
  }
  EXPECT_GT(outlines, 20000);
  // A street written in every row is kept once.
  EXPECT_GT(shared, want.RowCount() / 2);
  EXPECT_EQ(want.Cell(2, 1231), QString());
  EXPECT_EQ(want.Cell(16, 3), QString::fromUtf8("observaţie & nota 3"));
}

// A polygon's vertices, bit for bit, with its colour, closing and centre.
QByteArray PolyBits(const TPoly2D& p) {
  QByteArray b = QByteArray::number(p.Count()) + (p.Closed() ? "c" : "o") + QByteArray::number(p.Color()) +
                 (p.HasCen() ? "h" : "-");
  for (int i = 0; i < p.Count(); ++i) {
    const TPt2DRec v = p.GetPoint(i);
    b += ' ' + QByteArray::number(v.X, 'g', 17) + ',' + QByteArray::number(v.Y, 'g', 17) + ',' +
         QByteArray::number(v.Bul, 'g', 17);
  }
  return b;
}

// A sector file written by the work, its "Imobile" then replaced by imobile
// (when given) as it stands.
void WriteSectorFile(const QString& path, TMemRowStore& rows, const QByteArray& imobile = {}) {
  TFileDocCad w(true);
  w.Rows().TakeRows(rows);
  w.Info().SectNr = "S7";
  w.Info().Siruta = 54975;
  w.Info().DestTerenType = 1;
  w.Info().PersAut.Nume = "Pop";
  TFileHandle h;
  ASSERT_TRUE(w.SaveToXmlFile(path, false, false, h));
  if (imobile.isEmpty()) return;
  QByteArray b = ReadBytes(path);
  const qsizetype from = b.indexOf("<Imobile"), to = b.indexOf("</Imobile>");
  ASSERT_TRUE(from >= 0 && to > from);
  b.replace(from, to + 10 - from, imobile);
  ASSERT_TRUE(WriteBytes(path, b));
}

// The UAT row's reading of a sector file (the outlines straight as polygons,
// no cell kept) gives what the whole table's reading and its outline give:
// the writer's point texts, lists in other forms (another layout, blanks, a
// repeated point, a point that does not read, more decimals than kept), rows
// of other elements, repeated, empty and non-numeric land identifiers, and a
// row whose outline is its property's land.
TEST_F(WorkRows, SectorOutlineForTheUATRowIsTheWholeReadersOne) {
  const auto grid = [](TMemRowStore& r, int n) {
    for (int p = 1; p <= n; ++p) {
      r.SetCell(wcIdTeren, p, QString::number(40 + p));
      r.SetOutline(p, Square(500000.1234 + (p - 1) % 3 * 10, 600000 + (p - 1) / 3 * 10, 10, "P", p * 4));
    }
  };
  {
    TMemRowStore r(kSectorColCount, 8);
    grid(r, 6);
    r.SetCell(wcIdTeren, 2, " 17 ");
    r.SetCell(wcIdTeren, 5, "x");
    WriteSectorFile(Path("writer.SCxml"), r);
  }
  {
    TMemRowStore r(kSectorColCount, 5);
    grid(r, 4);
    r.SetOutline(3, nullptr);
    r.SetCell(wcImobil, 3, LandCsv(Square(500020.1234, 600000, 10, "L")));
    WriteSectorFile(Path("land.SCxml"), r);
  }
  {
    TMemRowStore r(kSectorColCount, 2);
    grid(r, 1);
    const QByteArray attrs =
        R"(points_contain="name,E,N,code" system_name="Stereo'70" length_units="m" scale_to_meter="1")";
    WriteSectorFile(Path("hand.SCxml"), r,
                    "<Imobile>\n"
                    "<Imobil><EntPoly points_contain=\"name,E,N,code\"><pnt>1, 500000.123456 ,600000</pnt>"
                    "<pnt>2,500010,600000</pnt><pnt>2b,500010,600000</pnt><pnt>z,abc,1</pnt>"
                    "<pnt>3,500010.00004,600010</pnt><pnt>4,500000.123456,600010</pnt></EntPoly>"
                    "<Col2>9</Col2><Col2>1</Col2></Imobil>\n"
                    "<Nota/>\n"
                    "<Imobil><EntPoly " + attrs + "><pnt>1,500010.000,600000.000,</pnt>"
                    "<pnt>2,500020.000,600000.000,</pnt><pnt>3,500020.000,600000.000,</pnt>"
                    "<pnt>4,500020.000,600010.000,</pnt><pnt>5,500010.000,600010.000,</pnt></EntPoly>"
                    "<Col2></Col2><Col2>3</Col2></Imobil>\n"
                    "<Imobil><EntPoly " + attrs + "><pnt>1,500020.000,600000.000,</pnt>"
                    "<pnt>2,500030.000,600000.000,</pnt><pnt>3,500030.000,600010.000,</pnt>"
                    "<pnt>4,500020.000,600010.000,</pnt></EntPoly><Col2>12</Col2></Imobil>\n"
                    "</Imobile>");
  }
  // Land identifiers of every form: leading zeros, the most digits read
  // directly, more than a number holds, the largest number, a sign.
  for (const auto& [name, ids] : {std::pair{"ids.SCxml", QStringList{"000123", "99999999999999999999", "123456789012345678"}},
                                  std::pair{"big.SCxml", QStringList{"9223372036854775807", "-5", "\t42"}}}) {
    TMemRowStore r(kSectorColCount, int(ids.size()) + 1);
    grid(r, int(ids.size()));
    for (int i = 0; i < ids.size(); ++i) r.SetCell(wcIdTeren, i + 1, ids[i]);
    WriteSectorFile(Path(name), r);
  }
  ASSERT_TRUE(WriteBytes(Path("broken.SCxml"), "<SectorCadastral version=\"17.3\"><Imobile>"));
  for (const char* name : {"writer.SCxml", "land.SCxml", "hand.SCxml", "ids.SCxml", "big.SCxml", "broken.SCxml"}) {
    SCOPED_TRACE(name);
    TFileDocCad whole(true), part(true);
    int32_t v1 = 0, v2 = 0;
    const bool readWhole = bool(whole.LoadFromSCxmlFileToStrArray(Path(name), true, v1));
    TPoly2D a, b;
    int e1 = 0, r1 = 0, e2 = 0, r2 = 0;
    if (readWhole) whole.GetBigConturSC(a, e1, r1);
    ASSERT_EQ(bool(part.LoadBigConturFromSCxmlFile(Path(name), b, e2, r2, v2)), readWhole);
    if (!readWhole) continue;
    EXPECT_GE(a.Count(), 4);
    EXPECT_EQ(PolyBits(b), PolyBits(a));
    EXPECT_EQ(std::make_pair(e2, r2), std::make_pair(e1, r1));
    EXPECT_EQ(v2, v1);
    EXPECT_EQ(InfoState(part.Info()), InfoState(whole.Info()));
    EXPECT_EQ(part.CountImobile(), whole.CountImobile());
    EXPECT_EQ(part.StartIdTeren(), whole.StartIdTeren());
    EXPECT_EQ(part.FinalIdTeren(), whole.FinalIdTeren());
    EXPECT_EQ(part.OwnRows().RowCount(), 1) << "no row is kept";
    if (std::strcmp(name, "ids.SCxml") == 0) {
      EXPECT_EQ(std::make_pair(part.StartIdTeren(), part.FinalIdTeren()), std::make_pair(int64_t(0), int64_t(123456789012345678)));
    }
    if (std::strcmp(name, "big.SCxml") == 0) {
      EXPECT_EQ(std::make_pair(part.StartIdTeren(), part.FinalIdTeren()), std::make_pair(int64_t(-5), INT64_MAX));
    }
  }
}

// A folder under a sector file's name is named as a folder; a sector whose
// property names its locality by its SIRUTA code, read without the register,
// keeps its land identifiers and says once which register is missing and
// where it was looked for (its extents are then not read).
TEST_F(WorkRows, AFolderIsNamedAndAMissingRegisterIsSaid) {
  int32_t n = 0;
  ASSERT_TRUE(QDir().mkpath(Path("folder.SCxml")));
  {
    TFileDocCad r(true);
    const TReadResult folder = r.CheckLoadSCxmlFile(Path("folder.SCxml"), n);
    EXPECT_FALSE(folder.Ok());
    EXPECT_TRUE(folder.reason.contains("is a folder")) << folder.reason.toStdString();
    EXPECT_FALSE(folder.reason.contains("does not exist")) << folder.reason.toStdString();
  }
  ResetVocabRegisters();
  {
    QFile reg(Path("Siruta.csv"));
    ASSERT_TRUE(reg.open(QIODevice::WriteOnly));
    reg.write("\xEF\xBB\xBF"
              "SIRUTA;SIRSUP;TIP;DENLOC;JUD;BCPI;CUI\n"
              "10;1;40;Cluj;12;;\n"
              "200;10;3;Floreşti;12;Cluj-Napoca;2\n"
              "201;200;22;Floreşti;12;;\n"
              "202;200;23;Luna de Sus;12;;\n");
  }
  ASSERT_TRUE(ObjSiruta().LoadFromFile(Path("Siruta.csv"), u';'));
  TFileDocCad w(true);
  FillWork(w, 2);
  for (int r = 1; r <= 2; ++r) {
    TImobil im;
    im.FAddress.SetAddressSiruta(202);
    auto land = Square(1000 + 100 * r, 1000, 20, "R");
    land->SetIsTeren(true);
    im.Parcele.Add(land.release());
    w.Rows().SetCell(wcImobil, r, im.SaveToCsvString(ChCsvGrid));
  }
  TFileHandle h;
  ASSERT_TRUE(w.SaveToXmlFile(Path("s.SCxml"), false, false, h));
  ReleaseFileLock(h);
  QStringList id, ie, cf, cad;
  std::vector<TMinMaxRec> lim;
  {
    TFileDocCad r(true);
    ASSERT_TRUE(r.LoadColFromSCxmlFile(Path("s.SCxml"), id, ie, cf, cad, lim, n));
    ASSERT_EQ(lim.size(), 2u);
    EXPECT_DOUBLE_EQ(lim[0].Xmax, 1120) << "with the register the extents are read";
    EXPECT_TRUE(Sink.Warned.isEmpty());
  }
  ResetVocabRegisters();
  for (int pass = 0; pass < 2; ++pass) {
    TFileDocCad r(true);
    ASSERT_TRUE(r.LoadColFromSCxmlFile(Path("s.SCxml"), id, ie, cf, cad, lim, n));
    ASSERT_EQ(id.size(), 2);
    EXPECT_FALSE(id[0].isEmpty()) << "the land identifiers still read";
  }
  ASSERT_EQ(Sink.Warned.size(), 1) << "said once: " << Sink.Warned.join(" | ").toStdString();
  const QString said = Sink.Warned[0];
  EXPECT_TRUE(said.contains("SIRUTA")) << said.toStdString();
  EXPECT_TRUE(said.contains(QString::fromUtf16(kSirutaFileName))) << "the register's file; " << said.toStdString();
  EXPECT_TRUE(said.contains("s.SCxml")) << said.toStdString();
  ResetVocabRegisters();
}

// A new work of either kind starts with an empty header and the default
// options, whatever options an earlier work was given.
TEST(WorkRowsNew, ANewWorkStartsAtTheDefaults) {
  {
    TFileDocCad used(true);
    used.OptSectCad().SaveCGxml = false;
    used.OptCadMulti().DrawPers = false;
    used.Info().SectNr = QStringLiteral("12");
  }
  for (const bool sector : {true, false}) {
    TFileDocCad w(sector);
    EXPECT_EQ(w.OptSectCad(), TOptSectCad()) << sector;
    EXPECT_EQ(w.OptCadMulti(), TOptCadMulti()) << sector;
    EXPECT_TRUE(w.OptSectCad().SaveCGxml) << sector;
    EXPECT_TRUE(w.OptCadMulti().DrawPers) << sector;
    EXPECT_EQ(w.Info(), TInfo()) << sector;
    EXPECT_TRUE(w.Info().SectNr.isEmpty()) << sector;
    EXPECT_EQ(w.Rows().RowCount(), 1) << sector;
  }
}

}  // namespace
