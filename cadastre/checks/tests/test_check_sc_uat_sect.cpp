// The duplicate-data and sector-by-sector groups of a UAT run over sector
// files written to a temporary folder: sector rows named twice, properties
// repeated inside one sector file and across two, the contours' point names,
// and one sector checker per file with its summary line, count lines and the
// stamp of a sector that passed.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <sys/fsuid.h>
#include <unistd.h>

#include <algorithm>

#include "FisUtil.h"
#include "SectorTestKit.h"
#include "WorkFileFormat.h"

namespace plovit::cadastre::sc {
namespace {

using namespace test;

struct TUnitCheck : ::testing::Test {
  QTemporaryDir dir;
  void SetUp() override {
    LoadRegister(dir.path());
    IsSystematicMode = false;
    GWorkWithPts = false;
  }
  void TearDown() override {
    IsSystematicMode = false;
    GWorkWithPts = false;
  }

  // A sector file of the given properties (land identifier in column 2).
  QString Sector(const QString& name, const std::vector<std::pair<QString, TProp>>& props,
                 const QString& omitIE = {}) {
    TFileDocCad w(true);
    TMemRowStore fresh(kSectorColCount, int(props.size()) + 1);
    for (size_t i = 0; i < props.size(); ++i) {
      fresh.SetCell(wcIdTeren, int(i) + 1, props[i].first);
      fresh.SetCell(wcImobil, int(i) + 1, PropCsv(props[i].second));
    }
    w.Rows().TakeRows(fresh);
    w.Info().Siruta = 202;
    w.Info().SectNr = name;
    w.Info().OmitDblNrIE = omitIE;
    const QString f = dir.filePath(name + QStringLiteral(".SCxml"));
    TFileHandle h;
    EXPECT_TRUE(w.SaveToXmlFile(f, false, false, h)) << name.toStdString();
    return f;
  }
};

TProp Land(double x, const QString& ie = {}, const QString& cf = {}, const QString& cad = {}) {
  TProp p;
  p.Land = Square(x, 0, 10);
  p.NrIE = ie, p.NrCF = cf, p.NrCad = cad;
  return p;
}

// A UAT table: (sector number, file) per row, each sector with its contour.
struct TUnitTable {
  TMemRowStore Rows;
  explicit TUnitTable(const std::vector<std::pair<QString, QString>>& rows) : Rows(13, int(rows.size()) + 1) {
    for (int c = 1; c < 13; ++c) Rows.SetCell(c, 0, QStringLiteral("Col%1").arg(c));
    for (size_t i = 0; i < rows.size(); ++i) {
      const int r = int(i) + 1;
      Rows.SetCell(colUatNrSect, r, rows[i].first);
      Rows.SetCell(colUatFile, r, rows[i].second);
      Rows.SetOutline(r, Outline(Square(1000.0 * r, 0, 100)));
    }
  }
};

// A view that keeps the lines of one group with their items.
class TGroupView : public TCheckMsgView {
 public:
  explicit TGroupView(int group) : FGroup(group) {}
  std::vector<std::pair<QString, std::unique_ptr<TMsgItemBase>>> Nodes;
  void ClearAll() override { Nodes.clear(); }
  void AddGroupNode(int, const QString&) override {}
  void SetGroupText(int, const QString&) override {}
  void AddMsgNode(int group, const QString& text, std::unique_ptr<TMsgItemBase> item) override {
    if (group == FGroup) Nodes.emplace_back(text, std::move(item));
  }
  void SetCounterText(const QString&) override {}
  void SortGroup(int, const TLess&) override {}

 private:
  int FGroup;
};

// (number, kind, row, column, next row) of group 7.
std::vector<TKey> Dbl(const TCheckGridSC& c) { return Keys(c, pntDateDuble); }

TEST_F(TUnitCheck, SectorRowsNamedTwice) {
  const QString a = Sector(QStringLiteral("a"), {{QStringLiteral("1"), Land(0)}});
  const QString b = Sector(QStringLiteral("b"), {{QStringLiteral("9"), Land(0)}});
  struct Case {
    const char* Name;
    std::vector<std::pair<QString, QString>> Rows;
    QStringList Entities;
    std::vector<TKey> Expected;
  } cases[] = {
      // The file named twice holds its properties twice (2846).
      {"all numbered alike", {{"5", a}, {"5", b}, {"5", a}}, {}, {{186, mtError, 0, colUatNrSect, 0},
                                                                  {1662, mtError, 1, colUatFile, 3},
                                                                  {2846, mtError, 1, colUatNrSect, 3}}},
      {"two of three alike", {{"5", a}, {"5", b}, {"6", ""}}, {}, {{1661, mtError, 1, colUatNrSect, 2}}},
      {"entity 0 twice", {{"1", a}, {"2", b}}, {"0", "0"}, {}},
      {"entity twice", {{"1", a}, {"2", b}}, {"E", "e"}, {{1650, mtError, 1, colIdEnt, 2}}},
      {"one row", {{"1", a}}, {}, {}},
  };
  for (const Case& k : cases) {
    TUnitTable t(k.Rows);
    for (int i = 0; i < k.Entities.size(); ++i) t.Rows.SetCell(colIdEnt, i + 1, k.Entities[i]);
    TCheckGridSC c(tmUAT);
    ASSERT_EQ(RunSC(c, t.Rows), 1) << k.Name;
    EXPECT_EQ(Dbl(c), k.Expected) << k.Name << "\n" << Lines(c).join('\n').toStdString();
  }
  // The texts name both rows.
  TUnitTable t({{"5", a}, {"5", b}, {"6", ""}});
  TCheckGridSC c(tmUAT);
  RunSC(c, t.Rows);
  ASSERT_EQ(Lines(c, pntDateDuble).size(), 1);
  EXPECT_EQ(Lines(c, pntDateDuble)[0],
            U("Rândul (1): Eroare: Sectorul cadastral de pe rândul 1 are acelaşi număr cu sectorul cadastral de pe rândul 2!"));
}

TEST_F(TUnitCheck, PropertiesRepeatedInsideOneSectorFile) {
  struct Case {
    const char* Name;
    std::vector<std::pair<QString, TProp>> Props;
    QString OmitIE;
    std::vector<int> Expected;
  } cases[] = {
      {"land identifier", {{"1", Land(0)}, {"1", Land(20)}}, {}, {2851}},
      {"IE", {{"1", Land(0, "7")}, {"2", Land(20, "7")}}, {}, {2852}},
      {"IE accepted by a part", {{"1", Land(0, "6,7")}, {"2", Land(20, "6,7")}}, "7", {}},
      {"CF without cadastral number", {{"1", Land(0, {}, "44")}, {"2", Land(20, {}, "44")}}, {}, {2854}},
      {"CF and cadastral number", {{"1", Land(0, {}, "44", "80")}, {"2", Land(20, {}, "44", "80")}}, {}, {2853, 2855}},
      {"cadastral number", {{"1", Land(0, {}, "44", "80")}, {"2", Land(20, {}, "45", "80")}}, {}, {2855}},
      {"all different", {{"1", Land(0, "1", "2", "3")}, {"2", Land(20, "4", "5", "6")}}, {}, {}},
  };
  for (const Case& k : cases) {
    const QString f = Sector(QStringLiteral("s"), k.Props, k.OmitIE);
    const QString g = Sector(QStringLiteral("g"), {{QStringLiteral("100"), Land(0, "100", "100", "100")}});
    TUnitTable t({{"1", f}, {"2", g}});
    TCheckGridSC c(tmUAT);
    ASSERT_EQ(RunSC(c, t.Rows), 1) << k.Name;
    std::vector<int> got;
    for (const auto& key : Dbl(c)) {
      got.push_back(std::get<0>(key));
      EXPECT_EQ(std::get<2>(key), 1) << k.Name;
      EXPECT_EQ(std::get<3>(key), int(colUatNrSect)) << k.Name;
      EXPECT_EQ(std::get<4>(key), -1) << k.Name;
    }
    EXPECT_EQ(got, k.Expected) << k.Name << "\n" << Lines(c).join('\n').toStdString();
  }
}

TEST_F(TUnitCheck, PropertiesRepeatedAcrossSectorFiles) {
  struct Case {
    const char* Name;
    TProp A, B;
    QString IdA, IdB;
    std::vector<int> Expected;
  } cases[] = {
      {"land identifier", Land(0), Land(0), "3", "3", {2846}},
      {"IE", Land(0, "8"), Land(0, "8"), "1", "2", {2847}},
      {"CF and cadastral number", Land(0, {}, "9", "90"), Land(0, {}, "9", "90"), "1", "2", {2848, 2850}},
      {"CF without cadastral number", Land(0, {}, "9"), Land(0, {}, "9"), "1", "2", {2849}},
      {"cadastral number", Land(0, {}, "9", "90"), Land(0, {}, "8", "90"), "1", "2", {2850}},
  };
  for (const Case& k : cases) {
    const QString a = Sector(QStringLiteral("a"), {{k.IdA, k.A}});
    const QString b = Sector(QStringLiteral("b"), {{k.IdB, k.B}});
    TUnitTable t({{"1", a}, {"2", b}});
    TCheckGridSC c(tmUAT);
    ASSERT_EQ(RunSC(c, t.Rows), 1) << k.Name;
    std::vector<int> got;
    for (const auto& key : Dbl(c)) {
      got.push_back(std::get<0>(key));
      EXPECT_EQ(std::get<2>(key), 1) << k.Name;
      EXPECT_EQ(std::get<4>(key), 2) << k.Name;
    }
    EXPECT_EQ(got, k.Expected) << k.Name << "\n" << Lines(c).join('\n').toStdString();
  }
  // A sector file without properties takes no part.
  const QString a = Sector(QStringLiteral("a"), {{QStringLiteral("3"), Land(0)}});
  const QString none = Sector(QStringLiteral("n"), {});
  TUnitTable t({{"1", a}, {"2", none}});
  TCheckGridSC c(tmUAT);
  RunSC(c, t.Rows);
  EXPECT_TRUE(Dbl(c).empty()) << Lines(c, pntDateDuble).join('\n').toStdString();
}

// In a tree each duplicate across files is followed by one line per
// property, opening its own sector file at the property's row.
TEST_F(TUnitCheck, DuplicatesAcrossFilesNameBothPropertiesInTheTree) {
  const QString a = Sector(QStringLiteral("a"), {{QStringLiteral("1"), Land(0)}, {QStringLiteral("3"), Land(20)}});
  const QString b = Sector(QStringLiteral("b"), {{QStringLiteral("3"), Land(40)}});
  TUnitTable t({{"1", a}, {"2", b}});
  TGroupView view(pntDateDuble);
  TCheckGridSC c(tmUAT, &view);
  ASSERT_EQ(RunSC(c, t.Rows), 1);
  ASSERT_EQ(view.Nodes.size(), 3u);
  EXPECT_EQ(view.Nodes[0].second->MsgNumber, 2846);
  const struct {
    QString File;
    int Row;
  } expected[] = {{a, 2}, {b, 1}};
  for (int k = 0; k < 2; ++k) {
    const auto* m = static_cast<const TMsgItem*>(view.Nodes[size_t(k) + 1].second.get());
    EXPECT_TRUE(m->IsChildLine);
    EXPECT_TRUE(m->SendToFileSC);
    EXPECT_EQ(m->FileSC, expected[k].File);
    EXPECT_EQ(m->RowFileSC, expected[k].Row);
    EXPECT_EQ(m->ColFileSC, int(colIdTeren));
    EXPECT_EQ(m->Row, k + 1);
    EXPECT_TRUE(m->HasLimImob);
    EXPECT_GT(m->LimImob.Xmax, m->LimImob.Xmin);
    EXPECT_EQ(view.Nodes[size_t(k) + 1].first,
              U("Imobilul cu ID teren: 3, Sector cadastral ") + QString::number(k + 1));
  }
  EXPECT_EQ(c.GroupCount(pntDateDuble), 1);  // the lines are no messages
}

// The contours of two sectors naming one point at two places: with point
// names in use 1781 (an accepted error with flag 0, none with flags 0 and 19).
TEST_F(TUnitCheck, ContourPointNames) {
  const QString a = Sector(QStringLiteral("a"), {{QStringLiteral("1"), Land(0)}});
  const QString b = Sector(QStringLiteral("b"), {{QStringLiteral("2"), Land(0)}});
  struct Case {
    bool Names;
    std::vector<int> Flags;
    std::vector<TKey> Expected;
  } cases[] = {
      {false, {}, {}},
      {true, {}, {{1781, mtError, 1, colIdEnt, 2}}},
      {true, {oetDblNmPts}, {{1781, mtAcceptedError, 1, colIdEnt, 2}}},
      {true, {oetDblNmPts, oetAcceptedErrors}, {}},
  };
  for (const Case& k : cases) {
    TUnitTable t({{"1", a}, {"2", b}});  // both contours' points are p1 .. p4
    GWorkWithPts = k.Names;
    TCheckGridSC c(tmUAT);
    TLstOmitErr omit{};
    for (int flag : k.Flags) omit[size_t(flag)] = true;
    c.SetLstOmitErr(omit);
    RunSC(c, t.Rows);
    EXPECT_EQ(Dbl(c), k.Expected) << k.Names << " " << k.Flags.size() << "\n"
                                  << Lines(c, pntDateDuble).join('\n').toStdString();
  }
  // One contour using one name twice: 1770.
  TUnitTable t({{"1", a}, {"2", b}});
  auto twice = Outline(Square(5000, 0, 100));
  TParcPoint p = twice->GetPoint(1);
  p.SetNoPt(QStringLiteral("p1"));
  twice->SetPoint(1, p);
  t.Rows.SetOutline(2, std::move(twice));
  GWorkWithPts = true;
  TCheckGridSC c(tmUAT);
  RunSC(c, t.Rows);
  const auto keys = Dbl(c);
  EXPECT_NE(std::find(keys.begin(), keys.end(), TKey{1770, mtError, 2, colIdEnt, 2}), keys.end())
      << Lines(c, pntDateDuble).join('\n').toStdString();
}

// The sector-by-sector group over three sectors (geometry only): one clean,
// one with overlapping parcels, one whose file cannot be read.
TEST_F(TUnitCheck, SectorBySectorSummariesCountsAndStamps) {
  const QString clean = Sector(QStringLiteral("c"), {{QStringLiteral("1"), Land(0)}, {QStringLiteral("2"), Land(10)}});
  const QString bad = Sector(QStringLiteral("b"), {{QStringLiteral("1"), Land(0)}, {QStringLiteral("2"), Land(5)}});
  const QString broken = dir.filePath(QStringLiteral("x.SCxml"));
  QFile f(broken);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("<nu/>");
  f.close();
  TUnitTable t({{"3", clean}, {"4", bad}, {"5", broken}, {"6", clean}});
  for (int r = 1; r <= 3; ++r) t.Rows.SetCellTag(colUatFile, r, 1000 + r);  // row 4: no stamp
  TCheckGridSC c(tmUAT);
  ASSERT_EQ(RunSC(c, t.Rows, 1, -1, false, false, false, true), 1);
  QStringList lines;
  for (const auto& e : c.ListItems())
    if (e.Item && e.Item->PrincNodeType == pntSectCad) lines << e.Text;
  ASSERT_GE(lines.size(), 4) << lines.join('\n').toStdString();
  EXPECT_EQ(lines[0], U("Sector cadastral 3: [✔]"));
  EXPECT_EQ(lines[1], U("Sector cadastral 4"));
  EXPECT_TRUE(lines[2].startsWith(U("Număr mesaje de eroare: "))) << lines.join('\n').toStdString();
  EXPECT_EQ(lines[lines.size() - 4], U("Sector cadastral 5"));
  EXPECT_TRUE(lines[lines.size() - 3].startsWith(U("Rândul (3): Eroare: Nu se pot citi date din fişierul")) &&
              lines[lines.size() - 3].contains(QStringLiteral("x.SCxml")))
      << lines[lines.size() - 3].toStdString();
  EXPECT_EQ(lines[lines.size() - 2], U("Sector cadastral 6: [✔]"));
  // The unreadable file named once (no data tests ran), and counted.
  EXPECT_EQ(lines.last(), U("Fişiere de sector neverificate: 1"));
  const auto nrs = Numbers(c, pntSectCad);
  EXPECT_EQ(std::count(nrs.begin(), nrs.end(), kErrWorkUnreadable), 1);
  // Only the clean sector is stamped as passed.
  EXPECT_EQ(t.Rows.CellTag(colUatFile, 1), -1001);
  EXPECT_EQ(t.Rows.CellTag(colUatFile, 2), 1002);
  EXPECT_EQ(t.Rows.CellTag(colUatFile, 3), 1003);
  EXPECT_EQ(t.Rows.CellTag(colUatFile, 4), 0);  // nothing to mark
  EXPECT_TRUE(t.Rows.Modified());
  // The sector's errors are the unit's: counted, and the run not valid.
  EXPECT_GT(c.CountMsgErr(), 0);
  EXPECT_EQ(c.GroupCount(pntSectCad), c.CountMsg());
  EXPECT_FALSE(c.IsValid());
  const auto* sum = static_cast<const TMsgItem*>(c.ListItems()[c.ListItems().size() - 2].Item.get());
  EXPECT_TRUE(sum->IsMidNode);

  // Checked again in list mode: the stamped sector is left out.
  TCheckGridSC again(tmUAT);
  RunSC(again, t.Rows, 1, -1, false, false, false, true);
  QStringList second;
  for (const auto& e : again.ListItems())
    if (e.Item && e.Item->PrincNodeType == pntSectCad && static_cast<const TMsgItem*>(e.Item.get())->IsMidNode)
      second << e.Text;
  EXPECT_EQ(second, (QStringList{U("Sector cadastral 4"), U("Sector cadastral 5"), U("Sector cadastral 6: [✔]")}));

  // The window's run (with a tree) checks every sector again.
  TGroupView view(pntSectCad);
  TCheckGridSC shown(tmUAT, &view);
  RunSC(shown, t.Rows, 1, -1, false, false, false, true);
  QStringList all;
  for (const auto& [text, item] : view.Nodes)
    if (static_cast<const TMsgItem*>(item.get())->IsMidNode) all << text;
  EXPECT_EQ(all.size(), 4) << all.join('\n').toStdString();
}

// A sector run that is stopped earns no stamp, however clean it looked.
TEST_F(TUnitCheck, AStoppedUnitRunStampsNothing) {
  const QString clean = Sector(QStringLiteral("c"), {{QStringLiteral("1"), Land(0)}, {QStringLiteral("2"), Land(10)}});
  TUnitTable t({{"3", clean}, {"4", clean}});
  t.Rows.SetCellTag(colUatFile, 1, 7);
  t.Rows.SetCellTag(colUatFile, 2, 8);
  TCheckGridSC c(tmUAT);
  c.SetSectWorkWithPts(true);  // for the sector runs only
  // Stopped while the first sector's geometry is examined.
  c.PollHook = [&](int group, int) {
    if (group == pntVerifGeom) c.Stop();
  };
  ASSERT_EQ(RunSC(c, t.Rows, 1, -1, false, false, false, true), 1);
  EXPECT_EQ(t.Rows.CellTag(colUatFile, 1), 7);
  EXPECT_EQ(t.Rows.CellTag(colUatFile, 2), 8);
  EXPECT_FALSE(c.AllDone());
  EXPECT_FALSE(c.IsValid());
  EXPECT_FALSE(GWorkWithPts);
}

}  // namespace
}  // namespace plovit::cadastre::sc
namespace plovit::cadastre::sc {
namespace {

using namespace test;

// A sector file of one property with its holder, deeds and registration: no
// message from the sector's data tests, unless a second deed no
// registration uses (warning 515, accepted when acceptWarning) or no
// sub-parcel number (error 38).
QString FullSector(const QString& file, int deeds, bool subNr, bool acceptWarning) {
  TFileDocCad w(true);
  TMemRowStore rows(kSectorColCount, 2);
  for (int c = 1; c < kSectorColCount; ++c) rows.SetCell(c, 0, QStringLiteral("Col%1").arg(c));
  TProp p;
  p.Land = Square(0, 0, 10);
  p.Smas = 100;
  p.SubNr = subNr ? QStringLiteral("1") : QString();
  p.SubDestAsProperty = true;
  rows.SetCell(wcIdTeren, 1, QStringLiteral("1"));
  rows.SetCell(wcSupMas, 1, QStringLiteral("100"));
  rows.SetCell(wcImobil, 1, PropCsv(p));
  const TPerson holder = Person(U("Pop"), U("Ion"), QStringLiteral("1800101400008"));
  rows.SetCell(wcPersoane, 1, PersCsv({holder}));
  std::vector<TDeed> list{Deed(QStringLiteral("1"))};
  if (deeds > 1) list.push_back(Deed(QStringLiteral("2")));
  rows.SetCell(wcActe, 1, DeedCsv(list));
  rows.SetCell(colInscrieri, 1, OneRegistration(rows, 1, holder));
  if (acceptWarning) rows.SetCell(colMsgAccept, 1, QStringLiteral("515"));
  w.Rows().TakeRows(rows);
  w.Info().Siruta = 202;
  TFileHandle h;
  EXPECT_TRUE(w.SaveToXmlFile(file, false, false, h));
  return file;
}

// All data tests of three sectors: one clean, one with an accepted warning
// only, one with an error. Only the first two are stamped; the counts of the
// second and third are their count lines.
TEST_F(TUnitCheck, SectorBySectorWithTheDataTests) {
  const QString clean = FullSector(dir.filePath(QStringLiteral("c.SCxml")), 1, true, false);
  const QString warned = FullSector(dir.filePath(QStringLiteral("w.SCxml")), 2, true, true);
  const QString wrong = FullSector(dir.filePath(QStringLiteral("e.SCxml")), 1, false, false);
  TUnitTable t({{"1", clean}, {"2", warned}, {"3", wrong}});
  for (int r = 1; r <= 3; ++r) t.Rows.SetCellTag(colUatFile, r, 50 + r);
  TCheckGridSC c(tmUAT);
  ASSERT_EQ(RunSC(c, t.Rows), 1);
  QStringList lines;
  for (const auto& e : c.ListItems())
    if (e.Item && e.Item->PrincNodeType == pntSectCad) lines << e.Text;
  EXPECT_EQ(lines, (QStringList{U("Sector cadastral 1: [✔]"), U("Sector cadastral 2: [✔]"),
                                U("Număr mesaje de atenţionare acceptate: 1"), U("Sector cadastral 3"),
                                U("Număr mesaje de eroare: 1")}));
  EXPECT_EQ(t.Rows.CellTag(colUatFile, 1), -51);
  EXPECT_EQ(t.Rows.CellTag(colUatFile, 2), -52);
  EXPECT_EQ(t.Rows.CellTag(colUatFile, 3), 53);
  EXPECT_EQ(c.CountMsgAtentAccept(), 1);
  EXPECT_EQ(c.GroupCount(pntSectCad), 1);  // the one error; accepted warnings have no line
  // The error line's count in bold.
  for (const auto& e : c.ListItems())
    if (e.Item && e.Item->MsgNumber == 0 && e.Text.startsWith(U("Număr mesaje de eroare"))) {
      const auto* m = static_cast<const TMsgItem*>(e.Item.get());
      EXPECT_TRUE(m->IsTriNode);
      EXPECT_TRUE(m->SendToFileSC);
      EXPECT_EQ(m->FileSC, wrong);
      EXPECT_EQ(m->StrPartBold, U("Număr mesaje de eroare: <b>1</b>"));
    }
}

// The files of this thread opened as another user while it lives (root
// reads a file without read rights; the thread's file-system user alone
// changes, the rest of the process keeps its rights).
struct TThreadFileUser {
  int WasUser = -1, WasGroup = -1;
  TThreadFileUser() {
    if (::geteuid() != 0) return;
    WasGroup = ::setfsgid(65534);
    WasUser = ::setfsuid(65534);
  }
  ~TThreadFileUser() {
    if (WasUser >= 0) ::setfsuid(uid_t(WasUser));
    if (WasGroup >= 0) ::setfsgid(gid_t(WasGroup));
  }
};

// A unit check over sector files that are truncated, empty, not XML,
// missing and unreadable, then a clean one: each bad file is one error on
// its row naming the file and its fault (never the message about a window
// that holds it), the clean sector is checked to its end, and the
// sector-by-sector group counts the files not checked.
TEST_F(TUnitCheck, BadSectorFilesAreNamedAndTheOthersChecked) {
  // As root the run reads as another user, who must reach the folder: one
  // right under the system's own temporary folder.
  QTemporaryDir own(::geteuid() == 0 ? QStringLiteral("/tmp/plovit-unitcheck-XXXXXX") : dir.filePath("u-XXXXXX"));
  ASSERT_TRUE(own.isValid());
  const QDir dir(own.path());
  const QString clean = FullSector(dir.filePath(QStringLiteral("clean.SCxml")), 1, true, false);
  QFile cf(clean);
  ASSERT_TRUE(cf.open(QIODevice::ReadOnly));
  const QByteArray good = cf.readAll();
  cf.close();
  struct TBad {
    const char* name;
    QByteArray bytes;  // "-": no file
    int number;
    const char* fault;  // in the message's reason
  };
  const TBad bad[] = {
      {"truncated.SCxml", good.left(good.size() / 2), kErrWorkUnreadable, "XML"},
      {"empty.SCxml", QByteArray(), kErrWorkEmpty, "gol"},
      {"text.SCxml", QByteArray("not a sector, only some text\n"), kErrWorkUnreadable, "XML"},
      {"missing.SCxml", QByteArray("-"), 2971, "nu există"},
      {"locked.SCxml", good, kErrWorkUnreadable, "Permission denied"},
  };
  std::vector<std::pair<QString, QString>> rows;
  for (const TBad& b : bad) {
    const QString f = dir.filePath(QString::fromUtf8(b.name));
    if (b.bytes != "-") {
      QFile w(f);
      ASSERT_TRUE(w.open(QIODevice::WriteOnly));
      w.write(b.bytes);
    }
    rows.push_back({QString::number(rows.size() + 1), f});
  }
  rows.push_back({QStringLiteral("6"), clean});
  const QString locked = dir.filePath(QStringLiteral("locked.SCxml"));
  ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::Permissions()));
  // The others stay readable to the file user of the run.
  ASSERT_TRUE(QFile::setPermissions(own.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                    QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                    QFileDevice::ExeOther));
  for (const QString& f : {clean, dir.filePath(QStringLiteral("truncated.SCxml"))})
    ASSERT_TRUE(QFile::setPermissions(f, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther));
  TUnitTable t(rows);
  checktest::TShownErrors shown;
  TCheckGridSC c(tmUAT);
  {
    TThreadFileUser as;
    {
      QFile probe(locked);
      ASSERT_FALSE(probe.open(QIODevice::ReadOnly)) << "the unreadable file could be read";
      QFile other(clean);
      ASSERT_TRUE(other.open(QIODevice::ReadOnly)) << "the clean file could not be read";
    }
    ASSERT_EQ(RunSC(c, t.Rows), 1);
  }
  QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  EXPECT_TRUE(shown.Errors.isEmpty()) << shown.Errors.join('\n').toStdString();
  EXPECT_TRUE(c.AllDone());
  EXPECT_FALSE(c.IsValid());
  EXPECT_FALSE(Has(c, kErrWorkSectorHeld));

  // One error per bad file, on its row's file cell, naming it and its fault.
  std::vector<TKey> fileKeys;
  for (const TKey& k : Keys(c, pntDateExist))
    if (std::get<3>(k) == colUatFile) fileKeys.push_back(k);
  std::vector<TKey> want;
  for (int i = 0; i < 5; ++i) want.emplace_back(bad[i].number, int(mtError), i + 1, int(colUatFile), i + 1);
  std::sort(want.begin(), want.end());
  EXPECT_EQ(fileKeys, want);
  const QStringList lines = Lines(c, pntDateExist);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(bad[i].name);
    const QString prefix = QStringLiteral("Rândul (%1): ").arg(i + 1);
    QStringList of;
    for (const QString& l : lines)
      if (l.startsWith(prefix) && l.contains(QString::fromUtf8(bad[i].name))) of << l;
    ASSERT_EQ(of.size(), 1) << lines.join('\n').toStdString();
    EXPECT_TRUE(of[0].contains(QString::fromUtf8(bad[i].fault))) << of[0].toStdString();
  }

  // The clean sector checked to its end (and passed); the bad ones counted.
  QStringList sect;
  for (const auto& e : c.ListItems())
    if (e.Item && e.Item->PrincNodeType == pntSectCad && e.Item->MsgNumber == 0) sect << e.Text;
  EXPECT_TRUE(sect.contains(U("Sector cadastral 6: [✔]"))) << sect.join('\n').toStdString();
  EXPECT_EQ(sect.last(), U("Fişiere de sector neverificate: 5")) << sect.join('\n').toStdString();
  ASSERT_GE(c.SectFiles().size(), 7u);
  EXPECT_TRUE(c.SectFiles()[6].Loaded);
  for (int r = 1; r <= 5; ++r) EXPECT_FALSE(c.SectFiles()[size_t(r)].Loaded) << r;
}

}  // namespace
}  // namespace plovit::cadastre::sc
