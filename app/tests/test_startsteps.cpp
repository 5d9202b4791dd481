// Start-up steps that depend on the code: saved window geometry rescaled to
// the screen resolution, the language file asked for on a first start, the
// visual-style setting, the placement records, the values handed to some
// dialogs and the update check.
#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QMap>
#include <QMimeDatabase>
#include <QTemporaryDir>
#include <QVariant>

#include "FrmMsgUpdate.h"
#include "LangFile.h"
#include "MyIniFis.h"
#include "PlovCfgFile.h"
#include "PlovitStart.h"
#include "PlovitTest.h"
#include "RunUpdate.h"
#include "ScreenProvider.h"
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

// The language before any window: a first start takes the one the shipped
// folder names, or asks for it; a switch's cancelled question ends the run,
// a start from the CAD goes on; /H asks again; the formless runs choose
// nothing; the choice is recorded and not asked for again.
TEST(StartSteps, LanguageChosenBeforeAnyWindow) {
  using plovit::TIniFis;
  const auto recorded = [](const plovit::frame::ProgramPaths& paths) {
    if (!QFile::exists(paths.iniFileName)) return QString("(no settings file)");
    const TIniFis ini(paths.iniFileName, true);
    return ini.ReadString("Product info", "LanguageFile", "(none)");
  };
  struct Case {
    const char* what;
    const char* code;
    bool shipped;      // the folder names Romanian
    bool langFiles;    // the folder holds language files
    const char* before;  // LanguageFile already recorded ("" none)
    const char* answer;  // what the question answers ("" cancelled)
    bool goesOn;
    int asked;
    const char* after;
    bool firstStart;
  } cases[] = {
      {"switch, cancelled", "/V", false, true, "", "", false, 1, "(no settings file)", false},
      {"switch, a file that is not there", "/R", false, true, "", "none.lng", false, 1, "(no settings file)", false},
      {"switch, chosen", "/RX", false, true, "", "Plovit-english.lng", true, 1, "Plovit-english.lng", true},
      {"CAD start, cancelled: goes on", "GCP", false, true, "", "", true, 1, "(no settings file)", false},
      {"CAD start, the shipped language", "GCP", true, true, "", "", true, 0, "Plovit-romana.lng", true},
      {"every window code takes it", "VUD", true, true, "", "", true, 0, "Plovit-romana.lng", true},
      {"a switch takes it too", "/UP", true, true, "", "", true, 0, "Plovit-romana.lng", true},
      {"chosen once: not asked again", "GCP", true, true, "Plovit-english.lng", "", true, 0, "Plovit-english.lng",
       false},
      {"/H asks again", "/H", true, true, "Plovit-english.lng", "Plovit-romana.lng", true, 1, "Plovit-romana.lng",
       false},
      {"/H cancelled keeps the choice", "/H", true, true, "Plovit-english.lng", "", false, 1, "Plovit-english.lng",
       false},
      {"formless coordinates choose nothing", "TCO", true, true, "", "", true, 0, "(no settings file)", false},
      {"the balloon takes it too", "INF", true, true, "", "", true, 0, "Plovit-romana.lng", true},
      {"nothing to choose from", "GCP", false, false, "", "", true, 0, "(no settings file)", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir dir;
    const plovit::frame::ProgramPaths paths = plovit::frame::DerivePaths(dir.filePath("Plovit"));
    if (c.langFiles)
      for (const char* f : {"Plovit-romana.lng", "Plovit-english.lng"})
        WriteText(dir.filePath(f), QByteArray("\xFF\xFEh\0\r\0\n\0", 8));
    if (c.shipped) WriteText(dir.filePath(kShippedLanguageIni), "[Product info]\r\nLanguageFile=Plovit-romana.lng\r\n");
    if (*c.before)
      WriteText(paths.iniFileName, QByteArray("[Product info]\r\nLanguageFile=") + c.before + "\r\n");
    int asked = 0;
    QString startedAt;
    bool firstStart = false;
    const bool goesOn = ChooseLanguageFile(QString::fromLatin1(c.code), paths, [&](const QString& start) {
      ++asked;
      startedAt = start;
      return *c.answer ? dir.filePath(c.answer) : QString();
    }, firstStart);
    EXPECT_EQ(goesOn, c.goesOn);
    EXPECT_EQ(asked, c.asked);
    EXPECT_EQ(recorded(paths), QString::fromLatin1(c.after));
    EXPECT_EQ(firstStart, c.firstStart);
    // /H starts at the language in use.
    if (*c.before && asked) { EXPECT_EQ(QFileInfo(startedAt).fileName(), QString::fromLatin1(c.before)); }
  }
  EXPECT_TRUE(AsksForLanguageFile("/RX"));
  EXPECT_FALSE(AsksForLanguageFile("CFG"));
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
  // No window of the class: the record stays empty. The window bus is a
  // private one, so that another program's CP editor open beside this test
  // is not found.
  const QByteArray busBefore = qgetenv("PLOVIT_BUS_DIR");
  qputenv("PLOVIT_BUS_DIR", dir.filePath("bus").toLocal8Bit());
  ClearStartPlacements();
  RecordStartPlacement("GCP");
  EXPECT_FALSE(StartPlacementOfClass("TFormGenCP").Exists);
  if (busBefore.isEmpty()) qunsetenv("PLOVIT_BUS_DIR");
  else qputenv("PLOVIT_BUS_DIR", busBefore);
}

// The point at which the property information opens moves to the
// resolution of the monitor that holds it.
TEST(StartSteps, InfoPointRescaledToItsMonitor) {
  plovit::MonitorInfo left{QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040), 96, true};
  plovit::MonitorInfo right{QRect(1920, 0, 2560, 1440), QRect(1920, 0, 2560, 1400), 144, false};
  plovit::ScopedScreenProvider screens({left, right});
  EXPECT_EQ(RescalePointToMonitorDpi(QPoint(500, 300)), QPoint(500, 300));
  // 100 and 150 pixels into the 144-dpi monitor at the CAD's 96 dpi.
  EXPECT_EQ(RescalePointToMonitorDpi(QPoint(2020, 150)), QPoint(2070, 225));
}

// The documentation options get the configuration's block folder and the
// plan sheet's height inside its frame; a missing file gives the defaults.
TEST(StartSteps, DocumentationOptionsReadTheConfigurationOnce) {
  QTemporaryDir dir;
  const QString cfgName = dir.filePath("Plovit.cfg");
  plovit::frame::TPlovCfgFile cfg(dir.path() + '/');
  cfg.InitValCfg();
  cfg.caleBlk = "Blocuri/";
  ASSERT_TRUE(cfg.WriteCfgToFile(cfgName));
  const TVudCfgValues v = ReadVudCfgValues(cfgName, dir.path() + '/');
  EXPECT_EQ(v.caleBlk, "Blocuri/");
  const plovit::TPrnPaper sheet = plovit::frame::ReadCfgSheetPaper(cfgName);
  EXPECT_GT(v.paperHeight, 0);
  EXPECT_DOUBLE_EQ(v.paperHeight, sheet.HchenUM());
  EXPECT_DOUBLE_EQ(ReadVudCfgValues(dir.filePath("none.cfg"), dir.path() + '/').paperHeight, v.paperHeight);
}

// The start-up update check: asked only when its interval has passed, the
// check recorded, the dialog shown only for a newer version, and the run
// told to end (and restart) when a package was installed.
TEST(StartSteps, UpdateCheckAtStart) {
  QTemporaryDir dir;
  const QString ini = dir.filePath("Plovit.ini");
  const QDate today(2026, 12, 17);
  int asked = 0, shown = 0;
  QString offered = "1.2.0.0";
  bool install = false, restart = false;
  const TUpdateOfferQuery query = [&](plovit::update::TUpdateOffer& o) {
    ++asked;
    o.ver_long = offered;
    return true;
  };
  const TUpdateDialogShow show = [&](const plovit::update::TUpdateOffer& o) {
    ++shown;
    EXPECT_EQ(o.ver_long, offered);
    plovit::update::UpdateRestartFlag = restart;
    return install;
  };
  const auto check = [&] { return StartUpdateCheck(ini, today, "1.1.5.0", query, show); };

  // No check recorded: asked, recorded, the offer is newer and shown (not installed).
  TUpdateCheckResult r = check();
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(shown, 1);
  EXPECT_FALSE(r.endRun);
  EXPECT_EQ(plovit::IniReadValue(ini, "General setting", "UpdateLastCheck", "").toString(), "2026-12-17");
  // Within the interval (7 days by default) nothing is asked.
  WriteText(ini, "[General setting]\r\nUpdateLastCheck=2026-12-11\r\n");
  check();
  EXPECT_EQ(asked, 1);
  // Seven days later it is; an offer no newer than the installed version shows nothing.
  WriteText(ini, "[General setting]\r\nUpdateLastCheck=2026-12-10\r\n");
  offered = "1.1.5.0";
  check();
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(shown, 1);
  // A check switched off (negative interval) asks nothing, also when a check is due.
  WriteText(ini, "[General setting]\r\nUpdateCheckDays=-7\r\n");
  check();
  EXPECT_EQ(asked, 2);
  // A last check in the future (the clock was put back) does not stop the checks;
  // an installed package ends the run and passes its restart on.
  WriteText(ini, "[General setting]\r\nUpdateCheckDays=3\r\nUpdateLastCheck=2027-01-30\r\n");
  offered = "2.0.0.0";
  install = restart = true;
  r = check();
  EXPECT_EQ(asked, 3);
  EXPECT_TRUE(r.endRun);
  EXPECT_TRUE(r.restart);
  plovit::update::UpdateRestartFlag = false;

  // Without an address of the update service there is no check and nothing is written.
  const QString fresh = dir.filePath("fresh.ini");
  EXPECT_FALSE(StartUpdateCheck(fresh, today, "1.1.5.0").endRun);
  EXPECT_FALSE(QFile::exists(fresh));
}

// The language dialog of /H speaks the language of the file it starts at:
// its title and its file filter from that file's lines, the built-in ones
// when it starts at a folder.
TEST(StartSteps, TheLanguageDialogSpeaksTheLanguageItStartsAt) {
  const struct {
    const char* start;
    const char* title;
    const char* filter;
  } cases[] = {{"Plovit-romana.lng", "Alegeţi fişierul de limbă pentru Plovit", "Fişier de limbă Plovit (*.lng)"},
               {"Plovit-english.lng", "Select language file for Plovit", "Plovit language file (*.lng)"},
               {"", "Select language file for Plovit", "Plovit language file (*.lng)"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start);
    const TLanguageDialogTexts t = LanguageDialogTexts(plovit::test::BinDir() + '/' + QString::fromLatin1(c.start));
    EXPECT_EQ(t.title, QString::fromUtf8(c.title));
    EXPECT_EQ(t.filter, QString::fromUtf8(c.filter));
  }
}

// While /H's language dialog is open, the kinds of its rows are named in the
// language of the file it starts at: the folders by the toolkit's word, the
// files by the system's description of their kind (the MIME database) in
// that language; afterwards the program's own locale is back.
TEST(StartSteps, TheLanguageDialogNamesTheKindsOfFilesInItsLanguage) {
  const QLocale before;
  QMap<QString, QStringList> seen;
  for (const char* start : {"Plovit-romana.lng", "Plovit-english.lng"}) {
    QTemporaryDir dir;
    const plovit::frame::ProgramPaths paths = plovit::frame::DerivePaths(dir.filePath("Plovit"));
    ASSERT_TRUE(QFile::copy(plovit::test::BinDir() + '/' + start, dir.filePath(start)));
    WriteText(paths.iniFileName, QByteArray("[Product info]\r\nLanguageFile=") + start + "\r\n");
    bool firstStart = false;
    ChooseLanguageFile(QStringLiteral("/H"), paths, [&](const QString&) {
      seen[start] = {QFileIconProvider().type(QFileInfo(dir.path())),
                     QMimeDatabase().mimeTypeForName(QStringLiteral("text/plain")).comment()};
      return QString();
    }, firstStart);
    EXPECT_EQ(QLocale(), before) << start;
  }
  ASSERT_EQ(seen.size(), 2);
  EXPECT_EQ(seen["Plovit-romana.lng"].value(0), QStringLiteral("Dosar"));
  EXPECT_EQ(seen["Plovit-english.lng"].value(0), QStringLiteral("Folder"));
  // The system's Romanian description of a text file, not its English one.
  EXPECT_NE(seen["Plovit-romana.lng"].value(1), seen["Plovit-english.lng"].value(1));
  EXPECT_FALSE(seen["Plovit-romana.lng"].value(1).isEmpty());
}
