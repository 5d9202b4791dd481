// The UAT outline script run in the simulated CAD: sector outlines with
// their number blocks, one limit of each kind on the layers of its kind,
// 13-string data lists, the UAT record, the answer file with the limits'
// rows after the sector table's; a second run updates in place; an empty
// limit layer takes the current layer; a missing block file.
#include "WorkTestKit.h"

#include "CadsimTest.h"
#include "LspTestKit.h"

#include "CodesVUD.h"
#include "LspContainer.h"
#include "RecordingSink.h"
#include "WorkLspUAT.h"

#include <QTemporaryDir>

using namespace plovit;
using namespace plovit::cadastre;
using cadsimtest::Sim;

namespace {

const QString kHostile = QStringLiteral("a\"b\\c;d (command \"_.ERASE\" \"_ALL\" \"\")\nx");

QString Unq(const QString& s) { return s.size() >= 2 && s.startsWith(u'"') ? s.mid(1, s.size() - 2) : s; }

struct UatFixture {
  QTemporaryDir dir;
  TMemRowStore limits{kUATLimitColCount, 7};
  TFileUAT uat{nullptr, &limits};
  documents::TOptSectCad os;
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
  plovit::cadsim::SessionOptions so;
  so.activeX = true;
  Sim sim(so);
  std::vector<QString> sent;
  sim.s.sendText = [&](quint64, const QString& t, int) { sent.push_back(t); };
  ASSERT_TRUE(sim.s.RunFile(f.p.FileName)) << sim.Log().toStdString();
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
  sim.s.lisp.Set("WLH", plovit::cadsim::MkStr(QString(kHostile).replace(u'\n', QStringLiteral("\\n"))));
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
  // a second run with the handles updates in place
  for (int r = 1; r <= 2; ++r) f.uat.Sectors().SetCell(1, r, h[r - 1]);
  for (int r = 1; r <= 6; ++r) f.limits.SetCell(1, r, h[r + 1]);
  ASSERT_TRUE(SaveToLspFile(f.uat, f.os, f.p));
  ASSERT_TRUE(sim.s.RunFile(f.p.FileName)) << sim.Log().toStdString();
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
  ASSERT_TRUE(sim.s.RunFile(f.p.FileName)) << sim.Log().toStdString();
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
