// Trimming a model along a limit (command TRM) and re-cutting it with new
// breaklines (CHM): the model's outline grown from its triangles, the model
// rebuilt in the result mesh from all its triangle sides, the limit or the
// breaklines cut in, the faces inside the outline kept (and, for trimming,
// those on the side of the picked point dropped), each face coloured from
// the source triangle under it.
//
// Joining two models (JNM): each model rebuilt in a mesh of its own with
// the other's outline cut in, only what does not lie inside the other kept,
// both merged into the result mesh with the breaklines, the gap or overlap
// between them closed by stitching edges from the shorter outline's
// vertices to the nearest vertices of the longer, the faces of the joined
// area kept, each coloured from the model it lies in.
#pragma once

#include "MakeModel.h"
#include "Model3D.h"

namespace plovit::terrain {

class TModelRework : public TModelBuild {
 public:
  using TModelBuild::TModelBuild;

  void TrimM3D();
  void ChangeM3D();
  void JoinM3D();
  // Every side of every triangle of the model inserted with both end
  // heights; false on a mesh error (reported) or a stop.
  bool InsertModelEdges(const TModel3D& model, TMesh& mesh, TInterpType interpType);
  // The outline FPLm1 of the first model; divisor scales the percentage.
  void BuildOutline1(int divisor);
  // The outline FPLm2 of the second model (the progress goes on from the first's).
  void BuildOutline2(int divisor);
  // The same outline through other hooks (a worker's: no progress, its own
  // stop), beside the first model's being built with the job's.
  void BuildOutline2With(const TModelJobHooks& hooks);
  // Triangles the outline did not reach: asks 508 with their number; false
  // (the operation ends, nothing written) unless answered Yes.
  bool UnconnectedConfirmed(const TModel3D& model);

  TPoly2D FPLm1;
  // Joining: the second model's outline, the joint outline and the outer
  // rings of both outlines; the two rebuilt models.
  TPoly2D FPLm2, FPLm3, FPLmax1, FPLmax2;
  TMesh FMesh1, FMesh2;
  // How the join went: the outlines cross (or have no joint outline), one
  // model's outer ring holds the other's.
  bool Crossing = false, Contains1 = false, Contains2 = false;

 private:
  void BuildOutline(TModel3D& m, int startTri, TPoly2D& poly, int divisor, int limit, const TModelJobHooks& h,
                    int& nrAdit);
  bool JoinRebuild();
  bool JoinCutOutlines();
  bool JoinMerge();
  void JoinKeepAndWrite();
  int FNrAdit = 0;
  bool Rebuild(int nrOper);
  bool KeepInsideOutline();
  void ColourFromSource();
};

}  // namespace plovit::terrain
