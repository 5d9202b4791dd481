// The UAT outline script run in the simulated CAD: sector outlines with
// their number blocks, one limit of each kind on the layers of its kind,
// 13-string data lists, the UAT record, the answer file with the limits'
// rows after the sector table's; a second run updates in place; an empty
// limit layer takes the current layer; a missing block file.
#include "WorkTestKit.h"

#include "CadsimTest.h"
#include "LspTestKit.h"

#include "CodesVUD.h"
#include "Imobil.h"
#include "WorkPathsVUD.h"
#include "LspContainer.h"
#include "RecordingSink.h"
#include "WorkLspUAT.h"

#include <QDir>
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

const QString kHostile = QStringLiteral("a\"b\\c;d (command \"_.ERASE\" \"_ALL\" \"\")\nx");

QString Unq(const QString& s) { return s.size() >= 2 && s.startsWith(u'"') ? s.mid(1, s.size() - 2) : s; }

struct UatFixture {
  QTemporaryDir dir;
  TMemRowStore limits{kUATLimitColCount, 7};
  TFileUAT uat{nullptr, &limits};
  cadastre::TOptSectCad os;
  TWorkLspParams p;
  UatFixture() {
    TMemRowStore s(kUATSectorColCount, 3);
    for (int r = 1; r <= 2; ++r) {
      s.SetCell(2, r, QString::number(r));
      s.SetCell(5, r, kHostile);
      s.SetOutline(r, wftest::Square(1000 + 200 * r, 2000, 200, QStringLiteral("S"), r * 4));
      s.SetCellTag(kUATColFile, r, 1700000000 + r);
    }
    uat.Sectors().TakeRows(s);
    // one limit of each kind (rows 1 to 5: UAT, built-up area, tarla,
    // selection, corridor) and row 6 without kind
    for (int r = 1; r <= 6; ++r) {
      limits.SetCell(2, r, QStringLiteral("limita %1").arg(r));
      limits.SetCell(kUATLimitColKind, r, r == 6 ? QString() : CodeText(ctLimitType, uint8_t(r - 1), 0));
      limits.SetCell(kUATLimitColVec, r, r == 3 ? QStringLiteral("T12") : kHostile);
      limits.SetOutline(r, wftest::Square(1000 + 10 * r, 2000 + 10 * r, 50, QStringLiteral("L"), r * 4));
    }
    uat.Info().Siruta = 100;
    uat.NumeUAT = QStringLiteral("Comuna");
    uat.Info().LucrNr = kHostile;
    uat.OptUAT().DrawBlkSectNr = true;
    // the sector-number block and the tarla block (found beside the script)
    for (const char* b : {"NrSector.dwg", "NrTarla.dwg"}) {
      Sim blk;
      EXPECT_TRUE(blk.Run("(entmake '((0 . \"ATTDEF\") (8 . \"0\") (10 0.0 0.0 0.0) (40 . 1.0) (1 . \"\") "
                          "(3 . \"Nr\") (2 . \"NR\") (70 . 0)))"));
      QString why;
      EXPECT_TRUE(blk.s.SaveDxf(dir.filePath(b), &why)) << why.toStdString();
    }
    os.BlkNrSC = dir.filePath("NrSector.dwg");
    os.AtribNrSC = QStringLiteral("NR");
    p.SenderHandle = 77;
    p.FileName = dir.filePath(QStringLiteral("Entities.lsp"));
    p.FileTmp = dir.filePath(QStringLiteral("answer.txt"));
    p.OldHost = 0;
  }
};

}  // namespace

TEST(WorkLspUAT, SectorsAndLimitsDrawnAndUpdatedInPlace) {
  wftest::TGlobalsGuard guard;
  UatFixture f;
  ASSERT_TRUE(SaveToLspFile(f.uat, f.os, f.p));
  EXPECT_EQ(lsptestkit::CheckScript(f.p.FileName), QString());
  const QString text = QString::fromUtf8(wftest::ReadBytes(f.p.FileName));
  // the tarla limit carries its block call, the others none
  EXPECT_TRUE(text.contains("codDrawNew nil nil nil nil nil DrawBlkTarla T \"NrTarla\" \"NR\" 0.0))"));
  EXPECT_EQ(text.count("codDrawNew nil nil nil nil nil nil nil \"\" \"\" 0.0))"), 5);
  EXPECT_EQ(text.count("DrawBlkSect T \"NrSector\" \"NR\" 0.0000))"), 2);
  // golden lines: a sector's update call, a limit's identity and the result line
  const QStringList lines = text.split("\r\n");
  EXPECT_TRUE(lines.contains(
      "(setq LstRslt (UpdateParcTCX entpl entpltVx 4 nil nil nil NrParc NmParc SupParc pttxt1 pttxt2 pttxt3 OrTxt nil "
      "nil LstImobData LayTerPoly LayTerText \"\" 1.0 1.0 1.0 0.0 codDrawNew DrawIdTeren nil nil nil nil DrawBlkSect T "
      "\"NrSector\" \"NR\" 0.0000))"));
  EXPECT_TRUE(lines.contains("(setq Sidteren \"limita 3\" Sidrow \"6\" ssHnd \"\" codEntExist (member ssHnd LstAllEnt) "
                             "codDrawNew T)"));
  EXPECT_EQ(lines.count("(if LstRslt (setq npm (+ npm (car LstRslt)) npd (+ npd (cadr LstRslt)) ssHnd (caddr LstRslt) "
                        "LstPolyOut (append LstPolyOut (list (list ssHnd Sidteren Sidrow nil nil nil))) npa (+ npa 1)))"),
            8);
  EXPECT_TRUE(lines.contains("(setq DrawBlkTarla T)"));
  // a script that cannot be written gives false
  TWorkLspParams bad = f.p;
  bad.FileName = f.dir.filePath("none/Entities.lsp");
  EXPECT_FALSE(SaveToLspFile(f.uat, f.os, bad));
  EXPECT_FALSE(SaveAllImobToLspFile(f.uat, f.os, bad));
  plovit::cadsim::SessionOptions so;
  so.activeX = true;
  Sim sim(so);
  sim.replay = false;  // the drawing is saved midway: the save makes handles a replay does not
  std::vector<QString> sent;
  sim.s.sendText = [&](quint64, const QString& t, int) { sent.push_back(t); };
  ASSERT_TRUE(sim.RunFile(f.p.FileName)) << sim.Log().toStdString();
  EXPECT_EQ(sim.s.Errors(), 0) << sim.Log().toStdString();
  EXPECT_EQ(sim.Eval("npa"), "8");
  EXPECT_EQ(sent, std::vector<QString>{"DONE"});
  QStringList h;
  for (int i = 0; i < 8; ++i) h << Unq(sim.Eval(QStringLiteral("(car (nth %1 LstPolyOut))").arg(i)));
  auto ent = [&](const QString& hd, int code) {
    return sim.Eval(QStringLiteral("(cdr (assoc %1 (entget (handent \"%2\"))))").arg(code).arg(hd));
  };
  // closed outlines on their layers: the sectors on sector item 0, each
  // limit on the polyline item of its kind (the one without kind as a selection)
  const QString secLay = f.os.GetLayName(0, 100, 100, "Comuna", "Comuna");
  EXPECT_EQ(ent(h[0], 8), '"' + secLay + '"');
  EXPECT_EQ(ent(h[0], 70), "1");
  const int polyItem[] = {0, 2, 8, 6, 4, 6};
  for (int k = 0; k < 6; ++k)
    EXPECT_EQ(ent(h[2 + k], 8), '"' + f.uat.OptUAT().GetLayName(polyItem[k], 100, "Comuna") + '"') << k;
  // the data lists: 13 strings, no coordinates, the hostile text unchanged
  auto data = [&](const QString& hd, const QString& expr) {
    return sim.Eval(QStringLiteral("(%1 (vlax-ldata-get (handent \"%2\") \"IMOB_DATA\"))").arg(expr, hd));
  };
  EXPECT_EQ(data(h[0], "length"), "13");
  EXPECT_EQ(data(h[0], "last"), "\"100,17.3\"");
  EXPECT_EQ(data(h[0], "nth 11"), "\"1700000001\"");
  EXPECT_EQ(data(h[3], "length"), "13");
  EXPECT_EQ(data(h[3], "last"), "\"-1,17.3\"");
  EXPECT_EQ(data(h[3], "nth 11"), "\"2\"");
  sim.SetStr("WLH", kHostile);
  EXPECT_EQ(sim.Eval(QStringLiteral("(= WLH (nth 3 (vlax-ldata-get (handent \"%1\") \"IMOB_DATA\")))").arg(h[0])), "T");
  EXPECT_EQ(sim.Eval(QStringLiteral("(= WLH (nth 3 (vlax-ldata-get (handent \"%1\") \"IMOB_DATA\")))").arg(h[2])), "T");
  // the sector-number blocks and the tarla's
  EXPECT_EQ(lsptestkit::TopInserts(sim.s.Dump(), "NrSector"), 2) << sim.s.Dump().toStdString();
  EXPECT_EQ(lsptestkit::TopInserts(sim.s.Dump(), "NrTarla"), 1);
  EXPECT_TRUE(sim.s.Dump().contains("\"T12\""));
  // the UAT record
  EXPECT_EQ(sim.Eval("(- (length (dictsearch (namedobjdict) \"PLOVIT_UAT\")) 4)"), "35");
  EXPECT_FALSE(sim.Log().contains("ERASE")) << sim.Log().toStdString();
  // the answer file: the limits' rows after the sector table's three rows
  const QString ans = cadsimtest::Utf16Lines(f.p.FileTmp);
  EXPECT_TRUE(ans.contains(QStringLiteral("PARC_IMOB|%1|1|ENDC").arg(h[0]))) << ans.toStdString();
  EXPECT_TRUE(ans.contains(QStringLiteral("PARC_IMOB|%1|4|ENDC").arg(h[2]))) << ans.toStdString();
  EXPECT_TRUE(ans.contains(QStringLiteral("PARC_IMOB|%1|9|ENDC").arg(h[7]))) << ans.toStdString();
  // the saved drawing read by GDAL: the outlines closed on their layers
  {
    const QString dxf = f.dir.filePath(QStringLiteral("uat.dxf"));
    QString why;
    ASSERT_TRUE(sim.s.SaveDxf(dxf, &why)) << why.toStdString();
    PLOVIT_REQUIRE_TOOL("ogrinfo");
    const auto feats = cadsimtest::Ogr(dxf);
    for (int i = 0; i < 8; ++i) {
      ASSERT_TRUE(feats.count(h[i])) << i;
      EXPECT_EQ('"' + feats.at(h[i]).layer + '"', ent(h[i], 8)) << i;
      // a closed ring: five vertices, the last on the first
      const QString g = feats.at(h[i]).geometry;
      const QStringList v = g.mid(g.indexOf(u'(') + 1).remove(u')').split(u',');
      EXPECT_TRUE(v.size() == 5 && v.first().trimmed() == v.last().trimmed()) << g.toStdString();
    }
  }
  // a second run with the handles updates in place
  for (int r = 1; r <= 2; ++r) f.uat.Sectors().SetCell(1, r, h[r - 1]);
  for (int r = 1; r <= 6; ++r) f.limits.SetCell(1, r, h[r + 1]);
  ASSERT_TRUE(SaveToLspFile(f.uat, f.os, f.p));
  ASSERT_TRUE(sim.RunFile(f.p.FileName)) << sim.Log().toStdString();
  EXPECT_EQ(sim.s.Errors(), 0) << sim.Log().toStdString();
  for (int i = 0; i < 8; ++i) EXPECT_EQ(Unq(sim.Eval(QStringLiteral("(car (nth %1 LstPolyOut))").arg(i))), h[i]);
  EXPECT_EQ(sim.Eval("npd"), "0");
  EXPECT_EQ(lsptestkit::TopInserts(sim.s.Dump(), "NrSector"), 2);
  EXPECT_EQ(lsptestkit::TopInserts(sim.s.Dump(), "NrTarla"), 1);
}

TEST(WorkLspUAT, EmptyLayersTakeTheCurrentOneAndAMissingBlockStops) {
  wftest::TGlobalsGuard guard;
  UatFixture f;
  // every UAT layer template empty: the limits' roles read CLAYER
  for (auto& it : f.uat.OptUAT().LstLayDraw.LstItems) it.Nume.clear();
  ASSERT_TRUE(SaveToLspFile(f.uat, f.os, f.p));
  const QString text = QString::fromUtf8(wftest::ReadBytes(f.p.FileName));
  EXPECT_TRUE(text.contains("(setq LayLimPoly (getvar \"CLAYER\"))"));
  plovit::cadsim::SessionOptions so;
  so.activeX = true;
  Sim sim(so);
  ASSERT_TRUE(sim.RunFile(f.p.FileName)) << sim.Log().toStdString();
  EXPECT_EQ(sim.s.Errors(), 0) << sim.Log().toStdString();
  EXPECT_EQ(sim.Eval("npa"), "8");
  // a missing block file: message 100, no script
  vocabtest::TRecordingSink sink;
  QFile::remove(f.p.FileName);
  f.os.BlkNrSC = f.dir.filePath("nowhere/NrSector.dwg");
  EXPECT_FALSE(SaveToLspFile(f.uat, f.os, f.p));
  ASSERT_EQ(sink.shown.size(), 1);
  EXPECT_TRUE(sink.shown[0].text.contains("NrSector.dwg"));
  EXPECT_FALSE(QFileInfo::exists(f.p.FileName));
}

// ---- every property of the UAT

namespace {

// A property with a land square of side 10 at (x, y).
QString UatProperty(double x, double y) {
  TImobil imob;
  auto land = wftest::Square(x, y, 10, QStringLiteral("T"));
  land->SetIsTeren(true);
  imob.Parcele.Add(land.release());
  return imob.SaveToCsvString(ChCsvGrid);
}

// Sector files of the UAT in the fixture's folder: counts[i] properties in
// sector i + 1; ids[k] replaces the identifier of property k of sector 1.
struct UatAllFixture : UatFixture {
  explicit UatAllFixture(const std::vector<int>& counts, const QStringList& ids = {}) {
    GDirSectorFiles = dir.path() + u'/';
    TMemRowStore s(kUATSectorColCount, int(counts.size()) + 1);
    for (size_t i = 0; i < counts.size(); ++i) {
      TFileDocCad w(true);
      const int n = counts[i];
      TMemRowStore rows(kSectorColCount, n + 1);
      for (int r = 1; r <= n; ++r) {
        rows.SetCell(wcIdTeren, r, i == 0 && r <= ids.size() ? ids[r - 1] : QString::number(r));
        rows.SetCell(wcImobil, r, UatProperty(1000 + (r % 40) * 20 + 1000 * double(i), 2000 + (r / 40) * 20));
        rows.SetCell(16, r, r == 1 ? kHostile : QString());
        rows.SetCell(wcHandle, r, QStringLiteral("ABC"));
      }
      w.Rows().TakeRows(rows);
      w.Info().SectNr = QString::number(i + 1);
      TFileHandle h;
      const QString name = QStringLiteral("S%1.SCxml").arg(i + 1);
      EXPECT_TRUE(w.SaveToXmlFile(dir.filePath(name), false, false, h));
      s.SetCell(kUATColFile, int(i) + 1, name);
      s.SetCell(2, int(i) + 1, QString::number(i + 1));
    }
    uat.Sectors().TakeRows(s);
    os.DrawIdTeren = true;
    os.DrawPers = false;
  }
  ~UatAllFixture() { GDirSectorFiles.clear(); }
};

}  // namespace

TEST(WorkLspUAT, AllPropertiesDrawnAsNewWithTheirSectorInTheNotes) {
  wftest::TGlobalsGuard guard;
  UatAllFixture f({2, 1});
  ASSERT_TRUE(SaveAllImobToLspFile(f.uat, f.os, f.p));
  EXPECT_EQ(lsptestkit::CheckScript(f.p.FileName), QString());
  const QString text = QString::fromUtf8(wftest::ReadBytes(f.p.FileName));
  EXPECT_FALSE(text.contains("\"ABC\""));  // the old handles forgotten
  plovit::cadsim::SessionOptions so;
  so.activeX = true;
  Sim sim(so);
  ASSERT_TRUE(sim.RunFile(f.p.FileName)) << sim.Log().toStdString();
  EXPECT_EQ(sim.s.Errors(), 0) << sim.Log().toStdString();
  EXPECT_EQ(sim.Eval("(list npa npd)"), "(3 3)");
  const QString h1 = Unq(sim.Eval("(car (nth 0 LstPolyOut))"));
  // the notes: the sector number before the hostile text, unchanged
  sim.SetStr("WLH", QStringLiteral("1 - ") + kHostile);
  EXPECT_EQ(sim.Eval(QStringLiteral("(= WLH (nth 14 (vlax-ldata-get (handent \"%1\") \"IMOB_DATA\")))").arg(h1)), "T");
  EXPECT_EQ(sim.Eval(QStringLiteral("(length (vlax-ldata-get (handent \"%1\") \"IMOB_DATA\"))").arg(h1)), "18");
  // the sector record of the UAT: 35 strings, "UAT" for the sector, the
  // hostile work number stored as it is
  EXPECT_EQ(sim.Eval("(- (length (dictsearch (namedobjdict) \"PLOVIT_SC\")) 4)"), "35");
  EXPECT_EQ(sim.Eval("(cdr (nth 15 (dictsearch (namedobjdict) \"PLOVIT_SC\")))"), "\"UAT\"");
  EXPECT_EQ(sim.Eval("(cdr (nth 17 (dictsearch (namedobjdict) \"PLOVIT_SC\")))"), "\"2\"");
  EXPECT_TRUE(sim.Eval("(cdr (nth 13 (dictsearch (namedobjdict) \"PLOVIT_SC\")))").startsWith("\"a\\\"b\\\\c;d (command"));
  EXPECT_EQ(sim.Eval("(dictsearch (namedobjdict) \"PLOVIT_PP\")"), "nil");
  EXPECT_FALSE(sim.Log().contains("ERASE")) << sim.Log().toStdString();
  EXPECT_EQ(cadsimtest::Utf16Lines(f.p.FileTmp).count("PARC_IMOB"), 3);
}

TEST(WorkLspUAT, AllPropertiesStopAtABadIdentifier) {
  wftest::TGlobalsGuard guard;
  for (const QString& bad : {QStringLiteral("0"), QStringLiteral("12a"), QString()}) {
    UatAllFixture f({3}, {QStringLiteral("1"), bad});
    vocabtest::TRecordingSink sink;
    EXPECT_FALSE(SaveAllImobToLspFile(f.uat, f.os, f.p));
    ASSERT_EQ(sink.shown.size(), 1);
    EXPECT_TRUE(sink.shown[0].text.contains(bad.isEmpty() ? QStringLiteral("Nu a fost introdus identificatorul teren")
                                                           : QStringLiteral("valoare întreagă")))
        << sink.shown[0].text.toStdString();
    EXPECT_TRUE(sink.shown[0].text.contains(QStringLiteral("rândul 2"))) << sink.shown[0].text.toStdString();
    // the script written so far stays, closed through its epilogue
    const QString text = QString::fromUtf8(wftest::ReadBytes(f.p.FileName));
    EXPECT_TRUE(text.split("\r\n").contains("(DoneParam)"));
    EXPECT_EQ(text.count("(setq Sidteren "), 1);
  }
}

TEST(WorkLspUAT, AllPropertiesInPartFilesOfTheOldHost) {
  wftest::TGlobalsGuard guard;
  for (const int n : {1000, 1001}) {
    UatAllFixture f({n});
    f.os.WorkWithPts = n > 1000;
    f.p.OldHost = 1;
    f.p.PartDir = f.dir.filePath(QStringLiteral("parts"));
    ASSERT_TRUE(QDir().mkpath(f.p.PartDir));
    ASSERT_TRUE(SaveAllImobToLspFile(f.uat, f.os, f.p));
    const QStringList parts = QDir(f.p.PartDir).entryList(QDir::Files, QDir::Name);
    if (n == 1000) {
      EXPECT_TRUE(parts.isEmpty());
      continue;
    }
    ASSERT_EQ(parts, QStringList({"Entities1.lsp", "Entities2.lsp", "Entities3.lsp"}));
    // the zoom takes its own line of the head, whatever the library's items hold
    const QStringList head = QString::fromLatin1(wftest::ReadBytes(f.p.FileName)).split("\r\n");
    EXPECT_EQ(head.filter("(setq UseZoom T)").size(), 1);
    EXPECT_FALSE(head.filter("(setq npm 0 ").isEmpty());
    plovit::cadsim::SessionOptions so;
    so.activeX = true;
    Sim sim(so);
    ASSERT_TRUE(sim.RunFile(f.p.FileName)) << sim.Log().right(3000).toStdString();
    EXPECT_EQ(sim.s.Errors(), 0);
    EXPECT_EQ(sim.Eval("npa"), "1001");
    EXPECT_EQ(cadsimtest::Utf16Lines(f.p.FileTmp).count("PARC_IMOB"), 1001);
  }
}

// A layer template that looks like code names a layer and runs nothing.
TEST(WorkLspUAT, LayerTemplateThatLooksLikeCodeNamesALayer) {
  wftest::TGlobalsGuard guard;
  UatFixture f;
  f.uat.OptUAT().LstLayDraw.LstItems[0].Nume = QStringLiteral("(command \"_.ERASE\" \"_ALL\" \"\")");
  f.os.LstLayDraw.LstItems[1].Nume = QStringLiteral("(command \"_.ERASE\" \"_ALL\" \"\")");
  ASSERT_TRUE(SaveToLspFile(f.uat, f.os, f.p));
  plovit::cadsim::SessionOptions so;
  so.activeX = true;
  Sim sim(so);
  ASSERT_TRUE(sim.RunFile(f.p.FileName)) << sim.Log().toStdString();
  EXPECT_EQ(sim.s.Errors(), 0) << sim.Log().toStdString();
  EXPECT_FALSE(sim.Log().contains("command: \"_.ERASE")) << sim.Log().toStdString();
  EXPECT_EQ(sim.Eval("npa"), "8");
  const QString lay = sim.Eval("(cdr (assoc 8 (entget (handent (car (nth 2 LstPolyOut))))))");
  EXPECT_EQ(lay, '"' + f.uat.OptUAT().GetLayName(0, 100, "Comuna") + '"');
  EXPECT_TRUE(lay.startsWith("\"(command")) << lay.toStdString();
}

// A rerun of the script in the same drawing leaves one number block per
// sector when the block's name and the sector numbers hold Romanian letters
// (the 7-bit script writes them as escapes, the drawing holds the letters).
TEST(WorkLspUAT, RerunLeavesOneBlockPerSectorWithRomanianLetters) {
  wftest::TGlobalsGuard guard;
  UatFixture f;
  const QString blk = QString::fromUtf8("Nr ă ş ţ ș ț");
  ASSERT_TRUE(QFile::copy(f.dir.filePath("NrSector.dwg"), f.dir.filePath(blk + ".dwg")));
  f.os.BlkNrSC = f.dir.filePath(blk + ".dwg");
  f.uat.Sectors().SetCell(2, 1, QString::fromUtf8("1 ș ă"));
  f.uat.Sectors().SetCell(2, 2, QString::fromUtf8("2 ț ş ţ"));
  ASSERT_TRUE(SaveToLspFile(f.uat, f.os, f.p));
  plovit::cadsim::SessionOptions so;
  so.activeX = true;
  Sim sim(so);
  sim.s.sendText = [](quint64, const QString&, int) {};
  for (int run = 1; run <= 2; ++run) {
    ASSERT_TRUE(sim.RunFile(f.p.FileName)) << sim.Log().toStdString();
    EXPECT_EQ(sim.s.Errors(), 0) << sim.Log().toStdString();
    EXPECT_EQ(lsptestkit::TopInserts(sim.s.Dump(), blk), 2) << "run " << run << "\n" << sim.s.Dump().toStdString();
  }
  for (const char* nr : {"1 ș ă", "2 ț ş ţ"})
    EXPECT_EQ(sim.s.Dump().count(cadsim::Printed(cadsim::MkStr(QString::fromUtf8(nr)), true)), 1) << nr;
}

// Drawing every property, the sector table follows the sector file being
// read, and the editor's bar counts the properties, then runs without an end
// while the points are written.
TEST(WorkLspUAT, AllPropertiesShowTheirSectorAndTheBarOfThePoints) {
  wftest::TGlobalsGuard guard;
  struct TSelected : TWorkRowView {
    QList<int> rows;
    void RowsChanged() override {}
    void CellsChanged() override {}
    void CellSelected(int, int row) override { rows << row; }
  };
  for (const bool withPts : {false, true}) {
    UatAllFixture f({2, 1});
    f.os.WorkWithPts = withPts;
    TSelected view;
    f.uat.Sectors().AddView(&view);
    wftest::TProgressLog bar;
    f.uat.SetProgress(&bar);
    const bool written = SaveAllImobToLspFile(f.uat, f.os, f.p);
    f.uat.SetProgress(nullptr);
    f.uat.Sectors().RemoveView(&view);
    ASSERT_TRUE(written);
    EXPECT_EQ(view.rows, QList<int>({1, 2})) << withPts;
    EXPECT_EQ(bar.log, withPts ? QStringLiteral("S3...S0F") : QStringLiteral("S3...F")) << withPts;
  }
}
