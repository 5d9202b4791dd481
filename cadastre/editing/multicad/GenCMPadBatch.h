// The PAD annexes of the table, one drawing at a time: for each row whose
// operation acts on whole properties, its PAD drawing (and a division's plot
// drawings) opened in the CAD, the annex drawn over it by the row's script,
// printed to PDF, its parcels exported to DXF, the drawing saved and closed;
// the CAD's answer awaited within the wait's limit. The scale and paper used
// are kept in the row's supplementary information (one undo step with the
// batch). The old annex PDF stays until the CAD has made the new one; only
// this batch's own names are ever deleted. No widgets and no bus here: the
// window gives the CAD, the questions, the report and the event pump as
// callbacks; the stop is the shared running flag.
#pragma once

#include "EditingNames.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>

#include "ConstGen.h"
#include "GenCMDocFolders.h"

namespace plovit::cadastre {
class TWorkRowStore;
struct TPersAut;
struct TPadRunInput;
struct TPadRunResult;
}  // namespace plovit::cadastre

namespace plovit::cadastre::editing {

struct TCMDrawJob;

// What the last PAD annex batch did.
struct TCMPadRun {
  int Missing = 0;      // PAD or plot drawings not found (nothing drawn)
  int Rows = 0;         // rows whose data loaded and whose operation acts on whole properties
  int Saved = 0;        // annexes made (0 after a stop)
  int Signed = 0;       // annex PDFs signed
  int TimedOut = 0;     // drawings the CAD did not answer in time
  bool Stopped = false, Cancelled = false;
  QStringList Pdfs, Dxfs;  // the annex PDFs and parcel DXFs the CAD wrote
};

// The settings the CAD draws a row's annex with, read once the drawing is
// open (the CAD's own, when it shares them, else the program's).
struct TCMPadCadCfg {
  double Scale = 500;     // the plan scale (a row's own PAD scale goes first)
  TPrnPaper Paper;        // the sheet paper (a row's own paper goes first)
  QString NordDir;        // the North arrow's folder (absolute)
  QString LayFile;        // the layer file
  QStringList LayersDxf;  // the layers of the DXF export
  QString ExpVerDxf;
};
// The drawing settings of cfg given to a PAD annex's drawer.
void SetPadCadCfg(TPadRunInput& pin, const TCMPadCadCfg& cfg);

struct TCMPadBatchIn {
  int Top = 0, Bottom = -1;  // the data rows, both included
  TCMDocFoldersIn Folders;   // the rows' folders and the interpreter's options (the documentation
                             // options among them: the script's land-use categories and address parts)
  QString DateText;          // the work panel's date as dd.MM.yyyy
  QString IniFile;           // the documentation-options file
  QString FNent;             // the script file
  const TPersAut* PersAut = nullptr;
  int WaitLimitMs = 120000;  // one wait for the CAD
  bool ClearPdf = false;     // a row's plain annex name of an earlier kind of work removed
  bool Sign = false;         // the annex PDFs are collected for signing
  bool MakePdf = true;       // the script prints the PDF
};

// What the batch asks of its window.
struct TCMPadLink {
  // The window's texts (line of the language file, the Romanian text).
  std::function<QString(int line, const char* romanian)> Text;
  // A line of the batch's report (already indented).
  std::function<void(const QString& line)> Line;
  // Before each row (the row shown, the progress stepped, the events served).
  std::function<void(int row)> Row;
  // An existing annex PDF: mrYes writes it over, mrNo keeps it, mrCancel ends the batch.
  std::function<int(const QString& pdf)> AskOverwrite;
  // The drawing opened in the CAD and its window awaited; 0: not opened
  // (the wait ended at its limit or by the user's stop).
  std::function<quint64(const QString& dwg)> OpenInCad;
  // The settings for the drawing open in window.
  std::function<TCMPadCadCfg(quint64 window)> CadCfg;
  // The row's script written and handed to the CAD in window (the answer
  // flag cleared and awaited before it goes).
  std::function<TPadRunResult(quint64 window, TPadRunInput& in)> Draw;
  // The CAD's answer that the drawing was saved, and the end of its wait.
  std::function<bool()> Answered;
  std::function<void()> AnswerDone;
  std::function<void(int ms)> Pump;
  // After a wait that timed out: true goes on with the next drawing.
  std::function<bool(const TCMDrawJob& job)> GoOnAfterTimeout;
};

struct TCMPadAnnexes {
  TCMPadRun Run;         // Rows, TimedOut, Cancelled, Pdfs, Dxfs (Saved below)
  int Saved = 0;         // annexes the CAD saved
  bool Ended = false;    // Cancel, an unaccepted scale or a CAD left at its limit by the user's choice
  QStringList Drawn;     // the drawings saved, in order
  QStringList SignList;  // the annex PDFs to sign (with in.Sign)
  QString LastFolder;    // the folder of the last row processed
};

// The drawing pass over rows in.Top..in.Bottom (every drawing was looked for
// before). An unaccepted scale and the user's giving up the PDF clear the
// running flag.
TCMPadAnnexes DrawPadAnnexesCM(TWorkRowStore& rows, const TCMPadBatchIn& in, const TCMPadLink& link);

// After a whole run: the backups (clearBak) and the logs (clearLog) of the
// drawings saved, beside each drawing, never in the works folder itself.
void ClearPadDrawingLeftoversCM(const QStringList& drawn, const QString& works, bool clearBak, bool clearLog);

}  // namespace plovit::cadastre::editing
