// FormRecCom: the window of REC and /RX (TFormRecCom), which receives what a
// surveying instrument sends over a serial port, shows it line by line and
// saves it as the bytes that came. A status line names the port opened, the
// bytes received and the seconds since the last byte.
#pragma once

#include "ComSetup.h"
#include "RecComDoc.h"

#include <QDialog>
#include <QElapsedTimer>

#include <functional>
#include <memory>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace plovit {
class TSerialLink;
}
namespace plovit::frame {
struct RunValues;
}

namespace plovit::survey::gui {

struct TRecComSetup {
  // The folder the save dialog offers first (empty: the current one).
  QString InitialDir;
  // The settings file ("FormRecCom setting", "Com setting"); empty: none.
  QString IniFile;
};

class TFormRecCom : public QDialog {
  Q_OBJECT
 public:
  explicit TFormRecCom(const TRecComSetup& setup, QWidget* parent = nullptr);
  ~TFormRecCom() override;

  // Replaceable for tests: the confirmations 504 (Yes/No) and 514
  // (Yes/No/Cancel) as a TModalResult, the save dialog (empty: cancelled),
  // an error message.
  std::function<int(int nrMsg)> Ask;
  std::function<QString(const QString& folder)> PickSaveFile;
  std::function<void(const QString&)> ShowError;

  // What the buttons run.
  void StartReceiving();
  void StopReceiving();
  void DeleteAll();
  // False when nothing was saved (no lines, cancelled, or the write failed).
  bool Save();

  bool Receiving() const { return FReceiving; }
  bool Modified() const { return FModificat; }
  const TRecComDoc& Doc() const { return FDoc; }
  TComSettings& Com() { return FCom; }
  QString StatusText() const;

 protected:
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void BuildWindow();
  void SetControls();
  void UpdateStatus();
  void OnRx(int count);
  void Error(const QString& text);
  int Confirm(int nrMsg);
  void ReadSettings();
  void WriteSettings();

  TRecComSetup FSetup;
  TComSettings FCom;
  TRecComDoc FDoc;
  std::unique_ptr<TSerialLink> FLink;
  bool FReceiving = false;
  bool FModificat = false;
  bool FPortOpen = false;
  qint64 FBytes = 0;
  QElapsedTimer FSinceLast;
  QString FInitialDir;

  QPlainTextEdit* FMemo;
  QLabel *FLabelWait, *FLabelSag, *FCaret, *FStatus, *FSigla;
  QPushButton *FBtnRcv, *FBtnStop, *FBtnDelAll, *FBtnSave, *FBtnSetCom, *FBtnHelp, *FBtnClose;
  QTimer* FTimer;
  QTimer* FStatusTimer;
};

int RunRecCom(frame::RunValues& values);

}  // namespace plovit::survey::gui
