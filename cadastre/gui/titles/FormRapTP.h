// TFormRapTP: the modal window of the title check ("Raport verificare titluri
// de proprietate") over an open extract. It shows the model of TRapTPRun: the
// table with its totals row, the message tree and the counter. The run starts
// when the window is first shown and when an option box changes; returning
// from a message box or a save dialog keeps the report, its sort and its
// selection; a second run never starts inside one.
#pragma once

#include "RapTP.h"

#include <QDialog>
#include <QSize>

#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;
class QSplitter;
class QToolButton;
class QTreeWidget;

namespace plovit {
class TXStringGrid;
class TGridSortButtons;
}
namespace plovit::ui {
class TProgressBarProc;
}

namespace plovit::cadastre { class TddaptDB; }
namespace plovit::cadastre::gui {


class TFormRapTP : public QDialog {
  Q_OBJECT
 public:
  TFormRapTP(QWidget* owner, TRapSource* source, QChar chCsv = QLatin1Char(';'));
  ~TFormRapTP() override;

  // MakeRapTP through the window (nothing while a run goes).
  void MakeRapTP();
  int RunCount() const { return FRunCount; }
  bool Running() const { return FRun.Running(); }
  const TRapTPModel& Model() const { return FModel; }
  // The options and the register of unit names the runs use.
  void SetUatName(std::function<QString(int32_t)> uatName);
  // The two folders searched for the titles' scanned documents.
  void SetDocFolders(const QString& caleActe1, const QString& caleActe2) {
    FCaleActe1 = caleActe1, FCaleActe2 = caleActe2;
  }
  // Opens the PDF of the current row's title (found in the first folder tree,
  // then in the second) through the desktop; message 276 when there is none.
  void ViewTitle();
  // The sort button of a header cell (empty for column 0): as high as its
  // image + 6 at the cell's bottom, at the cell's right edge.
  QRect GetSortBtnRect(int col) const;
  // A click on a column's sort button: asks 532/533 while ShowMsgSort is on
  // (its check box silences it, written as "ShowMsg"/"ShowMsgSort" into the
  // options file), sorts by the column's kind, toggles its mark.
  void SortByColumn(int col);
  bool SortMark(int col) const;
  // The image of the column's sort button: ItemSort09/ItemSort90 for
  // columns 1 to 7, ItemSortAZ/ItemSortZA for the others, the second when
  // the column carries the mark.
  QString SortImageName(int col) const;
  // The hint of a totals cell: the area sums in the display area unit.
  QString TotalHint(int col) const;
  // The messages' part of the window, as the splitter gives it.
  int PanelMsgHeight() const;
  // Sizes the rows, the totals and the images for the window's resolution.
  void ApplyFormDpi();
  // The hint of a data cell whose text does not fit its column (owners one
  // per line, notes at their "<BR>"); empty otherwise.
  QString CellHint(int col, int row) const;
  // The column's caption on one line.
  QString GetColCaption(int col) const;
  // The options file the silenced question is written to, and the question's
  // text for a message number (532 ascending, 533 descending) and caption.
  QString OptionsFile;
  std::function<QString(int nrMsg, const QString& caption)> SortQuestion;
  QString LastSortHint;
  // Section "FormRapTP setting" of the program's settings file: the placement,
  // the table's column widths, the messages' height, the two options and the
  // last CSV file; read before the window shows, written when it closes.
  void ReadSettings(const QString& settingsFile);
  void WriteSettings();
  QString TPCsvLastFile;
  // The file a save writes to (a save dialog unless replaced).
  std::function<QString(const QString& title, const QString& filter, const QString& start)> AskSaveFileName;

  // Selects the table row of a tree node's title (false: none).
  bool SelectRowOfMsg();
  void SaveTableToCsv();
  void SaveMessages();
  void ExportToExcel();

  TXStringGrid* XStringGridRap = nullptr;
  TXStringGrid* XStringGridTotal = nullptr;
  QTreeWidget* TreeViewMsg = nullptr;
  QLabel* LabelContor = nullptr;
  QCheckBox* CheckBoxAddOnlyAnulate = nullptr;
  QCheckBox* CheckBoxNoAddAnulateTP = nullptr;
  QWidget* PanelOpt = nullptr;
  QPushButton* SizeButtonSaveToFile = nullptr;
  QPushButton* ButtonClose = nullptr;
  QToolButton* ToolButtonExpToXL = nullptr;
  QToolButton* ToolButtonFindText = nullptr;
  ui::TProgressBarProc* ProgressBarProcOper = nullptr;
  QMenu* PopupMenuGrid = nullptr;
  QAction *SaveToFile = nullptr, *ExportToExcelItem = nullptr, *Find = nullptr, *FindNext = nullptr,
          *AutoFitToWindow1 = nullptr, *ViewTP1 = nullptr, *ViewTP2 = nullptr, *CopyGrid = nullptr, *SelectallGrid = nullptr,
          *CutGrid = nullptr, *PasteGrid = nullptr, *DeleteGrid = nullptr;
  QMenu* PopupMenuList = nullptr;
  QAction *SaveMsg = nullptr, *ClearMsg = nullptr, *Expand = nullptr, *Collapse = nullptr, *FindMsg = nullptr,
          *FindNextMsg = nullptr, *CopyMsg = nullptr, *SelectAllMsg = nullptr;
  void UpdateMsgMenu();

 protected:
  void showEvent(QShowEvent* e) override;
  void reject() override;
  void done(int r) override;

 private:
  // The constructor's steps: the two grids, the panels and their layout, the
  // controls' events, the two popup menus, the sort buttons and the run's
  // and the dialogs' hooks.
  void BuildGrids();
  void BuildPanels();
  void ConnectControls();
  void BuildMenus();
  void SetHooks();
  void ButtonCloseClick();
  void SetCloseButton(bool running);
  void ShowModel();
  void UpdateCommands();
  void AlignTotalColumns();
  void FollowTableScroll();
  void FitHeaderWords();
  QPixmap SortImage(int col, bool disabled) const;
  bool eventFilter(QObject* o, QEvent* e) override;
  TGridSortButtons* SortButtons = nullptr;

  TRapSource* FSource;
  QChar FChCsv;
  QString FCaleActe1, FCaleActe2, FSettingsFile;
  QWidget* FPanelMsgJos = nullptr;
  QSplitter* FSplitter = nullptr;
  int FPanelMsgHeight = 0, FTotalShift = 0;
  QString FCloseImage = QStringLiteral("Exit");
  static constexpr int kSortImage = 16;
  inline static const QSize kDesignSize{1100, 640};
  inline static const QString kDesignCaption = QStringLiteral("Raport verificare titluri de proprietate");
  TRapTPOptions FOptions;
  TRapTPRun FRun;
  TRapTPModel FModel;
  bool FShownOnce = false;
  int FRunCount = 0;
};

// Shows the window modally over owner and frees it when it closes.
// settingsFile: the program's settings file (section "FormRapTP setting").
void ShowFormRapTP(QWidget* owner, TddaptDB* db, const QString& caleActe1, const QString& caleActe2, QChar chCsv,
                   const QString& settingsFile);

}  // namespace plovit::cadastre::gui
