// The marking of every sector file of a UAT against a limit: a fixture UAT
// of three sector files and one held by a sector editor. Observations and
// notations added and cleared with their fields, a changed file differing
// from its original only in the marked properties (python3 ElementTree),
// each backup equal to the original byte for byte, a second run writing
// nothing, the held file reported and untouched (or written once its holder
// let it go), the notice before the first rewrite, the final indicators,
// and a stop leaving the files not reached as they were.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "FileDocCad.h"
#include "FileUAT.h"
#include "GenUATRules.h"
#include "Imobil.h"
#include "MsgListSC.h"
#include "Parcela.h"
#include "PlovitTest.h"
#include "ProcessFlag.h"
#include "RegistrationList.h"
#include "UATLimitRun.h"
#include "UATLimits.h"
#include "VudGlobals.h"
#include "WorkPathsVUD.h"

namespace plovit::cadastre::editing {
namespace {

using Pts = std::vector<std::pair<double, double>>;
Pts Sq(double x, double y, double s) { return {{x, y}, {x + s, y}, {x + s, y + s}, {x, y + s}}; }

QString PropCsv(const Pts& pts, const QString& obs = {}) {
  TImobil im;
  im.FObservatii = obs;
  auto* land = new TParcela();
  for (auto [x, y] : pts) land->AddPoint(x, y);
  land->SetIsTeren(true);
  TSubParcela sp;
  sp.CategFol = "A";
  sp.Smas = 100;
  land->SubParceleList.Add(sp);
  im.Parcele.Add(land);
  return im.SaveToCsvString(u',');
}

// The limit: the square 0..1000. Per file: one property inside, one across the
// east side, one outside.
void FillWork(TFileDocCad& w, double dy, const QString& sect) {
  const std::vector<Pts> props = {Sq(100, 100 + dy, 50), Sq(980, 400 + dy, 40), Sq(2000, 400 + dy, 40)};
  w.SetStringsGridRowsSize(int(props.size()) + 1);
  for (int r = 1; r <= int(props.size()); ++r) {
    w.Rows().SetCell(wcIdTeren, r, sect + QString::number(r));
    w.Rows().SetCell(wcImobil, r, PropCsv(props[size_t(r - 1)], QStringLiteral("veche")));
  }
  w.Info().SectNr = sect;
  w.Info().DestTerenType = 1;
}

QByteArray Bytes(const QString& f) {
  QFile q(f);
  return q.open(QIODevice::ReadOnly) ? q.readAll() : QByteArray();
}

class UatLimitRun : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetVudGlobals();
    ASSERT_TRUE(Tmp.isValid());
    GDirSectorFiles = Tmp.path() + "/";
    sc::SetMsgListViewSC(&List);
    const char* files[] = {"a.SCxml", "b.SCxml", "c.SCxml"};
    TMemRowStore s(kUATSectorColCount, 4);
    for (int r = 1; r <= 3; ++r) {
      Write(files[r - 1], 100.0 * r, QString::number(r));
      s.SetCell(2, r, QString::number(r));
      s.SetCell(kUATColFile, r, files[r - 1]);
      Orig[r] = Bytes(Tmp.filePath(files[r - 1]));
    }
    Uat.Sectors().TakeRows(s);
    for (auto [x, y] : Sq(0, 0, 1000)) Lim.AddPoint(x, y);
    Lim.SetMinMaxForAllPoints();
    Hooks.IsHeld = [this](const QString& f) { return f.endsWith(HeldName); };
    Hooks.Backup = true;
    Hooks.Written = [this](int row, const QString&) { WrittenRows.push_back(row); };
  }
  void TearDown() override {
    sc::SetMsgListViewSC(nullptr);
    ProcessRunning = false;
    GDirSectorFiles.clear();
  }
  void Write(const QString& name, double dy, const QString& sect) {
    TFileDocCad w(true);
    FillWork(w, dy, sect);
    TFileHandle h;
    ASSERT_TRUE(w.SaveToXmlFile(Tmp.filePath(name), false, false, h));
  }
  TLimRunResultUAT Run(const TLimJobUAT& job) {
    List.ClearAllMsg();
    sc::TUATReportRun run([] { return qint64(0); });
    return RunLimitMarkingUAT(run, Uat, job, Hooks);
  }
  TLimJobUAT Corridor(TLimNotationType t) {
    TLimJobUAT j;
    j.Kind = TLimJobUAT::AddNotare;
    j.Nota1 = QStringLiteral("PART-CORIDOR");
    j.Nota2 = QStringLiteral("FULL-CORIDOR");
    j.NotationType = t;
    j.TipLimUAT = tluCoridor;
    j.ParcLim = &Lim;
    return j;
  }
  QString Cell(const QString& name, int col, int row) {
    TFileDocCad w(true);
    int32_t ver = 0;
    EXPECT_TRUE(bool(w.LoadFromSCxmlFileToStrArray(Tmp.filePath(name), false, ver)));
    return w.Rows().Cell(col, row);
  }
  QString Obs(const QString& name, int row) {
    TImobil im;
    EXPECT_TRUE(im.LoadFromCsvString(Cell(name, wcImobil, row), u','));
    return im.FObservatii;
  }
  QString Dump() const { return sc::DumpReportSC(List); }

  QTemporaryDir Tmp;
  sc::TMsgListSC List;
  TFileUAT Uat;
  TParcela Lim;
  TLimRunHooksUAT Hooks;
  QString HeldName = QStringLiteral("c.SCxml");
  std::vector<int> WrittenRows;
  QByteArray Orig[4];
};

TEST_F(UatLimitRun, ObservationsAddedOnceWithTheBackupOfTheOriginalAndTheHeldFileUntouched) {
  PLOVIT_REQUIRE_TOOL("python3");
  int notices = 0;
  Hooks.ConfirmRewrite = [&] { return ++notices, true; };
  const auto res = Run(Corridor(nltObs));
  ASSERT_EQ(res.End, TLimRunEndUAT::Done);
  EXPECT_EQ(notices, 1);
  EXPECT_EQ(res.Found, 4);
  EXPECT_EQ(res.Examined, 6);
  EXPECT_EQ(WrittenRows, (std::vector<int>{1, 2}));
  EXPECT_EQ(res.Held, QStringList{Tmp.filePath("c.SCxml")});
  EXPECT_EQ(Obs("a.SCxml", 1), QStringLiteral("FULL-CORIDOR"));
  EXPECT_EQ(Obs("a.SCxml", 2), QStringLiteral("PART-CORIDOR"));
  EXPECT_EQ(Obs("a.SCxml", 3), QStringLiteral("veche"));
  // The held file and its (absent) backup.
  EXPECT_EQ(Bytes(Tmp.filePath("c.SCxml")), Orig[3]);
  EXPECT_FALSE(QFile::exists(Tmp.filePath("c.SCbak")));
  // The backups are the files as they were before the run.
  EXPECT_EQ(Bytes(Tmp.filePath("a.SCbak")), Orig[1]);
  EXPECT_EQ(Bytes(Tmp.filePath("b.SCbak")), Orig[2]);
  const QString d = Dump();
  EXPECT_TRUE(d.contains(QString::fromUtf8("  c.SCxml: fişierul este deschis într-un editor de sector şi nu a fost "
                                           "modificat @4,3")))
      << d.toStdString();
  EXPECT_TRUE(d.contains(QString::fromUtf8("**Indicatori finali**\n     Număr imobile cu notări adăugate: 4 din 6\n")))
      << d.toStdString();
  EXPECT_EQ(res.Summary, QString::fromUtf8("Număr imobile identificate: 4 din 6"));

  // Only the marked descriptions differ from the original.
  const QString orig = Tmp.filePath("a.orig");
  {
    QFile f(orig);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Orig[1]);
  }
  const auto r = plovit::test::Run(
      "/usr/bin/python3",
      {"-c",
       "import sys, xml.etree.ElementTree as ET\n"
       "a = list(ET.parse(sys.argv[1]).getroot().iter())\n"
       "b = list(ET.parse(sys.argv[2]).getroot().iter())\n"
       "print(len(a) == len(b))\n"
       "for x, y in zip(a, b):\n"
       "    if x.tag != y.tag or (x.text or '') != (y.text or '') or x.attrib != y.attrib:\n"
       "        print(y.tag, 'FULL-CORIDOR' in (y.text or ''), 'PART-CORIDOR' in (y.text or ''))\n",
       orig, Tmp.filePath("a.SCxml")});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(QString::fromUtf8(r.out), QStringLiteral("True\nCol10 True False\nCol10 False True\n"));

  // A second run writes nothing and keeps the backups of the first.
  const QByteArray afterA = Bytes(Tmp.filePath("a.SCxml"));
  WrittenRows.clear();
  const auto again = Run(Corridor(nltObs));
  EXPECT_EQ(again.Found, 0);
  EXPECT_TRUE(again.Written.isEmpty());
  EXPECT_TRUE(WrittenRows.empty());
  EXPECT_EQ(Bytes(Tmp.filePath("a.SCxml")), afterA);
  EXPECT_EQ(Bytes(Tmp.filePath("a.SCbak")), Orig[1]);
}

// A file written back by the run keeps every outline it holds: a row with
// an outline and no description, and a row whose outline stands beside its
// description, are written again as they were.
TEST_F(UatLimitRun, AFileWrittenBackKeepsItsOutlines) {
  {
    TFileDocCad w(true);
    FillWork(w, 100.0, QStringLiteral("1"));
    w.SetStringsGridRowsSize(5);
    w.Rows().SetCell(wcIdTeren, 4, QStringLiteral("14"));
    for (int r : {1, 4}) {
      auto o = std::make_unique<TParcela>();
      int k = 0;
      for (auto [x, y] : Sq(r == 1 ? 100 : 3000, r == 1 ? 200 : 3000, 50)) {
        TParcPoint pt;
        pt.FNoPt = QString::number(++k);
        pt.X = x, pt.Y = y;
        o->AddPoint(pt);
      }
      w.Rows().SetOutline(r, std::move(o));
    }
    TFileHandle h;
    ASSERT_TRUE(w.SaveToXmlFile(Tmp.filePath("a.SCxml"), false, false, h));
  }
  const QByteArray before = Bytes(Tmp.filePath("a.SCxml"));
  ASSERT_EQ(before.count("<EntPoly"), 2);
  Hooks.ConfirmRewrite = [] { return true; };
  const auto res = Run(Corridor(nltObs));
  ASSERT_EQ(res.End, TLimRunEndUAT::Done);
  ASSERT_TRUE(res.Written.contains(Tmp.filePath("a.SCxml"))) << res.Written.join(u',').toStdString();
  const QByteArray after = Bytes(Tmp.filePath("a.SCxml"));
  EXPECT_EQ(after.count("<EntPoly"), 2) << "no outline lost";
  TFileDocCad back(true);
  int32_t ver = 0;
  ASSERT_TRUE(back.LoadFromXmlFile(Tmp.filePath("a.SCxml"), ver));
  ASSERT_TRUE(back.Rows().Outline(4));
  EXPECT_EQ(back.Rows().Outline(4)->CountPoint(), 4);
  EXPECT_EQ(back.Rows().Outline(4)->GetPoint(2).FNoPt, QStringLiteral("3")) << "with its point names";
  EXPECT_EQ(Obs("a.SCxml", 1), QStringLiteral("FULL-CORIDOR"));
}

TEST_F(UatLimitRun, NotationsAddedAndClearedWithTheirFields) {
  HeldName = QStringLiteral("none");
  ASSERT_EQ(Run(Corridor(nltNotare)).Found, 6);
  TRegistrationList regs;
  ASSERT_TRUE(regs.LoadFromCsvString(Cell("b.SCxml", wcInscrieri, 2), u','));
  ASSERT_EQ(regs.Count(), 1);
  EXPECT_EQ(regs.GetRegistration(0).Notes, QStringLiteral("PART-CORIDOR"));
  EXPECT_EQ(regs.GetRegistration(0).LBPartType, 3);
  EXPECT_EQ(regs.GetRegistration(0).RegType, 1);
  EXPECT_TRUE(Cell("b.SCxml", wcInscrieri, 3).isEmpty() ||
              (regs.LoadFromCsvString(Cell("b.SCxml", wcInscrieri, 3), u','), regs.Count() == 0));

  TLimJobUAT clear;
  clear.Kind = TLimJobUAT::ClearNotare;
  clear.ContainText = QStringLiteral("coridor");
  const auto res = Run(clear);
  EXPECT_EQ(res.Found, 6);
  EXPECT_TRUE(Dump().contains(QString::fromUtf8("Număr imobile pentru care au fost şterse notările identificate: 6 din 9")));
  EXPECT_TRUE(Dump().contains(QString::fromUtf8("     Identificare după textul conţinut în notările înscrierilor: "
                                                "\u201Ecoridor\u201D")));
  regs.LoadFromCsvString(Cell("b.SCxml", wcInscrieri, 2), u',');
  EXPECT_EQ(regs.Count(), 0);

  TLimJobUAT clearObs;  // every observation
  EXPECT_EQ(Run(clearObs).Found, 9);
  EXPECT_TRUE(Obs("c.SCxml", 3).isEmpty());
  // An empty notation text clears nothing: the job does not run.
  TLimJobUAT none;
  none.Kind = TLimJobUAT::ClearNotare;
  EXPECT_EQ(Run(none).End, TLimRunEndUAT::Precondition);
}

TEST_F(UatLimitRun, HeldFileReleasedByItsHolderIsWrittenOnce) {
  int asked = 0;
  Hooks.Release = [&](int row, const QString& f) {
    EXPECT_EQ(row, 3);
    EXPECT_TRUE(f.endsWith("c.SCxml"));
    ++asked;
    HeldName = QStringLiteral("none");
    return true;
  };
  const auto res = Run(Corridor(nltObs));
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(res.Held.isEmpty());
  EXPECT_EQ(WrittenRows, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(Obs("c.SCxml", 2), QStringLiteral("PART-CORIDOR"));
}

TEST_F(UatLimitRun, RefusedNoticeChecksAndStopLeaveFilesAsTheyWere) {
  HeldName = QStringLiteral("none");
  Hooks.ConfirmRewrite = [] { return false; };
  EXPECT_EQ(Run(Corridor(nltObs)).End, TLimRunEndUAT::NotConfirmed);
  EXPECT_TRUE(List.TopNodes().empty());

  // A selection by limits never writes and never asks.
  TLimJobUAT sel;
  sel.Kind = TLimJobUAT::CheckSelect;
  sel.SelImobType = sitComplaAndPart;
  sel.Limits = {&Lim};
  const auto s = Run(sel);
  EXPECT_EQ(s.End, TLimRunEndUAT::Done);
  EXPECT_EQ(s.Found, 6);
  EXPECT_TRUE(s.Written.isEmpty());
  for (int r = 1; r <= 3; ++r) EXPECT_EQ(Bytes(Tmp.filePath(QString("abc").mid(r - 1, 1) + ".SCxml")), Orig[r]);

  // Stop pressed while the first file is written: the others are never reached.
  Hooks.ConfirmRewrite = {};
  Hooks.Written = [this](int row, const QString&) {
    WrittenRows.push_back(row);
    ProcessRunning = false;
  };
  const auto res = Run(Corridor(nltObs));
  EXPECT_EQ(res.End, TLimRunEndUAT::Stopped);
  EXPECT_EQ(WrittenRows, std::vector<int>{1});
  EXPECT_EQ(Bytes(Tmp.filePath("b.SCxml")), Orig[2]);
  EXPECT_EQ(Bytes(Tmp.filePath("c.SCxml")), Orig[3]);
  const QString d = Dump();
  EXPECT_TRUE(d.contains(QString::fromUtf8("Oprire forţată. Aşteptaţi ..."))) << d.toStdString();
  EXPECT_FALSE(d.contains(QStringLiteral("Indicatori finali")));
}

TEST_F(UatLimitRun, UatLimitWithoutSidesDoesNotRun) {
  TLimJobUAT j = Corridor(nltObs);
  j.TipLimUAT = tluUAT;
  EXPECT_EQ(Run(j).End, TLimRunEndUAT::Precondition);
  j.VecLimUAT.SetCountVecNumeUAT(1);
  j.VecLimUAT.SetVecNumeUAT(0, QStringLiteral("Dej"));
  j.VecLimUAT.SetCountVecLatUAT(1);
  j.VecLimUAT.SetVecLatUAT(0, {1, 2, 0});  // the east side
  HeldName = QStringLiteral("none");
  j.Nota1 = QStringLiteral("vecin ...");
  j.Nota2 = QStringLiteral("vecini ... şi ...");
  const auto res = Run(j);
  EXPECT_EQ(res.End, TLimRunEndUAT::Done);
  EXPECT_EQ(Obs("a.SCxml", 2), QStringLiteral("vecin Dej"));
  EXPECT_EQ(Obs("a.SCxml", 1), QStringLiteral("veche"));
  EXPECT_EQ(res.Outside, 3);
  EXPECT_TRUE(Dump().contains(QString::fromUtf8("     Număr imobile ce sunt complet în afara limitei UAT-ului: 3")));
}

TEST(UatSectorTableCheck, InItsOrder) {
  struct TRowDef {
    const char* handle;
    const char* nr;
    const char* file;
    int points;
  };
  struct TCase {
    const char* what;
    std::vector<TRowDef> rows;
    bool handles, outlines;
    int msg, col, row;
  };
  const std::vector<TCase> cases = {
      {"empty", {}, true, true, 730, 1, 1},
      {"good", {{"1A", "1", "a", 4}, {"0", "2", "b", 3}, {"0", "3", "c", 3}}, true, true, 0, 0, 0},
      {"same handle, later row", {{"1A", "1", "a", 4}, {"1A", "2", "b", 4}}, true, true, 1491, 1, 2},
      {"same handle not asked", {{"1A", "1", "a", 4}, {"1A", "2", "b", 4}}, false, true, 0, 0, 0},
      {"no number", {{"1A", "1", "a", 4}, {"2", "", "b", 4}}, true, true, 1611, 2, 2},
      {"same number", {{"1A", "1", "a", 4}, {"2", "1", "b", 4}}, true, true, 1661, 2, 2},
      {"same file on the number cell", {{"1A", "1", "a", 4}, {"2", "2", "a", 4}}, true, true, 1662, 2, 2},
      {"no outline", {{"1A", "1", "a", 0}}, true, true, 141, 1, 1},
      {"two points", {{"1A", "1", "a", 2}}, true, true, 1410, 1, 1},
      {"outlines not asked", {{"1A", "1", "a", 2}}, true, false, 0, 0, 0},
  };
  for (const TCase& c : cases) {
    TMemRowStore t(kUATSectorColCount, int(c.rows.size()) + 1);
    for (size_t i = 0; i < c.rows.size(); ++i) {
      const int r = int(i) + 1;
      t.SetCell(kUATColHandle, r, c.rows[i].handle);
      t.SetCell(kUATColSectNr, r, c.rows[i].nr);
      t.SetCell(kUATColFile, r, c.rows[i].file);
      if (c.rows[i].points) {
        auto p = std::make_unique<TParcela>();
        for (int k = 0; k < c.rows[i].points; ++k) p->AddPoint(k, k * k);
        t.SetOutline(r, std::move(p));
      }
    }
    const TSectorCheckUAT r = IsValidSectorTable(t, c.handles, c.outlines);
    EXPECT_EQ(r.MsgNo, c.msg) << c.what;
    EXPECT_EQ(r.Ok, c.msg == 0) << c.what;
    if (c.msg) {
      EXPECT_EQ(r.Col, c.col) << c.what;
      EXPECT_EQ(r.Row, c.row) << c.what;
    }
  }
}

}  // namespace
}  // namespace plovit::cadastre::editing
