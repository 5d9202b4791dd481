// The rules of the multiple-cadastre editor that hold no state: the column
// captions of the table, the one-line form of a caption, the accepted
// warnings of a row, the argument list of the hand-over to a new process,
// and the placement of the editor's window at a screen edge or in front
// with the bounds it returns to.
#pragma once

#include "EditingNames.h"

#include <QRect>
#include <QString>
#include <QStringList>

namespace plovit::cadastre::editing {

// The caption of column col of the table (0..16; a line break is "\r\n").
QString CMColCaption(int col);
// Its width at 96 dpi as designed.
int CMColWidth(int col);
// A caption on one line: a word broken by "-" and a line break is joined,
// the other line breaks become blanks, runs of blanks one blank, trimmed.
QString GetColCaptionLine(const QString& caption);
// Whether the accepted-warnings text of a row ("517-520,530") holds number.
bool AcceptedMsgListHas(const QString& cellText, QChar sep, int number);

// The title label above the table: "☼   Autorizat: ...   ☼   UAT ...   ☼",
// each "..." filled when its part is known (the unit with ", " and the
// destination, and ", Loc. " and the locality when given).
QString CMTitleText(const QString& autName, const QString& uatName, const QString& destName,
                    const QString& locName);

// What the new process is started with: "GCM" and the seven values of the
// hand-over (an empty font folder or drawing as one blank; the last two "0"
// and "T").
struct TCMStartInfo {
  qint64 cadWindow = 0;
  QString fontDir, drawingFile, cadKind, cadVersion;
};
QStringList CMHandOverArgs(const TCMStartInfo& info);

// The work-file dialogs. The open dialog's filters are 1 all known work
// files, 2 ".CMxml", 3 ".CMxmz"; it starts on the one last chosen, or, with
// a file proposed and another than the first last chosen, on the filter of
// that file's ending. The save dialog's are 1 ".CMxml" and 2 ".CMxmz"; it
// starts on the one last chosen, or on the filter of a proposed file's ending.
int CMOpenFilterIndex(int last, const QString& proposed);
int CMSaveFilterIndex(int last, const QString& proposed);
// Where the open dialog starts and what it proposes: the open work file in
// the folder of work files; else the work file the drawing's data name
// (fromDrawing) when it exists; else the last file opened when it still
// exists; else the folder alone. The folder is the nearest one that exists; the
// file is named without its folder when it lies in that folder.
struct TCMOpenProposal {
  QString dir, file;
};
TCMOpenProposal CMOpenProposal(const QString& curFile, const QString& workDir, const QString& lastOpen,
                               const QString& fromDrawing = QString());
// Where the save dialog of the work starts and the name it proposes: the
// work file the drawing's data name (fromDrawing, empty when none), in its
// folder; else the name of the open work (curFile), in its own folder; else,
// for a start with a drawing and a CAD window, the drawing's folder (its
// nearest existing one); else the folder of work files.
TCMOpenProposal CMSaveProposal(const QString& workDir, const QString& curFile, const QString& fromDrawing,
                               const QString& drawingFile, qint64 cadWindow);

// The editor's window at the left or right edge of its monitor, or in front
// at the monitor's top right corner. A placement remembers the bounds the
// window had only when none are remembered, so that successive placements
// return to the bounds before the first of them.
class TCMWindowPlacement {
 public:
  enum TButton { wpLeft, wpRight, wpFront };
  // The bounds the window takes when button changes to down (true) or up.
  // monitor: the monitor's rectangle; workArea: its work area. An empty
  // result leaves the window where it is.
  QRect Toggle(TButton button, bool down, const QRect& current, const QRect& monitor, const QRect& workArea);
  const QRect& LastRectSelf() const { return FLastRectSelf; }
  // The same bounds for the arrangement with the CAD window, which
  // remembers and empties them itself.
  QRect& LastRectSelfRef() { return FLastRectSelf; }
  // The buttons up, the window left where it is.
  void Release() { FDown[0] = FDown[1] = FDown[2] = false; }
  bool Down(TButton b) const { return FDown[b]; }

 private:
  QRect FLastRectSelf;
  bool FDown[3] = {false, false, false};
};

}  // namespace plovit::cadastre::editing
