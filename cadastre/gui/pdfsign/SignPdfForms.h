// The windows of PDF signing: the PFX password prompt (over ui's
// TFormDlgPass), the command-line signing window of /SG (TFormCmdSignPdfFiles) and the signing
// dialog of /SF (TFormSignPdfFiles), with the routines they run.
#pragma once

#include "GenValueOptVUD.h"
#include "SignInfoVUD.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QLineEdit;
class QCheckBox;
class QPushButton;
class QAction;
class QMenu;
class QTimer;

namespace plovit {
class TProgressProc;
class TXStringGrid;
class TComboCellEditor;
namespace ui {
class TProgressBarProc;
}
}  // namespace plovit

namespace plovit::cadastre::gui {

// The texts of the signing windows (Romanian until the runner fills them
// from the language file).
struct TSignFormsTexts {
  QString CmdCaption = QString::fromUtf8("Semnează electronic fişiere PDF");
  QString Caption = QString::fromUtf8("Semnează electronic fişiere PDF");
  QString Add = QString::fromUtf8("Adăugaţi fişiere"), AddHint = QString::fromUtf8("Adăugaţi fişiere");
  QString Options = QString::fromUtf8("Setări semnătură ..."),
          OptionsHint = QString::fromUtf8("Alegeţi opţiuni generare documente cadastrale");
  QString AllOther = QString::fromUtf8("Utilizează tipul alte documente pentru toate fişierele");
  QString ColFile = QString::fromUtf8("Fişier"), ColKind = QString::fromUtf8("Tip document");
  QString Sign = QString::fromUtf8("Semnaţi"), SignHint = QString::fromUtf8("Semnează fişierele din listă");
  QString Close = QString::fromUtf8("Închide"), CloseHint = QString::fromUtf8("Închide fereastra");
  QString Cancel = QString::fromUtf8("Anulaţi"), CancelHint = QString::fromUtf8("Opreşte înainte de fişierul următor");
  QString CountHint = QString::fromUtf8("Număr fişiere semnate electronic: ... din ...");
  QString ListTitle = QString::fromUtf8("Fişierele selectate:");
  QString DelRowHint = QString::fromUtf8("Ştergeţi rânduri");
  QString Find = QString::fromUtf8("Căutaţi ..."), FindNext = QString::fromUtf8("Căutaţi următorul ..."),
          Replace = QString::fromUtf8("Înlocuiţi ..."), Cut = QString::fromUtf8("Decupaţi"),
          Copy = QString::fromUtf8("Copiaţi"), Paste = QString::fromUtf8("Inseraţi"), Delete = QString::fromUtf8("Ştergeţi"),
          SelectAll = QString::fromUtf8("Selectaţi tot");
  QString OpenTitle = QString::fromUtf8("Alegeţi unul sau mai multe fişiere");
  QString OpenFilter = QString::fromUtf8("Fişier Adobe PDF (*.pdf *.PDF)");
  QString Note = QString::fromUtf8(
      "Notă: Pentru a adăuga fişiere trageţi cu mouse-ul peste tabel un folder sau fişiere din File Explorer");
};
TSignFormsTexts& SignFormsTexts();

// Installs the password dialog as the signer's prompt. Without a display
// (the offscreen or minimal platforms) nothing is asked: the answer is
// "cancelled", said on stderr.
void InstallSignPasswordDialog();

// The kind of a PDF guessed from its file name (the captions of the six
// document kinds, as shown in the dialog's second column).
QString GuessSignKindCaption(const QString& fileName);
documents::TTypeDocSign SignKindFromCaption(const QString& caption);
const QStringList& SignKindCaptions();

// The files named by the /SG parameter: a list file (any extension but
// .PDF, not held by another program), else a PDF name or a mask in the
// folder `startDir` when it names none. Only .PDF names are kept.
QStringList GatherCmdSignFiles(const QString& fileParam, const QString& startDir);

// Signs the files of /SG with the kind code; the count of signed files. A
// refused check, and a run that left any file unsigned (each named with why:
// damaged, no place for the signature, the device gone or not answering),
// are said and set *refused.
int SignCmdFiles(const TGenValueOptVUD& opts, const QStringList& files, const QString& kindCode,
                 TProgressProc* progress, bool* refused = nullptr);

// The small window of /SG: the work starts 100 ms after it is shown and the
// window closes when it ends.
class TFormCmdSignPdfFiles : public QDialog {
  Q_OBJECT
 public:
  TFormCmdSignPdfFiles(const QString& fileParam, const QString& kindCode, const QString& startDir,
                       const QString& optionsFile, QWidget* parent = nullptr);
  ~TFormCmdSignPdfFiles() override;
  int SignedCount() const { return FSigned; }
  // The signing settings were refused (a wrong password, none given), or a
  // file was left unsigned.
  bool Refused() const { return FRefused; }

 protected:
  void showEvent(QShowEvent* e) override;
  // Closing the window while it signs stops the run before its next file
  // (or the device's call it waits for); the window closes when it ends.
  void closeEvent(QCloseEvent* e) override;

 private:
  void TimerActivateTimer();

  TGenValueOptVUD FGenValueOptVUD;
  QString FFileParam, FKindCode, FStartDir;
  ui::TProgressBarProc* ProgressBarProcAct = nullptr;
  QTimer* TimerActivate = nullptr;
  int FSigned = 0;
  bool FRefused = false;
  bool FRunning = false;
};

// The dialog of /SF: PDF files dropped or chosen, each with its kind, signed.
class TFormSignPdfFiles : public QDialog {
  Q_OBJECT
 public:
  TFormSignPdfFiles(const QString& optionsFile, const QString& settingsFile, QWidget* parent = nullptr);
  ~TFormSignPdfFiles() override;

  void AddFilesToGrid(const QStringList& files);
  // Dropped names: files, and every file of a folder and its sub-folders.
  void DropFilesOnGrid(const QStringList& names);
  void ButtonSignClick();
  bool CanSign() const;
  // The rows: file and kind caption.
  QStringList RowFiles() const;
  QStringList RowKinds() const;
  QString CountHint() const { return FCountHint; }
  // The hint of the cell at p of the grid's viewport: a file whose name is
  // wider than its column shows it whole; empty anywhere else.
  QString FileHintAt(const QPoint& p) const;
  bool Running() const { return FStopSign; }
  // Cancels a run before its next file (the close button while running).
  void CancelRun();
  TGenValueOptVUD& Options() { return FGenValueOptVUD; }
  // Called once per file while signing (tests cancel from here).
  std::function<void(int row)> OnBeforeFile;
  // Opens the signing settings (the options dialog at its signature page);
  // true when they were accepted, and the options file is then read again.
  // Set before the dialog is shown; without it the settings button is hidden.
  void SetOpenSignSettings(std::function<bool(QWidget* owner)> open);
  // The settings button's action: the settings opened, and read again when accepted.
  bool ToolButtonOptVUDClick();
  // Opens a topic of the help file (set by the program): F1 and the
  // caption's help button open the window's topic "SignFiles".
  std::function<void(const QString& topic)> OnHelp;

 protected:
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dropEvent(QDropEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool event(QEvent* e) override;
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;
  // Esc is the Close button: it cancels a run, and otherwise closes the
  // window as Close does (its settings written).
  void reject() override;

 private:
  void ReadPlacement();
  void UpdateButtons();
  void ShowHelp();
  // Deletes the rows of the selection.
  void ToolButtonDelRowClick();
  void BuildGridMenu();
  // The grid menu's items enabled as the grid allows them.
  void UpdateGridMenu();
  // The last data row holding anything (0 when none does).
  int LastFileRow() const;

  TGenValueOptVUD FGenValueOptVUD;
  std::function<bool(QWidget*)> FOpenSignSettings;
  QString FOptionsFile, FSettingsFile;
  TXStringGrid* FGrid = nullptr;
  std::unique_ptr<TComboCellEditor> FKindEditor;
  QMenu* PopupMenuGrid = nullptr;
  QAction *FReplace = nullptr, *FCut = nullptr, *FCopy = nullptr, *FPaste = nullptr, *FDelete = nullptr;
  QCheckBox* FCheckAllOther = nullptr;
  QPushButton* ButtonSign = nullptr;
  QPushButton* ButtonClose = nullptr;
  QPushButton* ButtonAdd = nullptr;
  QPushButton* ButtonDelRow = nullptr;
  QPushButton* ToolButtonOptVUD = nullptr;
  ui::TProgressBarProc* ProgressBarProcOper = nullptr;
  QString FInitialDir, FCountHint;
  QString FFileHint;  // the hint the mouse last asked for over the grid
  bool FStopSign = false;
  bool FInClose = false;  // closeEvent hands the dialog's own end on
  bool FFitOnShow = false;  // no place kept: the first showing fits the frame to the screen
};

}  // namespace plovit::cadastre::gui
