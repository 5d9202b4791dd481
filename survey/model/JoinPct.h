// JoinPct: joining surveyed points into drawn figures by their field codes
// (the job behind JNP).
//
// A point's code words name its line (the first word that is not a join
// keyword) and how it joins: START, END, CLOSE, STARC, ENDARC, ONCIRCLE, each
// written as such or as a code of the point-code table whose description is
// the keyword. Circles come first (three points of one code on a circle),
// then lines that begin at a start code, then (unless limited to start codes)
// free lines of consecutive points sharing a code. Arcs are drawn through
// three points: the arc's start, the point after it and the arc's end.
#pragma once

#include "CalcSeparat.h"
#include "FisCoo.h"
#include "Geometry.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace plovit::survey {

// Join kinds of a coded point.
enum TJoinKind : uint8_t {
  jkIntermediate = 0,
  jkStart = 1,
  jkEnd = 2,
  jkClose = 3,
  jkStartArc = 4,
  jkEndArc = 5,
  jkOnCircle = 6,
  jkStartWithArc = 14,
  jkEndArcAndLine = 25,
  jkEndArcAndClose = 35,
};

// The kind from the keywords present, the first matching combination winning.
uint8_t JoinKindOf(bool start, bool end, bool close, bool starc, bool endarc, bool onCircle);

// Sets the point's line code (cod1), codOn and gcod from its code text,
// through the program's point-code table (block, shape and information codes
// are not words of a line).
void ClassifyJoinPoint(TRecCoo& p);

// A vertex bulge above this marks the start of an arc still open.
inline constexpr double kArcStartMark = 1.6e306;
inline constexpr double kArcMarkLimit = 1000;

// The joining proper over points in file order (x north, y east). The figures
// go to the sinks as they are finished; Stopped is asked before each point
// and Step is called once per operation (3n - 2, or 4n - 3 with free lines).
struct TJoinSinks {
  std::function<void(const TPoly2D&)> Polyline;
  std::function<void(const TCircle&)> Circle;
  std::function<bool()> Stopped;
  std::function<void()> Step;
};
// The operations of a run over n points.
quint32 JoinOperationCount(int n, bool onlyStartCode);
void JoinPoints(QList<TRecCoo>& pts, bool onlyStartCode, const TJoinSinks& sinks);

// Finishing an arc at (X, Y): the open arc's start gets the bulge of the arc
// through the vertex after it to (X, Y) and the vertices after the start are
// removed; a start that is the last vertex becomes a straight side. The
// caller appends the end point.
void EndArcAt(TPoly2D& poly, double X, double Y);

struct TJoinJobSetup {
  QString DFin;   // the exchange file with the points
  QString DFout;  // the drawing script ("Entities.lsp")
  bool OnlyStartCode = false;
  TPlainUnits PlainUnits = puMeter;
  QStringList Captions;  // the action label's three captions (index 0 to 2)
};

class TExecutaCalculeJoinPct : public terrain::TCalculSeparat {
  Q_OBJECT
 public:
  TExecutaCalculeJoinPct(terrain::TJobView* view, TJoinJobSetup setup, QObject* parent = nullptr);
  ~TExecutaCalculeJoinPct() override;

  // At least one figure went to the script and the script was written
  // (read once the worker ended).
  bool Written() const { return FWritten; }
  // The script could not be written: why (empty when every write went).
  QString SaveError;

  void CloseThread() override;

 protected:
  void ExecutaCalcul() override;

 private:
  TJoinJobSetup FSetup;
  std::unique_ptr<TCoo> FCoo;
  bool FWritten = false;
};

}  // namespace plovit::survey
