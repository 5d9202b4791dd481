#include "PlovitStart.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <cstdio>
#include <memory>

#include "CommandTable.h"
#include "CustomColors.h"
#include "DesktopClipboard.h"
#include "IniFonts.h"
#include "InstanceMutex.h"
#include "LangFile.h"
#include "LangTexts.h"
#include "MsgBoxSink.h"
#include "OptUpgrade.h"
#include "PlovitVersion.h"
#include "PostInstall.h"
#include "RunUpdate.h"
#include "SafeSave.h"
#include "ToolPictures.h"
#include "WheelGuard.h"
#include "FisSel.h"
#include "StartUsage.h"
#include "SendMsg.h"
#include "CodeRunners.h"
#include "QtTexts.h"
#include "CadBehindMainForm.h"
#include "CadWindow.h"
#include "GenValueOptVUD.h"
#include "PlovCfgFile.h"
#include "ReportParamsFromCfg.h"
#include "RtfToPdf.h"
#include "VarMSO.h"
#include "StartSteps.h"
#include "VudGlobals.h"
#include "CommonTexts.h"
#include "FormEditCod.h"
#include "FormEditLay.h"
#include "FormMsgIni.h"
#include "FisWebAdr.h"
#include "FontLst.h"
#include "FormPlace.h"
#include "FrmMsgUpdate.h"
#include "WinFct.h"
#include "WindowBus.h"

namespace plovit::app {

namespace {

bool EnvOn(const char* name) { return qEnvironmentVariable(name) == QLatin1String("1"); }

// Codes that end the run silently when their file does not exist.
bool NeedsExistingFile(const QString& code) {
  return code == "COD" || code == "LAY" || code == "/C" || code == "/L";
}

// Codes whose file another editor window may already hold.
bool HandsOverFile(const QString& code) {
  return code == "/CP" || code == "/CM" || code == "/SC" || code == "/UA";
}

}  // namespace

bool SendsEnableWindow(const QString& code) {
  const int index = frame::FindCommand(code);
  return (index >= 0 && index <= frame::FindCommand(QStringLiteral("ARR"))) || code == "INF" || code == "UPI";
}

bool CleanUpAfterUpdate(const frame::ProgramPaths& paths, int maxTries, int waitMs, QStringList* removed,
                        QStringList* failures) {
  // The previous program may still be ending: wait for its file to go, but
  // give up on a file that cannot be deleted.
  bool all = true;
  for (const QString& backup : {frame::WithExtension(paths.exeFileName, ".bak"), paths.caleProg + "libCoordix.bak"}) {
    if (!QFileInfo::exists(backup) && !QFileInfo(backup).isSymLink()) continue;
    int tries = 0;
    QString why;
    while ((QFileInfo::exists(backup) || QFileInfo(backup).isSymLink()) && tries < maxTries) {
      QFile f(backup);
      if (!f.remove()) why = f.errorString();
      ++tries;
      if (QFileInfo::exists(backup)) QThread::msleep(waitMs);
    }
    if (QFileInfo::exists(backup) || QFileInfo(backup).isSymLink()) {
      all = false;
      if (failures) {
        if (QFileInfo(backup).isDir()) why = QStringLiteral("it is a folder");
        *failures << QStringLiteral("cannot remove \"%1\" (%2)")
                         .arg(backup, why.isEmpty() ? QStringLiteral("it stays after %1 tries").arg(tries) : why);
      }
    } else if (removed) {
      *removed << backup;
    }
  }
  return all;
}

int RunUpdateCleanUp(const frame::ProgramPaths& paths) {
  QStringList removed, failures;
  const bool all = CleanUpAfterUpdate(paths, 40, 250, &removed, &failures);
  if (!removed.isEmpty() || all) {
    const QString line = removed.isEmpty()
                             ? QStringLiteral("Plovit /BK: no backup files of an update to remove")
                             : QStringLiteral("Plovit /BK: removed %1").arg(removed.join(QStringLiteral(", ")));
    std::printf("%s\n", line.toLocal8Bit().constData());
    std::fflush(stdout);
  }
  for (const QString& f : failures) ReportStartProblem(QStringLiteral("/BK"), f);
  return all ? 0 : 1;
}

int RunPostInstallSetUp(const frame::ProgramPaths& paths) {
  QStringList done, failures;
  // The program path in the product's LISP file.
  QString reason;
  switch (AddSetqLineToLspFile(paths.exeFileName, QStringLiteral("DEXE"), paths.lspFileName, reason)) {
    case TSetqOutcome::NoFile:
      done << QStringLiteral("no LISP file \"%1\" (or an empty one) to record the program's path in")
                  .arg(paths.lspFileName);
      break;
    case TSetqOutcome::Added:
      done << QStringLiteral("the program's path \"%1\" added to \"%2\"").arg(paths.exeFileName, paths.lspFileName);
      break;
    case TSetqOutcome::Replaced:
      done << QStringLiteral("the program's path \"%1\" put in \"%2\" in place of the earlier one")
                  .arg(paths.exeFileName, paths.lspFileName);
      break;
    case TSetqOutcome::AlreadyThere:
      done << QStringLiteral("the program's path \"%1\" already in \"%2\"").arg(paths.exeFileName, paths.lspFileName);
      break;
    case TSetqOutcome::Failed:
      failures << reason;
      break;
  }
  // The layer file of the language chosen in the settings file.
  frame::TLangFile lang;
  lang.SetDefaultFile(paths.caleProg + "Plovit-english.lng");
  lang.SetLangFileNameFromIni(paths.iniFileName, paths.caleProg);
  if (lang.FileName().isEmpty() || !QFileInfo(lang.FileName()).isFile()) {
    done << QStringLiteral("no language file, the layer file left as it was");
  } else {
    TSaveResult saved;
    if (CopyLayFile(lang.FileName(), paths.layFileName, 1174, 14, &saved))
      done << QStringLiteral("the layer file \"%1\" written from \"%2\"").arg(paths.layFileName, lang.FileName());
    else
      failures << (saved.Reason.isEmpty() ? QStringLiteral("cannot write the layer file \"%1\"").arg(paths.layFileName)
                                          : saved.Reason);
  }
  // The documentation options and the settings of this version.
  const int version = kVersionMajor * 100 + kVersionMinor;
  const QString options = paths.caleProg + "VUD.ini";
  cadastre::UpgradeOptVUDFile(options, paths.iniFileName, version);
  if (QFileInfo(options).isFile())
    done << QStringLiteral("the documentation options \"%1\" brought to version %2").arg(options).arg(version);
  else
    done << QStringLiteral("no documentation options file to bring up to date");
  const QString line = QStringLiteral("Plovit ENV: ") + done.join(QStringLiteral("; "));
  std::printf("%s\n", line.toLocal8Bit().constData());
  std::fflush(stdout);
  for (const QString& f : failures) ReportStartProblem(QStringLiteral("ENV"), f);
  return failures.isEmpty() ? 0 : 1;
}

namespace {

// ---- the steps of a run, in the order RunCommandLine takes them

// The file routines ask and tell through the program's message boxes and
// reach the desktop's clipboard, and the wheel changes only the value control
// that has the keyboard focus; a formless start without widgets keeps the
// sink that writes to the log and has no clipboard.
void StartInstallDesktop() {
  if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
    plovit::ui::InstallMsgBoxSink();
    plovit::InstallDesktopClipboard();
    plovit::ui::GivePicturesToShownWindows(QCoreApplication::instance());
    plovit::ui::GuardWheelOfValueControls(QCoreApplication::instance());
  }
}

// The language file: chosen in the settings file, the English one beside the
// program by default. DGE and TCO only decide its name; the information
// balloon (INF) loads it too, since its texts come from it.
void StartLanguageAndFonts(const QString& code, const frame::ProgramPaths& paths) {
  frame::LangFile().SetDefaultFile(paths.caleProg + "Plovit-english.lng");
  if (code == "DGE" || code == "TCO") {
    frame::LangFile().SetLangFileNameFromIni(paths.iniFileName, paths.caleProg);
    frame::LoadErrorCaptionOnly();
  } else {
    frame::LangFile().ReadLangFileNameFromIni(paths.iniFileName, paths.caleProg);
    frame::LangFile().SetNrlStartMessages(frame::kNrlMsgInfo, frame::kNrlMsgConf, frame::kNrlMsgAtent, frame::kNrlMsgErr);
    // Without a language file the English defaults stay: copying its empty
    // lines would leave buttons without captions and questions without text.
    if (frame::LangFile().Loaded()) {
      frame::LoadCommonLangTexts();
      frame::SetReportLangTexts();
    }
    // Qt's own texts (the file dialogs, the standard buttons) follow.
    frame::InstallQtTranslations(frame::LangIndexFromLngName(frame::LangFile().FileName()));
    documents::CheckExcelInstalled();
    // Whether the conversions load the cache of the loader's lookups.
    documents::ReadLookupCacheSetting(paths.iniFileName);
    frame::IniFonts().ReadAsocFontNamesFromFile(paths.aflFileName, frame::LangFile().FileName());
    frame::IniFonts().SetFontInUsualForms();
    frame::IniFonts().SetEventChangeScreenFonts();
    // The code and layer editors: window and table fonts at the option size.
    const frame::TIniFonts& f = frame::IniFonts();
    fileeditors::SetFontsEditCod(f.winFontName, f.tabFontName, f.optFontSize, f.optFontSize, f.optFontSize, f.optFontSize);
    fileeditors::SetFontsEditLay(f.winFontName, f.tabFontName, f.optFontSize, f.optFontSize, f.optFontSize, f.optFontSize);
  }
}

// The language before any window: a first start takes the one the shipped
// folder names or asks for it, /H asks again; the choice is recorded for
// the loading that follows. False ends the run (a switch's question
// cancelled). A switch on its first start shows the first-installation
// message, with its installation part, as the run's window.
bool StartChooseLanguage(const QString& code, const frame::ProgramPaths& paths, bool& firstInstallMessage) {
  firstInstallMessage = false;
  TLanguageFilePicker picker;  // the open-file dialog
  if (qEnvironmentVariableIsSet("PLOVIT_LANGUAGE_CHOICE") || EnvOn("PLOVIT_REPORT_RUN"))
    picker = [](const QString&) { return qEnvironmentVariable("PLOVIT_LANGUAGE_CHOICE"); };
  bool firstStart = false;
  if (!ChooseLanguageFile(code, paths, picker, firstStart)) return false;
  firstInstallMessage = firstStart && code != "/H" && AsksForLanguageFile(code);
  return true;
}

// The first-installation message of a switch's first start, in the language
// just loaded.
void StartFirstInstallMessage(const frame::ProgramPaths& paths) {
  LoadVclStyleSetting(paths.iniFileName);
  install::InitTextsMsgIni(QCoreApplication::applicationName(), paths.caleProg);
}

// Instance mark; the plan sheets dialog is one window for all instances
// (false: the other instance's window was brought forward, the run ends).
bool StartInstanceMark(const QString& code, bool& otherInstanceRuns, std::unique_ptr<NamedMutex>& mutex) {
  otherInstanceRuns = NamedMutexExists(QString::fromLatin1(kAppMutexName));
  ClearStartPlacements();
  if (otherInstanceRuns) RecordStartPlacement(code);
  if (code == "DRP" && otherInstanceRuns) {
    if (const WindowHandle w = FindWindowOfClass(QStringLiteral("TFormDrPln"))) {
      ActivateWindow(w);
      return false;
    }
  }
  mutex = NamedMutex::Create(QString::fromLatin1(kAppMutexName));
  return true;
}

// The CAD link and the code's own parameters.
frame::RunValues StartReadRunValues(int index, const QStringList& arguments, const QString& code, const frame::ProgramPaths& paths) {
  frame::RunValues values;
  frame::ReadParameters(index, arguments, paths.caleProg, paths.exeFileName, values, paths.startDir);
  // The files of /SG are named against the folder current at the start.
  if (code == "/SG" && !values.cmdFile.isEmpty() && QFileInfo(values.cmdFile).isRelative())
    values.cmdFile = paths.startDir + values.cmdFile;
  // The files and the font folder the command line named, for the dialogs.
  frame::CmdLineFileNames() = frame::CmdLineFilesOfRun(values, paths.exeFileName);
  // The CAD link knows the CAD window, its kind and version; dialogs centre
  // themselves on it when it is a live, visible one.
  plovit::CadWndParam = values.cadWindow;
  plovit::CadKind = quint8(values.cadKind);
  plovit::CadVersion = values.cadVersion;
  if (values.cadWindow) plovit::ui::StoreCadWindowCentre(values.cadWindow);
  // Whichever window of the run becomes active keeps the CAD right behind
  // the main form.
  frame::InstallCadBehindMainFormHook();
  // The font catalogue: the CAD's shape fonts of P3's folder and the system's
  // outline fonts, names of at most 31 characters.
  if (arguments.size() > 3 && frame::CommandTable(nullptr)[index].link == frame::CadLink::CadFonts)
    plovit::FontLst().LoadFonts(values.cadFontDir, true, false, 31);
  // A new configuration names the CAD fonts this catalogue holds.
  if (plovit::FontLst().FontLoaded())
    frame::CfgLangDefaults().CadFontKnown = [](const QString& name) { return plovit::FontLst().FindFont(name); };
  return values;
}

// What the code needs before its dialog: its file, the values of its own;
// false ends the run (a missing file, a file another window took over, a
// silenced notice).
bool StartCodeValues(const QString& code, int index, const frame::ProgramPaths& paths, frame::RunValues& values) {
  if (NeedsExistingFile(code) && !QFileInfo(frame::ExpandFile(values.cmdFile, paths.caleProg)).isFile()) return false;
  if (HandsOverFile(code) && QFileInfo(values.cmdFile).isFile()) {
    int count = 0;
    const QString windowClass = QLatin1String(frame::CommandTable(&count)[index].windowClass);
    if (AskWindowsOfClass(0, windowClass, values.cmdFile, 10018, 10014, true)) return false;
  }
  // The documentation options get the configuration's block folder and the
  // height of its plan sheet; the property information opens at the CAD's
  // point on its monitor's resolution.
  if (code == "VUD") VudCfgValues() = ReadVudCfgValues(paths.cfgFileName, paths.caleProg);
  if (code == "INF") values.infoScreenPoint = RescalePointToMonitorDpi(values.infoScreenPoint);
  // The entity update works with the documentation options of the program
  // folder made current.
  if (code == "UPI") cadastre::LoadOptVUDForGeneralUse(paths.caleProg);

  // What the user silenced (the notice of IGT) shows nothing: the CAD
  // window is handed back at once and the run ends.
  if (const CodeSilencedCheck silenced = FindSilencedCheck(code); silenced && silenced(values)) {
    if (values.cadWindow && IsWindow(values.cadWindow))
      SendCopyDataStr(values.cadWindow, 0, 105, QStringLiteral("EnableWindow"), kDefaultSendTimeoutMs);
    return false;
  }
  return true;
}

// The settings of the dialogs: style, texts, colours, geometry, the update
// check of the switches (false: an update being installed ends the run, and
// starts the program again when it asks for that), the taskbar button.
bool StartDialogSettings(const QString& code, const frame::ProgramPaths& paths, const frame::RunValues& values,
                         bool& customColours) {
  // The visual-style setting the dialog applies.
  if (CodeIn(code, {"INI", "ABO", "MSG", "COD", "LAY", "UPD", "INF", "/C", "/L", "/H", "/UP"}))
    LoadVclStyleSetting(paths.iniFileName);
  // The texts of the code and layer editors, for the dialogs that open them.
  if (CodeIn(code, {"CFG", "VUD", "RPT", "IMG", "TXC", "RAD", "COD", "LAY", "DRP", "GCP", "GCM", "GSC", "GUA",
                    "/C", "/L", "/R", "/CP", "/CM", "/SC", "/UA"})) {
    fileeditors::InitTextsEditCod(QCoreApplication::applicationName(), frame::LangFile().ChmFile());
    fileeditors::InitTextsEditLay(QCoreApplication::applicationName(), frame::LangFile().ChmFile());
  }
  // The texts of the first-installation message.
  if (code == "MSG" || code == "/H") install::InitTextsMsgIni(QCoreApplication::applicationName(), paths.caleProg);
  // The update dialog's font: the window font, one point smaller.
  const auto setUpdateFont = [] {
    plovit::frame::CommonTexts().UpdateFontName = frame::IniFonts().winFontName;
    plovit::frame::CommonTexts().UpdateFontSize = frame::IniFonts().winFontSize - 1;
  };
  if (CodeIn(code, {"INI", "UPD", "/UP"})) setUpdateFont();

  // The colours mixed in earlier runs, for the dialogs that offer colours.
  static const QStringList colourCodes = {"IMD", "M3D", "VOL", "JNI", "TRI", "DRP", "GCP", "GCM", "GSC",
                                          "GUA", "VMD", "/V", "/CP", "/CM", "/SC", "/UA"};
  customColours = colourCodes.contains(code);
  if (customColours) frame::LoadCustomColors(paths.iniFileName);

  // Saved window geometry follows a change of the screen resolution.
  static const QStringList rescaleCodes = {
      "CFG", "VUD", "RPT", "IMG", "IMI", "IMD", "KML", "M3D", "VOL", "RAD", "TDS", "RPL", "JNI", "TRI", "TBP",
      "DRP", "GCP", "GCM", "GSC", "GUA", "VMD", "REC", "/V",  "/C",  "/L",  "/R",  "/CP", "/CM", "/SC", "/UA",
      "/DB", "/RF", "/SF", "/SG", "/RX"};
  if (rescaleCodes.contains(code)) RescaleFormSettingsToDpi(paths.iniFileName, plovit::ui::ScreenDpi());
  // The program's own style for the dialogs drawn in it.
  static const QStringList styledCodes = {
      "CFG", "VUD", "RPT", "IMG", "IMH", "IMI", "IMD", "KML", "M3D", "VOL", "TXC", "RAD", "COD", "LAY",
      "TDS", "RPL", "JNI", "TRI", "TBP", "DRP", "GCP", "GCM", "GSC", "GUA", "INF", "VMD", "REC", "/V",
      "/C",  "/L",  "/R",  "/CP", "/CM", "/SC", "/UA", "/DB", "/RF", "/SF", "/SG", "/RX"};
  if (styledCodes.contains(code)) ActivateProgramStyle();
  // The switches load the style setting and check for an update; an
  // update being installed ends the run (and starts the program again when
  // it asks for that).
  if (CodeIn(code, {"/V", "/C", "/L", "/R", "/CP", "/CM", "/SC", "/UA", "/DB", "/RF", "/SF", "/SG", "/RX"})) {
    LoadVclStyleSetting(paths.iniFileName);
    setUpdateFont();
    const TUpdateCheckResult update = StartUpdateCheck(paths.iniFileName);
    if (update.endRun) {
      if (update.restart) plovit::ui::RestartProgram({QStringLiteral("/BK")});
      return false;
    }
  }
  // A dialog of the CAD's shows no button of its own on the taskbar.
  if (values.cadWindow && IsWindow(values.cadWindow) &&
      !CodeIn(code, {"MSG", "UPD", "TBP", "DRP", "GCP", "GCM", "GSC", "GUA"}))
    plovit::ui::HideTaskbarButton();
  return true;
}

// The code's dialog or formless action; on a first start the
// first-installation message stands first and is the run's only window. The
// run's exit code.
int StartShowRun(const QString& code, int index, frame::RunValues& values, bool firstInstallMessage,
                 bool otherInstanceRuns) {
  const QString dialogClass =
      firstInstallMessage ? QStringLiteral("TFormMsgIni") : frame::DialogClassOfRun(index, values);
  int exitCode = 0;
  if (EnvOn("PLOVIT_REPORT_RUN")) {
    QString vud;
    if (code == "VUD")
      vud = "VudCaleBlk=" + VudCfgValues().caleBlk + "\nVudPaperHeight=" +
            QString::number(VudCfgValues().paperHeight, 'g', 15) + '\n';
    std::fputs(qPrintable(frame::RunValuesReport(values) + vud + "Dialog=" + dialogClass + '\n' +
                          "OtherInstanceRuns=" + (otherInstanceRuns ? "1" : "0") + '\n' +
                          "Runner=" + (FindCodeRunner(code, dialogClass) ? "1" : "0") + '\n' +
                          "FontCatalogue=" + (plovit::FontLst().FontLoaded() ? "1" : "0") + '\n' +
                          "LanguageFile=" + frame::LangFile().FileName() + '\n' + "LanguageLines=" +
                          QString::number(frame::LangFile().LineCount()) + '\n'),
               stdout);
    std::fflush(stdout);
  } else if (firstInstallMessage) {
    if (const CodeRunner message = FindCodeRunner(QStringLiteral("/H"))) {
      frame::RunValues shown = values;
      shown.code = QStringLiteral("/H");
      message(shown);
    }
  } else if (const CodeRunner runner = FindCodeRunner(code, dialogClass)) {
    exitCode = runner(values);
  } else {
    // Every code of the table has its runner; a program put together without
    // one says so instead of showing anything.
    ReportStartProblem(code, QStringLiteral("no dialog or action of this program runs the code%1")
                                 .arg(dialogClass.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(dialogClass)));
    exitCode = 1;
  }
  return exitCode;
}

// The closing messages to the CAD window, the restart after an installed
// update.
void StartFinishRun(const QString& code, const frame::ProgramPaths& paths, frame::RunValues& values,
                    bool customColours) {
  if (customColours) frame::SaveCustomColors(paths.iniFileName);
  if (values.cadWindow && IsWindow(values.cadWindow)) {
    // The run's windows are gone by now: the messages come from no window.
    const WindowHandle sender = 0;
    if (!values.pendingCadCall.isEmpty())
      SendCopyDataStr(values.cadWindow, sender, 100, values.pendingCadCall, kDefaultSendTimeoutMs);
    if (SendsEnableWindow(code))
      SendCopyDataStr(values.cadWindow, sender, 105, QStringLiteral("EnableWindow"), kDefaultSendTimeoutMs);
  }
  // An installed update that replaced the program starts it again.
  if (plovit::update::UpdateRestartFlag) plovit::ui::RestartProgram({QStringLiteral("/BK")});
}

}  // namespace

int RunCommandLine(const QStringList& arguments) {
  // Only a known code starts anything; anything else ends the run at once.
  const QString code = CommandCode(arguments);
  const int index = frame::FindCommand(code);
  if (index < 0) return 0;
  QCoreApplication::setApplicationName(QStringLiteral("Plovit"));
  StartInstallDesktop();

  // Paths and file names; relative names resolve against the program folder.
  const frame::ProgramPaths paths = frame::EnterProgramFolder(arguments.at(0));

  // Clean-up after an update.
  if (code == "/BK") return RunUpdateCleanUp(paths);

  // The program number format: "." decimal separator, no grouping.
  SetProgramFormat();
  // The documentation text globals before any dialog: separators, accepted
  // scales, dates dd.mm.yyyy, and the rename, copy and move prompts in Romanian.
  plovit::cadastre::InitVudGlobals();

  if (code == "ENV") return RunPostInstallSetUp(paths);
  bool firstInstallMessage = false;
  if (!StartChooseLanguage(code, paths, firstInstallMessage)) return 0;
  StartLanguageAndFonts(code, paths);
  if (firstInstallMessage) StartFirstInstallMessage(paths);
  bool otherInstanceRuns = false;
  std::unique_ptr<NamedMutex> mutex;
  if (!StartInstanceMark(code, otherInstanceRuns, mutex)) return 0;

  // The web-address file: the program's name with ".adr".
  SetWebAdrFile(paths.adrFileName, QCoreApplication::applicationName() + QStringLiteral(" addresses"));

  frame::RunValues values = StartReadRunValues(index, arguments, code, paths);
  if (!StartCodeValues(code, index, paths, values)) return 0;
  bool customColours = false;
  if (!StartDialogSettings(code, paths, values, customColours)) return 0;
  // The dialogs of the run leave their call for the CAD in the run's value.
  frame::BindRunPendingCadCall(&values.pendingCadCall);
  const int exitCode = StartShowRun(code, index, values, firstInstallMessage, otherInstanceRuns);
  StartFinishRun(code, paths, values, customColours);
  frame::BindRunPendingCadCall(nullptr);
  return exitCode;
}

}  // namespace plovit::app
