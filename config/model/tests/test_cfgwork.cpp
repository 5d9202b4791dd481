// The configuration dialog's working copy without widgets: every control of
// the table through store, write and read; the file as an independent reader
// sees it; the checks in their order; the unit switch; OK all or nothing and
// Cancel restoring what the dialog changed.
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include "CfgCtlTable.h"
#include "CfgWork.h"
#include "PlovitTest.h"
#include "SaveFaults.h"
#include "VarGen.h"

using namespace plovit;
using namespace plovit::config;

namespace {

QByteArray Hash(const QString& file) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return "missing";
  return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex();
}

void WriteText(const QString& file, const QByteArray& bytes) {
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

// A program folder with the point block, the block folder and a layer file;
// the work's code, line and shape files are left empty so the checks pass.
struct Fixture : ::testing::Test {
  QTemporaryDir dir;
  QString prog, cfgFile;
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    prog = dir.path() + QLatin1Char('/');
    cfgFile = prog + QStringLiteral("Plovit.cfg");
    test::Touch(prog + QStringLiteral("Pnt.dwg"));
    test::Touch(prog + QStringLiteral("CartEx.dwg"));
    test::Touch(prog + QStringLiteral("Plovit.lay"));
    QDir(prog).mkdir(QStringLiteral("Symb1000"));
    InstrumentDefFileName() = prog + QStringLiteral("Instrument.def");
    InstrList().clear();
    LayTable().clear();
    LayTableLoaded() = false;
    InitUnitSizes(1, 0);
  }
  void TearDown() override { InitUnitSizes(1, 0); }
  // A work on the defaults whose files pass the checks.
  void Ready(TCfgWork& w) {
    w.Create(false);
    w.LoadPagesFromCfg();
    for (const char* f : {"EditDFcod", "EditDFlin", "EditDFshp"}) w.SetText(f, QString());
    w.SetText("EditDFlay", QStringLiteral("Plovit.lay"));
    w.SetText("EditCaleBlk", QStringLiteral("Symb1000/"));
  }
};

// A value inside the row's range other than the default.
TCtlValue OtherValue(const TCfgCtl& row, const TCtlValue& now, const TRealRange& r) {
  TCtlValue v = now;
  switch (row.Kind) {
    case TCtlKind::Real: v.Num = r.Hi > 1e300 ? now.Num + 7.25 : (r.Lo + r.Hi) / 2; break;
    case TCtlKind::Int:
    case TCtlKind::Index: v.Num = now.Num == row.Hi ? row.Lo : row.Hi; break;
    case TCtlKind::Bool: v.Num = now.Num != 0 ? 0 : 1; break;
    case TCtlKind::Text: v.Text = QStringLiteral("a,b;c"); break;
    case TCtlKind::Font: v.Text = QStringLiteral("TXT.SHX"); break;
    case TCtlKind::ComboText: v.Text = QStringLiteral("2013"); break;
    default: break;
  }
  return v;
}

bool Plain(const TCfgCtl& row) {
  return !row.ShowOnly && row.Kind != TCtlKind::Special && row.Kind != TCtlKind::RealShow;
}

// Every control of the table: its default and another value in range go
// through store, the file and a new read unchanged (texts cleaned).
TEST_F(Fixture, EveryControlRoundTripsThroughTheFile) {
  for (int pass = 0; pass < 2; ++pass) {
    TCfgWork w(prog, cfgFile);
    Ready(w);
    QHash<QString, TCtlValue> expected;
    for (const TCfgCtl& row : CfgCtlTable()) {
      if (!Plain(row)) continue;
      TCtlValue& v = w.Value(QLatin1String(row.Ctl));
      if (pass == 1) v = OtherValue(row, v, w.RangeOf(row));
      expected[QLatin1String(row.Ctl)] = v;
      if (row.Kind == TCtlKind::Text) expected[QLatin1String(row.Ctl)].Text = CleanCfgText(v.Text).left(row.MaxLen ? row.MaxLen : 9999);
    }
    TCfgFault fault;
    ASSERT_TRUE(w.StorePagesToCfg(&fault)) << fault.Msg << " " << fault.Ctl.toStdString();
    ASSERT_TRUE(w.Commit(true).Ok);
    TCfgWork back(prog, cfgFile);
    back.Create(true);
    for (const TCfgCtl& row : CfgCtlTable()) {
      if (!Plain(row)) continue;
      const TCtlValue want = expected.value(QLatin1String(row.Ctl));
      const TCtlValue got = back.ValueOf(QLatin1String(row.Ctl));
      if (row.Kind == TCtlKind::Real)
        EXPECT_NEAR(got.Num, want.Num, 1e-9 * std::max(1.0, std::abs(want.Num))) << row.Ctl << " pass " << pass;
      else
        EXPECT_EQ(got, want) << row.Ctl << " pass " << pass << " got " << got.Text.toStdString();
    }
  }
}

// The written file through python3: UTF-16, each line's field count fixed,
// whatever "," and ";" the texts were typed with.
TEST_F(Fixture, FileFieldCountsStayWithCommasInTexts) {
  PLOVIT_REQUIRE_TOOL("python3");
  TCfgWork w(prog, cfgFile);
  Ready(w);
  for (const TCfgCtl& row : CfgCtlTable())
    if (row.Kind == TCtlKind::Text || row.Clean == TCtlClean::Clean)
      w.SetText(row.Ctl, QStringLiteral(" x,y;z "));
  w.SetText("EditDenBlocPct", QStringLiteral("Pnt.dwg"));
  w.SetText("EditPlnBlocCartus", QString());
  w.SetText("EditLnkURL_DGE", QStringLiteral("http://a,b;c"));
  w.SetText("EditFisExtCoo", QStringLiteral("c,o;o"));
  w.SetText("EditFisExtRad", QStringLiteral("rad"));
  TCfgFault fault;
  ASSERT_TRUE(w.StorePagesToCfg(&fault)) << fault.Msg << " " << fault.Ctl.toStdString();
  ASSERT_TRUE(w.Commit(true).Ok);
  const char* script =
      "import sys\n"
      "t = open(sys.argv[1], 'rb').read().decode('utf-16')\n"
      "lines = t.split('\\r\\n')\n"
      "print(' '.join(str(len(l.split(','))-1) for l in lines[5:17]))\n"
      "print(lines[15].split(',')[11])\n";
  const test::ProcResult r = test::Run(QStringLiteral("python3"), {QStringLiteral("-c"), QLatin1String(script), cfgFile});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  const QStringList out = QString::fromUtf8(r.out).split(QLatin1Char('\n'));
  EXPECT_EQ(out.value(0), QStringLiteral("14 4 18 9 10 48 7 24 15 26 22 14"));
  EXPECT_EQ(out.value(1), QStringLiteral("http://a_b_c"));
}

// Each check reached by a fixture, in the fixed order: the message, its
// added text, the page and the control.
TEST_F(Fixture, ChecksStopAtTheFirstFaultInOrder) {
  struct Case {
    const char* what;
    std::function<void(TCfgWork&)> make;
    int msg;
    QString added;  // "*" = the full name of the file
    int page;
    const char* ctl;
  };
  const QString full = QStringLiteral("*");
  const std::vector<Case> cases = {
      {"empty point block", [](TCfgWork& w) { w.SetText("EditDenBlocPct", QStringLiteral("  ")); }, 103, {}, 1, "EditDenBlocPct"},
      {"point block of another kind", [](TCfgWork& w) { w.SetText("EditDenBlocPct", QStringLiteral("a.dxf")); }, 107, QStringLiteral(".dwg"), 1, "EditDenBlocPct"},
      {"point block missing", [](TCfgWork& w) { w.SetText("EditDenBlocPct", QStringLiteral("Nope")); }, 106, full + QStringLiteral("Nope.dwg"), 1, "EditDenBlocPct"},
      {"axis N empty", [](TCfgWork& w) { w.SetText("EditDenAxaN", QStringLiteral(" ")); }, 102, QStringLiteral("N"), 4, "EditDenAxaN"},
      {"axis Z empty", [](TCfgWork& w) { w.SetText("EditDenAxaZ", QString()); }, 102, QStringLiteral("Z"), 4, "EditDenAxaZ"},
      {"station code empty", [](TCfgWork& w) { w.SetText("EditCodStTab", QStringLiteral("  ")); w.SetNum("CheckBoxTabSepSt", 1); }, 104, {}, 4, "EditCodStTab"},
      {"title block of another kind", [](TCfgWork& w) { w.SetText("EditPlnBlocCartus", QStringLiteral("c.txt")); }, 107, QStringLiteral(".dwg"), 6, "EditPlnBlocCartus"},
      {"title block missing", [](TCfgWork& w) { w.SetText("EditPlnBlocCartus", QStringLiteral("Cart.dwg")); }, 106, full + QStringLiteral("Cart.dwg"), 6, "EditPlnBlocCartus"},
      {"coordinate extension empty", [](TCfgWork& w) { w.SetText("EditFisExtCoo", QStringLiteral("..")); }, 115, {}, 9, "EditFisExtCoo"},
      {"radiation extension empty", [](TCfgWork& w) { w.SetText("EditFisExtRad", QString()); }, 117, {}, 9, "EditFisExtRad"},
      {"code file of another kind", [](TCfgWork& w) { w.SetText("EditDFcod", QStringLiteral("x.txt")); }, 107, QStringLiteral(".cod"), 9, "EditDFcod"},
      {"code file missing", [](TCfgWork& w) { w.SetText("EditDFcod", QStringLiteral("none.cod")); }, 109, full + QStringLiteral("none.cod"), 9, "EditDFcod"},
      {"layer file of another kind", [](TCfgWork& w) { w.SetText("EditDFlay", QStringLiteral("l.txt")); }, 107, QStringLiteral(".lay"), 9, "EditDFlay"},
      {"layer file missing", [](TCfgWork& w) { w.SetText("EditDFlay", QStringLiteral("none.lay")); }, 111, full + QStringLiteral("none.lay"), 9, "EditDFlay"},
      {"line file missing", [](TCfgWork& w) { w.SetText("EditDFlin", QStringLiteral("a.LIN")); }, 112, full + QStringLiteral("a.LIN"), 9, "EditDFlin"},
      {"shape file of another kind", [](TCfgWork& w) { w.SetText("EditDFshp", QStringLiteral("a.lin")); }, 107, QStringLiteral(".shp ; .shx"), 9, "EditDFshp"},
      {"shape file missing", [](TCfgWork& w) { w.SetText("EditDFshp", QStringLiteral("a.shp")); }, 113, full + QStringLiteral("a.shp"), 9, "EditDFshp"},
      {"block folder missing", [](TCfgWork& w) { w.SetText("EditCaleBlk", QStringLiteral("NoDir/")); }, 114, full + QStringLiteral("NoDir/"), 9, "EditCaleBlk"},
      // Two faults: the earlier page wins.
      {"point block before the axes", [](TCfgWork& w) { w.SetText("EditDenAxaE", QString()); w.SetText("EditDenBlocPct", QString()); }, 103, {}, 1, "EditDenBlocPct"},
      {"extensions before the files", [](TCfgWork& w) { w.SetText("EditDFlay", QStringLiteral("l.txt")); w.SetText("EditFisExtRad", QString()); }, 117, {}, 9, "EditFisExtRad"},
  };
  for (const Case& c : cases) {
    TCfgWork w(prog, cfgFile);
    Ready(w);
    c.make(w);
    TCfgFault fault;
    EXPECT_FALSE(w.StorePagesToCfg(&fault)) << c.what;
    EXPECT_EQ(fault.Msg, c.msg) << c.what;
    EXPECT_EQ(fault.Added, c.added == full || c.added.startsWith(full) ? prog + c.added.mid(1) : c.added) << c.what;
    EXPECT_EQ(fault.Page, c.page) << c.what;
    EXPECT_EQ(fault.Ctl, QLatin1String(c.ctl)) << c.what;
  }
  // The passing forms: a block without extension gets ".dwg", found in
  // "Symb1000/"; the station code unticked and empty keeps the old one.
  test::Touch(prog + QStringLiteral("Symb1000/Sym.dwg"));
  TCfgWork w(prog, cfgFile);
  Ready(w);
  w.SetText("EditDenBlocPct", QStringLiteral("Sym"));
  w.SetNum("CheckBoxTabSepSt", 0);
  w.SetText("EditCodStTab", QString());
  TCfgFault fault;
  ASSERT_TRUE(w.StorePagesToCfg(&fault)) << fault.Msg;
  EXPECT_EQ(w.Text("EditDenBlocPct"), QStringLiteral("Sym.dwg"));
  EXPECT_EQ(w.Cfg().Text("CfgTab", "CodST"), QStringLiteral("ST"));
}

// Metric to English and back for every length of the table: the values,
// their shown texts and the unit texts.
TEST_F(Fixture, UnitSwitchConvertsEveryLengthAndBack) {
  TCfgWork w(prog, cfgFile);
  Ready(w);
  w.SetNum("EditRealHtxt", 2.5);
  QHash<QString, double> before;
  for (const TCfgCtl& row : CfgCtlTable())
    if (row.Kind == TCtlKind::Real || row.Kind == TCtlKind::RealShow) before[QLatin1String(row.Ctl)] = w.Num(row.Ctl);
  w.SwitchUnitSystem(0);  // the system shown: nothing
  EXPECT_EQ(w.Num("EditRealScara"), 1000);
  w.SwitchUnitSystem(1);
  EXPECT_DOUBLE_EQ(w.Num("EditRealScara"), 1200);
  EXPECT_EQ(w.ShownText("EditRealHtxt"), QStringLiteral("0.0984 inch"));
  EXPECT_EQ(w.ShownText("EditRealHmaxGrf"), QStringLiteral("-0.394 inch"));
  EXPECT_EQ(w.ShownText("EditRealM3DCNEchi"), QStringLiteral("0.25 feet"));
  EXPECT_EQ(w.ShownText("EditRealPlnMgChenStg"), QStringLiteral("0.7874"));
  EXPECT_NEAR(w.Num("EditRealDmin"), 0.03 * 1000 / 304.8, 1e-12);
  EXPECT_EQ(w.RangeOf(*FindCfgCtl(QStringLiteral("EditRealHtxt"))).Lo, 0.5 / 25.4);
  EXPECT_EQ(w.Text("EditDimSufix"), QStringLiteral("feet"));
  EXPECT_EQ(w.Text("EditUMsupr"), QStringLiteral("sq.ft."));
  EXPECT_EQ(w.Text("EditUMvol"), QStringLiteral("cu.ft."));
  for (const TCfgCtl& row : CfgCtlTable())
    if (row.Kind == TCtlKind::Real || row.Kind == TCtlKind::RealShow) {
      const double f = UnitSwitchFactor(row, 0, 1);
      EXPECT_NEAR(w.Num(row.Ctl), before.value(QLatin1String(row.Ctl)) * f, 1e-9) << row.Ctl;
    }
  w.SwitchUnitSystem(0);
  for (const TCfgCtl& row : CfgCtlTable())
    if (row.Kind == TCtlKind::Real || row.Kind == TCtlKind::RealShow) {
      EXPECT_NEAR(w.Num(row.Ctl), before.value(QLatin1String(row.Ctl)), 1e-9) << row.Ctl;
    }
  EXPECT_EQ(w.ShownText("EditRealHtxt"), QStringLiteral("2.50 mm"));
  EXPECT_EQ(w.Text("EditUMcoo"), QStringLiteral("m"));
  // An English configuration written and read again keeps its inches.
  w.SwitchUnitSystem(1);
  TCfgFault fault;
  ASSERT_TRUE(w.StorePagesToCfg(&fault)) << fault.Msg;
  ASSERT_TRUE(w.Commit(true).Ok);
  TCfgWork back(prog, cfgFile);
  back.Create(true);
  EXPECT_EQ(back.UnitSystem(), 1);
  EXPECT_NEAR(back.Num("EditRealHtxt"), 2.5 / 25.4, 1e-12);
}

TEST(CfgCtlTable, PointShapesAndTheUnlistedMode) {
  EXPECT_EQ(PdmodeToImageIndex(33), 6);
  EXPECT_EQ(ImageIndexToPdmode(6), 33);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(PdmodeToImageIndex(ImageIndexToPdmode(i)), i);
  EXPECT_EQ(PdmodeToImageIndex(130), kPdmodeUnlisted);
  EXPECT_EQ(PdmodeToImageIndex(37), kPdmodeUnlisted);
  EXPECT_EQ(ImageIndexToPdmode(32), 5);
  EXPECT_EQ(PageOfKey(QStringLiteral("Areas")), 3);
  EXPECT_EQ(PageHelpTopic(3), QStringLiteral("PlovCfgAreas.htm"));
  EXPECT_EQ(PageHelpTopic(13), QStringLiteral("PlovCfg.htm"));
}

// An unlisted point mode is kept unless another picture is picked.
TEST_F(Fixture, UnlistedPointModeIsKept) {
  TCfgWork w(prog, cfgFile);
  Ready(w);
  w.Cfg().SetInt("CfgPuncte", "PDmode", 37);
  w.LoadPagesFromCfg();
  w.SetText("EditDFlay", QString());
  w.SetText("EditDFcod", QString());
  w.SetText("EditDFlin", QString());
  w.SetText("EditDFshp", QString());
  EXPECT_EQ(w.Num("UpDownPDmode"), kPdmodeUnlisted);
  TCfgFault fault;
  ASSERT_TRUE(w.StorePagesToCfg(&fault)) << fault.Msg;
  EXPECT_EQ(w.Cfg().Int("CfgPuncte", "PDmode"), 37);
  w.SetNum("UpDownPDmode", 6);
  ASSERT_TRUE(w.StorePagesToCfg(&fault));
  EXPECT_EQ(w.Cfg().Int("CfgPuncte", "PDmode"), 33);
}

// OK writes the configuration, instrument and layer files; a read-only
// folder leaves every one byte for byte as it was, and a layer file that
// cannot be written at the end (a full disk) gives the configuration and
// instrument files their old bytes back.
TEST_F(Fixture, CommitWritesAllFilesOrNone) {
  const auto prepare = [](const QString& at) {
    const QString p = at + QLatin1Char('/');
    test::Touch(p + QStringLiteral("Pnt.dwg"));
    test::Touch(p + QStringLiteral("CartEx.dwg"));
    QDir(p).mkdir(QStringLiteral("Symb1000"));
    InstrumentDefFileName() = p + QStringLiteral("Instrument.def");
    frame::TPlovCfgFile cfg(p);
    cfg.dfCod.clear(), cfg.dfLin.clear(), cfg.dfShp.clear();
    cfg.WriteCfgToFile(p + QStringLiteral("Plovit.cfg"));
    LayTable().clear();
    LayTableLoaded() = false;
    LoadLayFile(p + QStringLiteral("Plovit.lay"));
    SaveLayFile(p + QStringLiteral("Plovit.lay"));
    SaveInstrumentDefFile();
  };
  // Edits, then OK; 0 when it failed and every file is as it was.
  const auto okFails = [](const QString& p, const QString& cfgFile, const QStringList& files) {
    QList<QByteArray> hashes;
    for (const QString& f : files) hashes << Hash(f);
    TCfgWork w(p, cfgFile);
    w.Create(true);
    w.SetNum("EditRealScara", 500);
    w.LayGrid()[0].Name = QStringLiteral("pts");
    InstrList().append(InstrRec{});
    TCfgFault fault;
    if (!w.StorePagesToCfg(&fault)) return 10 + fault.Msg;
    const TCfgCommit c = w.Commit(true);
    if (c.Ok || c.Reason.isEmpty()) return 2;
    for (int i = 0; i < files.size(); ++i)
      if (Hash(files[i]) != hashes[i]) return 3 + i;
    return 0;
  };
  const QString ro = dir.path() + QStringLiteral("/ro");
  const test::TChildRun a = test::RunWithMountFault(
      test::TMountFault::ReadOnlyFolder, ro, prepare, [&](const QString& at) {
        const QString p = at + QLatin1Char('/');
        return okFails(p, p + QStringLiteral("Plovit.cfg"),
                       {p + QStringLiteral("Plovit.cfg"), p + QStringLiteral("Instrument.def"), p + QStringLiteral("Plovit.lay")});
      });
  PLOVIT_EXPECT_FAULT_RAN(a);
  EXPECT_EQ(a.exitCode, 0);
  // The configuration and instruments in the program folder, the layer file
  // on a full disk named by its full path.
  const QString full = dir.path() + QStringLiteral("/full");
  const test::TChildRun b = test::RunWithMountFault(
      test::TMountFault::FullDisk, full,
      [&](const QString& at) {
        prepare(prog);
        frame::TPlovCfgFile cfg(prog);
        cfg.ReadCfgFromFile(cfgFile);
        cfg.dfLay = at + QStringLiteral("/Plovit.lay");
        cfg.WriteCfgToFile(cfgFile);
        SaveLayFile(cfg.dfLay);
      },
      [&](const QString& at) {
        return okFails(prog, cfgFile, {cfgFile, prog + QStringLiteral("Instrument.def"), at + QStringLiteral("/Plovit.lay")});
      });
  PLOVIT_EXPECT_FAULT_RAN(b);
  EXPECT_EQ(b.exitCode, 0);
  // In a folder that can be written the same edits change all three.
  prepare(dir.path());
  const QStringList files = {cfgFile, prog + QStringLiteral("Instrument.def"), prog + QStringLiteral("Plovit.lay")};
  QList<QByteArray> hashes;
  for (const QString& f : files) hashes << Hash(f);
  TCfgWork w(prog, cfgFile);
  w.Create(true);
  w.SetNum("EditRealScara", 500);
  w.LayGrid()[0].Name = QStringLiteral("pts");
  InstrList().append(InstrRec{});
  TCfgFault fault;
  ASSERT_TRUE(w.StorePagesToCfg(&fault)) << fault.Msg;
  ASSERT_TRUE(w.Commit(true).Ok);
  for (int i = 0; i < files.size(); ++i) EXPECT_NE(Hash(files[i]), hashes[i]) << files[i].toStdString();
}

// Cancel after edits of every kind: the files hash as before and the tables
// in memory are the ones of the creation.
TEST_F(Fixture, RestoreGivesBackFilesAndTables) {
  WriteText(prog + QStringLiteral("Plovit.lay"), "");
  {
    TCfgWork w(prog, cfgFile);
    Ready(w);
    TCfgFault fault;
    ASSERT_TRUE(w.StorePagesToCfg(&fault));
    ASSERT_TRUE(w.Commit(true).Ok);
  }
  WriteText(prog + QStringLiteral("Plovit.cod"), "code file\r\n");
  {
    frame::TPlovCfgFile cfg(prog);
    cfg.ReadCfgFromFile(cfgFile);
    cfg.dfCod = QStringLiteral("Plovit.cod");
    cfg.WriteCfgToFile(cfgFile);
  }
  LayTable().clear();
  LayTableLoaded() = false;
  LoadLayFile(prog + QStringLiteral("Plovit.lay"));
  CodeTable().Entries.resize(2);
  InstrList().append(InstrRec{});
  const QStringList files = {cfgFile, prog + QStringLiteral("Instrument.def"), prog + QStringLiteral("Plovit.lay"),
                             prog + QStringLiteral("Plovit.cod")};
  QList<QByteArray> hashes;
  for (const QString& f : files) hashes << Hash(f);

  const auto layers = LayTable();
  const auto codes = CodeTable().Entries.size();
  TCfgWork w(prog, cfgFile);
  w.Create(true);
  // The instrument list as the dialog read it from its file.
  const auto instruments = InstrList().size();
  ASSERT_FALSE(w.IniNameFisCod().isEmpty());
  ASSERT_GE(layers.size(), 6u);
  // Edits: every page's values, the layer table through the grid, the files
  // through the editors, the instrument list, the code table.
  for (const TCfgCtl& row : CfgCtlTable()) w.Value(QLatin1String(row.Ctl)).Text += QStringLiteral("x");
  w.SetLayGridText(1, 0, QStringLiteral("renamed"));
  w.StorePointLayersGrid();
  WriteText(prog + QStringLiteral("Plovit.lay"), "edited\r\n");
  WriteText(prog + QStringLiteral("Plovit.cod"), "edited\r\n");
  InstrList().append(InstrRec{});
  CodeTable().Entries.clear();
  CodeTable().Entries.resize(3);
  w.Restore();
  for (int i = 0; i < files.size(); ++i) EXPECT_EQ(Hash(files[i]), hashes[i]) << files[i].toStdString();
  EXPECT_EQ(LayTable(), layers);
  EXPECT_EQ(CodeTable().Entries.size(), codes);
  EXPECT_EQ(InstrList().size(), instruments);
}

// The point-layer grid's rules: a cleared or repeated name takes the row's
// default, an empty colour is "white", and the store copies colour and flag
// to the later layers of the same name.
TEST_F(Fixture, PointLayerGridRules) {
  TCfgWork w(prog, cfgFile);
  Ready(w);
  ASSERT_GE(LayTable().size(), 6u);
  const QString def1 = TCfgWork::DefaultLayerName(1);
  w.SetLayGridText(1, 0, QStringLiteral("  "));
  EXPECT_EQ(w.LayGrid()[0].Name, def1);
  w.SetLayGridText(1, 0, QStringLiteral(" ") + w.LayGrid()[1].Name.toLower() + QStringLiteral(" "));
  EXPECT_EQ(w.LayGrid()[0].Name, def1);
  w.SetLayGridText(2, 1, QString());
  EXPECT_EQ(w.LayGrid()[1].Color, QStringLiteral("white"));
  LayRec extra;
  extra.Nume = w.LayGrid()[2].Name.toUpper();
  extra.LCul = 1;
  LayTable().push_back(extra);
  w.LayGrid()[2].Color = CadColorName(5);
  w.LayGrid()[2].OnOff = QStringLiteral("N");
  w.StorePointLayersGrid();
  EXPECT_EQ(LayTable().back().LCul, 5);
  EXPECT_FALSE(LayTable().back().OnOff);
}

// A stored frame that reaches into the printer's margins is pushed in when
// the pages are loaded, so the edits show and OK stores what can be printed;
// without a frame nothing moves.
TEST_F(Fixture, LoadedSheetFrameKeepsClearOfThePrinterMargins) {
  for (const bool drawn : {true, false}) {
    SCOPED_TRACE(drawn);
    frame::TPlovCfgFile cfg(prog);
    cfg.InitValCfg();
    const auto f = [](const char* n) { return QByteArray(n) + " of PrnPaperPlan"; };
    cfg.SetBool("CfgPlanse", f("DrawChen").constData(), drawn);
    cfg.SetReal("CfgPlanse", f("WpagInch").constData(), 210 / 25.4);
    cfg.SetReal("CfgPlanse", f("HpagInch").constData(), 297 / 25.4);
    cfg.SetReal("CfgPlanse", f("MgPrinStgInch").constData(), 0.5);
    for (const char* m : {"MgPrinDreInch", "MgPrinSusInch", "MgPrinJosInch"})
      cfg.SetReal("CfgPlanse", f(m).constData(), 0.2);
    cfg.SetReal("CfgPlanse", f("CorAreaInch").constData(), 0.01965);
    cfg.SetReal("CfgPlanse", f("GrChen").constData(), 0.5);
    for (const char* m : {"MgChenStg", "MgChenDre", "MgChenSus"}) cfg.SetReal("CfgPlanse", f(m).constData(), 5);
    cfg.SetReal("CfgPlanse", f("MgChenJos").constData(), 10);
    ASSERT_TRUE(cfg.WriteCfgToFile(cfgFile));
    TCfgWork w(prog, cfgFile);
    w.Create(true);
    const double extra = 0.01965 * 25.4 / 2 + 0.5 / 2;
    const double left = drawn ? 12.7 + extra : 5, other = drawn ? 5.08 + extra : 5;
    EXPECT_NEAR(w.Num("EditRealPlnMgChenStg"), left, 1e-9);
    EXPECT_NEAR(w.Num("EditRealPlnMgChenDre"), other, 1e-9);
    EXPECT_NEAR(w.Num("EditRealPlnMgChenSus"), other, 1e-9);
    EXPECT_NEAR(w.Num("EditRealPlnMgChenJos"), 10, 1e-9);
    for (const char* ctl : {"EditDFcod", "EditDFlin", "EditDFshp"}) w.SetText(ctl, QString());
    w.SetText("EditDFlay", QStringLiteral("Plovit.lay"));
    w.SetText("EditCaleBlk", QStringLiteral("Symb1000/"));
    TCfgFault fault;
    ASSERT_TRUE(w.StorePagesToCfg(&fault)) << fault.Msg << " " << fault.Ctl.toStdString();
    EXPECT_NEAR(w.Cfg().Real("CfgPlanse", f("MgChenStg").constData()), left, 1e-9);
  }
}

}  // namespace
