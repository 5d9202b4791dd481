// The CAD's answers to the editor taken without widgets: the drawing's answer
// file after "DONE", the entities "DELETED" from the drawing, and the
// "FILE_CLOSED" of a batch's drawing; the CAD window a row command draws
// into, and a batch's drawing opened in the CAD.
#pragma once

#include "EditingNames.h"

#include <QString>
#include <QtGlobal>
#include <functional>

#include "GenCMAnswer.h"
#include "GenCMDwgBatch.h"
#include "GenCMPitBatch.h"
#include "PlovCfgFile.h"

namespace plovit::cadastre {
class TWorkRowStore;
}

namespace plovit::cadastre::editing {

// What the drawing's answer did to the table.
struct TCMDrawAnswerTaken {
  bool Read = false;        // the exchange file was there and read (then emptied)
  bool Refused = false;     // the answer was refused: nothing was written
  QString Why;              // why it was refused
  TCMAnswerApplied Applied;
  QString DwgFile;          // the drawing the answer names
  bool Modified = false;    // the table is modified after it
};
// After "DONE": the answer file exchFile read and emptied in place (the CAD
// side keeps its name), its records written into the rows (currentDwg: the
// drawing the panel names; clearLabels: every outline forgets its label
// position) and the modified state worked out from modifiedBefore and
// whether the table came from the drawing's data.
TCMDrawAnswerTaken TakeDrawAnswerCM(TWorkRowStore& rows, const QString& exchFile, const QString& currentDwg,
                                    bool clearLabels, bool modifiedBefore, bool dataIsFromCad);

// After "DELETED": the handles exchFile lists cleared from rows top..bottom
// (their outline or handle went), then the file emptied in place; the number
// of rows cleared.
int TakeDeletedAnswerCM(TWorkRowStore& rows, const QString& exchFile, int top, int bottom);

// A "FILE_CLOSED" from sender with its request number (0: the CAD side's
// plain one): true when it counts for the wait of closed. False, with *why,
// when it is set aside: another window's or a late numbered one, and a plain
// one while a numbered drawing is awaited whose own "FILE_SAVED" (savedReply)
// has not come yet (the script answers just before the drawing closes, so
// this is the closing of an earlier drawing in the same window).
bool TakeFileClosedCM(const TCMCadAnswers& closed, quint64 sender, quint64 request, bool savedReply, QString* why);

// An answer set aside is said once while the same one repeats: true when why
// differs from the one said last (said becomes it).
bool CMSayOnce(QString& said, const QString& why);

// The CAD window a row command draws into (made the CAD's main window): the
// one holding the row's drawing dwg (message msgNo naming it when no CAD
// holds it; with hasCfg the CAD's settings saved through the exchange file
// exch and read again into cfg from cfgName, *cfgRead then true), else,
// without a drawing, the open CAD (76 when none runs). bus: the editor's own
// window, never taken for a CAD. False when there is none.
bool ChooseRowCadWindowCM(quint64 bus, const QString& dwg, int msgNo, bool hasCfg, frame::TPlovCfgFile& cfg,
                          const QString& cfgName, const QString& exch, bool* cfgRead = nullptr);

// A batch's drawing handed to the desktop (open) and the CAD window that
// opens it awaited within waitLimitMs while the process runs (a window that
// held a drawing of this name before the opening is not taken for it, but
// after the grace); once opened it is the CAD's main window. bus: the
// editor's own window.
TCMCadOpen OpenDrawingInCadCM(quint64 bus, const QString& dwg, int waitLimitMs,
                              const std::function<bool(const QString& path)>& open);

}  // namespace plovit::cadastre::editing
