// A batch's configuration file shared with the CAD: read before the batch's
// dialog, each drawing's copy sent to the CAD only when the file exists, and
// the editor's configuration back in the file byte for byte at the end, or
// the report told that it could not be.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "GenCMCadCfg.h"
#include "InfoSuplLucr.h"
#include "PlovitTest.h"

namespace plovit::cadastre::editing {
namespace {

// The label fields the PAD and PIT plan arguments share.
struct TLabelArgs {
  double HtxtEti = 1.8, WtxtEti = 0.8;
  QString FontEti = QStringLiteral("simplex");
  int NrZecCota = 3;
};

QByteArray ReadAll(const QString& f) {
  QFile in(f);
  return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

class CMBatchCfg : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    prog = dir.path() + u'/';
    cfgName = dir.filePath(QStringLiteral("Plovit.cfg"));
  }
  // The editor's file: plan scale 2000, text height 3 and width 0.7, font "romans", 2 decimals of heights.
  void WriteEditorCfg() {
    frame::TPlovCfgFile c(prog);
    c.SetReal("CfgPlan", "scpl", 2000);
    c.SetReal("CfgSupr", "Htxt", 3);
    c.SetReal("CfgSupr", "Wtxt", 0.7);
    ASSERT_TRUE(c.SetText("CfgSupr", "Font", QStringLiteral("romans")));
    c.SetInt("CfgUnits", "nrzeccota", 2);
    ASSERT_TRUE(c.WriteCfgToFile(cfgName));
    editorBytes = ReadAll(cfgName);
  }
  // The CAD: saving writes its own scale and text height into the file,
  // loading takes the file's scale.
  std::function<bool()> Saves() {
    return [this] {
      ++saves;
      if (!cadAnswers) return false;
      frame::TPlovCfgFile c(prog);
      c.ReadCfgFromFile(cfgName);
      c.SetReal("CfgPlan", "scpl", 750);
      c.SetReal("CfgSupr", "Htxt", 9);
      return c.WriteCfgToFile(cfgName);
    };
  }
  std::function<bool()> Loads() {
    return [this] {
      ++loads;
      if (!cadAnswers) return false;
      frame::TPlovCfgFile c(prog);
      c.ReadCfgFromFile(cfgName);
      cadScale = c.Real("CfgPlan", "scpl");
      cadHtxt = c.Real("CfgSupr", "Htxt");
      return true;
    };
  }
  bool Restore(TCMBatchCfg& cfg) {
    return cfg.Restore([](int, const char* ro) { return QString::fromUtf8(ro); },
                       [this](const QString& l) { lines << l.trimmed(); });
  }

  QTemporaryDir dir;
  QString prog, cfgName;
  QByteArray editorBytes;
  QStringList lines;
  int saves = 0, loads = 0;
  bool cadAnswers = true;
  double cadScale = 0, cadHtxt = 0;
};

// A PAD batch: the labels and the plan scale from the editor's file, a row
// with its own scale loaded by the CAD, the editor's file back byte for byte.
TEST_F(CMBatchCfg, PadRowAtItsScaleThenTheEditorsFileBack) {
  WriteEditorCfg();
  TCMBatchCfg cfg(prog, cfgName);
  cfg.Begin();
  EXPECT_EQ(cfg.PlanScale(), 2000);
  TLabelArgs a;
  cfg.ApplyLabels(a);
  EXPECT_EQ(a.HtxtEti, 3);
  EXPECT_EQ(a.WtxtEti, 0.7);
  EXPECT_EQ(a.FontEti, QStringLiteral("romans"));
  EXPECT_EQ(a.NrZecCota, 2);
  TInfoSuplLucr row;
  row.ScaraPAD = 500;
  cfg.ForPadRow(row, Saves(), Loads());
  EXPECT_EQ(cadScale, 500);
  EXPECT_TRUE(cfg.Written());
  EXPECT_NE(ReadAll(cfgName), editorBytes);
  EXPECT_TRUE(Restore(cfg));
  EXPECT_EQ(ReadAll(cfgName), editorBytes);
  EXPECT_TRUE(lines.isEmpty());
}

// A PIT batch: the label style the dialog changed goes into the batch's copy;
// the CAD saves its own settings once, the editor's text height kept over it.
TEST_F(CMBatchCfg, PitDrawingsKeepTheEditorsAreaSettings) {
  WriteEditorCfg();
  TCMBatchCfg cfg(prog, cfgName);
  cfg.Editor().SetReal("CfgSupr", "Htxt", 4);  // the dialog's label style
  cfg.Begin();
  TLabelArgs a;
  cfg.ApplyLabels(a);
  EXPECT_EQ(a.HtxtEti, 4);
  cfg.ForPitDrawing(Saves(), Loads());
  cfg.ForPitDrawing(Saves(), Loads());
  EXPECT_EQ(saves, 1) << "the CAD's settings saved once a batch";
  EXPECT_EQ(loads, 2);
  EXPECT_EQ(cadScale, 750) << "the CAD's own scale";
  EXPECT_EQ(cadHtxt, 4) << "the editor's text height";
  EXPECT_TRUE(Restore(cfg));
  frame::TPlovCfgFile back(prog);
  back.ReadCfgFromFile(cfgName);
  EXPECT_EQ(back.Real("CfgSupr", "Htxt"), 4) << "the editor's configuration as the dialog left it";
  EXPECT_EQ(back.Real("CfgPlan", "scpl"), 2000);
}

// How a batch ends with the file: none (nothing sent, nothing written), a
// silent CAD (the file written, then the editor's back), the file gone before
// a PIT drawing, a write-back refused (the report names the file).
TEST_F(CMBatchCfg, Endings) {
  enum Kind { NoFile, SilentCad, GoneBeforePit, WriteBackRefused };
  struct Case {
    const char* name;
    Kind kind;
    bool pit;
    int cadCalls;
    bool written, restored;
  };
  const Case cases[] = {
      {"no file, PAD", NoFile, false, 0, false, true},
      {"no file, PIT", NoFile, true, 0, false, true},
      {"silent CAD, PAD", SilentCad, false, 1, true, true},
      {"silent CAD, PIT", SilentCad, true, 2, true, true},
      {"file gone before the PIT drawing", GoneBeforePit, true, 0, false, true},
      {"write-back refused", WriteBackRefused, false, 2, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QFile::remove(cfgName);
    QDir(cfgName).removeRecursively();
    saves = loads = 0;
    lines.clear();
    cadAnswers = c.kind != SilentCad;
    if (c.kind != NoFile) WriteEditorCfg();
    TCMBatchCfg cfg(prog, cfgName);
    cfg.Begin();
    EXPECT_EQ(cfg.PlanScale(), c.kind == NoFile ? 0 : 2000);
    if (c.kind == GoneBeforePit) { ASSERT_TRUE(QFile::remove(cfgName)); }
    TInfoSuplLucr row;
    row.ScaraPAD = 500;
    if (c.pit)
      cfg.ForPitDrawing(Saves(), Loads());
    else
      cfg.ForPadRow(row, Saves(), Loads());
    EXPECT_EQ(saves + loads, c.cadCalls);
    EXPECT_EQ(cfg.Written(), c.written);
    if (c.kind == WriteBackRefused) {
      // The name taken by a folder that holds a file: the file cannot take it.
      ASSERT_TRUE(QFile::remove(cfgName));
      ASSERT_TRUE(QDir().mkpath(cfgName + QStringLiteral("/x")));
    }
    EXPECT_EQ(Restore(cfg), c.restored);
    if (c.restored) {
      EXPECT_TRUE(lines.isEmpty());
      if (c.kind == NoFile || c.kind == GoneBeforePit) EXPECT_FALSE(QFile::exists(cfgName)) << "nothing written";
      else EXPECT_EQ(ReadAll(cfgName), editorBytes);
    } else {
      ASSERT_EQ(lines.size(), 1);
      EXPECT_TRUE(lines[0].contains(QDir::toNativeSeparators(cfgName))) << lines[0].toStdString();
    }
  }
}

// The CAD's configuration before each PAD drawing: a row with its own plan
// scale makes the CAD load it; the next row without one brings the CAD back
// to the editor's scale (not left at the previous row's); a row the CAD
// already suits loads nothing.
// A drawing's configuration: without its file the defaults (the North
// arrow's blocks under the program's folder); with it the file's scale, an
// absolute blocks folder kept, and what the CAD wrote into the file taken
// when it is read again.
TEST_F(CMBatchCfg, ADrawingsConfigurationWithAndWithoutItsFile) {
  {
    const TCMDrawCfg none(prog, cfgName);
    EXPECT_FALSE(none.HasCfg);
    const TCMPadCadCfg c = none.PadCadCfg();
    EXPECT_EQ(c.Scale, none.Cfg.Real("CfgPlan", "scpl"));
    EXPECT_TRUE(QDir::isAbsolutePath(c.NordDir)) << c.NordDir.toStdString();
    EXPECT_EQ(QDir::cleanPath(c.NordDir), QDir::cleanPath(prog + QStringLiteral("Symb1000")));
    EXPECT_EQ(c.LayersDxf.size(), 5);
  }
  WriteEditorCfg();  // plan scale 2000
  const QString blocks = dir.filePath(QStringLiteral("blocuri")) + u'/';
  {
    frame::TPlovCfgFile c(prog);
    c.ReadCfgFromFile(cfgName);
    c.caleBlk = blocks;
    ASSERT_TRUE(c.WriteCfgToFile(cfgName));
  }
  TCMDrawCfg cfg(prog, cfgName);
  ASSERT_TRUE(cfg.HasCfg);
  EXPECT_EQ(cfg.PlanScale(), 2000);
  EXPECT_EQ(cfg.PadCadCfg().NordDir, blocks);
  // The CAD saves its own scale and an export layer into the file.
  {
    frame::TPlovCfgFile c(prog);
    c.ReadCfgFromFile(cfgName);
    c.SetReal("CfgPlan", "scpl", 750);
    ASSERT_TRUE(c.SetText("CfgFile", "TineLay2", QStringLiteral("CLADIRI")));
    ASSERT_TRUE(c.WriteCfgToFile(cfgName));
  }
  EXPECT_NE(cfg.PadCadCfg().LayersDxf.value(1), QStringLiteral("CLADIRI")) << "not read again yet";
  cfg.Read();
  const TCMPadCadCfg c = cfg.PadCadCfg();
  EXPECT_EQ(c.Scale, 750);
  EXPECT_EQ(c.LayersDxf.value(1), QStringLiteral("CLADIRI"));
}

TEST(CMCadCfgForRow, TheCadLoadsTheRowsScaleOnlyWhenItDiffers) {
  QTemporaryDir dir;
  const QString cfgName = dir.filePath(QStringLiteral("Plovit.cfg"));
  frame::TPlovCfgFile editor(dir.path() + u'/');
  editor.SetReal("CfgPlan", "scpl", 1000);
  ASSERT_TRUE(editor.WriteCfgToFile(cfgName));
  frame::TPlovCfgFile batch(dir.path() + u'/');
  batch.CopyFrom(editor);
  double cadScale = 1000;  // what the simulated CAD uses
  int loads = 0;
  const auto saves = [&] {  // the CAD writes its own configuration
    frame::TPlovCfgFile c(dir.path() + u'/');
    c.ReadCfgFromFile(cfgName);
    c.SetReal("CfgPlan", "scpl", cadScale);
    return c.WriteCfgToFile(cfgName);
  };
  const auto loadsCfg = [&] {
    ++loads;
    cadScale = frame::ReadCfgPlanScale(cfgName);
    return true;
  };
  TInfoSuplLucr own, none;
  own.ScaraPAD = 500;
  EXPECT_TRUE(SetCadCfgForRow(batch, editor, cfgName, own, saves, loadsCfg));
  EXPECT_EQ(cadScale, 500);
  EXPECT_TRUE(SetCadCfgForRow(batch, editor, cfgName, none, saves, loadsCfg));
  EXPECT_EQ(cadScale, 1000) << "back to the editor's scale";
  EXPECT_FALSE(SetCadCfgForRow(batch, editor, cfgName, none, saves, loadsCfg));
  EXPECT_EQ(loads, 2);
  // A CAD that does not answer the save: what was written stays, nothing loaded.
  EXPECT_FALSE(SetCadCfgForRow(batch, editor, cfgName, own, [] { return false; }, loadsCfg));
  EXPECT_EQ(loads, 2);
  EXPECT_EQ(frame::ReadCfgPlanScale(cfgName), 500);
}

// The CAD's configuration before each PIT drawing: the CAD saves its own only
// the first time in the batch (the editor's area text height kept over it),
// then loads the batch's every time; a CAD that never answers the load
// leaves the batch's configuration as written.
TEST(CMCadCfgForPit, TheCadSavesOnceAndLoadsTheBatchConfigurationEachTime) {
  QTemporaryDir dir;
  const QString cfgName = dir.filePath(QStringLiteral("Plovit.cfg"));
  frame::TPlovCfgFile batch(dir.path() + u'/');
  batch.SetReal("CfgPlan", "scpl", 1000);
  batch.SetReal("CfgSupr", "Htxt", 2.5);
  ASSERT_TRUE(batch.WriteCfgToFile(cfgName));
  int saves = 0, loads = 0, kept = 0;
  const auto cadSaves = [&] {  // the CAD writes its own scale and text height
    ++saves;
    frame::TPlovCfgFile c(dir.path() + u'/');
    c.ReadCfgFromFile(cfgName);
    c.SetReal("CfgPlan", "scpl", 2000);
    c.SetReal("CfgSupr", "Htxt", 9);
    return c.WriteCfgToFile(cfgName);
  };
  double loadedScale = 0, loadedHtxt = 0;
  const auto cadLoads = [&] {
    ++loads;
    loadedScale = frame::ReadCfgPlanScale(cfgName);
    frame::TPlovCfgFile c(dir.path() + u'/');
    c.ReadCfgFromFile(cfgName);
    loadedHtxt = c.Real("CfgSupr", "Htxt");
    return true;
  };
  const auto keep = [&](frame::TPlovCfgFile& b) {
    ++kept;
    b.SetReal("CfgSupr", "Htxt", 2.5);
  };
  bool saved = false;
  EXPECT_TRUE(SetCadCfgForPit(batch, saved, cfgName, keep, cadSaves, cadLoads));
  EXPECT_TRUE(saved);
  EXPECT_EQ(loadedScale, 2000) << "the CAD's own scale read back into the batch";
  EXPECT_EQ(loadedHtxt, 2.5) << "the editor's area settings kept";
  EXPECT_TRUE(SetCadCfgForPit(batch, saved, cfgName, keep, cadSaves, cadLoads));
  EXPECT_EQ(saves, 1) << "saved once a batch";
  EXPECT_EQ(kept, 1);
  EXPECT_EQ(loads, 2) << "loaded every time";
  // A CAD that answers neither: the flag stays clear, the file holds the batch's values.
  bool again = false;
  batch.SetReal("CfgPlan", "scpl", 500);
  EXPECT_FALSE(SetCadCfgForPit(batch, again, cfgName, keep, [] { return false; }, [] { return false; }));
  EXPECT_FALSE(again);
  EXPECT_EQ(frame::ReadCfgPlanScale(cfgName), 500);
}

}  // namespace
}  // namespace plovit::cadastre::editing
