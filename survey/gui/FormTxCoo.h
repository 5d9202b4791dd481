// FormTxCoo: the window of TXC (TFormTxCoo), which sends the points of the
// exchange file to a surveying instrument, over the serial port or into a
// file its software loads, through the line templates of the instrument
// chosen. The job runs on its own worker (TTransmisieDate); the window
// closes by itself once every point went, and stays open, saying why, when
// the transmission did not complete.
#pragma once

#include "SendData.h"

#include <QDialog>

#include <functional>
#include <memory>
#include "ProgressBarProc.h"

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QGroupBox;

namespace plovit::frame {
struct RunValues;
class TPlovCfgFile;
}

namespace plovit::survey::gui {

struct TTxCooSetup {
  QString ExchFile;      // the points
  QString ProposedFile;  // the command's file: proposes the output's name and folder
  QString IniFile;       // "FormTxCoo setting", "Instrument ports"
  QString CfgFile;       // the configuration (the instrument in use)
  QString CaleProg;      // the program folder
  QChar ChCsv = QLatin1Char(';');
  int TipNEZ = 1;
  int NrZecCoo = 3;
  int NrZecCota = 3;
  bool Imperial = false;
  quint64 CadWindow = 0;
};

class TFormTxCoo : public QDialog {
  Q_OBJECT
 public:
  explicit TFormTxCoo(const TTxCooSetup& setup, QWidget* parent = nullptr);
  ~TFormTxCoo() override;

  // Replaceable for tests: the output file dialog (title, proposed path,
  // filter; empty: cancelled), the rename prompt, an error message, the port
  // setup dialog.
  std::function<QString(const QString& title, const QString& proposed, const QString& filter)> PickOutputFile;
  TRenamePrompt AskRename;
  std::function<void(const QString&)> ShowError;
  std::function<bool(TComSettings&)> EditCom;
  // The configuration dialog over the dialog's configuration (true: accepted).
  std::function<bool(frame::TPlovCfgFile&)> EditConfig;

  void FillInstrumentList();
  // "Transmite": false when nothing was started.
  bool Transmit();
  bool Running() const { return FJob != nullptr; }
  // The last transmission's end (Running while none ended).
  TTxEnd LastEnd() const { return FLastEnd; }
  QString LastMessage() const { return FLastMessage; }
  int Destination() const;  // 0 a file, 1 the serial port
  void SetDestination(int d);
  QString PortLabel() const;

 protected:
  void closeEvent(QCloseEvent* e) override;
  // Every way out (the close button, Escape, the end of a transmission)
  // stops a running job and keeps the destination.
  void done(int r) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void FinishClose();
  void BuildWindow();
  void RefreshPort();
  void SetRunning(bool running);
  void ThreadDone();
  void Error(const QString& text);
  TComSettings CurrentCom() const;

  TTxCooSetup FSetup;
  // The run's configuration: the instrument chosen in the list is its
  // NrInstrUtilizat, what the configuration dialog shows and what is kept.
  std::unique_ptr<frame::TPlovCfgFile> FCfg;
  std::unique_ptr<TSendData> FJob;
  TTxEnd FLastEnd = TTxEnd::Running;
  QString FLastMessage;
  QComboBox* FInstr;
  QLabel* FPort;
  QPushButton *FBtnSetCom, *FBtnTx, *FBtnOpt, *FBtnHelp, *FBtnClose;
  QGroupBox *FGroupInstr, *FGroupTx;
  QRadioButton *FToFile, *FToPort;
  ui::TProgressBarProc* FBar;
};

int RunTxCoo(frame::RunValues& values);

}  // namespace plovit::survey::gui
