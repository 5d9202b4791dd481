// The control points of the transform-images window without its widgets:
// the fit shown beside the points (standard deviation and residuals as
// "value=Npixels"), the checks before a run, and the control-point files
// the surveyor saves and loads.
#pragma once

#include "ImgRecords.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace plovit::imagery {

// The least number of used points of each option 0..5.
int LeastCtrlPoints(int option);

struct TFitTexts {
  bool Ok = false;      // the fit can be used for a run
  QString So;           // "*Error*" or "s0=Npixels"
  QStringList Residual; // one per control point; empty for a point switched off
};

// The fit of the option over the used points of ImgTranRec (which it turns
// and prepares, as the job does); numbers with the given decimals.
TFitTexts ComputeCoefficients(int option, int decimals);

// Options 0 and 1: the first two used points at the same source position,
// as their 1-based numbers "i,j"; empty when there are none.
QString FindDuplicateSourcePoints(int option);

// Why a run cannot start: 0, or 141 with the least number as text, or 140.
int StartCheck(int option, bool fitOk, QString& text);

// "<image without its extension> (TransfPnt).csv".
QString CtrlPointFileName(const QString& imageFile);

// The lines of the used points: source x, y, target x, y, each followed by
// the separator; 10 decimals at most, one at least.
QStringList CtrlPointLines(const TImgTranRec& r, QChar sep);

struct TCtrlPoint {
  TRealPoint2D S, D;
};

// One line of a control-point file: its fields split by sep (runs of blanks
// and tabs for a blank), a leading name column skipped, then four numbers.
bool ParseCtrlPointLine(const QString& line, QChar sep, TCtrlPoint& p);
std::vector<TCtrlPoint> ParseCtrlPointText(const QString& text, QChar sep);

// The separator of a control-point file: csvSep for a ".csv" name (any
// case), else a blank.
QChar CtrlPointSeparator(const QString& file, QChar csvSep);

// The record with the new control points (replacing or appended to the
// old), every loaded point used: its count line and point lines rewritten.
QStringList RecordWithCtrlPoints(const QStringList& record, const std::vector<TCtrlPoint>& points,
                                 bool replace);

}  // namespace plovit::imagery
