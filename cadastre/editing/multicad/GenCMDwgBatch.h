// The drawings of the table made by the CAD, one file at a time (the PAD and
// PIT drawings of the rows): for each drawing the row's data is known to
// load before any file is touched, the template is copied to a new name
// beside the drawing (TCMRowDrawing), the CAD opens that copy and runs the
// row's script, and the batch waits for the CAD's answer within a limit,
// answering Stop within a step. Only a copy the CAD saved takes the
// drawing's name; a row that fails, a CAD that never answers and a stopped
// batch leave the user's drawing as it was. No widgets and no bus here: the
// window gives the CAD, the questions and the event pump as callbacks.
#pragma once

#include "EditingNames.h"

#include <QString>
#include <QtGlobal>
#include <QStringList>
#include <functional>
#include <vector>

namespace plovit::cadastre::editing {

// The wait for one answer of the CAD.
enum class TCMWaitEnd { Answered, TimedOut, Stopped };

// The default limit of one wait, in seconds.
inline constexpr int kCMCadWaitDefaultSec = 120;
// The limit of one wait for the CAD: givenMs when above 0, else the
// editor's setting ("CadWaitSec" of "GenCM settings" in optFile, in seconds,
// at least 1).
int CMCadWaitLimitMs(const QString& optFile, int givenMs = 0);
// The longest step between two looks at the running flag.
inline constexpr int kCMCadWaitStepMs = 100;

// Waits until answered() is true, running() false (the user stopped) or
// limitMs passed; pump(ms) serves the window's events for about ms between
// the looks (never more than kCMCadWaitStepMs).
TCMWaitEnd WaitCadAnswerCM(const std::function<bool()>& answered, const std::function<bool()>& running,
                           const std::function<void(int ms)>& pump, int limitMs);

// The events served (the PDF workers' completions among them) until ended
// is set; at once when it is set already.
void ServeUntilEndedCM(const bool& ended);

// One drawing of the batch: the table row, the plot (0: the row's own
// drawing, k: the k-th new property of a division) and the drawing's name.
struct TCMDrawJob {
  int Row = 0;
  int Lot = 0;
  QString Dwg;
};

// How the drawing of one job ended.
enum class TCMDrawEnd {
  Saved,         // the CAD saved it; it took the drawing's name
  Declined,      // the user kept the existing drawing (No at the question)
  NotLoaded,     // the row's data does not load: nothing touched
  NotOpened,     // the CAD could not open the copy
  NothingSent,   // the row gave no script (nothing to draw)
  TimedOut,      // no answer within the limit
  NotReplaced,   // saved, but the drawing could not take its name
};

struct TCMDrawJobEnd {
  TCMDrawJob Job;
  TCMDrawEnd End = TCMDrawEnd::Saved;
  QString Why;
};

// What the batch asks of its window.
struct TCMDrawLink {
  // The row's data loads (checked before anything is written).
  std::function<bool(const TCMDrawJob& job)> RowLoads;
  // An existing drawing: 6 replace, 7 keep it (the job skipped), 2 stop the batch.
  std::function<int(const QString& dwg)> AskOverwrite;
  // The CAD opens the working copy; false: the job is skipped.
  std::function<bool(const TCMDrawJob& job, const QString& workFile)> OpenInCad;
  // The row's script written and handed to the CAD; false: nothing to draw.
  std::function<bool(const TCMDrawJob& job, const QString& workFile)> Send;
  // The CAD's answer flag ("FILE_SAVED") cleared before each script, and read.
  std::function<void()> ClearAnswer;
  std::function<bool()> Answered;
  // The running flag: false once the user stopped.
  std::function<bool()> Running;
  std::function<void(int ms)> Pump;
  // After a wait that timed out: true goes on with the next drawing.
  std::function<bool(const TCMDrawJob& job)> GoOnAfterTimeout;
  // Before each job (progress).
  std::function<void(int index, const TCMDrawJob& job)> Progress;
};

struct TCMDrawBatch {
  std::vector<TCMDrawJobEnd> Jobs;  // the jobs that were started, in order
  int Saved = 0;
  bool Stopped = false;    // the user stopped (Stop, Escape)
  bool Cancelled = false;  // Cancel at the overwrite question
  bool Ended = false;      // a timed-out job ended the batch at the user's choice
  QString Failed;          // the template could not be copied (message 3050): the batch ended
  bool RanToEnd() const { return !Stopped && !Cancelled && !Ended && Failed.isEmpty(); }
  // The jobs that ended so.
  int Count(TCMDrawEnd e) const;
};

// The CAD window of a drawing just handed to the desktop: a window of its
// name that was not there before the opening (before: those that were, a
// CAD left open by an earlier batch among them); once graceMs passed with
// none new, one of the earlier ones (a CAD that opens the drawing in the
// window it had). 0 while there is none.
inline constexpr int kCMCadReuseGraceMs = 2000;
quint64 PickOpenedCadWindowCM(const std::vector<quint64>& before, const std::vector<quint64>& now, qint64 elapsedMs,
                              int graceMs = kCMCadReuseGraceMs);

// One kind of the CAD's answers ("FILE_SAVED", "FILE_CLOSED") to a batch of
// drawings: while a row's drawing is awaited, only an answer from the window
// that row's drawing was opened in counts; one from another window (a CAD
// left open by an earlier batch, another drawing) is set aside and said.
// Each row's script carries a request number of its own, which its answer
// repeats ("FILE_SAVED 17"): an answer of the same window with another
// number is a late one of an earlier row (its wait ended at the limit) and
// is set aside and said as well. A plain answer (no number: the CAD side's
// own "FILE_CLOSED", a script of another kind) counts by its window alone.
// Outside a wait every answer counts, as before any batch.
class TCMCadAnswers {
 public:
  // A row's script goes to window (0: not known, any window's answer counts)
  // with the request number (0: none).
  void Await(quint64 window, quint64 request = 0);
  // The row's wait ended (answered, timed out, stopped).
  void Done() { FAwaiting = false; }
  // An answer from sender with its request number (0: a plain one): true
  // when it counts; false, with *why, when it is set aside.
  bool Take(quint64 sender, quint64 request, QString* why = nullptr) const;
  bool Take(quint64 sender, QString* why = nullptr) const { return Take(sender, 0, why); }
  bool Awaiting() const { return FAwaiting; }
  quint64 Request() const { return FRequest; }

 private:
  quint64 FWindow = 0, FRequest = 0;
  bool FAwaiting = false;
};

// The jobs drawn in order from the template (copied for each drawing).
TCMDrawBatch RunDrawBatchCM(const std::vector<TCMDrawJob>& jobs, const QString& templateFile, int waitLimitMs,
                            const TCMDrawLink& link);

}  // namespace plovit::cadastre::editing
