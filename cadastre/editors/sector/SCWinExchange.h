// The exchange files and the other sector files of the sector editor's
// window (the exchange sub-menu of the files button and the comparison's
// button on the table's tool bar): rows read from files, the CGxml save, the
// comparison with another sector file, the search by criteria and the
// land-title extract's search, import and comparison.
#pragma once

#include <QElapsedTimer>
#include <QObject>

#include "FrmRidAV.h"
#include "SCWinExchangeHost.h"

namespace plovit::cadastre::gui {

class TSCWinExchange {
 public:
  explicit TSCWinExchange(TSCExchangeHost& host) : H(host) {}
  TSCExchangeDialogs Dialogs;
  // What both database searches hand to the search window.
  struct TFindDBTArgsSC {
    QString mdb, first, second, settings;
    QChar chCsv = u',';
  };

  // ---- the exchange files and other sector files (the "PopupMenuExchSC"
  // sub-menu of the files button, SCWinExchange.cpp); the dialogs are hooks
  // a test may replace.
  void ToolButtonRowLoadFileClick();
  void ToolButtonRowsLoadFilesClick();
  // The properties of exchange files added (one file into an empty table)
  // or, as the user chooses, added or used to update the table; false when
  // the choice was cancelled or the run stopped.
  bool LoadRowsFromFilesSC(const QStringList& files);
  void ToolButtonRowsSaveFilesCGxmlClick();
  // The table compared with another sector file, pairs by IE number or by
  // land ID (nothing while the editor is busy).
  void CompareSConIDterenClick();
  QToolButton* CompareButtonSC() const { return ToolButtonCompareSC; }
  QMenu* CompareMenuSC() const { return AdvPopupMenuCompareSC; }
  const TSCCompareRun& LastCompareSC() const { return FLastCompareSC; }
  // The land-title extract (SCWinExchangeDdapt.cpp, the "Baza de date DDAPT"
  // menu of the check button): the search window plain or with filters from
  // the selected cells (298 without any), the import of the selected rows
  // (true when cells were written) and the comparison of the whole table.
  // Tests answer the dialogs through the hooks.
  bool ToolButtonFindDBClick();
  bool ToolButtonSelFindDBTClick();
  bool ToolButtonImportDBClick();
  bool ToolButtonCompareInDBClick();
  const QList<TSCSupActeDif>& LstActSupActe() const { return FLstActSupActe; }
  int ToolButtonFiltreSCClick();
  void BuildDdaptMenuSC(QMenu* parent);
  void BuildExchangeItemsSC();
  // The table's tool bar of the exchange commands: the CGxml save and the
  // comparison's drop-down button (its menu shares the exchange sub-menu's
  // two comparison items).
  void BuildCompareButtonSC(QWidget* parent, QLayout* bar);

 private:
  void ToolButtonCompareSCClick();
  void AdvPopupMenuCompareSCPopup();
  void AdvPopupMenuCompareSCClose();
  bool AskOverwriteCell(const QString& what, int col, int row);
  // The screen point of a cell's lower-left corner, where a question about
  // the cell opens.
  QPoint CellCornerSC(int col, int row) const;
  TCMParcChoice AskParcChoiceSC(const TCMParcAsk& a);
  bool FindDBTArgsSC(bool allowEmpty, TFindDBTArgsSC& a);
  void SaveSelRowsToCGxmlStepSC(int top, int bottom, int checkErrors, bool checkStopped);
  // The bold heading of the check before a CGxml save.
  static TCMReport CheckHeadCGxmlSC();
  void ShowCompareReportSC(const TSCCompareRun& run, const QString& other);
  void CompareWithSCxmlFile(int key);  // a TCompareSCKey
  TSCRowWorkData WorkCtlSC() const;
  void ApplyWorkCtlSC(const TSCRowWorkData& ctl);
  void RecordWorkCtlSC(const TSCRowWorkData& before, const QString& addressBefore);
  void AddMsgSetImportCGxml();
  TSCExchangeHost& H;
  // The receiver of the part's menu items, buttons and timers: their
  // connections end with the part.
  QObject FContext;
  QList<TSCSupActeDif> FLstActSupActe;
  bool FStopChgSup = false;
  TAddress FLastPersAddress;
  bool FAskOverwriteDB = true, FNoToAllDB = false, FStopRunDB = false;
  QToolButton* ToolButtonRowsSaveFilesCGxml = nullptr;
  QToolButton* ToolButtonCompareSC = nullptr;
  QMenu* AdvPopupMenuCompareSC = nullptr;
  TFilterUpdImob FFilterUpdImob;
  TSCCompareRun FLastCompareSC;
  int FLastCGxmlRunSC = 0;
  // The check of the selected rows before a CGxml save: whether one ran, and
  // its clock.
  bool FCheckedBeforeCGxml = false;
  QElapsedTimer FCheckClockCGxml;
  std::unique_ptr<TCriteriaIndexSC> FCriteriaIndex = std::make_unique<TCriteriaIndexSC>();
};

}  // namespace plovit::cadastre::gui
