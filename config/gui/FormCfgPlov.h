// The configuration dialog TFormCfgPlov (module FormCfgPlov): thirteen pages
// chosen by side buttons (no tabs), each in its own scroll box with a
// heading; OK stores every page with its checks and writes the
// configuration, instrument and layer files all or none; Cancel, Escape and
// the close button leave every file and table as the dialog found them.
// ShowFormCfgPlov is the entry of the other dialogs; CFG makes it the main
// window of its run.
//
// Module prefixes and abbreviations of names (Zec, Cota, VUD, …): docs/GLOSSARY.md.
#pragma once

#include <QDialog>
#include <QPoint>
#include <QRect>
#include <QString>

#include <array>
#include <functional>
#include <memory>

#include "CfgPageKit.h"
#include "CfgPointPreview.h"
#include "CfgWork.h"

class QLabel;
class QListWidget;
class QPushButton;
class QScrollArea;
class QSplitter;
class QStackedWidget;
class QComboBox;
class QMenu;
class QScreen;

namespace plovit::frame {
class TImageSigla;
}

namespace plovit::config::gui {

class TCfgPage;

// The process-wide entry values of the dialog.
extern bool CfgReadFromFile;        // read the configuration file at creation, write it on OK
extern int CfgRequestedPage;        // page of the next creation; -1: the remembered one
extern int CfgRequestedScrollVert;  // its vertical scroll; -1: the remembered one
extern bool CfgDialogRunning;       // ShowFormCfgPlov is showing the dialog

class TFormCfgPlov : public QDialog, public TCfgPageHost {
  Q_OBJECT
 public:
  // caleProg: the program folder; cfgFile: the configuration file;
  // iniFile: the settings file (page, scroll and placement between runs).
  TFormCfgPlov(QWidget* owner, const QString& caleProg, const QString& cfgFile, const QString& iniFile);
  ~TFormCfgPlov() override;

  QWidget* DialogWidget() override { return this; }
  TCfgWork& Work() override { return *FWork; }
  QString SettingsFile() const override { return FIniFile; }
  void SetPlovCfgFile(const frame::TPlovCfgFile& cfg);

  void SelectCfgPage(int index);
  void ShowCfgPage(int index);
  int ActivePage() const;
  QScrollArea* ActivePageScrollBox() const;
  QScrollArea* PageScrollBox(int page) const;
  TCfgPage* Page(int page) const override { return page >= 0 && page < kCfgPageCount ? FPages[size_t(page)] : nullptr; }
  void SetPageScrollPos(int vert, int horz);
  void GetPageScrollPos(int& vert, int& horz) const;
  void ShowPageHelp();
  QString PageHelpTopicShown() const;

  // OK: false when a value was faulty or a file could not be written (the
  // dialog stays open on the page of the fault).
  bool AcceptCfg();
  bool Accepted() const { return FModalExit; }
  // The last fault OK met (Msg 0 when none).
  const TCfgFault& LastFault() const { return FLastFault; }
  const TCfgCommit& LastCommit() const { return FLastCommit; }

  // Every page from the work / into the work.
  void LoadPages();
  void StorePages() override;
  // The unit switch of the Units page.
  void SwitchUnits(int to) override;
  // The captions and hints from the language file (the form's Romanian
  // texts stay where the file has no block for the dialog).
  void LoadLangTexts();

  bool IsActivated() const override { return FActivated; }

  // The layout for a resolution: the screen's menu, message and hint fonts
  // for it, each page's sizes (the point-layer grid fitted to its columns
  // and rows) and the style list's width and hint.
  void ApplyDpiLayout(int dpi);
  // A style switch is under way until the dialog was painted in the new
  // style; a second choice meanwhile goes back to the active style.
  bool ChangeStyleInUse() const { return FChangeStyleInUse; }

  // The configuration models: the menu of the two model buttons (save:
  // without "Valori implicite"), and the save or load of one model file
  // (askFirst: the overwrite question before saving a built-in model).
  enum TButtonType { btSave, btLoad, btNone };
  QMenu* ModelMenu() const { return FModelMenu; }
  void PopupModelMenu(TButtonType kind);
  void SaveOrLoadModel(TButtonType kind, bool askFirst, const QString& modelFile);
  void ChooseModelItem(int item);
  const QString& LastCfgFile() const { return FLastCfgFile; }

  // The point preview of the Plan page, copied into the Points page; drawn
  // only from the first activation on and when what it shows changed.
  void DrawPointPreview();
  int PointPreviewDrawings() const { return FPreviewDrawings; }

 protected:
  bool event(QEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void done(int r) override;

 private:
  void BuildFrame();
  void ReadSettings();
  void ApplyFonts();
  void WriteSettings();
  void StyleChosen(const QString& name);
  void UpdateStyleComboWidth();
  void HookScreen(QScreen* screen);
  void BuildModelMenu();
  void ShowFault();
  void LoadDefaultValues();

  std::unique_ptr<TCfgWork> FWork;
  QString FIniFile;
  std::array<TCfgPage*, kCfgPageCount> FPages{};
  std::array<QScrollArea*, kCfgPageCount> FScroll{};
  std::array<QLabel*, kCfgPageCount> FHeads{};
  QListWidget* FSide = nullptr;
  QSplitter* FSplit = nullptr;
  int FSideWidth = 151;  // the side panel at this resolution
  bool FSideWidthStored = false;  // the width the user left it at
  QStackedWidget* FStack = nullptr;
  QComboBox* FStyles = nullptr;
  QPushButton* FOK = nullptr;
  QPushButton* FCancel = nullptr;
  QPushButton* FHelp = nullptr;
  frame::TImageSigla* FSigla = nullptr;
  QPushButton* FSaveModel = nullptr;
  QPushButton* FLoadModel = nullptr;
  int FLastPagActiv = 0;
  int FScrollPosVert = 0, FScrollPosHorz = 0;
  bool FActivated = false;
  bool FModalExit = false;
  bool FClosed = false;
  TCfgFault FLastFault;
  TCfgCommit FLastCommit;
  QString FVclStyle;
  bool FChangeStyleInUse = false;
  bool FScreenHooked = false;
  QMetaObject::Connection FScreenDpi;
  QString FCfgFile;
  QMenu* FModelMenu = nullptr;
  TButtonType FButtonType = btNone;
  QString FLastCfgFile;
  void WirePointPreview();
  TPtPreviewState FPreviewState;
  int FPreviewDrawings = 0;
  int FPreviewDpi = 0;
  bool FPreviewQueued = false;
};

// Where the models menu opens: 1 pixel right of the button's left edge and
// 1 above its bottom, or above the button when it would pass the bottom of
// the work area (less 1). The menu's height: round(1.4 x the check-mark
// height) per item and 1 per separator.
QPoint ModelMenuPos(const QRect& buttonOnScreen, int menuHeight, int workAreaBottom);
int ModelMenuHeight(int items, int separators, int checkMarkHeight);

// The file dialog of the "Fisier" model item (save asks before overwriting);
// empty when cancelled. Tests answer it in place of the user.
using TCfgModelFileFn = std::function<QString(QWidget* parent, bool save, const QString& title,
                                              const QString& file, const QString& filter)>;
void SetCfgModelFileDialog(TCfgModelFileFn fn);

// How a created dialog is run: exec() unless a test put its own runner.
using TCfgModalRunner = std::function<int(TFormCfgPlov&)>;
void SetCfgModalRunner(TCfgModalRunner runner);
int RunCfgForm(TFormCfgPlov& form);

// The entry of the other dialogs: edits the caller's configuration (or the
// program's file with readFromFile) and copies the result into cfg on OK.
// styleChanged tells whether OK changed the visual style; then the owner is
// styled and laid out again for it. sigla, the caller's program icon (or
// none), keeps its picture while the dialog is shown.
bool ShowFormCfgPlov(QWidget* owner, frame::TImageSigla* sigla, bool& styleChanged, frame::TPlovCfgFile& cfg,
                     bool readFromFile, const QString& caleProg, const QString& cfgFile, const QString& iniFile);
// The same without a program icon.
bool ShowFormCfgPlov(QWidget* owner, bool& styleChanged, frame::TPlovCfgFile& cfg, bool readFromFile,
                     const QString& caleProg, const QString& cfgFile, const QString& iniFile);

}  // namespace plovit::config::gui
