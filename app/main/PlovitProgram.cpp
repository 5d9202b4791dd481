// The program library: every run of the main program but the formless ones
// that need no widgets (see main/Plovit.cpp) starts here. One dialog or one
// formless action per start, chosen by the command code in the first parameter.
#include <QApplication>
#include <QString>

#include <cstdio>
#include <memory>

#include "CodeRunners.h"
#include "CommandTable.h"
#include "CoordixRunners.h"
#include "FormlessStart.h"
#include "FormFiltreAct.h"
#include "FormAboutBox.h"
#include "FormCalcRad.h"
#include "FormMakeRap.h"
#include "FormJoinPct.h"
#include "FormRapPct.h"
#include "FormRecCom.h"
#include "FormReplTxt.h"
#include "FormTabDet.h"
#include "FormTxCoo.h"
#include "FormChImg.h"
#include "FormComprTiff.h"
#include "FormEditCod.h"
#include "FormEditLay.h"
#include "FormModel3D.h"
#include "FormRszImg.h"
#include "FormShowInfoImob.h"
#include "FormTabParc.h"
#include "FormDrPln.h"
#include "FormSelImg.h"
#include "FormDrawKml.h"
#include "FormDrawWebImg.h"
#include "FormTranImg.h"
#include "FormTrimImg.h"
#include "FormJoinImg.h"
#include "FormMsgIni.h"
#include "FormMsgIniGE.h"
#include "FrmFindDBT.h"
#include "FrmGenCMParts.h"
#include "FrmGenCP.h"
#include "FrmRidAV.h"
#include "FrmRozIRI.h"
#include "GeneralPages.h"
#include "DocumentationPages.h"
#include "WorkPages.h"
#include "RecordsEditors.h"
#include "RecordsKit.h"
#include "PlovitStart.h"
#include "RunArr.h"
#include "RunRenameFiles.h"
#include "RunSignPdf.h"
#include "RunUpdate.h"
#include "RunUpi.h"
#include "RunCfg.h"
#include "RunVud.h"
#include "RunViewModel.h"
#include "StartSteps.h"
#include "StartUsage.h"

namespace {

// "/DB": the parcel search window, placed a cascade step from a window of its
// class that another process shows.
int RunFindDBTStandAlone(plovit::frame::RunValues& values) {
  const plovit::app::TStartPlacement other = plovit::app::StartPlacementOfClass(QStringLiteral("TFormFindDBT"));
  plovit::cadastre::gui::SetFindDBTOtherInstance(other.Exists, other.Rect, other.State);
  return plovit::cadastre::gui::RunFindDBT(values);
}

// The model viewer, placed a cascade step from a viewer that another
// process shows.
int RunViewModelPlaced(plovit::frame::RunValues& values) {
  const plovit::app::TStartPlacement other = plovit::app::StartPlacementOfClass(QStringLiteral("TFormViewModel"));
  plovit::viewer3d::gui::SetViewModelOtherInstance(other.Exists, other.Rect, other.State);
  return plovit::viewer3d::gui::RunViewModel(values);
}

// The dialog or formless action of every code.
void RegisterRunners() {
  using namespace plovit::app;
  const struct {
    const char* code;
    CodeRunner runner;
  } runners[] = {
      {"COD", plovit::fileeditors::RunEditCod},  {"/C", plovit::fileeditors::RunEditCod},     {"LAY", plovit::fileeditors::RunEditLay}, {"/L", plovit::fileeditors::RunEditLay},
      {"MSG", plovit::install::RunMsgIni},   {"/H", plovit::install::RunMsgIni},      {"ABO", plovit::frame::RunAboutBox}, {"UPD", RunUpdate},
      {"/UP", RunUpdate},   {"/RF", RunRenameFiles}, {"TCO", RunTco},     {"DGE", RunDge},
      {"/SF", RunSignPdfFiles}, {"/SG", RunCmdSignPdfFiles},
      {"INI", RunIni}, {"IGT", plovit::cadastre::gui::RunMsgIniGE}, {"ARR", RunArr},
      {"UPI", RunUpi},      {"VUD", RunVud},     {"CFG", RunCfg},
      {"/DB", RunFindDBTStandAlone},
      {"GCP", plovit::cadastre::gui::RunGenCP},  {"/CP", plovit::cadastre::gui::RunGenCP},
      {"GCM", plovit::cadastre::gui::RunGenCM},  {"/CM", plovit::cadastre::gui::RunGenCM},
      {"GSC", plovit::cadastre::gui::RunRidAV},  {"/SC", plovit::cadastre::gui::RunRidAV},
      {"GUA", plovit::cadastre::gui::RunRozIRI}, {"/UA", plovit::cadastre::gui::RunRozIRI},
      {"INF", plovit::cadastre::gui::RunShowInfoImob}, {"TBP", plovit::cadastre::gui::RunTabParc},
      {"DRP", plovit::cadastre::gui::RunDrPln},
      // The model viewer (M3D and VOL with their viewer flag below).
      {"/V", RunViewModelPlaced}, {"VMD", RunViewModelPlaced},
      {"RAD", plovit::survey::gui::RunCalcRad},  {"/R", plovit::survey::gui::RunCalcRad},
      {"REC", plovit::survey::gui::RunRecCom},   {"/RX", plovit::survey::gui::RunRecCom},
      {"JNP", plovit::survey::gui::RunJoinPct},
      {"TDS", plovit::survey::gui::RunTabDet},   {"RPL", plovit::survey::gui::RunReplTxt},
      {"TXC", plovit::survey::gui::RunTxCoo},    {"TAB", plovit::survey::gui::RunMakeTab},
      {"IMG", plovit::imagery::gui::RunTranImg},  {"IMI", plovit::imagery::gui::RunSelImg},
      {"KML", plovit::imagery::gui::RunDrawKml},  {"IMD", plovit::imagery::gui::RunDrawWebImg},
      {"RSI", plovit::imagery::gui::RunRszImg},  {"IMH", plovit::imagery::gui::RunChImg},  {"TIF", plovit::imagery::gui::RunComprTiff},
      {"TRI", plovit::imagery::gui::RunTrimImg},  {"JNI", plovit::imagery::gui::RunJoinImg},
  };
  for (const auto& r : runners) RegisterCodeRunner(QLatin1String(r.code), r.runner);
  // The terrain dialog: M3D and VOL without their viewer flag, TRM, JNM and
  // CHM always. With the flag M3D and VOL open the viewer, which runs the
  // terrain dialog modally first and then shows what the job computed.
  for (const char* code : {"M3D", "VOL", "TRM", "JNM", "CHM"})
    RegisterCodeRunner(QLatin1String(code), plovit::terrain::gui::RunModel3D, QStringLiteral("TFormModel3D"));
  for (const char* code : {"M3D", "VOL"})
    RegisterCodeRunner(QLatin1String(code), RunViewModelPlaced, QStringLiteral("TFormViewModel"));
  plovit::viewer3d::gui::SetTerrainDialogRunner(&plovit::terrain::gui::RunModel3DForViewer);
  // RPT: the points report dialog, or the unattended redraw with "T".
  RegisterCodeRunner(QStringLiteral("RPT"), plovit::survey::gui::RunRpt);
  // The notice of IGT that the user silenced ends the run before anything is shown.
  RegisterSilencedCheck(QStringLiteral("IGT"), plovit::cadastre::gui::MsgIniGESilenced);
  // The documentation options dialog (VUD) gets its pages from the page libraries.
  plovit::cadastre::gui::RegisterGeneralPages();
  plovit::cadastre::gui::RegisterDocumentationPages();
  plovit::cadastre::gui::RegisterWorkPages();
  // The CGXML import filter editors behind the general page's buttons.
  plovit::cadastre::gui::RegisterFiltersEditors();
  // The address dialog behind the authorised person's address button.
  plovit::cadastre::gui::RegisterRecordsEditors();
}

}  // namespace

// The entry the program's main calls once it has loaded this library; the
// only name the library exports.
extern "C" __attribute__((visibility("default"))) int PlovitProgramMain(int argc, char** argv) {
  // The program's main has checked the code (the usage, unknown codes).
  QStringList early;
  for (int i = 0; i < argc && i < 2; ++i) early << QString::fromLocal8Bit(argv[i]);
  const bool formless = plovit::app::IsFormlessRun(early);
  // Every other code shows windows or message boxes: with no display to show
  // them on, the run says so and ends instead of failing in the platform's
  // start-up.
  if (!formless && plovit::app::NoDisplay()) {
    std::fprintf(stderr, "Plovit %s: no display to open its window on (DISPLAY is not set)\n",
                 early.at(1).toLocal8Bit().constData());
    return 1;
  }
  const std::unique_ptr<QCoreApplication> app =
      formless ? std::make_unique<QCoreApplication>(argc, argv) : std::make_unique<QApplication>(argc, argv);
  RegisterRunners();
  QStringList args = QCoreApplication::arguments();
  args[0] = QCoreApplication::applicationFilePath();
  if (const int rc = plovit::app::CheckCommandFile(args); rc >= 0) return rc;
  return plovit::app::RunCommandLine(args);
}
