// The UAT editor's renumbering, filling and finding across the unit: the
// "Renumerotaţi" sub-menu, the filling of the selection, find all and the two
// property searches.
#pragma once

#include "FrmRozIRI.h"

namespace plovit::cadastre::gui {

// What the renumbering and filling commands need of the window: the window
// (the owner of the menus and dialogs), its core, rows, files and sector
// files, the table and the check window, the snapshot of the sector numbers
// and whether the undo-files notice was shown, the other parts they hand a
// run to and the few services of the window itself.
struct TRozIRIRenumHost {
  QWidget& Window;
  const std::unique_ptr<TUATEditor>& Editor;
  TMemRowStore* const& Store;
  TUATEditorFiles& Files;
  const std::unique_ptr<TUATSectorFiles>& SectorFiles;
  TXStringGrid* const& Grid;
  TFormCheckTabSC* const& FormCheck;
  QStringList& SnapSectNr;
  bool& NoticeUndoFilesShown;
  const std::unique_ptr<TRozIRICells>& Cells;
  const std::unique_ptr<TRozIRICheck>& Check;
  const std::unique_ptr<TRozIRIStatus>& Status;
  const std::unique_ptr<TRozIRISync>& Sync;
  const std::function<qint64()>& ElapsedMs;
  std::function<bool()> IsBusy;
  std::function<void()> PrepareAction;
  std::function<void()> OpenCheckWindow;
  std::function<void()> SectNrChanged;
  std::function<void()> SetEnabledMenuGrid;
  std::function<bool(int, bool)> SortRowsUAT;
};

class TRozIRIRenum {
 public:
  explicit TRozIRIRenum(TRozIRIRenumHost host) : W(std::move(host)) {}

  // The "Renumerotaţi" sub-menu, the filling of the selection and the two
  // property searches, added to a menu of the table; their keys (Ctrl+E,
  // Ctrl+I, Ctrl+P, Ctrl+R, Ctrl+T) work in the whole window, through
  // CtrlOpenSaveFileKeyDown where a control has the focus.
  void AddRenumMenu(QMenu& m);
  // The sector files renamed after a number text in table order, two phases
  // through names of this run; a held file stops it with nothing renamed,
  // a failure renames every file back; one undo step that renames them back.
  bool RenumFilesClick();
  // The land identifiers of every sector file from a start asked until it is
  // a positive integer (584 first, unless silenced); the files rewritten.
  bool ToolButtonRenIdTerenClick();
  bool ShowMsgAtentRenumIdUAT = true;
  bool RenumPointsClick();
  // The sectors renumbered over their outlines in the renumbering dialog
  // (bands, start, rotation); each changed number written into its file;
  // one undo step. The dialog (replaced by the tests) answers Save.
  bool ToolButtonRenumCadSectClick();
  std::function<bool(const TRenCadSCArgs&)> RenCadDialog;
  // The text asked written into every selected cell the user may edit.
  bool ToolButtonCompletSelRubClick();
  // Find all: every hit in the check window, the occurrences in bold.
  bool FindAllInGrid(const QString& text, bool onlyAscii, bool caseSensitive, bool inSelection);
  // The properties of all sectors by land identifiers or by title numbers.
  void ToolButtonFindIdTerenClick() { FindPropertiesUAT(false); }
  void ToolButtonFindTPClick() { FindPropertiesUAT(true); }
  int LastFindCount = -1;  // the hits of the last property search (-1: stopped)
  // A text asked of the user (replaced by the tests); false when cancelled.
  std::function<bool(const QString& prompt, QString& value)> AskText;
  // Warning 584 (replaced by the tests): true for Yes; silence ticked.
  std::function<bool(bool& silence)> AskRenIdTeren;

  // Used by the window and its other parts.
  bool AskTextUAT(const QString& prompt, QString& value);
  void FindPropertiesUAT(bool byTitle);
  // A report in the check window, its groups opened or left closed as
  // expand says (the run's own option), whatever the window does for checks.
  void ShowReportUAT(const QList<TCMReportLine>& report, bool expand = true);
  QString FLastFindIdTeren, FLastFindTP;

 private:
  TRozIRIRenumHost W;
};

}  // namespace plovit::cadastre::gui
