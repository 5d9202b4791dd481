// MasRaw: the raw job files of eight total-station families read into a
// measurement job (TMasReader), and the value rules every measurement file
// shares: names, angles in grads in [0, 400), distances, heights, codes, the
// identification codes of stations and backsights.
#pragma once

#include "Mas.h"

#include <QStringList>

namespace plovit::survey {

// A known point from its texts: a name, N and E valid reals within
// +-1.6e306, Z a real (0 when empty or invalid), a code; false without a
// name or with an invalid N or E.
bool MasPointFromTexts(const QString& name, const QString& tn, const QString& te, const QString& tz,
                       const QString& code, recnez& p);
// A reading in [0, 400 - 1e-12], else def.
double MasAngle(const QString& t, double def);
// A slope distance in [0, 1.6e306], else 0.
double MasDistance(const QString& t);
// A target height within +-1.6e306, else 0.
double MasHeight(const QString& t);
// A measurement's code: trimmed, ";", ",", "*" and blanks made "-", TAB, LF
// and CR removed.
QString MasCleanCode(const QString& code);
// A code with its separators made "-" (trimmed of blanks, ",", "-", ";"
// and "_" at both ends; blanks, ",", ";" and "_" inside made "-").
QString MasDashCode(const QString& code);
// The code holds the identification code: one of its "-"-separated words
// (at most 16) equals it, both normalised the same way.
bool MasCodeHolds(const QString& code, const QString& id);
// Leading "0" and blanks dropped, then trimmed ("000" gives "").
QString MasDropLeadingZeros(const QString& t);

// Reads the lines of one raw file into a job.
class TMasReader {
 public:
  explicit TMasReader(TMas& m) : M(m) {}
  void Read(const QStringList& lines, TTipFisMas kind);

 private:
  bool HoldsStation(const QString& code) const;
  bool HoldsBacksight(const QString& code) const;
  bool IsStationId(const QString& word) const;
  // The first of the code's words 1 to 5 that is not a station code.
  QString StationNameFromCode(const QString& code) const;
  QString NewStnName() const { return QStringLiteral("NewStn") + QString::number(M.CountStns() + 1); }
  int Cur() const { return M.CountStns() - 1; }
  void NewStation(const QString& name, double hs);
  // A measurement with the no-distance rule (noDistance: the file gave none).
  void AddMeasurement(const QString& name, double di, bool noDistance, double hz, double vt, double hr,
                      const QString& code);
  void AddBacksight(const QString& name, double hz, double vt);
  // Zenith and slope distance from a horizontal distance and a height
  // difference.
  static void FromReduced(double hd, double dh, double& vt, double& di);

  void ReadLeica(const QStringList& lines);
  void ReadZeiss(const QStringList& lines, bool rec);
  void ReadGeodimeter(const QStringList& lines);
  void ReadSokkia(const QStringList& lines);
  void ReadTopcon(const QStringList& lines);
  void ReadNikon(const QStringList& lines);
  void ReadPentax(const QStringList& lines);

  TMas& M;
  double FHsInUse = 0;
};

}  // namespace plovit::survey
