// The end of every model operation (build, trim, join, change): the kept
// triangles of the result mesh become faces, the points they use are
// numbered, and the result is written as the drawing script "Entities.lsp"
// (one polyface mesh, or single 3D faces when the counts exceed what a
// polyface mesh holds) and, for a built model the user views, as the model
// view file of the exchange file.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

#include "Geometry.h"
#include "Mesh.h"

namespace plovit::terrain {

// A polyface mesh holds at most this many points and faces.
inline constexpr int32_t kPolyfaceMaxPoints = 32767;
inline constexpr int32_t kPolyfaceMaxFaces = 65535;
// More breakline segments than this in the view file are asked about (515).
inline constexpr int kViewMaxBreaklines = 2000;

// What a model operation needs of its job: progress, the stop flag, the
// questions. Every member may be left empty (no progress, never stopped,
// every question answered No).
struct TModelJobHooks {
  std::function<void(quint32 count)> init;
  std::function<void()> step;
  std::function<void()> finish;
  std::function<bool()> stopped;
  std::function<int(int nrMsg, const QString& adTxt)> ask;
  std::function<void(int step, int count)> label;
  std::function<void(int procent)> percent;
  // The bar turned into a marquee for a step of unknown length.
  std::function<void()> circular;

  void Init(quint32 n) const { if (init) init(n); }
  void Step() const { if (step) step(); }
  void Finish() const { if (finish) finish(); }
  bool Stopped() const { return stopped && stopped(); }
  int Ask(int nrMsg, const QString& adTxt) const;
  void Label(int s, int n) const { if (label) label(s, n); }
  void Percent(int p) const { if (percent) percent(p); }
  void Circular() const { if (circular) circular(); }
};

// True when a model of these counts is drawn as single 3D faces.
bool NeedsSingleFaces(int64_t nPts, int64_t nFaces);

// The used-point table and the face counts of a result mesh.
class TModelOutput {
 public:
  // Every point unused; FIdDst[i] = i - 4.
  void PrepareTables(const TMesh& mesh);
  // Every point but the 4 frame corners used.
  void UseAllPoints();
  // The corners of triangle itri of the mesh's list used.
  void UseTriangle(const TMesh& mesh, int itri);
  // After the operation dropped its triangles and marked the used corners:
  // quadrilaterals when tipM3D is 0, the face count, the output numbers.
  void FinishFaces(TMesh& mesh, int tipM3D);

  std::vector<char> FLPtU;
  std::vector<int32_t> FIdDst;
  int32_t NPts = 0;
  int64_t NFaces = 0;
  bool Quads = false;
};

// The lines of "Entities.lsp"; empty when there is nothing to draw or the
// job was stopped (stopped set).
QStringList ModelLispLines(const TMesh& mesh, const TModelOutput& out, int32_t resultColor,
                           const TModelJobHooks& hooks, bool& stopped);
// The lines of the model view file; faces of colour 256 get modelColor. The
// breaklines are written when there are at most 2000 of them, or when the
// question 515 is answered Yes.
QStringList ModelViewLines(const TMesh& mesh, const TModelOutput& out, int32_t modelColor,
                           const TLine3DList& breaklines, const TModelJobHooks& hooks, bool& stopped);

// Writes "Entities.lsp" (ANSI code page) through the safe save; false with
// the run's error 129 and the script's name when it cannot be saved.
bool WriteModelLisp(const TMesh& mesh, const TModelOutput& out, const TModelJobHooks& hooks);
// Writes the model view file into the exchange file (UTF-16 with byte-order
// mark) through the safe save; false with error 129 when it cannot be saved.
bool WriteModelViewFile(const TMesh& mesh, const TModelOutput& out, const TLine3DList& breaklines,
                        const TModelJobHooks& hooks);

}  // namespace plovit::terrain
