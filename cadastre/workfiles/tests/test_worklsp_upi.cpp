// The update command on recorded entity lists: an old multiple-cadastre
// list widened from 16 strings, a sector list of 17 after a record of
// version 13.2, records rewritten in the current form with every position
// the writers write, a damaged compressed text, a version that stops the
// scan; the script runs in cadsim on a drawing holding the old data.
#include "WorkTestKit.h"

#include "CadsimTest.h"
#include "LspTestKit.h"
#include "RecordingSink.h"
#include "RegistersFixture.h"

#include "WorkLspUpi.h"

#include "CodesVUD.h"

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

// A record block: the key, the version and 34 more strings (position i is "p<i>").
QStringList UpiRecord(const QString& key, const QString& ver, std::map<int, QString> set = {}) {
  QStringList l{key, ver};
  for (int i = 1; i < 35; ++i) l << (set.count(i) ? set[i] : QStringLiteral("p%1").arg(i));
  return l;
}

bool UpiWriteUtf16(const QString& path, const QStringList& lines) {
  QByteArray b("\xff\xfe", 2);
  const QString t = lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
  b.append(reinterpret_cast<const char*>(t.utf16()), t.size() * 2);
  return wftest::WriteBytes(path, b);
}

}  // namespace

TEST(WorkLspUpi, OldListsAndRecordsRewritten) {
  wftest::TGlobalsGuard guard;
  ASSERT_TRUE(plovit::test::LoadRegistersFixture());
  vocabtest::TRecordingSink sink;
  QTemporaryDir dir;
  plovit::cadsim::SessionOptions so;
  so.activeX = true;
  Sim sim(so);
  ASSERT_TRUE(sim.Run(R"((regapp "PLOVIT")
    (defun VX (x) (list '(0 . "LWPOLYLINE") '(100 . "AcDbEntity") '(8 . "0") '(100 . "AcDbPolyline") '(90 . 3) '(70 . 1)
                        (list 10 x 0.0) (list 10 (+ x 5.0) 0.0) (list 10 x 5.0)))
    (setq A (entmakex (VX 0.0)) B (entmakex (VX 10.0)) C (entmakex (VX 20.0)))
    (vlax-ldata-put A "IMOB_DATA" '("old")) (vlax-ldata-put C "IMOB_DATA" '("kept")))"))
      << sim.Log().toStdString();
  const QString hA = sim.Eval("(cdr (assoc 5 (entget A)))").remove('"'), hB = sim.Eval("(cdr (assoc 5 (entget B)))").remove('"'),
                hC = sim.Eval("(cdr (assoc 5 (entget C)))").remove('"');
  QStringList l;
  // before any record (version 14.2): 16 strings are a multiple-cadastre list, widened
  l << "IMOB_DATA" << "T" << "T" << "16" << hA;
  for (int s = 2; s <= 15; ++s) l << (s == 12 ? QStringLiteral("bad zip\t") : QStringLiteral("s%1").arg(s));
  l << "7" << "100,14.2" << "P1 1.0 2.0" << "END";
  l << "noise line";
  l << UpiRecord("PLOVIT_CM", "17.3", {{1, "PJA"}, {9, "w\";x"}, {25, "T"}, {30, "pit"}});
  l << UpiRecord("PLOVIT_SC", "13.2", {{19, "acte"}, {20, ""}});
  // after a record of 13.2: 17 strings are a sector list, slot 17 empty
  l << "IMOB_DATA" << "F" << "T" << "17" << hB;
  for (int s = 2; s <= 16; ++s) l << QStringLiteral("b%1").arg(s);
  l << "8" << "100" << "END";
  l << UpiRecord("PLOVIT_SC", "18.0");  // unknown: the scan stops
  l << "IMOB_DATA" << "F" << "T" << "18" << hC;
  for (int s = 2; s <= 17; ++s) l << QStringLiteral("c%1").arg(s);
  l << "9" << "100,17.3" << "END";
  const QString list = dir.filePath("exchange.txt"), script = dir.filePath("Entities.lsp");
  ASSERT_TRUE(UpiWriteUtf16(list, l));

  TUpiResult res;
  // without the outline count nothing happens
  ASSERT_TRUE(UpdateDrawingDataFromEntities(list, script, "PLOVIT", 0, QString(), res, 0));
  EXPECT_FALSE(QFile::exists(script));
  EXPECT_GT(QFileInfo(list).size(), 0);

  ASSERT_TRUE(UpdateDrawingDataFromEntities(list, script, "PLOVIT", 3, QString(), res, 0));
  EXPECT_TRUE(res.scriptWritten);
  EXPECT_EQ(res.closeCall, "(SetPlovCfg)");
  EXPECT_EQ(QFileInfo(list).size(), 0);  // emptied once read
  EXPECT_EQ(lsptestkit::CheckScript(script), QString());
  ASSERT_EQ(sink.shown.size(), 1);
  EXPECT_TRUE(sink.shown[0].text.contains("decomprimarea")) << sink.shown[0].text.toStdString();

  ASSERT_TRUE(sim.RunFile(script)) << sim.Log().toStdString();
  EXPECT_EQ(sim.s.Errors(), 0) << sim.Log().toStdString();
  // A: 15 slots (16 <- 15 <- 14), the damaged text empty, then sector and SIRUTA with the version
  EXPECT_EQ(sim.Eval("(vlax-ldata-get A \"IMOB_DATA\")"),
            "(\"s2\" \"s3\" \"s4\" \"s5\" \"s6\" \"s7\" \"s8\" \"s9\" \"s10\" \"s11\" \"\" \"s13\" \"s14\" \"s14\" \"s15\" \"7\" \"100,17.3\")");
  // B: a sector list of 18 with slot 17 empty
  EXPECT_EQ(sim.Eval("(length (vlax-ldata-get B \"IMOB_DATA\"))"), "18");
  EXPECT_EQ(sim.Eval("(nth 15 (vlax-ldata-get B \"IMOB_DATA\"))"), "\"\"");
  EXPECT_EQ(sim.Eval("(nth 16 (vlax-ldata-get B \"IMOB_DATA\"))"), "\"8\"");
  // C: after the stop, untouched
  EXPECT_EQ(sim.Eval("(vlax-ldata-get C \"IMOB_DATA\")"), "(\"kept\")");
  // the records: 35 strings, the version "17.3", every position of the
  // multiple-cadastre writer kept; the sector record's folder with its delimiter
  auto pos = [&](const char* key, int i) { return sim.Eval(QStringLiteral("(cdr (nth %1 (dictsearch (namedobjdict) \"%2\")))").arg(i + 4).arg(key)); };
  EXPECT_EQ(sim.Eval("(- (length (dictsearch (namedobjdict) \"PLOVIT_CM\")) 4)"), "35");
  EXPECT_EQ(pos("PLOVIT_CM", 0), "\"17.3\"");
  EXPECT_EQ(pos("PLOVIT_CM", 1), "\"PJA\"");
  EXPECT_EQ(pos("PLOVIT_CM", 9), "\"w\\\";x\"");
  EXPECT_EQ(pos("PLOVIT_CM", 11), "\"p11\"");
  EXPECT_EQ(pos("PLOVIT_CM", 25), "\"T\"");
  EXPECT_EQ(pos("PLOVIT_CM", 27), "\"p27\"");
  EXPECT_EQ(pos("PLOVIT_CM", 30), "\"pit\"");
  EXPECT_EQ(pos("PLOVIT_SC", 0), "\"17.3\"");
  EXPECT_EQ(pos("PLOVIT_SC", 19), "\"acte/\"");
  EXPECT_EQ(pos("PLOVIT_SC", 20), "\"\"");
  EXPECT_EQ(pos("PLOVIT_SC", 30), "\"\"");
  ResetVocabRegisters();
}

TEST(WorkLspUpi, EmptyListWritesNoScript) {
  QTemporaryDir dir;
  const QString list = dir.filePath("exchange.txt"), script = dir.filePath("Entities.lsp");
  ASSERT_TRUE(wftest::WriteBytes(list, QByteArray()));
  TUpiResult res;
  ASSERT_TRUE(UpdateDrawingDataFromEntities(list, script, "PLOVIT", 5, QString(), res, 0));
  EXPECT_FALSE(res.scriptWritten);
  EXPECT_FALSE(QFile::exists(script));
  EXPECT_EQ(res.closeCall, "(SetPlovCfg)");
}

// UAT limit lists with their vertices: the kind by its canonical name (the
// old spelling corrected, an unknown one emptied), and at version 14.2 the
// UAT limit's neighbours get the checksum of the outline read from the
// vertex lines (the repeated closing vertex dropped); without the vertices
// the list keeps its kind text.
TEST(WorkLspUpi, LimitListsWithTheirVertices) {
  wftest::TGlobalsGuard guard;
  QTemporaryDir dir;
  plovit::cadsim::SessionOptions so;
  so.activeX = true;
  Sim sim(so);
  ASSERT_TRUE(sim.Run(R"((regapp "PLOVIT")
    (defun VX (x) (list '(0 . "LWPOLYLINE") '(100 . "AcDbEntity") '(8 . "0") '(100 . "AcDbPolyline") '(90 . 3) '(70 . 1)
                        (list 10 x 0.0) (list 10 (+ x 5.0) 0.0) (list 10 x 5.0)))
    (setq D (entmakex (VX 0.0)) E (entmakex (VX 10.0)) F (entmakex (VX 20.0)) G (entmakex (VX 30.0))))"))
      << sim.Log().toStdString();
  auto hnd = [&](const char* v) { return sim.Eval(QStringLiteral("(cdr (assoc 5 (entget %1)))").arg(v)).remove('"'); };
  const QString vec = QStringLiteral("2,Alba,Sebeş,2,0,12,0,12,30,1,0,");
  auto block = [&](const QString& h, const char* vx, const QString& kind) {
    QStringList l{"IMOB_DATA", vx, "T", "13", h, "descr", "123", kind, vec};
    for (int s = 6; s <= 12; ++s) l << QString();
    l << "" << "-1,14.2" << "1 0.0 0.0" << "2 100.0 0.0" << "3, 100.0, 100.0" << "4 0.0 100.0" << "1 0.0 0.0"
      << "END";
    return l;
  };
  QStringList l;
  l << block(hnd("D"), "T", CodeText(ctLimitType, 0, 0)) << block(hnd("E"), "T", QStringLiteral("Limită intavilan"))
    << block(hnd("F"), "T", QStringLiteral("Limita UAT")) << block(hnd("G"), "F", QStringLiteral("Limită intavilan"));
  const QString list = dir.filePath("exchange.txt"), script = dir.filePath("Entities.lsp");
  ASSERT_TRUE(UpiWriteUtf16(list, l));
  TUpiResult res;
  ASSERT_TRUE(UpdateDrawingDataFromEntities(list, script, "PLOVIT", 4, QString(), res, 0));
  ASSERT_TRUE(sim.RunFile(script)) << sim.Log().toStdString();
  EXPECT_EQ(sim.s.Errors(), 0) << sim.Log().toStdString();
  auto slot = [&](const char* v, int s) {
    return sim.Eval(QStringLiteral("(nth %1 (vlax-ldata-get %2 \"IMOB_DATA\"))").arg(s - 2).arg(v));
  };
  // the script keeps letters beyond ASCII as "\U+" escapes, which the data hold as they are
  auto lit = [](const QString& t) {
    QString o = QStringLiteral("\"");
    for (const QChar c : t)
      o += c.unicode() < 128 ? QString(c) : QStringLiteral("\\\\U+%1").arg(c.unicode(), 4, 16, QChar(u'0')).toUpper();
    return o + u'"';
  };
  const int32_t chk =
      wftest::Outline({{"1", 0, 0}, {"2", 100, 0}, {"3", 100, 100}, {"4", 0, 100}})->GetParcPointChkSum();
  EXPECT_EQ(slot("D", 4), lit(CodeText(ctLimitType, 0, 0)));
  EXPECT_EQ(slot("D", 5), lit(QStringLiteral("2,Alba,Sebeş,2,0,12,0,12,30,1,%1,").arg(chk)));
  EXPECT_EQ(slot("E", 4), lit(QStringLiteral("Limită intravilan")));
  EXPECT_EQ(slot("E", 5), lit(vec));  // only the UAT limit gets the checksum
  EXPECT_EQ(slot("F", 4), "\"\"");
  EXPECT_EQ(slot("G", 4), lit(QStringLiteral("Limită intavilan")));
  EXPECT_EQ(sim.Eval("(length (vlax-ldata-get D \"IMOB_DATA\"))"), "13");
}
