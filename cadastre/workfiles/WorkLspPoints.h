// The point part of a drawing script (module WorkLspPoints): one point block
// per surveyed point with its number, a number label and a leader line, on
// the six point layers; blocks already in the drawing are found and updated.
#pragma once

#include <QString>

namespace plovit { class TCoo; }
namespace plovit::documents { class TLspContainer; }

namespace plovit::cadastre {

struct TWorkPointsLsp {
  QString AppName = QStringLiteral("PLOVIT");
  QString DenBloc;  // the point block file
  QString FontName;
  bool IsShxFont = false;
  double Htxt = 1.5, Wtxt = 1, Utxt = 100;  // label height (mm), width factor, direction (gon)
  double Dpct = 1, FactRedLaScPl = 1, ScPlan = 1000;
  int TipFont = 0, TipPlan = 0, PDmode = 0, NrZecCota = 2;
  bool PrintCount = false;
  // The script's progress display follows the points (the caller's run has
  // one started): restarted for this phase, stepped as the share drawn grows.
  bool WithProgress = false;
};

// The attribute names (number, elevation, code) of a point block by its name.
void PointBlockAttributes(const QString& blockName, QString& nr, QString& cota, QString& cod);

// Appends the points of coo (near duplicates removed, sorted by name,
// labels placed) to the script; nothing when none is left or the process
// was stopped.
void WriteDrawPointsLsp(const TWorkPointsLsp& o, TCoo& coo, documents::TLspContainer& lsp);

}  // namespace plovit::cadastre
