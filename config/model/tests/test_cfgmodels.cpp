// Configuration models: saved with their companions and loaded back (equal
// copies), the built-in defaults, a model naming files outside the program
// folder refused with nothing outside changed, Cancel giving back every file
// a model overwrote, and a model applied without a window.
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "CfgModels.h"
#include "CfgWork.h"
#include "PlovitTest.h"

using namespace plovit;
using namespace plovit::config;

namespace {

QByteArray Read(const QString& file) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return "missing";
  return f.readAll();
}

QByteArray Hash(const QString& file) { return QCryptographicHash::hash(Read(file), QCryptographicHash::Sha256).toHex(); }

void WriteText(const QString& file, const QByteArray& bytes) {
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

struct Models : ::testing::Test {
  QTemporaryDir dir;
  QString prog, cfgFile, models;
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    prog = dir.path() + QStringLiteral("/prog/");
    QDir().mkpath(prog + QStringLiteral("Configurations"));
    QDir(prog).mkdir(QStringLiteral("Symb1000"));
    models = CfgModelsFolder(prog);
    cfgFile = prog + QStringLiteral("Plovit.cfg");
    test::Touch(prog + QStringLiteral("Pnt.dwg"));
    test::Touch(prog + QStringLiteral("CartEx.dwg"));
    WriteText(prog + QStringLiteral("Plovit.cod"), "S=Stalp=1\r\n");
    WriteText(prog + QStringLiteral("Plovit.lin"), "*DASH,dash\r\nA,1,-1\r\n");
    WriteText(prog + QStringLiteral("Plovit.SHX"), QByteArray("shape\0bytes", 11));
    test::Touch(prog + QStringLiteral("Plovit.lay"));
    InstrumentDefFileName() = prog + QStringLiteral("Instrument.def");
    InstrList().clear();
    LayTable().clear();
    LayTableLoaded() = false;
    frame::TPlovCfgFile cfg(prog);
    cfg.dfCod = QStringLiteral("Plovit.cod");
    cfg.dfLay = QStringLiteral("Plovit.lay");
    cfg.dfLin = QStringLiteral("Plovit.lin");
    cfg.dfShp = QStringLiteral("Plovit.SHX");
    ASSERT_TRUE(cfg.WriteCfgToFile(cfgFile));
  }
  // A model whose configuration names the given files, with companions.
  QString Foreign(const QString& cod, const QString& lay, const QString& lin) {
    const QString model = models + QStringLiteral("Coleg.cfg");
    frame::TPlovCfgFile cfg(prog);
    cfg.dfCod = cod, cfg.dfLay = lay, cfg.dfLin = lin, cfg.dfShp = QStringLiteral("Plovit.SHX");
    EXPECT_TRUE(cfg.WriteCfgToFile(model));
    WriteText(models + QStringLiteral("Coleg.cod"), "foreign cod\r\n");
    WriteText(models + QStringLiteral("Coleg.lay"), "foreign lay\r\n");
    WriteText(models + QStringLiteral("Coleg.lin"), "foreign lin\r\n");
    return model;
  }
};

TEST(CfgModelsNames, FolderAndMenuFiles) {
  QTemporaryDir dir;
  const QString p = dir.path() + QLatin1Char('/');
  EXPECT_EQ(CfgModelsFolder(p), p);
  QDir(p).mkdir(QStringLiteral("Configurations"));
  EXPECT_EQ(CfgModelsFolder(dir.path()), p + QStringLiteral("Configurations/"));
  EXPECT_EQ(CfgModelFileName(TCfgModelItem::Roads), QStringLiteral("ModelRoads.cfg"));
  EXPECT_EQ(CfgModelFileName(TCfgModelItem::Hvl), QStringLiteral("ModelHVL.cfg"));
  EXPECT_TRUE(CfgModelFileName(TCfgModelItem::BuiltInDefaults).isEmpty());
}

// Saved with companions (the shape file's extension lower-cased), then loaded
// over changed files: the files take the model's bytes again; Cancel gives
// back the files as they were before the load.
TEST_F(Models, SaveAndLoadWithCompanions) {
  const QString model = models + CfgModelFileName(TCfgModelItem::Roads);
  {
    TCfgWork w(prog, cfgFile);
    w.Create(true);
    const TCfgModelResult r = SaveCfgModel(w, model);
    ASSERT_TRUE(r.Ok) << r.Msg << " " << r.Fault.Ctl.toStdString() << " " << r.Failed.join(';').toStdString();
  }
  for (const char* ext : {".cod", ".lin"})
    EXPECT_EQ(Read(models + QStringLiteral("ModelRoads") + QLatin1String(ext)),
              Read(prog + QStringLiteral("Plovit") + QLatin1String(ext)));
  EXPECT_EQ(Read(models + QStringLiteral("ModelRoads.shx")), Read(prog + QStringLiteral("Plovit.SHX")));
  EXPECT_TRUE(QFileInfo(models + QStringLiteral("ModelRoads.lay")).isFile());

  WriteText(prog + QStringLiteral("Plovit.lin"), "changed\r\n");
  WriteText(prog + QStringLiteral("Plovit.SHX"), "changed");
  const QByteArray linChanged = Hash(prog + QStringLiteral("Plovit.lin"));
  const QByteArray shxChanged = Hash(prog + QStringLiteral("Plovit.SHX"));
  TCfgWork w(prog, cfgFile);
  w.Create(true);
  InstrList() = {InstrRec{}, InstrRec{}};
  const TCfgModelResult r = LoadCfgModel(w, model);
  ASSERT_TRUE(r.Ok);
  EXPECT_TRUE(r.Refused.isEmpty());
  EXPECT_EQ(Read(prog + QStringLiteral("Plovit.lin")), Read(models + QStringLiteral("ModelRoads.lin")));
  EXPECT_EQ(Read(prog + QStringLiteral("Plovit.SHX")), Read(models + QStringLiteral("ModelRoads.shx")));
  EXPECT_EQ(InstrList().size(), 2);
  w.Restore();
  EXPECT_EQ(Hash(prog + QStringLiteral("Plovit.lin")), linChanged);
  EXPECT_EQ(Hash(prog + QStringLiteral("Plovit.SHX")), shxChanged);

  // A missing model: message 101 naming the file, nothing read.
  const TCfgModelResult m = LoadCfgModel(w, models + QStringLiteral("None.cfg"));
  EXPECT_FALSE(m.Ok);
  EXPECT_EQ(m.Msg, kMsgModelMissing);
  EXPECT_EQ(m.Added, QStringLiteral("None.cfg"));
}

// A model naming "../x", an absolute path elsewhere or a link leading out of
// the program folder: refused by name, the fields keep their names, nothing
// outside changes, not even at OK.
TEST_F(Models, ForeignTargetsOutsideAreRefused) {
  const QString outside = dir.path() + QStringLiteral("/watched.lay");
  WriteText(outside, "keep me\r\n");
  WriteText(dir.path() + QStringLiteral("/x.cod"), "keep me too\r\n");
  ASSERT_TRUE(QFile::link(dir.path() + QStringLiteral("/watched.lay"), prog + QStringLiteral("link.lin")));
  const QByteArray h1 = Hash(outside), h2 = Hash(dir.path() + QStringLiteral("/x.cod"));
  const QString model = Foreign(QStringLiteral("../x.cod"), outside, QStringLiteral("link.lin"));

  TCfgWork w(prog, cfgFile);
  w.Create(true);
  const TCfgModelResult r = LoadCfgModel(w, model);
  EXPECT_EQ(r.Refused, (QStringList{QStringLiteral("../x.cod"), outside, QStringLiteral("link.lin")}));
  EXPECT_EQ(w.Cfg().dfCod, QStringLiteral("Plovit.cod"));
  EXPECT_EQ(w.Cfg().dfLay, QStringLiteral("Plovit.lay"));
  EXPECT_EQ(w.Cfg().dfLin, QStringLiteral("Plovit.lin"));
  TCfgFault fault;
  ASSERT_TRUE(w.StorePagesToCfg(&fault)) << fault.Msg << " " << fault.Ctl.toStdString();
  ASSERT_TRUE(w.Commit(true).Ok);
  EXPECT_EQ(Hash(outside), h1);
  EXPECT_EQ(Hash(dir.path() + QStringLiteral("/x.cod")), h2);

  // Inside names in any spelling are taken.
  EXPECT_TRUE(IsInsideProgramFolder(prog, QStringLiteral("sub/../Plovit.lay")));
  EXPECT_TRUE(IsInsideProgramFolder(prog, prog + QStringLiteral("new/Plovit.lay")));
  EXPECT_FALSE(IsInsideProgramFolder(prog, QStringLiteral("../prog2/Plovit.lay")));
  EXPECT_FALSE(IsInsideProgramFolder(prog, QStringLiteral("/etc/passwd")));
}

TEST_F(Models, ApplyWithoutWindow) {
  const QByteArray before = Hash(cfgFile);
  EXPECT_FALSE(ApplyCfgModel(prog, models + QStringLiteral("Configurare PAD.cfg"), cfgFile).Ok);
  EXPECT_EQ(Hash(cfgFile), before);

  const QString outside = dir.path() + QStringLiteral("/watched.lin");
  WriteText(outside, "keep\r\n");
  const QByteArray h = Hash(outside);
  const QString model = Foreign(QStringLiteral("Other.cod"), QStringLiteral("Plovit.lay"), outside);
  QFile::rename(model, models + QStringLiteral("Configurare PAD.cfg"));
  for (const char* ext : {".cod", ".lay", ".lin"})
    QFile::rename(models + QStringLiteral("Coleg") + QLatin1String(ext),
                  models + QStringLiteral("Configurare PAD") + QLatin1String(ext));
  const TCfgModelResult r = ApplyCfgModel(prog, models + QStringLiteral("Configurare PAD.cfg"), cfgFile);
  ASSERT_TRUE(r.Ok);
  EXPECT_EQ(r.Refused, QStringList{outside});
  EXPECT_EQ(Read(prog + QStringLiteral("Other.cod")), "foreign cod\r\n");
  EXPECT_EQ(Read(prog + QStringLiteral("Plovit.lay")), "foreign lay\r\n");
  EXPECT_EQ(Hash(outside), h);
  frame::TPlovCfgFile cfg(prog);
  cfg.ReadCfgFromFile(cfgFile);
  EXPECT_EQ(cfg.dfCod, QStringLiteral("Other.cod"));
  EXPECT_EQ(cfg.dfLin, QStringLiteral("Plovit.lin"));
}

// "Valori implicite": the plan scale, the sheet's printer and paper kept; the
// print-area correction 0.01965 inch; the rest from the defaults.
TEST_F(Models, BuiltInDefaultsKeepScaleAndPaper) {
  TCfgWork w(prog, cfgFile);
  w.Create(true);
  w.SetNum("EditRealScara", 2500);
  w.PaperPlan().PrinterName = QStringLiteral("Plotter");
  w.PaperPlan().PaperName = QStringLiteral("A1");
  w.PaperPlan().WpagInch = 23.39;
  w.PaperPlan().MgPrinSusInch = 0.5;
  w.Cfg().SetText("CfgPlanse", "AtribNoPlan", QStringLiteral("X"));
  LoadCfgDefaults(w, false, QStringLiteral("Plovit"), QString());
  EXPECT_EQ(w.Cfg().Real("CfgPlan", "scpl"), 2500);
  EXPECT_EQ(w.Num("EditRealScara"), 2500);
  const TPrnPaper p = w.Cfg().Paper("PrnPaperPlan");
  EXPECT_EQ(p.PrinterName, QStringLiteral("Plotter"));
  EXPECT_EQ(p.PaperName, QStringLiteral("A1"));
  EXPECT_DOUBLE_EQ(p.WpagInch, 23.39);
  EXPECT_DOUBLE_EQ(p.MgPrinSusInch, 0.5);
  EXPECT_DOUBLE_EQ(p.CorAreaInch, 0.01965);
  EXPECT_EQ(w.Cfg().Text("CfgPlanse", "AtribNoPlan"), QStringLiteral("NO_PLAN"));
  EXPECT_EQ(w.Cfg().dfCod, QStringLiteral("Plovit.cod"));
}

// The built-in defaults with the language's layers rewrite the program's own
// layer file at once; Cancel gives it back, also when the configuration
// named another layer file.
TEST_F(Models, DefaultLayersWrittenThenCancelled) {
  WriteText(prog + QStringLiteral("Mine.lay"), "mine\r\n");
  frame::TPlovCfgFile cfg(prog);
  cfg.ReadCfgFromFile(cfgFile);
  cfg.dfLay = QStringLiteral("Mine.lay");
  ASSERT_TRUE(cfg.WriteCfgToFile(cfgFile));
  WriteText(prog + QStringLiteral("Plovit.lay"), "old program layers\r\n");
  WriteText(prog + QStringLiteral("Lang.txt"), "language\r\n");
  TCfgWork w(prog, cfgFile);
  w.Create(true);
  LoadCfgDefaults(w, true, QStringLiteral("Plovit"), prog + QStringLiteral("Lang.txt"));
  EXPECT_EQ(w.Cfg().dfLay, QStringLiteral("Plovit.lay"));
  ASSERT_NE(Read(prog + QStringLiteral("Plovit.lay")), QByteArray("old program layers\r\n"));
  w.Restore();
  EXPECT_EQ(Read(prog + QStringLiteral("Plovit.lay")), QByteArray("old program layers\r\n"));
  EXPECT_EQ(Read(prog + QStringLiteral("Mine.lay")), QByteArray("mine\r\n"));
}

}  // namespace
