// Regular one-value grids kept as text (geoid undulations or height
// differences): the NZGV ".SID", the NGA ".GRD" (EGM96), Gravsoft ".GRI", ISG,
// Carlson ".GSF", ESRI ASCII ".ASC" and Surfer "DSAA" ".GRD" layouts. The whole
// grid is read into memory; X is the longitude and Y the latitude in degrees.
#pragma once

#include <QByteArray>

#include <vector>

#include "GeoGridBase.h"

namespace coordix::geogrid {

enum TGridFileExtType : std::uint8_t { gfeSID, gfeGRD, gfeGRI, gfeISG, gfeGSF, gfeASC, gfeSURF };

// Whitespace-separated numbers and lines of a text held in memory.
class TTextScanner {
 public:
  explicit TTextScanner(QByteArray text) : FText(std::move(text)) {}
  bool AtEnd() const { return FPos >= FText.size(); }
  bool ReadReal(double& v);
  bool ReadInt(std::int64_t& v);
  // The rest of the current line (without its end); false at the end of text.
  bool ReadLine(QByteArray& line);
  std::int64_t Remaining() const { return FText.size() - FPos; }
  // Moves past the next occurrence of c; false when there is none.
  bool SkipPast(char c) {
    const qsizetype k = FText.indexOf(c, FPos);
    if (k < 0) return false;
    FPos = k + 1;
    return true;
  }
  qsizetype Pos() const { return FPos; }
  void SetPos(qsizetype p) { FPos = p; }

 private:
  bool Token(const char*& b, const char*& e);
  QByteArray FText;
  qsizetype FPos = 0;
};

class TGridFileSID : public TGridGeoidal {
 public:
  explicit TGridFileSID(TInterpolMeth m) : TGridGeoidal(m) {}
  void InitGridFile(const QString& FileName, TGridFileExtType AGridFileExtType,
                    bool ReadOnlyHeader = false);
  bool IsValidValue(double v) const override;
  double GetNodeValue(int Icol, int Jrow) override;
  double AdjustX(double X) const override {
    return FGridFileExtType == gfeGRD && X < 0 ? X + 360 : X;
  }
  TGridFileExtType GridFileExtType() const { return FGridFileExtType; }
  TGridDirection GridDirection() const { return FGridDirection; }
  double NoData() const { return FNoData; }
  // Factor applied to the values of an ISG file (0.3048 for feet).
  double UnitFactor() const { return FUnitFactor; }

 private:
  int ReadHeader(TTextScanner& s, std::int64_t& rows, std::int64_t& cols);
  TGridFileExtType FGridFileExtType = gfeSID;
  TGridDirection FGridDirection = gdXsdYsj;
  double FNoData = -9999;
  double FUnitFactor = 1;
  std::vector<double> FValues;
};

}  // namespace coordix::geogrid
