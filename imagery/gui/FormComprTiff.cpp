#include "FormComprTiff.h"

#include "ImgPreviewPanels.h"

#include "FormPlace.h"
#include "ImgTexts.h"
#include "LangTexts.h"
#include "ProgramPaths.h"
#include "ProgressBarProc.h"
#include "RunMainForm.h"
#include "SendMsg.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>

namespace plovit::imagery::gui {

TFormComprTiff::TFormComprTiff(const TComprTiffSetup& setup, QWidget* parent) : QDialog(parent), FSetup(setup) {
  setObjectName(QStringLiteral("FormComprTiff"));
  ApplyImgWindowStyle(this, setup.IniFile);
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setWindowTitle(QCoreApplication::applicationName() + QStringLiteral(" - ") +
                 ImgCapt(ilTifCaption, "Compresie imagine TIFF"));
  ShowError = [](int nr, const QString& text) { frame::ShowLangErrMsg(nr, text); };
  LoadImgStepTexts();
  auto* main = new QVBoxLayout(this);
  ProgressBarProcAct = new ui::TProgressBarProc(this);
  ProgressBarProcAct->setObjectName(QStringLiteral("ProgressBarProcAct"));
  ProgressBarProcAct->setTextVisible(false);
  main->addWidget(ProgressBarProcAct);
  setFixedSize(ui::ScaleToFormDpi(this, 374), ui::ScaleToFormDpi(this, 47));
  ui::CenterFormOverCad(this);
  if (setup.CadWindow && IsWindow(setup.CadWindow)) {
    FBusWindow = BusWindow::Register(QStringLiteral("TFormComprTiff"), windowTitle());
    SendCopyDataStr(setup.CadWindow, FBusWindow ? FBusWindow->Handle() : 0, 102, QString(), kDefaultSendTimeoutMs);
    if (FBusWindow) frame::MakeRunMainForm(this, QStringLiteral("TFormComprTiff"), FBusWindow->Handle());
  }
}

TFormComprTiff::~TFormComprTiff() {
  {
    // A job the user stopped earlier may still be leaving: it is waited for too.
    TProcesareFormat* job = FJob;
    FJob = nullptr;
    StopJobAndWait(job, CloseWaitMs);
  }
}

void TFormComprTiff::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (!FActivated) ui::CallWhenPlaced(this, QStringLiteral("activate"), [this] { Activate(); });
}

void TFormComprTiff::Activate() {
  if (FActivated) return;
  FActivated = true;
  ClearImgTranRec();
  ImgTranRec.ImgFileNameIn = FSetup.Source.isEmpty() ? QString() : QFileInfo(FSetup.Source).absoluteFilePath();
  ImgTranRec.ImgFileNameOut = FSetup.TypeFile;
  ImgSaveDpi = FSetup.Dpi;
  TJobOptions o;
  o.TipOperatie = toCompressTiff;
  o.PixelFormatOut = FSetup.TwoColours ? pf1bit : pfCustom;
  const QString suffix = QFileInfo(FSetup.TypeFile).suffix();
  o.ExtOut = suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix;
  o.CompressTiff = true;
  ProgressBarProcAct->setRange(0, 0);
  FJob = new TProcesareFormat(this, o);
  FJob->ThreadDone = DoneWhileWindowLives(this, &TFormComprTiff::ThreadDone);
  FJob->Start();
}

void TFormComprTiff::ThreadDone() {
  if (!FJob) return;
  FJob = nullptr;
  FResult = ImgErrCode;
  // However the job ended, its bar stands at the end (under its message too).
  ProgressBarProcAct->setRange(0, 100);
  ProgressBarProcAct->setValue(100);
  if (ImgErrCode != 0) {
    const int nr = ImgErrCode > 0 ? ImgErrCode : 195;
    std::fprintf(stderr, "Plovit TIF: error %d %s\n", nr, qPrintable(ImgErrText));
    if (ShowError) ShowError(nr, ImgErrText);
  }
  close();
}

// The loader's and the saver's percentages are not shown: the bar runs as a
// marquee for the whole job, and its end is set when the job is done.
void TFormComprTiff::ProgressInit(int) { ProgressBarProcAct->setRange(0, 0); }
void TFormComprTiff::ProgressMarquee() { ProgressBarProcAct->setRange(0, 0); }
void TFormComprTiff::ProgressPosition(int) { ProgressBarProcAct->setRange(0, 0); }
void TFormComprTiff::ProgressClear() {}

void TFormComprTiff::closeEvent(QCloseEvent* e) {
  if (FJob) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TProcesareFormat* job = FJob;
    FJob = nullptr;
    StopJobAndWait(job, CloseWaitMs);
    QApplication::restoreOverrideCursor();
    FResult = -2;
  }
  QDialog::closeEvent(e);
}

int RunComprTiff(frame::RunValues& values) {
  TComprTiffSetup s;
  s.Source = values.cmdFile;
  s.TypeFile = values.cmdFile2;
  s.TwoColours = values.tiffTwoColours;
  s.Dpi = values.tiffOption;
  s.IniFile = frame::DerivePaths(QCoreApplication::applicationFilePath()).iniFileName;
  s.CadWindow = values.cadWindow;
  if (s.Source.isEmpty()) {
    std::fprintf(stderr, "Plovit TIF: no image file given\n");
    return 1;
  }
  TFormComprTiff form(s);
  form.exec();
  return form.Result() == 0 ? 0 : 1;
}

}  // namespace plovit::imagery::gui
