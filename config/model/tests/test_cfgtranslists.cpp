// The Transformations page's model lists: XML and ini fixtures give the model
// indexes the coordinate library applies, versions in and out of range, the
// Google Earth filter, the direction rules, and files added into the folder.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "CalcModel.h"
#include "CfgTransLists.h"
#include "PlovitTest.h"

using namespace plovit;
using namespace plovit::config;

namespace {

void Write(const QString& file, const QByteArray& bytes) {
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

const char* kStep = "<step><ModTransf>Conversion</ModTransf><TipConv>GeoToNE</TipConv>"
                    "<Aelp>6378137</Aelp><Felp>298.257222101</Felp><TipProi>tmerc</TipProi></step>";

// Comments and a processing instruction among the root's children; a model
// without steps; a reversible geographic-to-projected model.
QByteArray XmlFixture(const char* version) {
  return QByteArray("<?xml version=\"1.0\"?><transformation_models version=\"") + version +
         "\"><!-- first --><?pi x?>"
         "<model><Name>GeoNE</Name><SysIni>ETRS89</SysIni><SysFin>Stereo70</SysFin><CooIni>Geo</CooIni>"
         "<CooFin>NEH</CooFin><ReversCalc>Y</ReversCalc><AcurTot>0.25</AcurTot><DTinfo>d</DTinfo>" + kStep +
         "</model><!-- between --><model/>"
         "<model><Name>NENE</Name><CooIni>NEH</CooIni><CooFin>NEH</CooFin>" + kStep +
         "</model></transformation_models>";
}

const char* kIni =
    "[FileVersion]\nMtrVerNum=%1\n"
    "[Model1]\nName=IniA\nCooIni=2\nCooFin=1\nStep1=1\nStep1_ModTransf=1\nStep1_TipParam=2\nStep1_MetTran=1\n"
    "[Model2]\nName=IniB\nCooIni=2\nCooFin=2\nReversCalc=1\nStep1=1\nStep1_ModTransf=1\nStep1_TipParam=2\n"
    "Step1_MetTran=1\n"
    "[Model3]\nName=NoSteps\nCooIni=2\nCooFin=2\n"
    "[Model5]\nName=AfterGap\nCooIni=2\nCooFin=2\nStep1=1\n";

QByteArray IniFixture(const char* version) { return QString::fromLatin1(kIni).arg(QLatin1String(version)).toUtf8(); }

struct Lists : ::testing::Test {
  QTemporaryDir dir;
  QString prog, folder;
  void SetUp() override {
    prog = dir.path() + QLatin1Char('/');
    folder = TransModelsFolder(prog);
    ASSERT_TRUE(QDir().mkpath(folder));
    Write(folder + QStringLiteral("a.xml"), XmlFixture("3.1"));
    Write(folder + QStringLiteral("old.XML"), XmlFixture("3.0"));
    Write(folder + QStringLiteral("m.mtrs"), IniFixture("3.1"));
    Write(folder + QStringLiteral("v3.mtr"), IniFixture("3.0"));
    Write(folder + QStringLiteral("new.mtr"), IniFixture("3.2"));
    Write(folder + QStringLiteral("broken.xml"), "<transformation_models version=\"3.1\"><model>");
  }
};

QStringList Refs(const TTransModelList& l) {
  QStringList out;
  for (int i = 0; i < l.Count(); ++i) out << l.Ref(i).File + QLatin1Char('#') + QString::number(l.Ref(i).Index);
  return out;
}

// Every child node of an XML root counts for the index; ini models stop at
// the first missing section; models without steps and out-of-range versions
// are left out; the indexes name the same models the library applies.
TEST_F(Lists, IndexesAgreeWithTheLibrary) {
  TTransModelList tc;
  ASSERT_TRUE(tc.Fill(folder, false));
  EXPECT_EQ(Refs(tc), (QStringList{"a.xml#3", "a.xml#6", "m.mtrs#1", "m.mtrs#2", "v3.mtr#1", "v3.mtr#2"}));
  EXPECT_EQ(tc.Texts(), (QStringList{"GeoNE", "NENE", "IniA", "IniB", "IniA", "IniB"}));
  for (int i = 0; i < tc.Count(); ++i) {
    coordix::TCalcModel cm(coordix::puMeter, false, false, false, 0, 0, QString(), QString());
    int v = 0;
    bool exists = false, verr = false;
    cm.AddModelAndCooOpsFromFile(folder + tc.Ref(i).File, tc.Ref(i).Index, v, exists, verr);
    EXPECT_TRUE(exists) << i;
    EXPECT_EQ(cm.ElemModel().DenModel, tc.Texts()[i]) << i;
  }
  // Google Earth: only what can feed its drawing.
  TTransModelList ge;
  ASSERT_TRUE(ge.Fill(folder, true));
  EXPECT_EQ(Refs(ge), (QStringList{"a.xml#3", "m.mtrs#1", "v3.mtr#1"}));
  // A missing folder leaves a list as it was.
  EXPECT_FALSE(ge.Fill(prog + QStringLiteral("none/"), true));
  EXPECT_EQ(ge.Count(), 3);

  ge.SelectByRef(QStringLiteral("m.mtrs"), 1);
  EXPECT_EQ(ge.Selected(), 1);
  ge.SelectByRef(QStringLiteral("M.mtrs"), 1);
  EXPECT_EQ(ge.Selected(), -1);
  EXPECT_EQ(ge.Ref(7).File, QString());
  EXPECT_EQ(ge.Ref(7).Index, 1);
}

TEST_F(Lists, DirectionRules) {
  TTransModelList ge;
  ge.Fill(folder, true);
  ge.Select(0);  // GeoNE: geographic to projected, reversible
  TModelInfo g = ModelInfoDGE(ge, QStringLiteral("Precizie"));
  EXPECT_TRUE(g.ReverseChecked);
  EXPECT_FALSE(g.ReverseEnabled);
  EXPECT_EQ(g.IniName, QStringLiteral("Stereo70"));
  EXPECT_EQ(g.FinName, QStringLiteral("ETRS89"));
  EXPECT_EQ(g.Hint, QStringLiteral("d\n\nPrecizie: 0.250m"));

  TTransModelList tc;
  tc.Fill(folder, false);
  int kind = -1;
  // GeoNE reversed by the user, then another model, then back: the direction comes back.
  tc.Select(0);
  TModelInfo a = ModelInfoTC(tc, {}, true, true, &kind);
  EXPECT_TRUE(a.ReverseEnabled && a.ReverseChecked);
  EXPECT_EQ(kind, coordix::ctNEH);
  tc.Select(2);  // IniA: not reversible
  TModelInfo b = ModelInfoTC(tc, {}, true, false, &kind);
  EXPECT_FALSE(b.ReverseEnabled);
  EXPECT_FALSE(b.ReverseChecked);
  EXPECT_EQ(kind, coordix::ctNEH);
  EXPECT_EQ(b.IniName, tc.At(2).DenSysIni);
  tc.Select(0);
  TModelInfo c = ModelInfoTC(tc, {}, false, false, &kind);
  EXPECT_TRUE(c.ReverseChecked);
  EXPECT_EQ(kind, coordix::ctNEH);
  // Stored direct: shown direct even with the box left checked.
  ModelInfoTC(tc, {}, false, true, &kind);
  EXPECT_FALSE(ModelInfoTC(tc, {}, true, false, &kind).ReverseChecked);
  EXPECT_EQ(kind, coordix::ctGeo);
  // No selection: nothing to show.
  tc.Select(-1);
  EXPECT_FALSE(ModelInfoTC(tc, {}, true, true, &kind).HasModel);
}

// Adding files: the version check (191 names the versions accepted), the
// question before replacing, the copy through the safe save, a copy that
// cannot be made reported.
TEST_F(Lists, AddingModelAndGridFiles) {
  PLOVIT_REQUIRE_TOOL("xmllint");
  const QString src = dir.path() + QStringLiteral("/src/");
  QDir().mkpath(src);
  Write(src + QStringLiteral("n.xml"), XmlFixture("3.1"));
  Write(src + QStringLiteral("far.xml"), XmlFixture("3.2"));
  Write(src + QStringLiteral("grid.gsb"), "NUM_OREC");

  TAddFileResult r = AddModelFile(prog, src + QStringLiteral("far.xml"), nullptr);
  EXPECT_EQ(r.Msg, kMsgModelVersion);
  EXPECT_EQ(r.Added, QStringLiteral("3.0 ... 5.0")) << "the versions the message names";
  EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("far.xml")));
  r = AddModelFile(prog, src + QStringLiteral("none.xml"), nullptr);
  EXPECT_EQ(r.Msg, kMsgFileMissing);
  EXPECT_EQ(r.Added, QStringLiteral("\"none.xml\""));

  r = AddModelFile(prog, src + QStringLiteral("n.xml"), nullptr);
  ASSERT_TRUE(r.Ok) << r.Reason.toStdString();
  const test::ProcResult lint = test::Run(QStringLiteral("xmllint"), {QStringLiteral("--noout"), r.Target});
  EXPECT_EQ(lint.exitCode, 0) << lint.err.toStdString();
  // Already there: asked; No keeps the file.
  Write(src + QStringLiteral("a.xml"), XmlFixture("3.0"));
  int asked = 0;
  r = AddModelFile(prog, src + QStringLiteral("a.xml"), [&](const QString& t) {
    ++asked;
    EXPECT_EQ(t, folder + QStringLiteral("a.xml"));
    return false;
  });
  EXPECT_FALSE(r.Ok);
  EXPECT_EQ(asked, 1);
  QFile kept(folder + QStringLiteral("a.xml"));
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), XmlFixture("3.1"));

  // No "Grids" folder: the copy fails and says why.
  r = AddGridFile(prog, src + QStringLiteral("grid.gsb"), nullptr);
  EXPECT_FALSE(r.Ok);
  EXPECT_FALSE(r.Reason.isEmpty());
  QDir().mkpath(TransGridsFolder(prog));
  r = AddGridFile(prog, src + QStringLiteral("grid.gsb"), nullptr);
  EXPECT_TRUE(r.Ok);
  EXPECT_TRUE(QFileInfo(TransGridsFolder(prog) + QStringLiteral("grid.gsb")).isFile());
}

}  // namespace
