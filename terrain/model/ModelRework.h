// Trimming a model along a limit (command TRM) and re-cutting it with new
// breaklines (CHM): the model's outline grown from its triangles, the model
// rebuilt in the result mesh from all its triangle sides, the limit or the
// breaklines cut in, the faces inside the outline kept (and, for trimming,
// those on the side of the picked point dropped), each face coloured from
// the source triangle under it.
#pragma once

#include "MakeModel.h"
#include "Model3D.h"

namespace plovit::terrain {

class TModelRework : public TModelBuild {
 public:
  using TModelBuild::TModelBuild;

  void TrimM3D();
  void ChangeM3D();
  // Every side of every triangle of the model inserted with both end
  // heights; false on a mesh error (reported) or a stop.
  bool InsertModelEdges(const TModel3D& model, TMesh& mesh, TInterpType interpType);
  // The outline FPLm1 of the first model; divisor scales the percentage.
  void BuildOutline1(int divisor);
  // Triangles the outline did not reach: asks 508 with their number; false
  // (the operation ends, nothing written) unless answered Yes.
  bool UnconnectedConfirmed(const TModel3D& model);

  TPoly2D FPLm1;

 private:
  bool Rebuild(int nrOper);
  bool KeepInsideOutline();
  void ColourFromSource();
};

// Runs the built operation of a mode (build, trim, change) on the job's
// request; false for a mode whose operation is not built here.
bool RunBuiltInOperation(int mode, TExecutaCalculeModel& job);

}  // namespace plovit::terrain
