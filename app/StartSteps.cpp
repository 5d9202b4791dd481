#include "StartSteps.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHash>
#include <QThread>

#include "FormPlace.h"
#include "LangFile.h"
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

bool EnsureLanguageFile(const frame::ProgramPaths& paths, const TLanguageFilePicker& picker) {
  frame::TLangFile& lf = frame::LangFile();
  if (!lf.FileName().isEmpty() && QFileInfo(lf.FileName()).isFile()) return true;
  const QString chosen =
      picker ? picker(paths.caleProg)
             : QFileDialog::getOpenFileName(nullptr, QStringLiteral("Select language file for Plovit"),
                                            paths.caleProg, QStringLiteral("Plovit language file (*.lng)"));
  if (chosen.isEmpty() || !QFileInfo(chosen).isFile()) return false;
  lf.SetFileName(QFileInfo(chosen).absoluteFilePath());
  lf.WriteLangFileToIni(paths.iniFileName, paths.caleProg);
  lf.ReadLangFileNameFromIni(paths.iniFileName, paths.caleProg);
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
