// The plans of the parcels' setting in their block (PIT) printed to PDF by
// the CAD, one drawing at a time: each row's drawing opened in the CAD, the
// CAD's settings saved, the plot script run into a new PDF beside the old
// one, the CAD's answer awaited within the wait's limit. The old PDF stays
// until the CAD wrote the new one, which then takes its name in one step.
// No widgets and no bus here: the window gives the CAD, the questions, the
// report and the event pump as callbacks; the stop is the shared running flag.
#pragma once

#include "EditingNames.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>

#include "GenCMDwgBatch.h"

namespace plovit::cadastre {
class TWorkRowStore;
}

namespace plovit::cadastre::editing {

// How opening one drawing in the CAD ended.
struct TCMCadOpen {
  TCMWaitEnd End = TCMWaitEnd::TimedOut;  // Answered: opened in Window; Stopped: the user stopped
  quint64 Window = 0;
};

// What the PIT batch asks of its window.
struct TCMPitLink {
  // The window's texts (line of the language file, the Romanian text).
  std::function<QString(int line, const char* romanian)> Text;
  // A line of the batch's report (already indented).
  std::function<void(const QString& line)> Line;
  // Each named row stepped, and each row whose drawing is there shown (events served).
  std::function<void()> Step;
  std::function<void(int row)> Row;
  // The PDF can be written (one held open by a viewer asked to be closed); false ends the batch.
  std::function<bool(const QString& pdf)> PdfWritable;
  // The drawing opened in the CAD and its window awaited.
  std::function<TCMCadOpen(const QString& dwg)> OpenInCad;
  // The CAD in window saved its settings.
  std::function<bool(quint64 window)> SaveCfg;
  // The plot script handed to the CAD in window, writing workPdf (first: the
  // batch's first drawing); the answers cleared and awaited before it goes.
  std::function<bool(quint64 window, bool first, const QString& workPdf)> Plot;
  // The CAD's answer that the drawing closed, and the end of its wait.
  std::function<bool()> Answered;
  std::function<void()> AnswerDone;
  std::function<void(int ms)> Pump;
  // After a wait that timed out: true goes on with the next drawing.
  std::function<bool(const TCMDrawJob& job)> GoOnAfterTimeout;
};

// The number of rows of top..bottom with a drawing named in names (indexed by row).
int PitNamedRowsCM(const TWorkRowStore& rows, const QStringList& names, int top, int bottom);

// The rows top..bottom whose drawing names holds (a name of a drawing not
// made is skipped silently), each printed to the PDF of the drawing's name.
// dataLucr: the work panel's date (days since 30.12.1899). Stopped is left
// to the caller (the running flag).
TCMDrawBatch PrintPitBatchCM(const TWorkRowStore& rows, const QStringList& names, int top, int bottom,
                             double dataLucr, int waitLimitMs, const TCMPitLink& link);

}  // namespace plovit::cadastre::editing
