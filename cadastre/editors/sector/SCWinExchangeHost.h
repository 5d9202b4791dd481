// What the exchange files part of the sector editor's window (TSCWinExchange:
// the land-book files, the CGxml files, the comparison with another sector,
// the database searches and the search by criteria) asks of the window: the
// editor, its table, rows and address, the options, the message window and
// the table's checker, the parts it starts and the window's updates; the
// last search's inputs the window keeps, and the dialogs and questions tests
// put in place of the real ones (TSCExchangeDialogs; the part sets the real
// ones where a test set none).
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "EditingNames.h"
#include "FisAncpiAll.h"
#include "GenCMDdapt.h"
#include "SCWinTableHost.h"


namespace plovit::cadastre {
class TAddress;
class TFilterImob;
class TMemRowStore;
struct TFilterUpdImob;
struct TGenValueOptVUD;
}  // namespace plovit::cadastre
namespace plovit::cadastre::sc {
class TCheckGridSC;
}
namespace plovit::cadastre::editing {
struct TSCLayout;
}  // namespace plovit::cadastre::editing

namespace plovit::cadastre::gui {

class TFormCheckTabSC;
class TSCWinChecks;
class TSCWinOptions;
class TSCWinRows;
class TSCWinStatus;

class TSCExchangeHost : public TSCTableHost {
 public:
  virtual TMemRowStore* WorkRows() const = 0;
  virtual TGenValueOptVUD& ProgramOptions() = 0;
  virtual TSCLayout& RememberedLayout() = 0;
  virtual TFormCheckTabSC* FormCheck() const = 0;
  virtual void OpenCheckWindow() = 0;
  virtual sc::TCheckGridSC* CheckGridSC() const = 0;
  virtual TSCWinChecks& Checks() = 0;
  virtual TSCWinOptions& Options() = 0;
  virtual TSCWinStatus& Status() = 0;
  virtual TSCWinRows& Rows() = 0;
  virtual void UpdateTitleLabel() = 0;
  virtual void SelectRows(int firstRow, int lastRow) = 0;
  virtual void SetCheckButtonEnabled(bool enabled) = 0;
  virtual void ApplyCfgToReports() = 0;

 protected:
  ~TSCExchangeHost() = default;
};

// The dialogs and questions a test puts in place of the real ones, and the
// inputs the last database search from the selection handed on.
struct TSCExchangeDialogs {
  std::function<QStringList(const QString& title, const QString& dir, bool many)> AncpiFiles;
  TPickOneItem PickImobil;
  std::function<int(bool lockDesc)> LoadMode;  // 0..2, -1 cancelled
  std::function<bool(TFilterUpdImob& criteria)> UpdCriteria;
  std::function<QString(const QString& start)> CGxmlFolder;
  // The sector file to compare with: the dialog's title, its folder and the
  // file name it proposes.
  std::function<QString(const QString& title, const QString& dir, const QString& file)> OpenSCxml;
  std::function<bool(TAddress& address)> PersAddress;
  // Question 908 before the import writes over a filled cell: "Aplică pentru
  // toate" answers the rest of the run, Cancel ends the run.
  std::function<TCMParcChoice(const TCMParcAsk&)> ParcChoice;
  std::function<int(const QString& text, int col, int row, bool& applyAll)> OverwriteQuestion;
  // Whether the description columns are locked (unset: the lock button says).
  std::function<bool()> DescColsLocked;
  // The criteria dialog of the search by criteria: it fills the criteria and
  // answers whether to search.
  std::function<bool(TFilterImob&)> FilterRun;
  // What the last find from the selection handed to the search window.
  TCMFindDBTInputs LastFindDBTInputs;
};

}  // namespace plovit::cadastre::gui
