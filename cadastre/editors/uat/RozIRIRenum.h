// The UAT editor's renumbering, filling and finding across the unit: the
// "Renumerotaţi" sub-menu, the filling of the selection, find all and the two
// property searches. The part reaches the window through TRozIRIRenumHost
// alone.
#pragma once

#include <QList>
#include <QString>
#include <functional>

#include "RozIRIRenumHost.h"

class QMenu;

namespace plovit::cadastre::editing {
struct TCMReportLine;
}

namespace plovit::cadastre::gui {

struct TRenCadSCArgs;

class TRozIRIRenum {
 public:
  explicit TRozIRIRenum(TRozIRIRenumHost& host) : W(host) {}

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
  void FindPropertiesUAT(bool byTitle);
  int LastFindCount = -1;  // the hits of the last property search (-1: stopped)
  // A text asked of the user (replaced by the tests); false when cancelled.
  std::function<bool(const QString& prompt, QString& value)> AskText;
  // Warning 584 (replaced by the tests): true for Yes; silence ticked.
  std::function<bool(bool& silence)> AskRenIdTeren;

  // Used by the window and its other parts.
  bool AskTextUAT(const QString& prompt, QString& value);
  // A report in the check window, its groups opened or left closed as
  // expand says (the run's own option), whatever the window does for checks.
  void ShowReportUAT(const QList<TCMReportLine>& report, bool expand = true);
  QString FLastFindIdTeren, FLastFindTP;

 private:
  TRozIRIRenumHost& W;
  // The notice that undo leaves the rewritten sector files as saved, shown once.
  bool FNoticeUndoFilesShown = false;
};

}  // namespace plovit::cadastre::gui
