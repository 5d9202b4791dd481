// The drawing script of a sector work run in the simulated CAD: outlines
// with labels and buildings on their layers, the drawing data on each
// outline and the work records in the named object dictionary, the answer
// file; a second run updates in place; hostile texts pass unchanged and run
// nothing; refused rows and an unwritable script give false.
#include "WorkTestKit.h"

#include "CadsimTest.h"
#include "LspTestKit.h"

#include "Imobil.h"
#include "Imobile.h"
#include "Contested.h"
#include "Person.h"
#include "PersonList.h"
#include "Registration.h"
#include "RegistrationList.h"
#include "FisLay.h"
#include "LspContainer.h"
#include "RecordingSink.h"
#include "RegistersFixture.h"
#include "ProcessFlag.h"
#include "WorkLsp.h"

#include <QDir>
#include <QFile>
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

// A property with a land square of side d at (x, y), its buildings as
// squares inside, a use category and a street.
void WorkLspFillProperty(TImobil& imob, double x, double y, double d, int buildings, const QString& categ,
                         const QString& street) {
  auto land = wftest::Square(x, y, d, QStringLiteral("T"));
  land->SetIsTeren(true);
  TSubParcela sp;
  sp.CategFol = categ;
  sp.Smas = d * d;
  land->SubParceleList.Add(sp);
  imob.Parcele.Add(land.release());
  for (int b = 0; b < buildings; ++b) {
    auto c = wftest::Square(x + 2 + b * 6, y + 2, 4, QStringLiteral("C%1_").arg(b + 1));
    c->FNumar = b + 1;
    imob.Parcele.Add(c.release());
  }
  if (!street.isEmpty()) {  // in the town
    imob.FAddress.SetAddressSiruta(101);
    imob.FAddress.SetStreet(13, street);
  }
}

QString WorkLspProperty(double x, double y, double d, int buildings, const QString& categ, const QString& street) {
  TImobil imob;
  WorkLspFillProperty(imob, x, y, d, buildings, categ, street);
  const QString csv = imob.SaveToCsvString(ChCsvGrid);
  TImobil back;
  QString why;
  EXPECT_TRUE(back.LoadFromCsvString(csv, ChCsvGrid, &why)) << why.toStdString() << " " << csv.toStdString();
  return csv;
}

struct WorkLspFixture {
  QTemporaryDir dir;
  TFileDocCad work{true};
  TWorkLspParams p;
  WorkLspFixture() {
    EXPECT_TRUE(plovit::test::LoadRegistersFixture());
    TMemRowStore rows(kSectorColCount, 3);
    rows.SetCell(wcIdTeren, 1, QStringLiteral("101"));
    rows.SetCell(wcImobil, 1, WorkLspProperty(500000, 600000, 20, 2, QStringLiteral("CC"), {}));
    rows.SetCell(wcTarla, 1, kHostile);
    rows.SetCell(wcActe, 1, kHostile);
    rows.SetCell(wcIdTeren, 2, QStringLiteral("102"));
    rows.SetCell(wcImobil, 2, WorkLspProperty(500030, 600000, 10, 0, QStringLiteral("DR"), QStringLiteral("Unirii")));
    work.Rows().TakeRows(rows);
    work.Info().SectNr = QStringLiteral("7");
    work.Info().Siruta = 100;
    work.Info().LucrNr = kHostile;
    auto& o = work.OptSectCad();
    o.DrawIdTeren = o.DrawNrConstr = o.DrawSupConstr = o.DrawEtiDr = true;
    o.DrawPers = false;
    p.SenderHandle = 4242;
    p.FileName = dir.filePath(QStringLiteral("Entities.lsp"));
    p.FileTmp = dir.filePath(QStringLiteral("answer.txt"));
    p.FontNameTtfEti = p.FontNameTtfEtiHbDr = QStringLiteral("Arial");
    p.OldHost = 0;
  }
  ~WorkLspFixture() { ResetVocabRegisters(); }
};

QString Unq(const QString& s) { return s.size() >= 2 && s.startsWith(u'"') ? s.mid(1, s.size() - 2) : s; }

}  // namespace

TEST(WorkLsp, SectorScriptDrawsAndUpdatesInPlace) {
  wftest::TGlobalsGuard guard;
  WorkLspFixture f;
  ASSERT_TRUE(SaveToLspFile(f.work, f.p));
  EXPECT_EQ(lsptestkit::CheckScript(f.p.FileName), QString());
  // the rows got their areas and outlines
  EXPECT_EQ(f.work.GetCell(wcSupMas, 1), QStringLiteral("400"));
  EXPECT_EQ(f.work.GetCell(wcSupMas, 2), QStringLiteral("100"));
  ASSERT_NE(f.work.Rows().Outline(1), nullptr);
  EXPECT_TRUE(f.work.Rows().Modified());

  plovit::cadsim::SessionOptions so;
  so.activeX = true;
  Sim sim(so);
  std::vector<std::pair<quint64, QString>> sent;
  sim.s.sendText = [&](quint64 w, const QString& t, int) { sent.push_back({w, t}); };
  ASSERT_TRUE(sim.RunFile(f.p.FileName)) << sim.Log().toStdString();
  EXPECT_EQ(sim.s.Errors(), 0) << sim.Log().toStdString();
  EXPECT_EQ(sim.Eval("(list npa npm npd ncm ncd)"), "(2 0 2 0 2)");
  const QString h1 = Unq(sim.Eval("(car (nth 0 LstPolyOut))")), h2 = Unq(sim.Eval("(car (nth 1 LstPolyOut))"));
  const QString b1 = Unq(sim.Eval("(nth 0 (nth 3 (nth 0 LstPolyOut)))")), b2 = Unq(sim.Eval("(nth 1 (nth 3 (nth 0 LstPolyOut)))"));
  // closed outlines on the land and building layers, with their labels
  auto ent = [&](const QString& h, int code) { return sim.Eval(QStringLiteral("(cdr (assoc %1 (entget (handent \"%2\"))))").arg(code).arg(h)); };
  EXPECT_EQ(ent(h1, 0), "\"LWPOLYLINE\"");
  EXPECT_EQ(ent(h1, 70), "1");
  EXPECT_EQ(ent(h1, 90), "4");
  const QString layTer = f.work.OptSectCad().GetLayName(2, 0, 100, QString(), QStringLiteral("7"));
  const QString layCon = f.work.OptSectCad().GetLayName(4, 0, 100, QString(), QStringLiteral("7"));
  EXPECT_EQ(ent(h1, 8), '"' + layTer + '"');
  EXPECT_EQ(ent(b1, 8), '"' + layCon + '"');
  EXPECT_EQ(ent(b2, 90), "4");
  // the labels: number of the land, number and area of each building, the street on the road
  const QString dump = sim.s.Dump();
  EXPECT_TRUE(dump.contains("\"101\"")) << dump.toStdString();
  EXPECT_TRUE(dump.contains("\"C1\"") && dump.contains("\"C2\"") && dump.contains("16.0mp")) << dump.toStdString();
  EXPECT_TRUE(dump.contains("Unirii")) << dump.toStdString();
  // the drawing data: 18 strings, the description without coordinates, hostile texts unchanged
  EXPECT_EQ(sim.Eval(QStringLiteral("(length (vlax-ldata-get (handent \"%1\") \"IMOB_DATA\"))").arg(h1)), "18");
  EXPECT_EQ(sim.Eval(QStringLiteral("(last (vlax-ldata-get (handent \"%1\") \"IMOB_DATA\"))").arg(h1)), "\"100,17.3\"");
  EXPECT_EQ(sim.Eval(QStringLiteral("(nth 16 (vlax-ldata-get (handent \"%1\") \"IMOB_DATA\"))").arg(h1)), "\"7\"");
  // as stored data: the text as the cell holds it, its line break too
  sim.SetStr("WLH", kHostile);
  EXPECT_EQ(sim.Eval(QStringLiteral("(list (= WLH (nth 5 (vlax-ldata-get (handent \"%1\") \"IMOB_DATA\"))) "
                                    "(= WLH (nth 10 (vlax-ldata-get (handent \"%1\") \"IMOB_DATA\"))))").arg(h1)),
            "(T T)");
  EXPECT_FALSE(sim.Eval(QStringLiteral("(nth 8 (vlax-ldata-get (handent \"%1\") \"IMOB_DATA\"))").arg(h1)).contains("500000"));
  // the work records
  EXPECT_EQ(sim.Eval("(- (length (dictsearch (namedobjdict) \"PLOVIT_SC\")) 4)"), "35");
  EXPECT_EQ(sim.Eval("(cdr (assoc 1 (dictsearch (namedobjdict) \"PLOVIT_SC\")))"), "\"17.3\"");
  const QString lucrNr = sim.Eval("(cdr (nth 13 (dictsearch (namedobjdict) \"PLOVIT_SC\")))");
  EXPECT_TRUE(lucrNr.startsWith("\"a\\\"b") && lucrNr.contains("(command \\\"_.ERASE\\\"")) << lucrNr.toStdString();
  EXPECT_NE(sim.Eval("(dictsearch (namedobjdict) \"PLOVIT_PP\")"), "nil");
  // no other command ran: both outlines are still there
  EXPECT_FALSE(sim.Log().contains("ERASE")) << sim.Log().toStdString();
  // the answer file and DONE
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], std::make_pair(quint64(4242), QString("DONE")));
  const QString dwg = Unq(sim.Eval("(strcat (getvar \"DWGPREFIX\") (getvar \"DWGNAME\"))"));
  EXPECT_EQ(cadsimtest::Utf16Lines(f.p.FileTmp), QStringLiteral("DWG_FILE|%1|PARC_IMOB|%2|1|%3|%4|ENDC|ENDS|ENDU|PARC_IMOB|%5|2|ENDC|ENDS|ENDU|")
                                             .arg(dwg, h1, b1, b2, h2));

  // the editor stores the handles; a second run updates in place
  f.work.Rows().SetCell(wcHandle, 1, h1);
  f.work.Rows().SetCell(wcHandle, 2, h2);
  {
    TImobil imob;
    ASSERT_TRUE(imob.LoadFromCsvString(f.work.GetCell(wcImobil, 1), ChCsvGrid));
    int k = 0;
    for (int i = 0; i < imob.Parcele.Count(); ++i)
      if (!imob.Parcele.GetParcela(i)->IsTeren()) imob.Parcele.GetParcela(i)->FCadHnd = k++ == 0 ? b1 : b2;
    f.work.Rows().SetCell(wcImobil, 1, imob.SaveToCsvString(ChCsvGrid));
  }
  QFile::remove(f.p.FileTmp);
  ASSERT_TRUE(SaveToLspFile(f.work, f.p));
  const QString lines = QString::fromLatin1(wftest::ReadBytes(f.p.FileName));
  const qsizetype at = lines.indexOf("(AddPolyEntToLst (list");
  EXPECT_EQ(lines.mid(at, 80).section("\r\n", 0, 1), QStringLiteral("(AddPolyEntToLst (list\"%1\" \"%2\" \"%3\" \"%4\" \r\n))))").arg(h1, b1, b2, h2));
  ASSERT_TRUE(sim.RunFile(f.p.FileName)) << sim.Log().toStdString();
  EXPECT_EQ(sim.s.Errors(), 0) << sim.Log().toStdString();
  EXPECT_EQ(sim.Eval("(list npa npd ncd)"), "(2 0 0)");
  EXPECT_EQ(Unq(sim.Eval("(car (nth 0 LstPolyOut))")), h1);
  EXPECT_EQ(Unq(sim.Eval("(car (nth 1 LstPolyOut))")), h2);
  EXPECT_EQ(Unq(sim.Eval("(nth 1 (nth 3 (nth 0 LstPolyOut)))")), b2);
  EXPECT_EQ(sim.Eval("(- (length (dictsearch (namedobjdict) \"PLOVIT_SC\")) 4)"), "35");
  EXPECT_TRUE(cadsimtest::Utf16Lines(f.p.FileTmp).contains(QStringLiteral("PARC_IMOB|%1|1|%2|%3|ENDC").arg(h1, b1, b2)));

  // the saved drawing read by GDAL: closed outlines and the labels' texts
  const QString dxf = f.dir.filePath(QStringLiteral("work.dxf"));
  QString why;
  ASSERT_TRUE(sim.s.SaveDxf(dxf, &why)) << why.toStdString();
  PLOVIT_REQUIRE_TOOL("ogrinfo");
  const auto feats = cadsimtest::Ogr(dxf);
  ASSERT_TRUE(feats.count(h1));
  EXPECT_EQ(feats.at(h1).layer, layTer);
  EXPECT_TRUE(feats.at(h1).geometry.startsWith("LINESTRING") || feats.at(h1).geometry.startsWith("POLYGON"));
  int texts = 0;
  for (const auto& [h, ft] : feats)
    if (ft.text == "101" || ft.text == "C1" || ft.text == "C2") ++texts;
  EXPECT_EQ(texts, 3);
}

// Bringing the drawing up to date keeps each label on its own layer: the
// road's identifier on the land labels, its street name on the names layer,
// the labels the user moved where they are.
TEST(WorkLsp, UpdatedLabelsKeepTheirLayersAndPlaces) {
  wftest::TGlobalsGuard guard;
  WorkLspFixture f;
  f.work.OptSectCad().PozAutoEti = false;  // labels placed by the user stay
  const QString layTerText = f.work.OptSectCad().GetLayName(3, 0, 100, QString(), QStringLiteral("7"));
  const QString layNames = f.work.OptSectCad().GetLayName(7, 0, 100, QString(), QStringLiteral("7"));
  ASSERT_NE(layTerText, layNames);
  plovit::cadsim::SessionOptions so;
  so.activeX = true;
  Sim sim(so);
  ASSERT_TRUE(SaveToLspFile(f.work, f.p));
  ASSERT_TRUE(sim.RunFile(f.p.FileName)) << sim.Log().toStdString();
  f.work.Rows().SetCell(wcHandle, 1, Unq(sim.Eval("(car (nth 0 LstPolyOut))")));
  f.work.Rows().SetCell(wcHandle, 2, Unq(sim.Eval("(car (nth 1 LstPolyOut))")));
  const auto label = [](const char* text) {
    return QStringLiteral("(ssname (ssget \"_X\" '((0 . \"TEXT\") (1 . \"%1\"))) 0)").arg(QString::fromUtf8(text));
  };
  const auto layerOf = [&](const char* text) { return sim.Eval("(cdr (assoc 8 (entget " + label(text) + ")))"); };
  EXPECT_EQ(layerOf("102"), '"' + layTerText + '"');
  EXPECT_EQ(layerOf("Str. Unirii"), '"' + layNames + '"');
  // the user moves the land's identifier
  sim.Eval("(progn (setq e " + label("101") +
           " eg (entget e)) (entmod (subst (list 10 1.0 2.0 0.0) (assoc 10 eg) (subst (list 11 1.0 2.0 0.0) (assoc 11 eg) eg))))");
  const QString handle101 = sim.Eval("(cdr (assoc 5 (entget " + label("101") + ")))");
  ASSERT_TRUE(SaveToLspFile(f.work, f.p));
  ASSERT_TRUE(sim.RunFile(f.p.FileName)) << sim.Log().toStdString();
  EXPECT_EQ(sim.s.Errors(), 0) << sim.Log().toStdString();
  EXPECT_EQ(sim.Eval("(list npa npd)"), "(2 0)");  // updated, none drawn anew
  EXPECT_EQ(layerOf("102"), '"' + layTerText + '"');
  EXPECT_EQ(layerOf("Str. Unirii"), '"' + layNames + '"');
  EXPECT_EQ(sim.Eval("(cdr (assoc 5 (entget " + label("101") + ")))"), handle101);
  EXPECT_EQ(sim.Eval("(cdr (assoc 10 (entget " + label("101") + ")))"), "(1.0 2.0 0.0)");
  EXPECT_EQ(sim.Eval("(sslength (ssget \"_X\" '((0 . \"TEXT\") (1 . \"102\"))))"), "1");
}

namespace {

// A drawing text as the CAD reads its 7-bit escapes ("\\U+XXXX" the
// character XXXX, left to right, once).
QString CadRead(const QString& raw) {
  QString out;
  for (qsizetype i = 0; i < raw.size(); ++i) {
    bool ok = false;
    const uint v = i + 6 < raw.size() && raw.mid(i, 3) == QLatin1String("\\U+") ? raw.mid(i + 3, 4).toUInt(&ok, 16) : 0;
    if (ok) {
      out += QChar(char16_t(v));
      i += 6;
    } else {
      out += raw.at(i);
    }
  }
  return out;
}

}  // namespace

// The drawing data hold every text as the cell holds it, read as the CAD
// reads its texts: backslashes, quotes, semicolons, the program's own escape
// letters, a typed "\\U+0103", letters beyond the basic plane and control
// characters pass the script writer's escaping and nothing else.
TEST(WorkLsp, DrawingDataHoldTextsUnchanged) {
  const QString cases[] = {QStringLiteral("\\\\server\\share"), QStringLiteral("a\\\"b"), QStringLiteral("C:\\new\\tab\\r"),
                           QStringLiteral("semi;colon \\;"), QStringLiteral("x") + QChar(0x7F) + QStringLiteral("y"),
                           QStringLiteral("tab\there\nline\r"), QStringLiteral("\\"),
                           QStringLiteral("\\U+0103 \\u+0103 \\U+00e2x"), QString::fromUtf8("\xF0\x9F\x98\x80 \xF0\x90\x8D\x88"),
                           QStringLiteral("c0 \x01\x02\x1B\x1F end"), QString::fromUtf8("ă\\M+1E0A\\U+")};
  for (const QString& text : cases) {
    wftest::TGlobalsGuard guard;
    WorkLspFixture f;
    f.work.Rows().SetCell(wcTarla, 1, text);
    ASSERT_TRUE(SaveToLspFile(f.work, f.p));
    EXPECT_FALSE(wftest::ReadBytes(f.p.FileName).contains('\x7F')) << text.toStdString();
    plovit::cadsim::SessionOptions so;
    so.activeX = true;
    Sim sim(so);
    sim.s.sendText = [](quint64, const QString&, int) {};
    ASSERT_TRUE(sim.RunFile(f.p.FileName)) << sim.Log().toStdString();
    const QString h1 = Unq(sim.Eval("(car (nth 0 LstPolyOut))"));
    sim.SetStr("WLH", text);
    const plovit::cadsim::V stored =
        sim.s.lisp.EvalText(QStringLiteral("(nth 5 (vlax-ldata-get (handent \"%1\") \"IMOB_DATA\"))").arg(h1),
                            QStringLiteral("expr"));
    ASSERT_TRUE(stored && stored->t == plovit::cadsim::VT::Str) << text.toStdString();
    EXPECT_EQ(CadRead(stored->s), text) << text.toStdString() << " stored as " << stored->s.toStdString();
  }
}

// A text with a NUL cannot be carried to the CAD: the run is refused before
// the script is written, the row and column named.
TEST(WorkLsp, ANulIsRefusedBeforeAnythingIsWritten) {
  wftest::TGlobalsGuard guard;
  WorkLspFixture f;
  f.work.Rows().SetCell(wcTarla, 2, QStringLiteral("a") + QChar(0) + QStringLiteral("b"));
  struct TSink : TMsgSink {
    QStringList errors;
    void ShowErrMsg(const QString& t, bool, bool, bool) override { errors << t; }
  } sink;
  SetMsgSink(&sink);
  EXPECT_FALSE(SaveToLspFile(f.work, f.p));
  SetMsgSink(nullptr);
  EXPECT_FALSE(QFileInfo::exists(f.p.FileName)) << "no script";
  ASSERT_EQ(sink.errors.size(), 1);
  EXPECT_TRUE(sink.errors[0].contains(QStringLiteral("Row 2, column %1").arg(wcTarla))) << sink.errors[0].toStdString();
}

TEST(WorkLsp, RefusedRowsAndUnwritableScript) {
  wftest::TGlobalsGuard guard;
  vocabtest::TRecordingSink sink;
  {
    WorkLspFixture f;  // an outline of two points
    f.work.Rows().SetCell(wcImobil, 2, QString());
    f.work.Rows().SetOutline(2, wftest::Outline({{"1", 0.0, 0.0}, {"2", 5.0, 0.0}}));
    EXPECT_FALSE(SaveToLspFile(f.work, f.p));
    ASSERT_FALSE(sink.shown.isEmpty());
    EXPECT_TRUE(sink.shown.last().text.contains("incompletă")) << sink.shown.last().text.toStdString();
    EXPECT_FALSE(QFileInfo::exists(f.p.FileName)) << "no half-written script";
  }
  {
    WorkLspFixture f;  // a text ending with TAB, over the script of an earlier run
    {
      QFile old(f.p.FileName);
      ASSERT_TRUE(old.open(QIODevice::WriteOnly));
      old.write("(princ \"earlier\")\n");
    }
    f.work.Rows().SetCell(wcActe, 2, QStringLiteral("x\t"));
    EXPECT_FALSE(SaveToLspFile(f.work, f.p));
    EXPECT_TRUE(sink.shown.last().text.contains("TAB")) << sink.shown.last().text.toStdString();
    EXPECT_FALSE(QFileInfo::exists(f.p.FileName)) << "no script left for the CAD to run";
  }
  {
    WorkLspFixture f;
    f.p.FileName = QStringLiteral("/nonexistent/dir/Entities.lsp");
    EXPECT_FALSE(SaveToLspFile(f.work, f.p));
  }
  {
    TFileDocCad empty(true);  // no rows
    WorkLspFixture f;
    EXPECT_FALSE(SaveToLspFile(empty, f.p));
    EXPECT_FALSE(QFile::exists(f.p.FileName));
  }
}

TEST(WorkLsp, ZoomRecordAndKnownHandles) {
  EXPECT_EQ(LspZoomOnPoints({}), QString());
  EXPECT_EQ(LspZoomOnPoints({{1, 2}, {5, 2}}), QString());  // no height
  EXPECT_EQ(LspZoomOnPoints({{0, 2}, {5, 7.5}}),
            "(setq UseZoom T)(setq ptmin (list 0.0 2))(setq ptmax (list 5 7.5))(command \"._ZOOM\" \"_W\" ptmin ptmax)"
            "(command \"._ZOOM\" \"0.9X\")(redraw)");
  documents::TLspContainer lsp;
  LspWriteWorkRecord(QStringLiteral("PLOVIT_PP"), {QStringLiteral("a;b")}, lsp);
  EXPECT_EQ(lsp.Lines().first(),
            "(setq LstXREC (dictsearch (namedobjdict) \"PLOVIT_PP\"))(if LstXREC (progn (setq entXREC (cdr (car LstXREC))) "
            "(if entXREC (entdel entXREC))))");
  EXPECT_TRUE(lsp.Lines().last().startsWith("(if LstInfoPP (progn (setq LstXREC (list (cons 0  \"XRECORD\") (cons 100 "
                                            "\"AcDbXrecord\"))) (setq i -1)(repeat (length LstInfoPP)"));
  EXPECT_TRUE(lsp.Lines().last().endsWith("(dictadd (namedobjdict) \"PLOVIT_PP\" (entmakex LstXREC))))"));
}

// The old-host mode: 1000 rows give one script; 1001 rows two part files in
// the given folder, loaded by the main script, which cadsim runs whole.
TEST(WorkLsp, OldHostPartFiles) {
  wftest::TGlobalsGuard guard;
  for (const int n : {1000, 1001}) {
    WorkLspFixture f;
    TMemRowStore rows(kSectorColCount, n + 1);
    for (int r = 1; r <= n; ++r) {
      rows.SetCell(wcIdTeren, r, QString::number(r));
      rows.SetOutline(r, wftest::Square(500000 + (r % 40) * 30, 600000 + (r / 40) * 30, 20, QStringLiteral("P")));
    }
    f.work.Rows().TakeRows(rows);
    f.p.OldHost = 1;
    f.p.PartDir = f.dir.filePath(QStringLiteral("parts"));
    ASSERT_TRUE(QDir().mkpath(f.p.PartDir));
    ASSERT_TRUE(SaveToLspFile(f.work, f.p));
    const QString main = QString::fromLatin1(wftest::ReadBytes(f.p.FileName));
    const QStringList parts = QDir(f.p.PartDir).entryList(QDir::Files, QDir::Name);
    if (n == 1000) {
      EXPECT_TRUE(parts.isEmpty());
      EXPECT_FALSE(main.contains("(load "));
      EXPECT_TRUE(main.split("\r\n").contains("(DoneParam)"));
      continue;
    }
    ASSERT_EQ(parts, QStringList({"Entities1.lsp", "Entities2.lsp"}));
    EXPECT_TRUE(main.contains(QStringLiteral("(load \"%1\")").arg(QDir(f.p.PartDir).filePath("Entities2.lsp"))));
    EXPECT_FALSE(main.split("\r\n").contains("(DoneParam)"));  // the epilogue ends the last part
    EXPECT_TRUE(main.contains("(setq UseZoom T)"));
    const QString last = QString::fromLatin1(wftest::ReadBytes(QDir(f.p.PartDir).filePath("Entities2.lsp")));
    EXPECT_TRUE(last.contains("(setq Sidteren \"1001\"") && last.split("\r\n").contains("(DoneParam)"));
    plovit::cadsim::SessionOptions so;
    so.activeX = true;
    Sim sim(so);
    ASSERT_TRUE(sim.RunFile(f.p.FileName)) << sim.Log().right(3000).toStdString();
    EXPECT_EQ(sim.s.Errors(), 0);
    EXPECT_EQ(sim.Eval("(list npa npd)"), "(1001 1001)");
    EXPECT_EQ(cadsimtest::Utf16Lines(f.p.FileTmp).count("PARC_IMOB"), 1001);
  }
}

// Contested rows in the contested colour when the options ask for it.
TEST(WorkLsp, ContestedRowsInTheirColour) {
  wftest::TGlobalsGuard guard;
  WorkLspFixture f;
  TContestedList l;
  TContested c;
  c.Stare = QStringLiteral("Admisă");
  l.Add(c, false);
  f.work.Rows().SetCell(wcContestatii, 1, l.SaveToCsvString(ChCsvGrid));
  auto& o = f.work.OptSectCad();
  o.DrawContestCul = true, o.CulImobContest = 1;
  for (const char* state : {"Oricare", "Admisa", "Respinsă"}) {
    o.SelStareContest = QString::fromUtf8(state);
    ASSERT_TRUE(SaveToLspFile(f.work, f.p));
    plovit::cadsim::SessionOptions so;
    so.activeX = true;
    Sim sim(so);
    ASSERT_TRUE(sim.RunFile(f.p.FileName)) << sim.Log().toStdString();
    const bool hit = QString::fromUtf8(state) != QStringLiteral("Respinsă");
    EXPECT_EQ(sim.Eval("(cdr (assoc 62 (entget (handent (car (nth 0 LstPolyOut))))))"), hit ? "1" : "nil") << state;
    EXPECT_EQ(sim.Eval("(cdr (assoc 62 (entget (handent (car (nth 1 LstPolyOut))))))"), "nil") << state;
  }
}

// The holder label: with the largest-share option the largest owner of the
// land by the registrations, with the first-holder option the first.
TEST(WorkLsp, HolderLabelOfTheLargestOwner) {
  wftest::TGlobalsGuard guard;
  WorkLspFixture f;
  TPersonList persons;
  for (const auto& [last, first] : {std::pair{"Pop", "Ion"}, std::pair{"Ilie", "Ana"}}) {
    TPerson p;
    p.PersType = pkFizica;
    p.SetLastName(QString::fromLatin1(last));
    p.SetFirstName(QString::fromLatin1(first));
    persons.Add(p);
  }
  TRegistrationList regs;
  for (int k = 0; k < 2; ++k) {
    TRegistration r;
    r.LBPartType = 2, r.RegType = kRegIntab, r.RightIndex = 3, r.TitleType = 3;
    r.QuotaType = 0, r.Quota = k == 0 ? QStringLiteral("1/4") : QStringLiteral("3/4");
    r.LstRefParc = {QStringLiteral("TEREN")};
    r.AddRefPers(k, persons.GetPerson(k).GetIdChkSum());
    regs.Add(r);
  }
  f.work.Rows().SetCell(wcPersoane, 1, persons.SaveToCsvString(u','));
  f.work.Rows().SetCell(wcInscrieri, 1, regs.SaveToCsvString(u','));
  auto& o = f.work.OptSectCad();
  o.DrawPers = true;
  auto nameLine = [&] {
    EXPECT_TRUE(SaveToLspFile(f.work, f.p));
    for (const QString& l : QString::fromLatin1(wftest::ReadBytes(f.p.FileName)).split("\r\n"))
      if (l.startsWith("(setq NmParc ")) return l;
    return QString();
  };
  o.OnlyMaxSupPers = true;
  QString l = nameLine();
  EXPECT_TRUE(l.contains("Ilie") && !l.contains("Pop") && l.contains("al\\\\U+0163ii")) << l.toStdString();
  o.OnlyMaxSupPers = false, o.OnlyFirstPers = true;
  l = nameLine();
  EXPECT_TRUE(l.contains("Pop") && !l.contains("Ilie")) << l.toStdString();
  o.OnlyFirstPers = false;
  l = nameLine();
  EXPECT_TRUE(l.contains("Pop") && l.contains("Ilie")) << l.toStdString();
}

// A stored outline missing from the drawing: the answer decides (yes draws
// it anew, no leaves it out, no to all and cancel end the script), and the
// answer file is written and DONE sent whatever the answer, listing the
// outlines of this run only.
TEST(WorkLsp, MissingOutlineFollowsTheAnswer) {
  wftest::TGlobalsGuard guard;
  struct Case {
    int answer;
    const char* npa;
    int listed;
  } cases[] = {{6, "2", 2}, {7, "1", 1}, {700, "1", 1}, {2, "1", 1}};
  for (const Case& c : cases) {
    WorkLspFixture f;
    plovit::cadsim::Scenario sc;
    QString error;
    ASSERT_TRUE(sc.Parse(QStringLiteral("qqmc %1\n").arg(c.answer), &error)) << error.toStdString();
    plovit::cadsim::SessionOptions so;
    so.activeX = true;
    Sim sim(so, &sc);
    std::vector<QString> sent;
    sim.s.sendText = [&](quint64, const QString& t, int) { sent.push_back(t); };
    ASSERT_TRUE(SaveToLspFile(f.work, f.p));
    ASSERT_TRUE(sim.RunFile(f.p.FileName)) << sim.Log().toStdString();
    const QString h1 = Unq(sim.Eval("(car (nth 0 LstPolyOut))")), h2 = Unq(sim.Eval("(car (nth 1 LstPolyOut))"));
    f.work.Rows().SetCell(wcHandle, 1, h1);
    f.work.Rows().SetCell(wcHandle, 2, h2);
    ASSERT_TRUE(sim.Run(QStringLiteral("(entdel (handent \"%1\"))").arg(h2)));
    QFile::remove(f.p.FileTmp);
    sent.clear();
    ASSERT_TRUE(SaveToLspFile(f.work, f.p));
    sim.RunFile(f.p.FileName);
    EXPECT_EQ(sim.Eval("npa"), c.npa) << c.answer;
    EXPECT_EQ(sent, std::vector<QString>{"DONE"}) << c.answer;
    const QString ans = cadsimtest::Utf16Lines(f.p.FileTmp);
    EXPECT_TRUE(ans.startsWith("DWG_FILE")) << c.answer << ans.toStdString();
    EXPECT_EQ(ans.count("PARC_IMOB"), c.listed) << c.answer << ans.toStdString();
    EXPECT_TRUE(ans.contains(QStringLiteral("PARC_IMOB|%1|1|").arg(h1))) << c.answer;
    if (c.answer == 6) { EXPECT_NE(Unq(sim.Eval("(car (nth 1 LstPolyOut))")), h2); }
  }
}

// With points, 1001 rows give a third part file that holds them alone.
TEST(WorkLsp, OldHostPointsInAPartOfTheirOwn) {
  wftest::TGlobalsGuard guard;
  WorkLspFixture f;
  TMemRowStore rows(kSectorColCount, 1002);
  for (int r = 1; r <= 1001; ++r) {
    rows.SetCell(wcIdTeren, r, QString::number(r));
    rows.SetOutline(r, wftest::Square(500000 + (r % 40) * 30, 600000 + (r / 40) * 30, 20, QStringLiteral("P")));
  }
  f.work.Rows().TakeRows(rows);
  f.work.OptSectCad().WorkWithPts = true;
  f.p.OldHost = 1;
  f.p.PartDir = f.dir.filePath(QStringLiteral("parts"));
  ASSERT_TRUE(QDir().mkpath(f.p.PartDir));
  // a part left by an earlier run is not loaded
  ASSERT_TRUE(wftest::WriteBytes(QDir(f.p.PartDir).filePath("Entities3.lsp"), "(command \"_.ERASE\" \"_ALL\" \"\")"));
  ASSERT_TRUE(SaveToLspFile(f.work, f.p));
  ASSERT_EQ(QDir(f.p.PartDir).entryList(QDir::Files, QDir::Name),
            QStringList({"Entities1.lsp", "Entities2.lsp", "Entities3.lsp"}));
  const QString pts = QString::fromLatin1(wftest::ReadBytes(QDir(f.p.PartDir).filePath("Entities3.lsp")));
  EXPECT_FALSE(pts.contains("(setq Sidteren ")) << pts.left(400).toStdString();
  EXPECT_TRUE(pts.split("\r\n").contains("(DoneParam)"));
  plovit::cadsim::SessionOptions so;
  so.activeX = true;
  Sim sim(so);
  ASSERT_TRUE(sim.RunFile(f.p.FileName)) << sim.Log().right(3000).toStdString();
  EXPECT_EQ(sim.s.Errors(), 0);
  EXPECT_EQ(sim.Eval("npa"), "1001");
  EXPECT_FALSE(sim.Log().contains("ERASE"));
}

// A multiple-cadastre row with two properties: the row's own land with one
// building, the second property drawn as a sub-parcel on its layer with its
// own building; the data list of 17 strings; a second run in place.
TEST(WorkLsp, MultipleCadastreRowWithTwoProperties) {
  wftest::TGlobalsGuard guard;
  ASSERT_TRUE(plovit::test::LoadRegistersFixture());
  QTemporaryDir dir;
  TFileDocCad work(false);
  TImobile props;
  auto* a = new TImobil;
  WorkLspFillProperty(*a, 500000, 600000, 30, 1, QStringLiteral("CC"), {});
  auto* b = new TImobil;
  WorkLspFillProperty(*b, 500005, 600010, 10, 1, QStringLiteral("CC"), {});
  props.Add(a);
  props.Add(b);
  TMemRowStore rows(kCadMultiColCount, 2);
  rows.SetCell(wcIdTeren, 1, QStringLiteral("12/2026"));
  rows.SetCell(wcParcela, 1, QStringLiteral("P7"));
  rows.SetCell(wcImobil, 1, props.SaveToCsvString(ChCsvGrid));
  work.Rows().TakeRows(rows);
  work.Info().Siruta = 100;
  auto& o = work.OptCadMulti();
  o.DrawNrParc = o.DrawNrConstr = o.DrawSupConstr = true;
  TWorkLspParams p;
  p.SenderHandle = 7;
  p.FileName = dir.filePath(QStringLiteral("Entities.lsp"));
  p.FileTmp = dir.filePath(QStringLiteral("answer.txt"));
  p.FontNameTtfEti = QStringLiteral("Arial");
  p.OldHost = 0;
  ASSERT_TRUE(SaveToLspFile(work, p));
  EXPECT_EQ(lsptestkit::CheckScript(p.FileName), QString());
  plovit::cadsim::SessionOptions so;
  so.activeX = true;
  Sim sim(so);
  ASSERT_TRUE(sim.RunFile(p.FileName)) << sim.Log().toStdString();
  EXPECT_EQ(sim.s.Errors(), 0) << sim.Log().toStdString();
  EXPECT_EQ(sim.Eval("(list npa npd nsd ncd)"), "(1 1 1 1)");  // a building of a further property counts with it
  const QString h = Unq(sim.Eval("(car (nth 0 LstPolyOut))")), sub = Unq(sim.Eval("(car (nth 4 (nth 0 LstPolyOut)))"));
  const QString subBuilding = Unq(sim.Eval("(car (nth 5 (nth 0 LstPolyOut)))"));
  auto ent = [&](const QString& e, int code) { return sim.Eval(QStringLiteral("(cdr (assoc %1 (entget (handent \"%2\"))))").arg(code).arg(e)); };
  EXPECT_EQ(ent(h, 8), '"' + o.GetLayName(0, 0, 100, QString()) + '"');
  EXPECT_EQ(ent(sub, 8), '"' + o.GetLayName(2, 0, 100, QString()) + '"');
  EXPECT_EQ(ent(subBuilding, 8), '"' + o.GetLayName(4, 0, 100, QString()) + '"');
  EXPECT_EQ(sim.Eval(QStringLiteral("(length (vlax-ldata-get (handent \"%1\") \"IMOB_DATA\"))").arg(h)), "17");
  EXPECT_TRUE(sim.s.Dump().contains("\"P7\"")) << sim.s.Dump().toStdString();  // the number label from column 8
  EXPECT_NE(sim.Eval("(dictsearch (namedobjdict) \"PLOVIT_CM\")"), "nil");
  EXPECT_EQ(cadsimtest::Utf16Lines(p.FileTmp).section(u'|', 2),
            QStringLiteral("PARC_IMOB|%1|1|%2|ENDC|%3|ENDS|%4|ENDU|")
                .arg(h, Unq(sim.Eval("(car (nth 3 (nth 0 LstPolyOut)))")), sub, subBuilding));
  ResetVocabRegisters();
}

// A layer template that looks like code names a layer and never runs; a
// role without a layer takes the current one.
TEST(WorkLsp, LayerTemplatesAreNames) {
  wftest::TGlobalsGuard guard;
  WorkLspFixture f;
  auto& items = f.work.OptSectCad().LstLayDraw.LstItems;
  ASSERT_GT(items.size(), 5);
  items[2].Nume = QStringLiteral("(command \"_.ERASE\" \"_ALL\" \"\")");
  items[4].Nume.clear();
  ASSERT_TRUE(SaveToLspFile(f.work, f.p));
  plovit::cadsim::SessionOptions so;
  so.activeX = true;
  Sim sim(so);
  ASSERT_TRUE(sim.Run("(command \"._LAYER\" \"_M\" \"CURENT\" \"\")")) << sim.Log().toStdString();
  ASSERT_TRUE(sim.RunFile(f.p.FileName)) << sim.Log().toStdString();
  EXPECT_EQ(sim.s.Errors(), 0) << sim.Log().toStdString();
  EXPECT_FALSE(sim.Log().contains("command: \"_.ERASE")) << sim.Log().toStdString();  // only a layer's name
  const QString h1 = Unq(sim.Eval("(car (nth 0 LstPolyOut))"));
  const QString b1 = Unq(sim.Eval("(nth 0 (nth 3 (nth 0 LstPolyOut)))"));
  const QString lay = sim.Eval(QStringLiteral("(cdr (assoc 8 (entget (handent \"%1\"))))").arg(h1));
  EXPECT_EQ(lay, '"' + CleanLayerName(items[2].Nume) + '"');
  EXPECT_NE(sim.Eval(QStringLiteral("(tblsearch \"LAYER\" %1)").arg(lay)), "nil");
  EXPECT_EQ(sim.Eval(QStringLiteral("(cdr (assoc 8 (entget (handent \"%1\"))))").arg(b1)), "\"CURENT\"");
  EXPECT_EQ(sim.Eval("LayConstrPoly"), "\"CURENT\"");
}

// A layer whose name holds Romanian letters is made and used like any other.
TEST(WorkLsp, LayerNamesWithRomanianLetters) {
  wftest::TGlobalsGuard guard;
  WorkLspFixture f;
  auto& items = f.work.OptSectCad().LstLayDraw.LstItems;
  items[2].Nume = QStringLiteral("Teren_şcoală");
  ASSERT_TRUE(SaveToLspFile(f.work, f.p));
  plovit::cadsim::SessionOptions so;
  so.activeX = true;
  Sim sim(so);
  ASSERT_TRUE(sim.RunFile(f.p.FileName)) << sim.Log().toStdString();
  EXPECT_EQ(sim.s.Errors(), 0) << sim.Log().toStdString();
  EXPECT_EQ(sim.Eval("npa"), "2");
  const QString lay = sim.Eval("(cdr (assoc 8 (entget (handent (car (nth 0 LstPolyOut))))))");
  EXPECT_NE(sim.Eval(QStringLiteral("(tblsearch \"LAYER\" %1)").arg(lay)), "nil") << lay.toStdString();
}

// The points drawn are those of the outlines the rows draw: a row without a
// land outline is not drawn, and neither are the points of its building.
TEST(WorkLsp, PointsOnlyOfTheOutlinesDrawn) {
  wftest::TGlobalsGuard guard;
  WorkLspFixture f;
  f.work.OptSectCad().WorkWithPts = true;
  {
    TImobil noLand;
    auto c = wftest::Square(500100, 600100, 4, QStringLiteral("X"));
    c->FNumar = 1;
    noLand.Parcele.Add(c.release());
    TMemRowStore rows(kSectorColCount, 4);
    for (int r = 1; r <= 2; ++r)
      for (int col = 1; col < kSectorColCount; ++col) rows.SetCell(col, r, f.work.GetCell(col, r));
    rows.SetCell(wcIdTeren, 3, QStringLiteral("103"));
    rows.SetCell(wcImobil, 3, noLand.SaveToCsvString(ChCsvGrid));
    f.work.Rows().TakeRows(rows);
  }
  {
    Sim blk;
    ASSERT_TRUE(blk.Run("(entmake '((0 . \"POINT\") (8 . \"0\") (10 0.0 0.0 0.0)))"
                        "(entmake '((0 . \"ATTDEF\") (8 . \"0\") (10 0.0 0.0 0.0) (40 . 1.0) (1 . \"\") (3 . \"Nr\") (2 . \"DENPCT\") (70 . 0)))"));
    QString why;
    ASSERT_TRUE(blk.s.SaveDxf(f.dir.filePath("PUNCT.dwg"), &why)) << why.toStdString();
  }
  f.p.DenBloc = f.dir.filePath("PUNCT.dwg");
  f.p.FontNameTtfPct = QStringLiteral("Arial");
  const bool running = ProcessRunning;
  ProcessRunning = true;
  const bool written = SaveToLspFile(f.work, f.p);
  ProcessRunning = running;
  ASSERT_TRUE(written);
  const QString script = QString::fromUtf8(wftest::ReadBytes(f.p.FileName));
  EXPECT_FALSE(script.contains(QStringLiteral("\"X1\""))) << "a point of the row that is not drawn";
  plovit::cadsim::SessionOptions so;
  so.activeX = true;
  Sim sim(so);
  ASSERT_TRUE(sim.RunFile(f.p.FileName)) << sim.Log().toStdString();
  EXPECT_EQ(sim.s.Errors(), 0) << sim.Log().toStdString();
  EXPECT_EQ(sim.Eval("npa"), "2");
  EXPECT_EQ(lsptestkit::TopInserts(sim.s.Dump(), "PUNCT"), 16) << "land 4, two buildings 8, road 4";
}

// With the work's points the script ends with a point block per point.
TEST(WorkLsp, SectorScriptWithPoints) {
  wftest::TGlobalsGuard guard;
  WorkLspFixture f;
  f.work.OptSectCad().WorkWithPts = true;
  {
    Sim blk;
    ASSERT_TRUE(blk.Run("(entmake '((0 . \"POINT\") (8 . \"0\") (10 0.0 0.0 0.0)))"
                        "(entmake '((0 . \"ATTDEF\") (8 . \"0\") (10 0.0 0.0 0.0) (40 . 1.0) (1 . \"\") (3 . \"Nr\") (2 . \"DENPCT\") (70 . 0)))"));
    QString why;
    ASSERT_TRUE(blk.s.SaveDxf(f.dir.filePath("PUNCT.dwg"), &why)) << why.toStdString();
  }
  f.p.DenBloc = f.dir.filePath("PUNCT.dwg");
  f.p.FontNameTtfPct = QStringLiteral("Arial");
  const bool running = ProcessRunning;
  ProcessRunning = true;
  const bool written = SaveToLspFile(f.work, f.p);
  ProcessRunning = running;
  ASSERT_TRUE(written);
  plovit::cadsim::SessionOptions so;
  so.activeX = true;
  Sim sim(so);
  ASSERT_TRUE(sim.RunFile(f.p.FileName)) << sim.Log().toStdString();
  EXPECT_EQ(sim.s.Errors(), 0) << sim.Log().toStdString();
  EXPECT_EQ(lsptestkit::TopInserts(sim.s.Dump(), "PUNCT"), 16);  // land 4, two buildings 8, road 4
  EXPECT_EQ(sim.Eval("(list npa npti)"), "(2 16)");
}

// The editor's bar counts the rows, then runs without an end while the
// points of the work are written.
TEST(WorkLsp, PointsPhaseRunsTheBarWithoutAnEnd) {
  wftest::TGlobalsGuard guard;
  for (const bool withPts : {false, true}) {
    WorkLspFixture f;
    f.work.OptSectCad().WorkWithPts = withPts;
    f.p.FontNameTtfPct = QStringLiteral("Arial");
    wftest::TProgressLog bar;
    f.work.SetProgress(&bar);
    const bool running = ProcessRunning;
    ProcessRunning = true;
    const bool written = SaveToLspFile(f.work, f.p);
    ProcessRunning = running;
    f.work.SetProgress(nullptr);
    ASSERT_TRUE(written);
    EXPECT_EQ(bar.log, withPts ? QStringLiteral("S2..S0F") : QStringLiteral("S2..F")) << withPts;
  }
}
