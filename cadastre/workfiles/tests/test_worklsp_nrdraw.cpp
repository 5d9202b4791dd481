// The current- and postal-number scripts run in the simulated CAD: one
// attributed block per number at the point worked out by hand (left of the
// centre; along the street front outside and inside), "FN" on a courtyard,
// the width-factor rule, a second run that replaces the blocks, and the
// failures: missing block file, a stop, nothing to number.
#include "WorkTestKit.h"

#include "CadsimTest.h"
#include "LspTestKit.h"

#include "FontMeasure.h"
#include "Imobil.h"
#include "ProcessFlag.h"
#include "RecordingSink.h"
#include "RegistersFixture.h"
#include "WorkLspNr.h"

#include <QRegularExpression>
#include <QTemporaryDir>

namespace {
// Every session of these tests is run again in the cadsim program.
const bool kProgramMode = cadsimtest::ProgramModeSuite();
}  // namespace

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre;
using cadsimtest::Sim;

namespace {

// A property whose land has the given vertices, use category and street.
QString NrProperty(std::initializer_list<std::tuple<const char*, double, double>> pts, const QString& categ,
                   const QString& street) {
  TImobil imob;
  auto land = wftest::Outline(pts);
  land->SetIsTeren(true);
  TSubParcela sp;
  sp.CategFol = categ;
  sp.Smas = 100;
  land->SubParceleList.Add(sp);
  imob.Parcele.Add(land.release());
  imob.FAddress.SetAddressSiruta(101);  // in the town
  if (!street.isEmpty()) imob.FAddress.SetStreet(13, street);
  return imob.SaveToCsvString(ChCsvGrid);
}

// Row 1: a property on Lalelor (0..10 x 0..10, number 5); row 2: the road
// of Lalelor below it; row 3: a courtyard on Teilor (no road) east of row 1,
// without number; row 4: a field above row 3.
struct NrFixture {
  QTemporaryDir dir;
  TFileDocCad work{true};
  cadastre::TOptNrCrt crt;
  cadastre::TOptNrPost post;
  QString script;
  NrFixture() {
    EXPECT_TRUE(plovit::test::LoadRegistersFixture());
    TMemRowStore rows(kSectorColCount, 5);
    rows.SetCell(wcIdTeren, 1, QStringLiteral("11"));
    rows.SetCell(wcStrada, 1, QStringLiteral("Lalelor"));
    rows.SetCell(wcNrPostal, 1, QStringLiteral("5"));
    rows.SetCell(wcImobil, 1, NrProperty({{"1", 0, 0}, {"2", 10, 0}, {"3", 10, 10}, {"4", 0, 10}}, "A", "Lalelor"));
    rows.SetCell(wcIdTeren, 2, QStringLiteral("12"));
    rows.SetCell(wcStrada, 2, QStringLiteral("Lălelor"));
    rows.SetCell(wcImobil, 2,
                 NrProperty({{"5", 0, -6}, {"6", 20, -6}, {"7", 20, 0}, {"2", 10, 0}, {"1", 0, 0}}, "DR", "Lalelor"));
    rows.SetCell(wcIdTeren, 3, QStringLiteral("13"));
    rows.SetCell(wcStrada, 3, QStringLiteral("Teilor"));
    rows.SetCell(wcImobil, 3, NrProperty({{"2", 10, 0}, {"7", 20, 0}, {"8", 20, 10}, {"3", 10, 10}}, "CC", "Teilor"));
    rows.SetCell(wcIdTeren, 4, QStringLiteral("14"));
    rows.SetCell(wcImobil, 4, NrProperty({{"3", 10, 10}, {"8", 20, 10}, {"9", 20, 20}, {"10", 10, 20}}, "A", {}));
    work.Rows().TakeRows(rows);
    work.Info().SectNr = QStringLiteral("7");
    work.Info().Siruta = 100;
    auto& o = work.OptSectCad();
    o.DrawIdTeren = o.IncIdTeren = o.DrawOrizEti = true;
    o.DrawPers = o.DrawInfoSupl = o.PozAutoEti = false;
    // the blocks: an attribute definition of the number each
    for (const char* b : {"NrCrt", "NrPost"}) {
      Sim blk;
      EXPECT_TRUE(blk.Run(QStringLiteral("(entmake '((0 . \"ATTDEF\") (8 . \"0\") (10 0.0 0.0 0.0) (40 . 1.0) (1 . \"\") "
                                         "(3 . \"Nr\") (2 . \"%1\") (70 . 0)))")
                              .arg(QString::fromLatin1(b).toUpper())));
      QString why;
      EXPECT_TRUE(blk.s.SaveDxf(dir.filePath(QString::fromLatin1(b) + ".dwg"), &why)) << why.toStdString();
    }
    crt.BlkNrCrt = dir.filePath("NrCrt.dwg");
    crt.TipPoz = 3;
    crt.ProcDistEti = 50;
    crt.LngMaxAtr = 0;
    post.BlkNrPost = dir.filePath("NrPost.dwg");
    post.TipPoz = 6;
    post.DistLim = 6;
    post.LngMaxAtr = 0;
    script = dir.filePath("Entities.lsp");
  }
  ~NrFixture() { ResetVocabRegisters(); }
  bool Crt() { return SaveNrCrtToLspFile(work, script, QStringLiteral("Arial"), crt, 0, 2, 1, 0.5, 1000); }
  bool Post() { return SaveNrPostToLspFile(work, script, QStringLiteral("Arial"), post, 0, 2, 1, 0.5, 1000); }
};

// Every insert of the block: "value x y rotation width-factor", sorted and
// joined by "|".
QString NrInserts(Sim& sim, const QString& blk) {
  QString v = sim.Eval(QStringLiteral(
      "(progn (setq s (ssget \"_X\" '((0 . \"INSERT\") (2 . \"%1\"))) i 0 out \"\")"
      "(if s (repeat (sslength s) (setq e (entget (ssname s i)) a (entget (entnext (ssname s i))) i (1+ i))"
      "(setq out (strcat out \"|\" (cdr (assoc 1 a)) \" \" (rtos (car (cdr (assoc 10 e))) 2 3) \" \" "
      "(rtos (cadr (cdr (assoc 10 e))) 2 3) \" \" (rtos (cdr (assoc 50 e)) 2 4) \" \" "
      "(rtos (cond ((cdr (assoc 41 a))) (0.0)) 2 2)))))"
      "out)")
                       .arg(blk));
  if (!v.startsWith(u'"')) return v;
  QStringList l = v.mid(2, v.size() - 3).split(u'|');
  l.sort();
  return l.join(u'|');
}

bool NrRun(Sim& sim, const QString& file) {
  const bool ok = sim.RunFile(file);
  EXPECT_EQ(sim.s.Errors(), 0) << sim.Log().toStdString();
  return ok;
}

}  // namespace

TEST(WorkLspNrDraw, CurrentNumbersLeftOfTheCentreAndASecondRunReplacesThem) {
  wftest::TGlobalsGuard guard;
  NrFixture f;
  ASSERT_TRUE(f.Crt());
  EXPECT_EQ(lsptestkit::CheckScript(f.script), QString());
  // golden lines: the old blocks of the window deleted, the definition
  // loaded on layer 0, one insert and its turn per number
  const QStringList lines = QString::fromLatin1(wftest::ReadBytes(f.script)).split("\r\n");
  EXPECT_TRUE(lines.contains("(DelBlockNameInWin \"NrCrt\" (list -4.0 -10.0) (list 24.0 24.0))"))
      << lines.filter("DelBlockNameInWin").join("\n").toStdString();
  EXPECT_EQ(lines.filter(QRegularExpression("^\\(IBK_1 \"NrCrt\" ")).size(), 4);
  EXPECT_TRUE(lines.contains("(RotLastEnt (list 2.5 5) 0)")) << lines.filter("RotLastEnt").join("\n").toStdString();
  const QString lay = f.work.OptSectCad().GetLayName(3, 0, 100, QString(), QStringLiteral("7"));
  EXPECT_TRUE(lines.contains("(IBK_1 \"NrCrt\" 2.5 5.0 1.0 \"NRCRT\" \"1\" nil \"" + lay + "\" 0.0)"))
      << lines.filter("(IBK_1").join("\n").toStdString();
  Sim sim;
  ASSERT_TRUE(NrRun(sim, f.script)) << sim.Log().toStdString();
  // Left of the centre, half way to the outline; the road's centre is the
  // middle of its rectangle.
  double cx, cy, co;
  TPoly2D road;
  for (auto [x, y] : {std::pair{0., -6.}, {20., -6.}, {20., 0.}, {10., 0.}, {0., 0.}}) road.AddPoint(x, y);
  road.SetClosed(true);
  road.CalcCentroid(cx, cy, co);
  const QString roadAt = QStringLiteral("2 %1 %2 0.0000 1.00").arg(cx / 2, 0, 'f', 3).arg(cy, 0, 'f', 3);
  const QString want = QStringLiteral("1 2.500 5.000 0.0000 1.00|%1|3 12.500 5.000 0.0000 1.00|4 12.500 15.000 0.0000 1.00").arg(roadAt);
  EXPECT_EQ(NrInserts(sim, "NrCrt"), want);
  // the layer of the land labels
  EXPECT_EQ(sim.Eval("(cdr (assoc 8 (entget (ssname (ssget \"_X\" '((0 . \"INSERT\"))) 0))))"),
            '"' + f.work.OptSectCad().GetLayName(3, 0, 100, QString(), QStringLiteral("7")) + '"');
  // a second run leaves one block per number
  ASSERT_TRUE(f.Crt());
  ASSERT_TRUE(NrRun(sim, f.script));
  EXPECT_EQ(NrInserts(sim, "NrCrt"), want);
}

TEST(WorkLspNrDraw, PostalNumbersAlongTheStreetFrontOutsideAndInside) {
  wftest::TGlobalsGuard guard;
  NrFixture f;
  TImobil probe;
  ASSERT_TRUE(probe.LoadFromCsvString(f.work.GetCell(wcImobil, 1), ChCsvGrid));
  ASSERT_EQ(probe.FAddress.DestTerenType(), 1);  // the register puts 101 in the town
  ASSERT_TRUE(f.Post());
  Sim sim;
  ASSERT_TRUE(NrRun(sim, f.script)) << sim.Log().toStdString();
  // Row 1: 6 below the middle of its side on the road; row 3 (no road of
  // its street): 6 beyond its one free side, the text along it.
  const QString outside = NrInserts(sim, "NrPost");
  EXPECT_TRUE(outside.startsWith("5 5.000 -6.000 0.0000 1.00|FN 26.000 5.000 ")) << outside.toStdString();
  EXPECT_TRUE(outside.endsWith(" 1.5708 1.00")) << outside.toStdString();
  // a second run replaces them too, though they lie further out than the
  // labels' margin
  ASSERT_TRUE(f.Post());
  ASSERT_TRUE(NrRun(sim, f.script));
  EXPECT_EQ(NrInserts(sim, "NrPost"), outside);
  // kind 5: as far inside
  f.post.TipPoz = 5;
  ASSERT_TRUE(f.Post());
  Sim in;
  ASSERT_TRUE(NrRun(in, f.script));
  EXPECT_TRUE(NrInserts(in, "NrPost").startsWith("5 5.000 6.000 0.0000 1.00|FN 14.000 5.000 "))
      << NrInserts(in, "NrPost").toStdString();
}

TEST(WorkLspNrDraw, WidthFactorRule) {
  wftest::TGlobalsGuard guard;
  NrFixture f;
  const double w = TextWidthToDrawing(QStringLiteral("1"), QStringLiteral("ROMAND"), 2);
  ASSERT_GT(w, 0);
  f.crt.LngMaxAtr = 0.84 * w;  // narrower than 0.85 of the text: the factor fits it
  ASSERT_TRUE(f.Crt());
  Sim a;
  ASSERT_TRUE(NrRun(a, f.script));
  EXPECT_TRUE(NrInserts(a, "NrCrt").startsWith("1 2.500 5.000 0.0000 0.84|")) << NrInserts(a, "NrCrt").toStdString();
  f.crt.LngMaxAtr = 0.86 * w;  // only slightly narrower: the attribute keeps its own
  ASSERT_TRUE(f.Crt());
  Sim b;
  ASSERT_TRUE(NrRun(b, f.script));
  EXPECT_TRUE(NrInserts(b, "NrCrt").startsWith("1 2.500 5.000 0.0000 1.00|")) << NrInserts(b, "NrCrt").toStdString();
}

TEST(WorkLspNrDraw, FailuresLeaveNoScriptToSend) {
  wftest::TGlobalsGuard guard;
  NrFixture f;
  vocabtest::TRecordingSink sink;
  // a missing block file: message 100, the old script kept
  ASSERT_TRUE(wftest::WriteBytes(f.script, "(princ)\r\n"));
  f.crt.BlkNrCrt = f.dir.filePath("none/NrCrt.dwg");
  EXPECT_FALSE(f.Crt());
  ASSERT_EQ(sink.shown.size(), 1);
  EXPECT_TRUE(sink.shown[0].text.contains(f.dir.filePath("none/NrCrt.dwg"))) << sink.shown[0].text.toStdString();
  EXPECT_EQ(wftest::ReadBytes(f.script), QByteArray("(princ)\r\n"));
  // nothing to number: the script is emptied
  for (int r = 1; r <= 4; ++r) f.work.Rows().SetCell(wcNrPostal, r, QString());
  f.work.Rows().SetCell(wcImobil, 3, QString());
  EXPECT_FALSE(f.Post());
  EXPECT_TRUE(QFileInfo::exists(f.script));
  EXPECT_EQ(QFileInfo(f.script).size(), 0);
  // a script that cannot be written: false
  f.work.Rows().SetCell(wcNrPostal, 1, QStringLiteral("5"));
  EXPECT_FALSE(SaveNrPostToLspFile(f.work, f.dir.filePath("none/x.lsp"), QStringLiteral("Arial"), f.post, 0, 2, 1, 0.5,
                                   1000));
  // a stop during the rows: emptied, false
  struct StopAfter : TWorkProgress {
    int left = 3;
    void Start(int) override {}
    void Step() override {
      if (--left == 0) ProcessRunning = false;
    }
    void Finish() override {}
  } stop;
  f.work.SetProgress(&stop);
  f.crt.BlkNrCrt = f.dir.filePath("NrCrt.dwg");
  const bool running = ProcessRunning;
  ProcessRunning = true;
  EXPECT_FALSE(f.Crt());
  ProcessRunning = running;
  f.work.SetProgress(nullptr);
  EXPECT_EQ(QFileInfo(f.script).size(), 0);
}

TEST(WorkLspNrDraw, OutlineListFromTheRows) {
  wftest::TGlobalsGuard guard;
  NrFixture f;
  f.work.Rows().SetOutline(2, wftest::Square(100, 100, 5, QStringLiteral("Q")));
  f.work.Rows().SetCell(wcImobil, 4, QString());
  f.work.SetLstPolyFromGrid();
  const auto& l = f.work.LstPoly();
  ASSERT_EQ(l.size(), 5u);
  EXPECT_FALSE(l[0]);
  ASSERT_TRUE(l[1] && l[2] && l[3]);
  EXPECT_EQ(l[1]->Count(), 4);                   // the property's land
  EXPECT_DOUBLE_EQ(l[2]->GetPoint(0).X, 100.0);  // the outline of column 1 first
  EXPECT_FALSE(l[4]);                            // nothing
}

// A hostile postal number passes into its attribute unchanged and runs
// nothing; a property with no road and no free side is numbered below its
// label, half way to the outline.
TEST(WorkLspNrDraw, HostileNumberAndNoFront) {
  wftest::TGlobalsGuard guard;
  NrFixture f;
  const QString hostile = QStringLiteral("5\"a\\b;c (command \"_.ERASE\" \"_ALL\" \"\")");
  f.work.Rows().SetCell(wcNrPostal, 1, hostile);
  // row 3 shut in: its free east side now borders a field (row 4 made wider)
  f.work.Rows().SetCell(wcImobil, 4,
                        NrProperty({{"3", 10, 10}, {"8", 20, 10}, {"7", 20, 0}, {"12", 30, 0}, {"9", 30, 20}, {"10", 10, 20}},
                                   "A", {}));
  ASSERT_TRUE(f.Post());
  Sim sim;
  ASSERT_TRUE(NrRun(sim, f.script)) << sim.Log().toStdString();
  EXPECT_FALSE(sim.Log().contains("ERASE")) << sim.Log().toStdString();
  sim.SetStr("WLH", hostile);
  EXPECT_EQ(sim.Eval("(progn (setq s (ssget \"_X\" '((0 . \"INSERT\"))) i 0 hit nil)"
                     "(repeat (sslength s) (if (= WLH (cdr (assoc 1 (entget (entnext (ssname s i)))))) (setq hit T)) "
                     "(setq i (1+ i))) hit)"),
            "T");
  // FN below the one label of row 3 (its identifier, framed, at the centre
  // 15,5): from 15, 3.5 half way down to 0
  EXPECT_TRUE(NrInserts(sim, "NrPost").contains("FN 15.000 1.750 0.0000 1.00")) << NrInserts(sim, "NrPost").toStdString();
}

// A multiple-cadastre work: the number above the parcel-number label, on
// the land label layer of its list.
TEST(WorkLspNrDraw, MultipleCadastreNumberAboveItsLabel) {
  wftest::TGlobalsGuard guard;
  NrFixture f;
  TFileDocCad cm(false);
  TMemRowStore rows(kCadMultiColCount, 2);
  rows.SetCell(wcParcela, 1, QStringLiteral("12"));
  rows.SetOutline(1, wftest::Square(0, 0, 10, QStringLiteral("M")));
  cm.Rows().TakeRows(rows);
  cm.Info().Siruta = 100;
  auto& o = cm.OptCadMulti();
  o.DrawNrParc = o.IncNrParc = o.DrawOrizEti = true;
  o.DrawPers = o.DrawInfoSupl = o.PozAutoEti = false;
  f.crt.TipPoz = 1;
  ASSERT_TRUE(SaveNrCrtToLspFile(cm, f.script, QStringLiteral("Arial"), f.crt, 0, 2, 1, 0.5, 1000));
  Sim sim;
  ASSERT_TRUE(NrRun(sim, f.script)) << sim.Log().toStdString();
  EXPECT_EQ(NrInserts(sim, "NrCrt"), "1 5.000 8.250 0.0000 1.00");
  EXPECT_EQ(sim.Eval("(cdr (assoc 8 (entget (ssname (ssget \"_X\" '((0 . \"INSERT\"))) 0))))"),
            '"' + o.GetLayName(1, 0, 100, QString()) + '"');
}

// The numbers' blocks named and valued with Romanian letters: a second run
// of either script in the same drawing still leaves one block per number.
TEST(WorkLspNrDraw, ASecondRunFindsBlocksAndNumbersWithRomanianLetters) {
  wftest::TGlobalsGuard guard;
  NrFixture f;
  const QString crt = QString::fromUtf8("NrCrt ă ş ţ ș ț"), post = QString::fromUtf8("NrPost ș ț");
  ASSERT_TRUE(QFile::copy(f.dir.filePath("NrCrt.dwg"), f.dir.filePath(crt + ".dwg")));
  ASSERT_TRUE(QFile::copy(f.dir.filePath("NrPost.dwg"), f.dir.filePath(post + ".dwg")));
  f.crt.BlkNrCrt = f.dir.filePath(crt + ".dwg");
  f.post.BlkNrPost = f.dir.filePath(post + ".dwg");
  f.work.Rows().SetCell(wcNrPostal, 1, QString::fromUtf8("5ș ţ"));
  Sim sim;
  for (int run = 1; run <= 2; ++run) {
    ASSERT_TRUE(f.Crt());
    ASSERT_TRUE(NrRun(sim, f.script)) << sim.Log().toStdString();
    ASSERT_TRUE(f.Post());
    ASSERT_TRUE(NrRun(sim, f.script)) << sim.Log().toStdString();
    EXPECT_EQ(NrInserts(sim, crt).count(u'|'), 3) << "run " << run << " " << NrInserts(sim, crt).toStdString();
    const QString posts = NrInserts(sim, post);
    EXPECT_EQ(posts.count(u'|'), 1) << "run " << run << " " << posts.toStdString();
    EXPECT_TRUE(posts.startsWith(QString::fromUtf8("5ș ţ "))) << posts.toStdString();
  }
}
