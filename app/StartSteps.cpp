#include "StartSteps.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHash>
#include <QThread>

#include "FormPlace.h"
#include "LangFile.h"
#include "LangTexts.h"
#include "QtTexts.h"
#include "MyIniFis.h"
#include "PlovCfgFile.h"
#include "ProgramPaths.h"
#include "SendMsg.h"
#include "VclStyles.h"

namespace plovit::app {

bool CodeIn(const QString& code, const QStringList& codes) { return codes.contains(code); }

// ---- placement records -----------------------------------------------------------

namespace {

QHash<QString, TStartPlacement>& Placements() {
  static QHash<QString, TStartPlacement> records;
  return records;
}

}  // namespace

QString PlacementClassOfCode(const QString& code) {
  static const struct {
    const char* className;
    QStringList codes;
  } table[] = {{"TFormViewModel", {"M3D", "VOL", "VMD", "/V"}}, {"TFormGenCP", {"GCP", "/CP"}},
               {"TFormGenCM", {"GCM", "/CM"}},                  {"TFormRidAV", {"GSC", "/SC"}},
               {"TFormRozIRI", {"GUA", "/UA"}},                 {"TFormFindDBT", {"/DB"}},
               {"TFormCalcRad", {"RAD", "/R"}},                 {"TFormRecCom", {"REC", "/RX"}},
               {"TFormTabParc", {"TBP"}}};
  for (const auto& row : table)
    if (row.codes.contains(code)) return QString::fromLatin1(row.className);
  return {};
}

void ClearStartPlacements() { Placements().clear(); }

void RecordStartPlacement(const QString& code) {
  const QString cls = PlacementClassOfCode(code);
  if (cls.isEmpty()) return;
  TStartPlacement p;
  if (GetWindowOfClassPlacement(cls, p.Rect, p.State)) {
    p.Exists = true;
    Placements().insert(cls, p);
  }
}

TStartPlacement StartPlacementOfClass(const QString& className) { return Placements().value(className); }

// ---- language file on the first start ------------------------------------------------

bool AsksForLanguageFile(const QString& code) {
  return CodeIn(code, {"/V", "/C", "/L", "/R", "/RX", "/H", "/UP"});
}

QString ShippedLanguageFile(const QString& caleProg) {
  const QString ini = caleProg + QLatin1String(kShippedLanguageIni);
  if (!QFileInfo(ini).isFile()) return {};
  const TIniFis shipped(ini, true);
  QString name = shipped.ReadString(QStringLiteral("Product info"), QStringLiteral("LanguageFile"), QString()).trimmed();
  if (name.isEmpty()) return {};
  if (QDir::isRelativePath(name)) name = caleProg + name;
  return QFileInfo(name).isFile() ? QDir::cleanPath(QFileInfo(name).absoluteFilePath()) : QString();
}

TLanguageDialogTexts LanguageDialogTexts(const QString& start) {
  TLanguageDialogTexts t{QStringLiteral("Select language file for Plovit"), QStringLiteral("Plovit language file (*.lng)")};
  if (!QFileInfo(start).isFile()) return t;
  frame::TLangFile lf(frame::kLangLineSourceLines);
  lf.LoadLangFromFile(start);
  if (const QString title = lf.GetLangCapt(9292); !title.isEmpty()) t.title = title;
  if (const QString filter = lf.GetLangCapt(9293); !filter.isEmpty()) t.filter = filter;
  return t;
}

bool ChooseLanguageFile(const QString& code, const frame::ProgramPaths& paths, const TLanguageFilePicker& picker,
                        bool& firstStart) {
  // What the settings file names, decided without loading anything.
  frame::TLangFile decided(1);
  decided.SetDefaultFile(paths.caleProg + QStringLiteral("Plovit-english.lng"));
  decided.SetLangFileNameFromIni(paths.iniFileName, paths.caleProg);
  const QString current = decided.FileName();
  const bool chosen = !current.isEmpty() && QFileInfo(current).isFile();
  firstStart = false;
  if (chosen && code != QLatin1String("/H")) return true;
  // The formless coordinate commands choose nothing.
  if (CodeIn(code, {"DGE", "TCO"})) return true;
  const QString shipped = ShippedLanguageFile(paths.caleProg);
  QString choice = shipped;
  if (code == QLatin1String("/H") || shipped.isEmpty()) {
    // Nothing to choose from: the run goes on with the built-in texts.
    if (code != QLatin1String("/H") &&
        QDir(paths.caleProg).entryList({QStringLiteral("*.lng")}, QDir::Files).isEmpty())
      return true;
    const QString start = chosen ? current : shipped.isEmpty() ? paths.caleProg : shipped;
    // The open-file dialog speaks the language it starts at: the toolkit's
    // words and, while it is open, the system's names of the kinds of files.
    const int langIndex = frame::LangIndexFromLngName(start);
    frame::InstallQtTranslations(langIndex);
    const TLanguageDialogTexts texts = LanguageDialogTexts(start);
    const QLocale keep;
    QLocale::setDefault(frame::InterfaceLocale(langIndex));
    choice = picker ? picker(start) : QFileDialog::getOpenFileName(nullptr, texts.title, start, texts.filter);
    QLocale::setDefault(keep);
    if (choice.isEmpty() || !QFileInfo(choice).isFile()) {
      // A switch ends; a start from the CAD goes on in the built-in texts
      // and asks again the next time.
      return !AsksForLanguageFile(code);
    }
  }
  frame::TLangFile record(1);
  record.SetFileName(QDir::cleanPath(QFileInfo(choice).absoluteFilePath()));
  record.WriteLangFileToIni(paths.iniFileName, paths.caleProg);
  firstStart = !chosen;
  return true;
}

// ---- visual style ---------------------------------------------------------------------

void LoadVclStyleSetting(const QString& iniFileName) {
  QString name = ui::PendingStyleName();
  if (name.isEmpty()) {
    const TIniFis ini(iniFileName, true);
    name = ini.ReadString(QStringLiteral("General setting"), QStringLiteral("VclStyle"), ui::ActiveStyleName());
  }
  ui::SetPendingStyleName(name);
}

void ActivateProgramStyle() {
  const QString pending = ui::PendingStyleName();
  ui::ApplyVclStyle(nullptr, QString::fromLatin1(kProgramStyle));
  if (!pending.isEmpty()) ui::SetPendingStyleName(pending);
}

// ---- saved window geometry ---------------------------------------------------------------

namespace {

const char* const kRescaledFirst[] = {
    "FormCfgPlov setting", "FormRapPct setting",  "FormViewModel setting", "FormCalcRad setting",
    "FormTabParc setting", "FormDrPln setting",   "FormOptVUD setting",    "FormGenCP setting",
    "FormGenCM setting",   "FormRidAV setting",   "FormRozIRI_setting",    "FormRenFiles setting",
    "FormSignPdfFiles setting"};
const char* const kMarkedOnly[] = {"FormCheckTabCP setting", "FormCheckTabCM setting", "FormCheckTabSC setting",
                                   "FormLimUAT setting", "FormViewPdf setting"};
const char* const kRescaledThen[] = {
    "FormDescImobCM setting",  "FormDescImobSC setting",   "FormInfoSuplLucr setting", "FormInfoDosar setting",
    "FormVecUAT setting",      "FormLstPers setting",      "FormLstActeCM setting",    "FormLstActeSC setting",
    "FormLstReg_setting",      "FormLstContest_setting",   "FormSelFisOpisSC setting", "FormRenCadSC setting",
    "FormViewLim setting",     "FormViewParc setting",     "FormIntPers setting",      "FormIntDeed_setting",
    "FormReplaceStr setting",  "FormReplacePers setting",  "FormReplaceDeed setting",  "FormDeleteDeed setting",
    "FormIntReg setting",      "FormIntContest setting",   "FormIntUI setting",        "FormRapAtrib setting",
    "FormRapTP setting",       "FormRapSpcDB setting",     "FormRapCalcVal setting",   "FormFiltreAutAct setting",
    "FormFiltreNrAct setting", "FormFiltreNotar setting",  "FormFiltreExJud setting",  "FormCfgTab setting",
    "FormCfgDrawPAD settings", "FormCfgDrawPIT settings",  "FormRecCom setting",       "FormFindDBTwin setting",
    "FormFindDBTall setting",  "FormFilterSC setting",     "FormFilterCM setting",     "FormTabDet setting",
    "FormReplTxt setting",     "FormJoinImg setting",      "FormTrimImg setting",      "FormDrawWebImg setting",
    "FormDrawKml setting",     "FormTranImg setting",      "FormSelImg setting",       "FormEditCod setting",
    "FormEditLay setting"};

void RescaleSection(TIniFis& ini, const QString& section, int screenDpi, int saved) {
  if (!ini.SectionExists(section)) return;
  for (const char* key : {"Left", "Right", "Top", "Bottom"})
    ini.ChangeIntegerScale(section, QString::fromLatin1(key), screenDpi, saved);
  if (!ini.ValueExists(section, QStringLiteral("DPI"))) ini.WriteInteger(section, QStringLiteral("DPI"), saved);
}

}  // namespace

bool RescaleFormSettingsToDpi(const QString& iniFileName, int screenDpi, int maxTries) {
  const QString general = QStringLiteral("General setting"), key = QStringLiteral("ScreenDpi");
  for (int attempt = 0; attempt < maxTries; ++attempt) {
    if (attempt > 0) QThread::msleep(200);
    TIniFis ini(iniFileName, false);
    if (ini.MemoryOnly()) continue;
    const int saved = ini.ReadInteger(general, key, 96);
    if (saved == screenDpi) {
      ini.SetOnlyRead(true);  // nothing to write back
      return true;
    }
    ini.WriteInteger(general, key, screenDpi);
    for (const char* s : kRescaledFirst) RescaleSection(ini, QString::fromLatin1(s), screenDpi, saved);
    for (const char* s : kMarkedOnly) {
      const QString section = QString::fromLatin1(s);
      if (ini.SectionExists(section) && !ini.ValueExists(section, QStringLiteral("DPI")))
        ini.WriteInteger(section, QStringLiteral("DPI"), saved);
    }
    for (const char* s : kRescaledThen) RescaleSection(ini, QString::fromLatin1(s), screenDpi, saved);
    if (ini.UpdateFile()) {
      ini.SetOnlyRead(true);  // written: the destructor writes nothing more
      return true;
    }
    ini.SetOnlyRead(true);
  }
  return false;
}

// ---- values the start-up hands to a dialog ----------------------------------------------------

TVudCfgValues ReadVudCfgValues(const QString& cfgFileName, const QString& caleProg) {
  frame::TPlovCfgFile cfg(caleProg);
  cfg.ReadCfgFromFile(cfgFileName, true);
  TVudCfgValues v;
  v.caleBlk = cfg.caleBlk;
  v.paperHeight = cfg.Paper("PrnPaperPlan").HchenUM();
  return v;
}

TVudCfgValues& VudCfgValues() {
  static TVudCfgValues values;
  return values;
}

QPoint RescalePointToMonitorDpi(const QPoint& point) { return ui::ScalePointToMonitorDpi(nullptr, point); }

}  // namespace plovit::app
