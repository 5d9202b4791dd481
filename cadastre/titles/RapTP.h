// The title check of a land-title extract as a model that shows nothing: the
// run (TRapTPRun) goes through the titles in six passes (parcels, table,
// titles without a number, numbers used twice, different numbers holding the
// same parcels, area differences) and fills a TRapTPModel: the table rows with
// their totals, the message tree and the counters. The report window only
// shows the model.
//
// The run stays on the calling (user-interface) thread: it calls
// OnProcessEvents at the points where the window lets its events run, and
// Stop() (from such an event) ends it at the next title and empties the
// report. A second Run while one goes is refused. A failed query ends the run
// with what was done so far and the reason in the model's Error.
#pragma once

#include "DdaptConst.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

namespace plovit::cadastre {

class TddaptDB;

// The operations of the extract the reports read (TddaptDB through
// TDdaptReportSource; tests wrap it to make a query fail).
class TRapSource {
 public:
  virtual ~TRapSource() = default;
  virtual bool Connected() const = 0;
  virtual QString FilePath() const = 0;
  virtual QString LastError() const = 0;
  virtual bool GetAllInfoTitles(TInfoTitleList* list, bool onlyAnulate, bool evitaAnulate) = 0;
  virtual int GetCountTitles() = 0;
  virtual int GetCountTitlesAnulate() = 0;
  virtual bool GetTitleParcList(bool evitaAnulate, bool loadPers, bool sortParc, const QString& chsDespPren,
                                double idTitlu, TInfoParcList* list) = 0;
  virtual bool GetAllLocalities(QStringList* ids, QStringList* names) = 0;
  virtual bool GetAllNumberTitles(QStringList* ids, QStringList* numbers) = 0;
  virtual bool GetAllParcelsTexts(QStringList* ids, QStringList* nrCad, QStringList* nrTarla, QStringList* nrParc) = 0;
  virtual bool GetAllOwnersTexts(QStringList* ids, QStringList* firstNames, QStringList* lastNames) = 0;
};

class TDdaptReportSource : public TRapSource {
 public:
  explicit TDdaptReportSource(TddaptDB* db) : FDb(db) {}
  bool Connected() const override;
  QString FilePath() const override;
  QString LastError() const override;
  bool GetAllInfoTitles(TInfoTitleList* list, bool onlyAnulate, bool evitaAnulate) override;
  int GetCountTitles() override;
  int GetCountTitlesAnulate() override;
  bool GetTitleParcList(bool evitaAnulate, bool loadPers, bool sortParc, const QString& chsDespPren, double idTitlu,
                        TInfoParcList* list) override;
  bool GetAllLocalities(QStringList* ids, QStringList* names) override;
  bool GetAllNumberTitles(QStringList* ids, QStringList* numbers) override;
  bool GetAllParcelsTexts(QStringList* ids, QStringList* nrCad, QStringList* nrTarla, QStringList* nrParc) override;
  bool GetAllOwnersTexts(QStringList* ids, QStringList* firstNames, QStringList* lastNames) override;

 private:
  TddaptDB* FDb;
};

// A node of a report tree: its text, its value (-1 for headings and
// information lines, else the title's index in the run's title list).
struct TRapNode {
  QString Text;
  int32_t Data = -1;
  std::vector<TRapNode> Children;
};

// The children of a node in natural order (CompareLogical); their own
// children go with them.
void SortRapChildren(TRapNode* node);

enum class TRapAlign : uint8_t { Left, Centre, Right };

inline constexpr int kRapTPCols = 14;
inline constexpr int kRapTPTotalCols = 13;
// The table's captions ("/" between the lines of a two-line caption), the
// alignment of its data cells (right-aligned cells have a right margin of 4),
// its design widths at 96 dpi, and the alignment of the totals cells.
extern const QStringList RapTPCaptions;
extern const TRapAlign RapTPAlign[kRapTPCols];
extern const int RapTPWidths[kRapTPCols];
extern const TRapAlign RapTPTotalAlign[kRapTPTotalCols];

struct TRapTPModel {
  QString Caption;
  // One row per title in the order of the title list, kRapTPCols cells; cell 0
  // is the row number. RowTitle: the title's index for each row.
  std::vector<QStringList> Rows;
  std::vector<int32_t> RowTitle;
  // kRapTPTotalCols cells; empty (the row hidden) when the table is empty.
  QStringList Totals;
  std::vector<TRapNode> Tree;
  int32_t MsgCount = 0, CountA = 0, CountB = 0, CountC = 0, CountD = 0;
  QString Counter;  // "(n)", empty after a stop
  bool Stopped = false;
  QString Error;  // the reason a query failed, empty otherwise
  void Clear() { *this = TRapTPModel{}; }
};

struct TRapTPOptions {
  bool OnlyAnulate = false;    // "Afişează doar titlurile anulate"
  bool NoAddAnulate = false;   // "Evită adăugarea titlurilor anulate"
  int NrZecSup = 0;            // decimals of areas
  QString ChsDespPren = QStringLiteral(" ");  // between an owner's first names
  // The unit's name for a SIRUTA code (empty: unknown).
  std::function<QString(int32_t)> UatName;
};

class TRapTPRun {
 public:
  TRapTPRun(TRapSource* source, TRapTPOptions options) : FSource(source), FOpt(std::move(options)) {}
  void SetOptions(const TRapTPOptions& options) { FOpt = options; }

  std::function<void()> OnProcessEvents;
  std::function<void(int total)> OnProgressInit;
  std::function<void(int by)> OnProgressStep;
  std::function<void()> OnProgressEnd;
  // After the first steps of a run (the caption set, the tree's first lines).
  std::function<void(const TRapTPModel&)> OnStarted;

  // MakeRapTP: false without doing anything when the source is missing or not
  // connected or a run is going; otherwise fills *model and gives true (also
  // after a stop or a failure, which the model tells).
  bool Run(TRapTPModel* model);
  void Stop() { FContinueExec = false; }
  bool Running() const { return FRunning; }

  // The sums of table columns 3 to 7 into the totals cells 2 to 6.
  static QStringList CalcTotals(const std::vector<QStringList>& rows, int nrZecSup);

 private:
  bool Pass(int i, int by);
  void AddParcNodes(TRapNode* parent, const TInfoParcList* list, int32_t titleIdx) const;
  QString Sup(double v) const;
  void EndRapTP(TRapTPModel* m);
  void FailRapTP(TRapTPModel& m, const QString& what);
  bool ReadTitleParcels(TInfoTitleList& titles, TRapTPModel& m);
  bool WriteTableRows(const TInfoTitleList& titles, TRapTPModel& m);
  bool FindTitlesWithoutNumber(const TInfoTitleList& titles, TRapTPModel& m, size_t h7);
  bool FindTitlesSharingNumber(const TInfoTitleList& titles, TRapTPModel& m, size_t h8);
  bool FindSameParcels(const TInfoTitleList& titles, TRapTPModel& m, size_t h9);
  bool FindAreaDifferences(const TInfoTitleList& titles, TRapTPModel& m, size_t h10);
  void Events() {
    if (OnProcessEvents) OnProcessEvents();
  }

  TRapSource* FSource;
  TRapTPOptions FOpt;
  bool FContinueExec = false, FRunning = false;
};

// ---- the superfluous-blanks report

// Not blank, and its first or last character a blank (code 32 only).
bool HasSuperfluousBlanks(const QString& text);

struct TBlanksReport {
  QString Caption;
  std::vector<TRapNode> Tree;  // four top nodes, the findings under the fourth
  int32_t Count = 0;
  QString Counter;
  bool Stopped = false;
  QString Error;
};

// BuildBlanksReport: false when the source is missing or not connected;
// processEvents runs once after the first step, and a *continueExec cleared
// by then empties the report.
bool BuildBlanksReport(TRapSource* source, TBlanksReport* report, const std::function<void()>& processEvents,
                       bool* continueExec);

}  // namespace plovit::cadastre

#include "SafeSave.h"

namespace plovit::cadastre {

// The table as CSV: one line per row in the order given, the cells of data
// columns 1 to 13 joined by chCsv (JoinCsvFields), UTF-16 LE with a
// byte-order mark, CR LF; written through the safe save.
QByteArray RapTableCsvBytes(const std::vector<QStringList>& rows, QChar chCsv);
TSaveResult SaveRapTableCsv(const QString& path, const std::vector<QStringList>& rows, QChar chCsv);
// A report tree as text: the UTF-16 LE byte-order mark, then one line per
// node in tree order, one TAB per level before its text, CR LF.
QByteArray RapTreeTextBytes(const std::vector<TRapNode>& tree);
TSaveResult SaveRapTreeText(const QString& path, const std::vector<TRapNode>& tree);

}  // namespace plovit::cadastre

namespace plovit::cadastre {
// Whether the land-title tables ask before sorting (true at start; the
// windows read "ShowMsg"/"ShowMsgSort" of the documentation options).
extern bool ShowMsgSort;
}  // namespace plovit::cadastre
