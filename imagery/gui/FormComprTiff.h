// The window TFormComprTiff of TIF: one progress bar while one file is
// compressed to TIFF (or rewritten in the type its second file names) on
// the image worker; it closes when the job ends. The runner of TIF.
#pragma once

#include "CommandTable.h"
#include "ImgFormat.h"
#include "WindowBus.h"

#include <QDialog>

#include <functional>
#include <memory>

class QProgressBar;

namespace plovit::imagery::gui {

struct TComprTiffSetup {
  QString Source;       // parameter 4
  QString TypeFile;     // parameter 5: its extension is the output type
  bool TwoColours = false;
  int Dpi = 0;
  QString IniFile;  // the settings file (its visual style)
  quint64 CadWindow = 0;
};

class TFormComprTiff : public QDialog, public TJobView {
  Q_OBJECT
 public:
  explicit TFormComprTiff(const TComprTiffSetup& setup, QWidget* parent = nullptr);
  ~TFormComprTiff() override;

  void Activate();
  bool Running() const { return FJob != nullptr; }
  // The job's error number (0: done), for the run's exit code.
  int Result() const { return FResult; }
  std::function<void(int nr, const QString& text)> ShowError;
  QProgressBar* ProgressBarProcAct = nullptr;

  void ShowStep(bool, const QString&) override {}
  void SetButtonCaption(const QString&) override {}
  void ProgressInit(int count) override;
  void ProgressMarquee() override;
  void ProgressPosition(int percent) override;
  void ProgressClear() override;

  // How long closing the window waits for a running or stopped job to leave.
  int CloseWaitMs = 30000;

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void ThreadDone();

  TComprTiffSetup FSetup;
  TProcesareFormat* FJob = nullptr;
  bool FActivated = false;
  int FResult = 0;
  std::unique_ptr<BusWindow> FBusWindow;
};

int RunComprTiff(frame::RunValues& values);

}  // namespace plovit::imagery::gui
