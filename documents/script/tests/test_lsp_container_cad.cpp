// Scripts of the writer run in the simulated CAD: every statement kind, its
// DXF read by ogrinfo and ezdxf, a script run twice, hostile texts, a script
// that fails in its middle, and the script sent over the bus.
#include "LspContainer.h"

#include "CadsimTest.h"
#include "EntMake.h"
#include "FisLay.h"
#include "FontMeasure.h"
#include "LispText.h"
#include "LspLib.h"
#include "LspTestKit.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace plovit;
using namespace plovit::documents;

namespace {

// Every session of these tests is run again in the cadsim program.
const bool kProgramMode = cadsimtest::ProgramModeSuite();

const QString kDiacritics = QString::fromUtf8("ă ș ț ş ţ");

// The library functions the statements call, after the prologue.
void LspcadLibrary(TLspContainer& w) {
  w.InitParamLisp("Plovit");
  TLspLibArgs a;
  for (const QString& l :
       LspLibLines({"MakeLay", "SetLayTrueColor", "LayOn", "SetLayLock", "DelBlkXdata", "IBK_1", "IBK_2", "IBK_3",
                    "DelAllBlockName", "DelBlockNameInWin", "DelBlockWithAttr", "RotLastEnt", "EntMake2",
                    "EntMakeBoxPoly"},
                   LspLibArgMap(a)))
    w.WriteLnText(l);
  w.AddSetPiValues();
}

// A block PCT with the attribute NR, defined by the test itself.
void LspcadBlockPct(TLspContainer& w) {
  w.WriteLnText(
      "(if (null (tblsearch \"BLOCK\" \"PCT\"))(progn (entmake '((0 . \"BLOCK\")(2 . \"PCT\")(10 0.0 0.0 0.0)(70 . 2)))"
      "(entmake '((0 . \"CIRCLE\")(8 . \"0\")(10 0.0 0.0 0.0)(40 . 0.5)))"
      "(entmake '((0 . \"ATTDEF\")(8 . \"0\")(10 0.0 0.0 0.0)(40 . 1.0)(1 . \"\")(3 . \"NR\")(2 . \"NR\")(70 . 0)))"
      "(entmake '((0 . \"ENDBLK\")))))");
}

// Every statement kind of the writer.
void LspcadAllStatements(TLspContainer& w) {
  LspcadLibrary(w);
  LspcadBlockPct(w);
  w.MakeSetLayer("Limite " + kDiacritics, 3, 0.35, true, true, false);
  w.MakeSetLayer("TC", 0x0000FF, 0.25, true, true, false, true);
  w.MakeSetLayer("Texte/lungi_cu_nume_de_peste_31_de_caractere", 5, -1, true, true, false);
  w.MakeLayerOn("TC");
  w.SetLayerLock("TC", false);
  w.SetCurrentLayer("0");
  w.MakeTextStyle("Arial", "arial.ttf");
  w.AddSetStr("S", "text " + kDiacritics);
  w.AddMakeLstStr("LS", {"a", "b"});
  w.AddAntetBlkAnonim(0, 0, 0);
  w.AddLine(0, 0, 0, 100, 50, 0, 1, "Limite " + kDiacritics, "", 1);
  w.AddCircle(10, 10, 0, 5, 2, "TC");
  w.AddPoly({{0, 0}, {20, 0}, {20, 20}}, 0.5, 0, true, 4, false, "TC", "", 1, false, "", 3);
  w.AddPoly3D({{0, 0, 1}, {5, 5, 2}}, false, 256, "TC");
  w.AddChen(30, 30, 40, 20, 0.2, 6, "TC");
  w.AddText(50, 60, 0, 2.5, 1, 0, 0, 0, 1, "Parcela " + kDiacritics, "Arial", "Texte/lungi_cu_nume_de_peste_31_de_caractere",
            false);
  w.AddMText(0, 80, 0, 2, 1, 40, 0, false, 1, 7, "rând 1\r\nrând 2", "Arial", "TC");
  w.AddEndBlkAnonim();
  w.AddDeleteBlkWithXdata(17);
  w.AddInsertBlkAnonim(0, 0, 0, "Limite " + kDiacritics, 17, true);
  w.AddInsertBlkWith_1Atrib("PCT", "TC", "NR", "101", 200, 200, 1, 1, false);
  w.AddRotLastEnt(200, 200, 0.5);
  w.AddInserBlock("PCT", "/nowhere/", "TC", 300, 300, 0, 1, 1, true, 290, 290, 310, 310, "7", "NR");
  w.AddSetReal("Xins", 500, 3);
  w.AddSetReal("Yins", 500, 3);
  w.AddSetReal("Wpag", 210, 3);
  w.AddSetReal("Hpag", 297, 3);
  w.AddSetReal("MgPrinStg", 5, 3);
  w.AddSetReal("MgPrinSus", 5, 3);
  w.WriteLnText("(setq SS (ssadd))");
  TPaperProp p;
  p.Wpag = 210, p.Hpag = 297, p.Wprn = 200, p.Hprn = 287, p.MgPrinStg = 5, p.MgPrinSus = 5;
  p.Wchen = 180, p.Hchen = 277, p.MgChenStg = 20, p.MgChenSus = 10, p.GrChen = 0.5;
  w.DrawColturiViaLsp("SS", 1.0, p, "Pagina");
  w.DrawChenPageViaLsp("SS", p, "Pagina");
  w.AddSetReal("Xt", 520, 3);
  w.AddSetReal("Yt", 480, 3);
  w.AddSetReal("Wt", 0.9, 3);
  w.DrawEntTextViaLsp("SS", "Xt", "Yt", "Wt", 3, 0, 0, 1, 256, "Titlu " + kDiacritics, "Arial", "0", false);
  w.DrawColturi(600, 600, 50, 40, 5, 3, "Pagina", false);
  w.DrawFrame(600, 600, 50, 40, 0.3, "Pagina");
  w.DrawHorizLine(600, 580, 50, 0);
  w.DrawVertLine(620, 600, 40, 0);
  w.AddZoomWin(0, 0, 800, 800);
  w.AddLoadFile("/nowhere/none.lsp");
  w.AddPrintInfoDate("Gata", "da");
  w.DoneParamLisp();
}

struct LspcadRun {
  QTemporaryDir dir;
  QString script, dxf;
  cadsimtest::Sim sim;
  bool ok = false;
  QString checker;
  // Saves the writer's script, checks it and runs it (once or more) in one drawing.
  void Run(TLspContainer& w, int times = 1) {
    script = dir.filePath("Entities.lsp");
    dxf = dir.filePath("out.dxf");
    w.OpenLspFile(script, false);
    ASSERT_TRUE(w.CloseLspFile());
    checker = lsptestkit::CheckScript(script);
    ok = true;
    for (int i = 0; i < times; ++i) ok = sim.RunFile(script) && ok;
    QString err;
    ASSERT_TRUE(sim.s.SaveDxf(dxf, &err)) << err.toStdString();
  }
  int Count(const QString& prefix) const {
    int n = 0;
    for (const QString& l : const_cast<cadsimtest::Sim&>(sim).s.Dump().split(u'\n'))
      if (l.contains(prefix)) ++n;
    return n;
  }
};

}  // namespace

namespace {

// ezdxf's reading of the saved drawing: one line per entity of model space
// and of the blocks, "TYPE layer colour lineweight | details".
QString LspcadEzdxf(const QString& dxf) {
  const auto r = plovit::test::Run(
      cadsimtest::Python(),
      {"-c",
       "import sys, ezdxf\n"
       "from ezdxf import recover\n"
       "d, aud = recover.readfile(sys.argv[1])\n"
       "print('audit', len(aud.errors))\n"
       "def show(e, where):\n"
       "    t = e.dxftype(); x = e.dxf\n"
       "    s = '%s %s %s layer=%s colour=%s lw=%s' % (where, t, x.handle, x.layer, x.get('color', 256), x.get('lineweight', -1))\n"
       "    if t == 'TEXT': s += ' text=%s at=%.6f,%.6f h=%s style=%s rot=%s' % (x.text, x.insert[0], x.insert[1], x.height, x.style, x.rotation)\n"
       "    if t == 'LINE': s += ' %s-%s' % (tuple(x.start), tuple(x.end))\n"
       "    if t == 'LWPOLYLINE': s += ' pts=%s' % [tuple(p[:2]) for p in e.get_points()]\n"
       "    if t == 'INSERT': s += ' name=%s xdata=%s' % (x.name, e.get_xdata('PLOVIT') if e.has_xdata('PLOVIT') else None)\n"
       "    print(s)\n"
       "for e in d.modelspace(): show(e, 'model')\n"
       "for b in d.blocks:\n"
       "    if b.name.startswith('*U'):\n"
       "        for e in b: show(e, 'block')\n"
       "for l in d.layers: print('LAYER', l.dxf.name, 'colour=%s lw=%s' % (l.dxf.color, l.dxf.lineweight))\n",
       dxf});
  if (!r.finished || r.exitCode != 0) return "ezdxf failed: " + QString::fromUtf8(r.err);
  return QString::fromUtf8(r.out);
}

}  // namespace

TEST(LspContainerCad, EveryStatementRuns) {
  TLspContainer w;
  LspcadAllStatements(w);
  LspcadRun r;
  r.Run(w);
  EXPECT_EQ(r.checker, "");
  EXPECT_TRUE(r.ok) << r.sim.Log().toStdString();
  EXPECT_EQ(r.sim.s.Errors(), 0) << r.sim.Log().toStdString();
  EXPECT_EQ(cadsimtest::CheckPairs(r.dxf), "");
  EXPECT_EQ(r.sim.s.commandOutput, "\nGata: da");

  // The TEXT stands left of its point by the first character's left bearing.
  double left = 0, right = 0, descent = 0;
  MeasureTextWithFont(nullptr, "Parcela " + kDiacritics, "Arial", left, right, descent);
  const QString textX = QString::number(50 - left * 2.5, 'f', 6);

  if (!cadsimtest::HaveEzdxf()) {
    if (plovit::test::UnderCi()) FAIL() << "python3-ezdxf missing under CI";
  } else {
    const QString ez = LspcadEzdxf(r.dxf);
    const QString lay31 = "Texte_lungi_cu_nume_de_peste_31";
    const QStringList wants = {QString("audit 0"), "block LINE", "layer=Limite " + kDiacritics + " colour=1",
          "(0.0, 0.0, 0.0)-(100.0, 50.0, 0.0)", "block CIRCLE", "layer=TC colour=2",
          "block LWPOLYLINE", "pts=[(0.0, 0.0), (20.0, 0.0), (20.0, 20.0)]", "block POLYLINE",
          "block TEXT", "layer=" + lay31 + " colour=1", "text=Parcela " + kDiacritics + " at=" + textX + ",60.000000 h=2.5 style=Arial rot=0.0",
          "block MTEXT", "model INSERT", "name=*U1 xdata=[DXFTag(1070, 17)]", "name=PCT",
          "model TEXT", "text=Titlu " + kDiacritics, "h=3.0 style=Arial",
          "LAYER " + lay31 + " colour=5 lw=-1", "LAYER Limite " + kDiacritics + " colour=3 lw=35",
        "LAYER TC colour=7 lw=25", "LAYER Pagina"};
    for (const QString& want : wants)
      EXPECT_TRUE(ez.contains(want)) << want.toStdString() << "\n" << ez.toStdString();
    EXPECT_EQ(ez.count("LAYER Limite"), 1);
  }
  PLOVIT_REQUIRE_TOOL("ogrinfo");
  QString raw;
  cadsimtest::Ogr(r.dxf, &raw);
  // GDAL leaves the drawing's \U+XXXX escapes as they stand.
  static const QRegularExpression uesc(R"(\\U\+([0-9A-Fa-f]{4}))");
  for (auto m = uesc.match(raw); m.hasMatch(); m = uesc.match(raw))
    raw.replace(m.capturedStart(), m.capturedLength(), QChar(m.captured(1).toUShort(nullptr, 16)));
  for (const QString& want : {"Parcela " + kDiacritics, "Titlu " + kDiacritics, "Limite " + kDiacritics,
                              QString("Texte_lungi_cu_nume_de_peste_31")})
    EXPECT_TRUE(raw.contains(want)) << want.toStdString() << "\n" << raw.toStdString();
}

// A drawing script run twice in one drawing: its old block goes first, so one
// reference stays; layers and styles exist once; the point block inserted
// with deletion in its window stays once.
TEST(LspContainerCad, RunTwiceLeavesOneOfEach) {
  TLspContainer w;
  LspcadLibrary(w);
  LspcadBlockPct(w);
  w.MakeSetLayer("Plan", 3, 0.25, true, true, false);
  w.MakeTextStyle("Arial", "arial.ttf");
  w.AddZoomWin(-100, -100, 200, 200);
  w.AddDeleteBlkWithXdata(5);
  w.AddAntetBlkAnonim(0, 0, 0);
  w.AddLine(0, 0, 0, 10, 10, 0, 256, "Plan");
  w.AddEndBlkAnonim();
  w.AddInsertBlkAnonim("Plan", 5, true);
  w.AddInserBlock("PCT", "/nowhere/", "Plan", 50, 50, 0, 1, 1, true, 40, 40, 60, 60, "", "NR");
  w.AddInserBlockWithAttr("PCT", "/nowhere/", "Plan", 70, 70, 0, 1, 1, true, 60, 60, 80, 80, "12", "NR");
  w.DoneParamLisp();
  LspcadRun r;
  r.Run(w, 2);
  EXPECT_EQ(r.checker, "");
  EXPECT_TRUE(r.ok) << r.sim.Log().toStdString();
  const QString dump = r.sim.s.Dump();
  EXPECT_EQ(lsptestkit::TopInserts(dump, "*U"), 1) << dump.toStdString();
  EXPECT_EQ(lsptestkit::TopInserts(dump, "PCT\""), 2) << dump.toStdString();
  EXPECT_EQ(dump.count("LAYER \"Plan\""), 1);
  EXPECT_EQ(dump.count("STYLE \"Arial\""), 1);
}

// Hostile texts through every operation that takes a text, name or file
// name: the script stays well formed, runs, and no other command runs.
TEST(LspContainerCad, HostileTextsStayTexts) {
  const QString attack = "q\"x;y\")(command \"._ERASE\" \"_ALL\" \"\")(princ \"";
  const QString hostile = attack + "\\n" + QChar(1) + "end\\";
  const QString entityText = attack + "end\\";
  TLspContainer w;
  LspcadLibrary(w);
  LspcadBlockPct(w);
  w.AddLine(0, 0, 0, 1, 1, 0, 256, "0");
  w.AddSetStr("S", hostile);
  w.AddSetStr("SL", hostile, true);
  w.AddMakeLstStr("L", {hostile});
  w.AddMakeGridStrRows("G", TStringsGrid{{hostile}});
  w.InitLstStrings("LL", "H", 1024);
  w.AddStrToLstStrings(hostile);
  w.DoneLstStrings();
  w.AddPrintInfoDate(hostile, hostile);
  w.AddPrintInfoDate(hostile, 3);
  w.MakeSetLayer(hostile, 1, 0.25, true, true, false);
  w.MakeLayerOn(hostile);
  w.SetCurrentLayer(hostile);
  w.SetLayerLock(hostile, false);
  w.MakeTextStyle(hostile, hostile);
  w.MakeTextStyle("Arial", "arial.ttf");
  w.AddText(5, 5, 0, 1, 1, 0, 0, 0, 256, entityText, "Arial", hostile, false);
  w.AddMText(5, 10, 0, 1, 1, 20, 0, false, 1, 256, entityText, "Arial", hostile);
  w.AddLine(0, 0, 0, 2, 2, 0, 256, hostile, "", 1);
  w.AddLine(0, 0, 0, 3, 3, 0, 256, hostile, hostile, 1);  // no such linetype: no line
  w.AddInsert(0, 0, 0, 1, 0, hostile, "PCT");
  w.AddInsert(0, 0, 0, 1, 0, hostile, hostile);  // no such block: no insert
  w.AddInsertBlkWith_1Atrib("PCT", hostile, "NR", entityText, 20, 20, 1, 1, false);
  w.AddInsertBlock(hostile, hostile, hostile, 0, 0, 0, 1, false);
  w.AddLoadFile(hostile);
  w.AddDelAllBlock(hostile);
  w.AddDelBlockWithAttrInsideWin(hostile, hostile, hostile, 0, 0, 1, 1);
  w.WriteLnText("(setq SS (ssadd))(setq Xt 30.0 Yt 30.0 Wt 1.0)");
  w.DrawEntTextViaLsp("SS", "Xt", "Yt", "Wt", 1, 0, 0, 0, 256, entityText, "Arial", hostile, false);
  LspcadRun r;
  r.Run(w);
  EXPECT_EQ(r.checker, "");
  EXPECT_EQ(r.sim.s.Errors(), 0) << r.sim.Log().toStdString();
  EXPECT_FALSE(r.sim.Log().contains("command: \"._ERASE")) << r.sim.Log().toStdString();
  const QString value = attack + "\nend\\";
  const QString printed = r.sim.Eval("S");
  EXPECT_EQ(r.sim.Eval("(= S \"" + LispEscape(value) + "\")"), "T") << printed.toStdString();
  EXPECT_EQ(r.sim.Eval("(= SL \"" + LispEscape(hostile) + "\")"), "T") << r.sim.Eval("SL").toStdString();
  EXPECT_EQ(r.sim.Eval("(= (car L) S)"), "T");
  EXPECT_EQ(r.sim.Eval("(= (car (car G)) S)"), "T");
  EXPECT_EQ(r.sim.Eval("(= (car LL) S)"), "T");
  // The entity texts arrive as given, on the layer made for them.
  const QString layer = CleanLayerName(hostile);
  const QString dump = r.sim.s.Dump();
  EXPECT_EQ(dump.count("LAYER " + cadsim::Printed(cadsim::MkStr(layer), true)), 1) << dump.toStdString();
  EXPECT_EQ(r.sim.Eval("(= (cdr (assoc 1 (entget (ssname SS 0)))) \"" + LispEscape(entityText) + "\")"), "T");
  EXPECT_EQ(r.sim.Eval("(= (cdr (assoc 8 (entget (ssname SS 0)))) \"" + LispEscape(layer) + "\")"), "T");
  EXPECT_TRUE(dump.contains("1=" + cadsim::Printed(cadsim::MkStr(entityText), true))) << dump.toStdString();
  EXPECT_EQ(dump.count(" LINE "), 2) << dump.toStdString();
  EXPECT_EQ(dump.count(" TEXT "), 2) << dump.toStdString();
  EXPECT_EQ(dump.count(" MTEXT "), 1) << dump.toStdString();
}

// The texts a surveyor may type, 53 of them: backslashes alone and before
// the letters of the escapes, quotes, tabs and other control characters,
// semicolons, parentheses and the names of LISP symbols and devices. Through
// every writer of an entity's text they reach the drawing, and come back from
// its data, exactly as typed; the script holds each one as a string.
TEST(LspContainerCad, TypedTextsComeBackFromTheDrawingAsTyped) {
  const QStringList texts = {
      "\\", "\\\\", "a\\b", "a\\nb", "a\\tb", "a\\rb", "a\\eb", "a\\;b", "a\\\"b", "\\U+", "\\u+0219x", "C:\\Temp\\new",
      "end\\", "\\P", "\\~", "\\003", "a\"b", "\"", "\"\"", "'", "'a", "`a`", "a\tb", "\t", "a\rb", "x" + QString(QChar(1)) + "y",
      "x" + QString(QChar(27)) + "y", "x" + QString(QChar(127)) + "y", "a;b", ";", "; comment", "(", ")", "()", "(quit)",
      "a)(command \"._ERASE\" \"_ALL\" \"\")(princ \"", "nil", "NIL", "T", "t", "pi", "CON", "PRN", "AUX", "NUL", "COM1",
      "LPT1", "quote", "#", "@", "*", "12 3/4", QString::fromUtf8("Ştefan \\ ţ\\ș")};
  ASSERT_EQ(texts.size(), 53);
  TLspContainer w;
  LspcadLibrary(w);
  LspcadBlockPct(w);
  w.MakeTextStyle("Arial", "arial.ttf");
  w.WriteLnText("(setq SS (ssadd) Xt 0.0 Yt 0.0 Wt 1.0 T1 nil T3 nil)");
  for (const QString& t : texts) {
    // each writer's entity kept in a list of its own
    w.AddText(5, 5, 0, 1, 1, 0, 0, 0, 256, t, "Arial", "0", false);
    w.WriteLnText("(setq T1 (cons (entlast) T1))");
    w.DrawEntTextViaLsp("SS", "Xt", "Yt", "Wt", 1, 0, 0, 0, 256, t, "Arial", "0", false);
    w.AddInsertBlkWith_1Atrib("PCT", "0", "NR", t, 20, 20, 1, 1, false);
    w.WriteLnText("(setq T3 (cons (entnext (entlast)) T3))");
  }
  w.DoneParamLisp();
  LspcadRun r;
  r.Run(w);
  EXPECT_EQ(r.checker, "");
  ASSERT_TRUE(r.ok) << r.sim.Log().toStdString();
  EXPECT_FALSE(r.sim.Log().contains("command: \"._ERASE")) << r.sim.Log().toStdString();
  ASSERT_EQ(r.sim.Eval("(list (length T1) (sslength SS) (length T3))"), "(53 53 53)");
  const auto back = [&](const QString& expr) {
    // the text of the entity as the drawing holds it, read back as its LISP printing
    return r.sim.Eval("(cdr (assoc 1 (entget " + expr + ")))");
  };
  for (int i = 0; i < texts.size(); ++i) {
    const QString want = cadsim::Printed(cadsim::MkStr(texts[i]), true);
    const QString k = QString::number(texts.size() - 1 - i);
    EXPECT_EQ(back("(nth " + k + " T1)"), want) << "TEXT of " << texts[i].toStdString();
    EXPECT_EQ(back("(ssname SS " + QString::number(i) + ")"), want) << "fitted TEXT of " << texts[i].toStdString();
    EXPECT_EQ(back("(nth " + k + " T3)"), want) << "attribute of " << texts[i].toStdString();
  }
  // the symbol and device names stand in the script as strings
  QFile f(r.script);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString lsp = QString::fromLatin1(f.readAll());
  for (const char* name : {"nil", "NIL", "T", "pi", "CON", "NUL", "quote"}) {
    // one string a writer, never the bare name as a value
    EXPECT_GE(lsp.count(QStringLiteral("\"%1\"").arg(name)), 3) << name;
    for (const char* form : {"(1 . %1)", "(cons 1 %1)", "ATxt %1)", "\"NR\" %1 "})
      EXPECT_FALSE(lsp.contains(QString::fromLatin1(form).arg(name))) << name << " " << form;
  }
  EXPECT_EQ(r.sim.s.Errors(), 0) << r.sim.Log().toStdString();
}

// A script whose middle line fails stops there: the error text on the
// command line, the saved variables back, the undo group closed, exit code 3.
TEST(LspContainerCad, FailingScriptStopsAndRestores) {
  TLspContainer w;
  w.InitParamLisp("Plovit");
  w.AddLine(0, 0, 0, 1, 1, 0, 256, "0");
  w.WriteLnText("(NoSuchFunction 1)");
  w.AddLine(0, 0, 0, 2, 2, 0, 256, "0");
  w.DoneParamLisp();
  LspcadRun r;
  ASSERT_TRUE(r.sim.Run("(setvar \"OSMODE\" 5)(setvar \"ATTREQ\" 1)(setvar \"CMDECHO\" 1)"));
  r.Run(w);
  EXPECT_EQ(r.checker, "");
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.sim.s.commandOutput.contains("Error: ")) << r.sim.s.commandOutput.toStdString();
  EXPECT_TRUE(r.sim.s.commandOutput.contains("NOSUCHFUNCTION", Qt::CaseInsensitive)) << r.sim.s.commandOutput.toStdString();
  EXPECT_EQ(r.sim.Eval("(getvar \"OSMODE\")"), "5");
  EXPECT_EQ(r.sim.Eval("(getvar \"ATTREQ\")"), "1");
  EXPECT_EQ(r.sim.Eval("(getvar \"CMDECHO\")"), "1");
  const QString log = r.sim.Log();
  const auto begin = log.indexOf("\"._UNDO\" \"_BE\""), end = log.indexOf("\"._UNDO\" \"_E\"");
  EXPECT_TRUE(begin >= 0 && end > begin) << log.toStdString();
  EXPECT_EQ(r.sim.s.Dump().count(" LINE "), 1);

  // The program run in batch mode says so by its exit code.
  const auto p = plovit::test::Run(plovit::test::BinDir() + "/cadsim", {"--batch", r.script});
  ASSERT_TRUE(p.finished);
  EXPECT_EQ(p.exitCode, 3);
}

// The plot chain, the previous plot, zooms, moves and a long MTEXT run.
TEST(LspContainerCad, PlotsViewsAndMoves) {
  QTemporaryDir dir;  // kept until the session's program replay has plotted too
  cadsim::Scenario sc;
  QString why;
  const QString scenario = "device DWG To PDF.pc3|ISO A4 (210.00 x 297.00 MM)\nstyletable monochrome.ctb\n";
  ASSERT_TRUE(sc.Parse(scenario, &why)) << why.toStdString();
  cadsim::SessionOptions o;
  o.activeX = true;
  cadsimtest::Sim sim(o, &sc);
  sim.scenarioText = scenario;
  TLspContainer w;
  w.OpenLspFile(dir.filePath("Entities.lsp"), false);
  w.InitParamLisp("Plovit");
  w.WriteLnText(LspLibText("LspSetProdCad"));
  for (const QString& l : LspLibGroupText("CheckPlot").split("\r\n")) w.WriteLnText(l);
  w.AddLine(0, 0, 0, 10, 10, 0, 256, "0");
  w.AddCommandMove("(entlast)", 0, 0, "(list 5.0 5.0)");
  w.AddZoomFact(0.5);
  w.AddZoomCentr(5, 5, 100);
  w.AddZoomEnt("(entlast)");
  w.AddMText(0, 50, 0, 2, 0.8, 60, 0, true, 1, 256, QString(1500, u'w'), "Standard", "0");
  w.AddPlotWithCheck("DWG To PDF.pc3", "ISO A4 (210.00 x 297.00 MM)", "monochrome.ctb", "_P", dir.filePath("a\".pdf"),
                     0, 297, 210, 297, 1, "no device", "no paper", "no table");
  w.AddPlotWithCheck("Plotter 9", "A4", "", "_P", "x.pdf", 0, 297, 210, 297, 1, "no \"device\"", "no paper",
                     "no table");
  w.AddPlotPrevious(dir.filePath("b.pdf"));
  w.DoneParamLisp();
  ASSERT_TRUE(w.CloseLspFile());
  EXPECT_EQ(lsptestkit::CheckScript(w.LspFileName()), "");
  EXPECT_TRUE(sim.RunFile(w.LspFileName())) << sim.Log().toStdString();
  EXPECT_EQ(sim.s.Errors(), 0) << sim.Log().toStdString();
  EXPECT_EQ(sim.Eval("(cdr (assoc 10 (entget (entnext))))"), "(5.0 5.0 0.0)");
  EXPECT_EQ(sim.Eval("(strlen (cdr (assoc 1 (entget (entlast)))))"), QString::number(1500 + 13));  // \\pxqj; and \\W0.80; first
  ASSERT_GE(sim.s.plotLog.size(), 1) << sim.Log().toStdString();
  EXPECT_TRUE(sim.s.plotLog[0].contains("file=\"" + dir.filePath("a\".pdf") + "\"")) << sim.s.plotLog[0].toStdString();
  EXPECT_TRUE(sim.Log().contains("alert: no \"device\"")) << sim.Log().toStdString();
}
