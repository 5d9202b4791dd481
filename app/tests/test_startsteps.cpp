// Start-up steps that depend on the code: saved window geometry rescaled to
// the screen resolution, the language file asked for on a first start, the
// visual-style setting and the placement records.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "LangFile.h"
#include "MyIniFis.h"
#include "PlovitStart.h"
#include "StartSteps.h"
#include "VclStyles.h"

using namespace plovit::app;

namespace {

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  f.open(QIODevice::ReadOnly);
  return f.readAll();
}

void WriteText(const QString& path, const QByteArray& text) {
  QFile f(path);
  f.open(QIODevice::WriteOnly);
  f.write(text);
}

int Int(const QString& ini, const char* section, const char* key) {
  const plovit::TIniFis f(ini, true);
  return f.ReadInteger(section, key, -999);
}

}  // namespace

TEST(StartSteps, SavedGeometryFollowsTheScreenResolution) {
  QTemporaryDir dir;
  const QString ini = dir.filePath("Plovit.ini");
  WriteText(ini,
            "[FormCfgPlov setting]\nLeft=100\nTop=-20\nRight=0\nBottom=601\n"
            "[FormEditLay setting]\nLeft=96\nDPI=120\n"
            "[FormCheckTabCP setting]\nLeft=100\n"
            "[Other setting]\nLeft=100\n");
  // No resolution recorded means 96: the same screen changes nothing.
  const QByteArray before = ReadAll(ini);
  EXPECT_TRUE(RescaleFormSettingsToDpi(ini, 96));
  EXPECT_EQ(ReadAll(ini), before);

  EXPECT_TRUE(RescaleFormSettingsToDpi(ini, 144));
  EXPECT_EQ(Int(ini, "General setting", "ScreenDpi"), 144);
  EXPECT_EQ(Int(ini, "FormCfgPlov setting", "Left"), 150);
  EXPECT_EQ(Int(ini, "FormCfgPlov setting", "Top"), -20);
  EXPECT_EQ(Int(ini, "FormCfgPlov setting", "Right"), 0);
  EXPECT_EQ(Int(ini, "FormCfgPlov setting", "Bottom"), 902);  // 601 x 1.5 = 901.5, rounded
  EXPECT_EQ(Int(ini, "FormCfgPlov setting", "DPI"), 96);
  EXPECT_EQ(Int(ini, "FormEditLay setting", "Left"), 144);
  EXPECT_EQ(Int(ini, "FormEditLay setting", "DPI"), 120);  // kept
  EXPECT_EQ(Int(ini, "FormCheckTabCP setting", "Left"), 100);  // marked, not rescaled
  EXPECT_EQ(Int(ini, "FormCheckTabCP setting", "DPI"), 96);
  EXPECT_EQ(Int(ini, "Other setting", "Left"), 100);
  EXPECT_EQ(Int(ini, "Other setting", "DPI"), -999);
  EXPECT_EQ(Int(ini, "FormRapPct setting", "DPI"), -999);  // missing sections are not created

  // Twice on the same screen: the second run changes nothing.
  const QByteArray once = ReadAll(ini);
  EXPECT_TRUE(RescaleFormSettingsToDpi(ini, 144));
  EXPECT_EQ(ReadAll(ini), once);
}

TEST(StartSteps, LanguageFileAskedOnFirstStart) {
  QTemporaryDir dir;
  ProgramPaths paths = DerivePaths(dir.filePath("Plovit"));
  const QString lng = dir.filePath("Plovit-romana.lng");
  WriteText(lng, QByteArray("\xFF\xFEh\0\r\0\n\0", 8));
  LangFile() = TLangFile();
  LangFile().SetDefaultFile(paths.caleProg + "Plovit-english.lng");

  int asked = 0;
  // Cancelled, or a file that does not exist: the run ends and nothing is written.
  EXPECT_FALSE(EnsureLanguageFile(paths, [&](const QString& folder) {
    ++asked;
    EXPECT_EQ(folder, paths.caleProg);
    return QString();
  }));
  EXPECT_FALSE(EnsureLanguageFile(paths, [&](const QString&) { return dir.filePath("none.lng"); }));
  EXPECT_FALSE(QFile::exists(paths.iniFileName));

  EXPECT_TRUE(EnsureLanguageFile(paths, [&](const QString&) { return lng; }));
  EXPECT_EQ(LangFile().FileName(), lng);
  EXPECT_TRUE(LangFile().Loaded());
  {
    const plovit::TIniFis ini(paths.iniFileName, true);
    EXPECT_EQ(ini.ReadString("Product info", "LanguageFile", ""), "Plovit-romana.lng");
  }
  // Chosen once: no more questions.
  EXPECT_TRUE(EnsureLanguageFile(paths, [&](const QString&) { ++asked; return QString(); }));
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(AsksForLanguageFile("/RX"));
  EXPECT_FALSE(AsksForLanguageFile("CFG"));
  LangFile() = TLangFile();
}

TEST(StartSteps, StyleSettingAndPlacementRecords) {
  QTemporaryDir dir;
  const QString ini = dir.filePath("Plovit.ini");
  WriteText(ini, "[General setting]\nVclStyle=Material Oxford Blue SE\n");
  plovit::ui::SetPendingStyleName(QString());
  LoadVclStyleSetting(ini);
  EXPECT_EQ(plovit::ui::PendingStyleName(), "Material Oxford Blue SE");
  EXPECT_EQ(plovit::ui::CurrentStyleIndex(), plovit::ui::StyleIndexOfName("Material Oxford Blue SE"));
  // A pending name is kept; the program's style does not replace it.
  WriteText(ini, "[General setting]\nVclStyle=Windows\n");
  LoadVclStyleSetting(ini);
  ActivateProgramStyle();
  EXPECT_EQ(plovit::ui::ActiveStyleName(), kProgramStyle);
  EXPECT_EQ(plovit::ui::PendingStyleName(), "Material Oxford Blue SE");

  const struct {
    const char* code;
    const char* cls;
  } table[] = {{"VOL", "TFormViewModel"}, {"/V", "TFormViewModel"}, {"/UA", "TFormRozIRI"},
               {"/DB", "TFormFindDBT"},   {"REC", "TFormRecCom"},    {"TBP", "TFormTabParc"},
               {"DRP", ""},               {"CFG", ""}};
  for (const auto& c : table) EXPECT_EQ(PlacementClassOfCode(c.code), c.cls) << c.code;
  // No window of the class: the record stays empty.
  ClearStartPlacements();
  RecordStartPlacement("GCP");
  EXPECT_FALSE(StartPlacementOfClass("TFormGenCP").Exists);
}
