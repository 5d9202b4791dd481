// The frame of the UAT editor's reports in the check window: the bold title,
// the sections written with their entries in natural order and their count
// (" [n]", or " [✔]" when empty), entry lines bound to a cell of the UAT table
// and to a row and column of a sector file, indented header lines, and the
// end: a line of underscores, "Indicatori finali" with the indicators and the
// elapsed time, or, for a run the user stopped, "Oprire forţată. Aşteptaţi ..."
// and no indicators. Sector files that could not be read get a section of
// their own, so a report never looks complete after it left a file out.
//
// The lines go through the sector message list's routines (MsgListSC), so
// the report writes into whatever view is registered: the check window, or
// the list kept in memory (tests dump it with DumpReportSC). The run goes
// while both the list's flag (ProcessRunningSC, the window's Stop) and the
// program-wide ProcessRunning (which the work-file routines poll) are up:
// Begin raises both, Step() sees either cleared and clears the other.
// User-interface thread only.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

#include "MsgListSC.h"

namespace plovit::cadastre::sc {

// Where an entry line leads: a cell of the UAT table (Col < 0: nowhere),
// a row and column of a sector file (FileSC empty: none), and the extent of
// the property it names (HasLim).
struct TReportBind {
  int Col = -1, Row = 0;
  QString FileSC;
  int RowFileSC = 0, ColFileSC = 0;
  bool HasLim = false;
  TMinMaxRec Lim{};
};

// An entry kept until its section is written, with its own child lines (their
// order is kept).
struct TReportLine {
  QString Text;
  TReportBind Bind;
  std::vector<TReportLine> Children;
};

// Entries in natural order of their texts (CompareLogical), stable.
void SortReportLines(std::vector<TReportLine>& lines);
// "Caption [n]" for n > 0 entries, "Caption [✔]" for none.
QString SectionCaptionSC(const QString& caption, int count);
// "hh:nn:ss.zzz".
QString FormatElapsedSC(qint64 ms);

class TUATReportRun {
 public:
  // The clock (milliseconds); by default a monotonic one.
  explicit TUATReportRun(std::function<qint64()> nowMs = {});
  ~TUATReportRun();
  TUATReportRun(const TUATReportRun&) = delete;
  TUATReportRun& operator=(const TUATReportRun&) = delete;

  // Clears the window (unless told not to), starts the clock, marks the run as going (the process
  // button, when given, becomes the stop button), writes the bold title and
  // selects it.
  // With clear off the report follows the window's earlier lines.
  void Begin(const QString& title, TProcessButtonSC* button = nullptr, bool clear = true);
  // "     " + text (a header line under the title).
  void AddHeader(const QString& text);
  void AddEmptyLine();
  // A line added directly (bold lines are top level); entries are bound.
  TMsgNodeSC AddLine(const QString& text, TMsgNodeSC parent, bool bold = false);
  TMsgNodeSC AddEntry(const TReportLine& line, TMsgNodeSC parent);
  // The same, the line's texts moved into the view.
  TMsgNodeSC AddEntry(TReportLine&& line, TMsgNodeSC parent);
  // One bound line under parent (an entry's line without children).
  TMsgNodeSC AddBound(QString text, TReportBind bind, TMsgNodeSC parent);
  // A bold top-level section (or a child section under parent) with its
  // entries sorted; its caption carries the count. The section's node.
  // A section a stop cut short (complete false) shows its count even when
  // it is 0, never the clean mark.
  TMsgNodeSC WriteSection(const QString& caption, std::vector<TReportLine> entries, TMsgNodeSC parent = nullptr,
                          bool complete = true);
  // The same, each entry followed, under its node, by the lines that
  // more(i, node) writes for the entry given at index i.
  using TMoreLines = std::function<void(size_t entry, TMsgNodeSC node)>;
  TMsgNodeSC WriteSection(const QString& caption, std::vector<TReportLine> entries, TMsgNodeSC parent,
                          bool complete, const TMoreLines& more);
  // A sector file the report could not read: kept with its table row and
  // reason, written as a section of its own at the end and counted.
  void NoteUnreadFile(int tableRow, const QString& fileName, const QString& reason);
  int UnreadFileCount() const { return int(FUnread.size()); }

  // One loop step: false (and Stopped() from then on) when the run flag was
  // cleared; every 100th step lets the window's events run.
  bool Step();
  bool Stopped() const { return FStopped; }
  int Steps() const { return FSteps; }

  // The end. The unread files' section (when any) in every case; then, for
  // a stopped run, the underscores and "Oprire forţată. Aşteptaţi ...";
  // otherwise the underscores, "Indicatori finali", the indicators (with the
  // number of unread files when any), the elapsed time, an empty line, the
  // last line shown; expandAll opens every node. The run flag is cleared and
  // the button restored in every case. Idempotent.
  void Finish(const QStringList& indicators, bool expandAll = false);
  // The end of a run that stops short without being stopped (nothing to
  // compare, a failure): the unread files' section, the given lines, no
  // indicators; the run flag cleared and the button restored.
  void EndQuiet(const QStringList& lines);
  bool Finished() const { return FFinished; }

 private:
  bool Going();

  std::function<qint64()> FNow;
  qint64 FStart = 0;
  TProcessButtonSC* FButton = nullptr;
  bool FStopped = false, FFinished = false, FBegun = false;
  int FSteps = 0;
  std::vector<TReportLine> FUnread;
};

// The report as text, one line per node, two blanks per level; a bold line
// (no item) in "**", a bound line followed by " @col,row" and, for a sector
// file, " -> name:row,col" (the file's name without its folder).
QString DumpReportSC(const TMsgListSC& list);

}  // namespace plovit::cadastre::sc
