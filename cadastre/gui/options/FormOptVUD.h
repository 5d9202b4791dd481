// TFormOptVUD, the documentation options dialog (module FormOptVUD): a tree
// of 38 nodes over 38 scrolled pages, a splitter and the bottom bar with the defaults,
// the configuration files, OK and Cancel. The dialog keeps everything it
// edits in its working copy (OptVUDWork.h); the page libraries show it on
// their pages through their hooks (OptVUDPageHook.h). Its placement, the
// active page, the scroll position and the tree width live in the program's
// settings file, section "FormOptVUD setting".
//
// Module prefixes and abbreviations of names (Zec, Cota, VUD, …): docs/GLOSSARY.md.
#pragma once

#include "FontItems.h"
#include <QDialog>
#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <memory>

#include "OptVUDChecks.h"
#include "OptVUDWork.h"

class QLabel;
class QMenu;
class QAction;
class QPushButton;
class QScrollArea;
class QSplitter;
class QStackedWidget;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace plovit {
class TFontLst;
class TXStringGrid;
}

namespace plovit::cadastre::gui {

class TOptVUDPageHook;

class TFormOptVUD : public QDialog {
  Q_OBJECT

 public:
  // settingsFile: the program's settings file (the window keys); the options
  // file is FileOptVUDPath(); appVersion the program's version number.
  TFormOptVUD(QWidget* owner, const QString& settingsFile, int appVersion);
  ~TFormOptVUD() override;

  TOptVUDWork& Work() { return work_; }
  QTreeWidget* Tree() const { return tree_; }
  QSplitter* Splitter() const { return splitter_; }
  QScrollArea* PageScrollBox(int page) const;
  QPushButton* Button(const QString& objectName) const;
  QAction* OnlyForActiveTabAction() const { return onlyForActiveTab_; }
  QMenu* GridMenu() const { return gridMenu_; }

  // Navigation.
  int ActivePage() const;
  void ShowPage(int page, bool focusScrollBox);
  void SelectPage(int page);
  // The page the first activation shows instead of the last one closed (a
  // caller that opens the dialog for one page: the signing settings).
  void SetFirstPage(int page) { firstPage_ = page >= 0 && page < kOptVUDPageCount ? page : -1; }
  QScrollArea* GetPageScrollBox() const;
  int GetPageScrollPos() const;
  void SetPageScrollPos(int pos);
  QString GetPagePath() const;
  static QString HelpKey(int page);
  // The pages by their keys (the subject names the help topics use:
  // "general", "semn_electr", "sc_anx_fisa", ...): a page's key, and the
  // page of a key (-1 for none). Callers outside the dialog address pages so.
  static QString PageKey(int page) { return HelpKey(page); }
  static int PageOfKey(const QString& key);
  void SelectPage(const QString& key) { SelectPage(PageOfKey(key)); }
  void SetFirstPage(const QString& key) { SetFirstPage(PageOfKey(key)); }
  QScrollArea* PageScrollBox(const QString& key) const { return PageScrollBox(PageOfKey(key)); }
  // "OptVUD_" + the help key of the active page + ".htm".
  QString PageHelpTopic() const;
  // Opens the help file at the active page's topic; nothing without one.
  void ShowPageHelp();
  // Whether the interface language has a help file (the Help button shows only then).
  static bool HasHelpFile();
  // The wheel step of the pages in pixels: 40 × the form's resolution / 96.
  int WheelStep() const;

  // Hints.
  void ShowWarnHint(QWidget* control, const QString& text);
  void HideOptHints();
  bool WarnHintShown() const;
  QString WarnHintText() const;

  // The grid the grid menu acts on (nullptr: none), and its refresh.
  void UpdateGridMenu(QObject* sender);
  QWidget* GridMenuTarget() const { return gridTarget_; }

  // A control of the pages by its object name (nullptr when no page has it).
  QWidget* FindPageControl(const QString& name) const;

  // Working copy and pages.
  void ShowWorkOnPages(int page);  // -1: all
  void ShowWorkOnPages(const QString& key);  // empty: all
  // The page widget a hook gave for a key (nullptr when none gave one).
  QWidget* PageWidget(const QString& key) const;
  void TakeWorkFromPages();
  // The full load of a file into the copy and the pages; warning 594 shown
  // for an old file.
  void LoadAllOptVUD(const QString& fileName, bool withFavorites);

  // The bottom bar's actions (questions through the message sink).
  void LoadDefaults(bool onlyActivePage);
  // OK: checks, reset of the silenced messages, the save; false (and the
  // dialog stays open) when a check or the save fails.
  bool AcceptOptions();
  void SaveConfig();
  void LoadConfig();
  // The file dialogs of the configurations, replaceable by tests: save is
  // true for the save dialog; the chosen name, empty when cancelled. Every
  // dialog has them (ChooseOptCfgFile in the program's configurations folder).
  std::function<QString(bool save, const QString& start)> ChooseCfgFile;

  bool IsActivated() const { return activated_; }
  bool ShowConfirm() const { return showConfirm_; }
  int ModalExit() const { return modalExit_; }
  const QString& LastSaveError() const { return lastSaveError_; }
  const QString& LastCfgFile() const { return lastCfgFile_; }
  const std::optional<TOptCheckFail>& LastCheckFail() const { return lastFail_; }
  // Set by the command VUD: OK also rewrites the configuration switches.
  std::function<void(const TOptVUDWork&)> OnAcceptedRun;

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void done(int r) override;

 private:
  void BuildTree();
  void BuildPages();
  void BuildBottomBar();
  void BuildGridMenu();
  void ReadLayout();
  void WriteLayout();
  void FirstActivation();
  // A failed check told: its page, its message, the focus and the pointer.
  void ReportCheckFail(const TOptCheckFail& f);
  void ShowFaultyRows(TXStringGrid& grid, const TOptCheckFail& f);
  TOptCheckContext CheckContext();

  TOptVUDWork work_;
  QString settingsFile_;
  int appVersion_;
  QTreeWidget* tree_ = nullptr;
  QStackedWidget* stack_ = nullptr;
  QSplitter* splitter_ = nullptr;
  std::array<QScrollArea*, kOptVUDPageCount> scroll_{};
  std::array<QTreeWidgetItem*, kOptVUDPageCount> nodes_{};
  QMenu* loadDefMenu_ = nullptr;
  QAction* onlyForActiveTab_ = nullptr;
  QMenu* gridMenu_ = nullptr;
  QWidget* gridTarget_ = nullptr;
  QLabel* hint_ = nullptr;
  QTimer* hintTimer_ = nullptr;
  std::vector<std::unique_ptr<TOptVUDPageHook>> hooks_;
  QString lastCfgFile_, lastSaveError_;
  std::optional<TOptCheckFail> lastFail_;
  int lastPagActiv_ = 0, scrollPosVert_ = 0, firstPage_ = -1;
  bool activated_ = false, showConfirm_ = false, layoutWritten_ = false;
  int modalExit_ = 2;
};

// The file dialog of a configuration file ("Configurare VUD (*.GDCcfg)"):
// it starts at the last file chosen (start), else in the nearest existing
// folder of folder; the save dialog adds the extension and asks before it
// replaces a file. The chosen name, empty when cancelled.
QString ChooseOptCfgFile(QWidget* parent, bool save, const QString& start, const QString& folder);

// Opens the dialog modally for an editor: true when the user accepted, and
// then options holds the accepted options; false leaves options as it was.
// tipOperCad outside 0..13 shows type 6. The module state OptVUDModal is set
// while the dialog is open (also reset when an exception passes).
bool ShowOptVUD(QWidget* owner, int tipOperCad, const QString& caleBlkSymb, double pagHchen,
                TGenValueOptVUD& options, const QString& settingsFile, int appVersion);
// Tests drive the modal run: it gets the dialog, returns its result.
void SetOptVUDModalRunner(std::function<int(TFormOptVUD&)> runner);
// The modal run of a dialog: the runner set by a test, else exec().
int RunOptVUDForm(TFormOptVUD& form);

// The font catalogue the pages list (shared with the configuration's pages).
using optioncontrols::OptVUDFontCatalogue;
using optioncontrols::SetOptVUDFontCatalogue;

}  // namespace plovit::cadastre::gui
