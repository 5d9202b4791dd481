// The Google Earth outputs of a work and of a UAT (modules WorkOutputsGE,
// WorkOutputsUATGE): the immovables of a sector or multiple-cadastre work,
// their postal numbers grouped by locality and street, and the sectors,
// postal numbers and immovables of a whole UAT. Each output makes one Google
// Earth object (frame/coordix, MakeTransformEntitiesGE) over the chosen
// transformation model, adds its entities, transforms them, and either opens
// them in the viewer under a temporary name in the run's private folder or
// saves them to a file (UTF-16). The result is true when something was
// opened or saved; reason (when given) says why not.
#pragma once

#include "CoordixLib.h"
#include "DrawToGE.h"
#include "OptDrawGE.h"
#include "OptWorkVUD.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace plovit::cadastre {

class TFileDocCad;

// The transformation model of an output (an empty file: the default model).
struct TGEModelArgs {
  QString ModelFileName;
  int ModelIndex = 0;
  bool UseReversed = false;
  QString GridFilesPath;
};

// ---- a work (the editor's rows, WorkOutputsGE.cpp)

// The immovables of a sector work, or only those of currentRow with
// drawOnlyCurrentRow; with the option PtsDrawPts all their points as one
// group. A work without rows bound to an editor gives false.
bool SaveToKmlFileSC(TFileDocCad& doc, bool openWithGE, const QString& fileName, const cadastre::TOptDrawGE& opt,
                     const TGEModelArgs& model, int nrZecDist, const QString& umDist, bool drawOnlyCurrentRow,
                     int currentRow, QString* reason = nullptr);
// The same for a multiple-cadastre work: every property of a row.
bool SaveToKmlFileCM(TFileDocCad& doc, bool openWithGE, const QString& fileName, const cadastre::TOptDrawGE& opt,
                     const TGEModelArgs& model, int nrZecDist, const QString& umDist, bool drawOnlyCurrentRow,
                     int currentRow, QString* reason = nullptr);
// The postal numbers of the work, one group per street in a folder per
// locality of the work's UAT (WorkOutputsRenns.cpp places them).
bool SaveNrPostToKmlFile(TFileDocCad& doc, bool openWithGE, const QString& fileName,
                         const cadastre::TOptDrawGE& opt, const cadastre::TOptNrPost& optNrPost,
                         const TGEModelArgs& model, QString* reason = nullptr);
// ---- shared by the outputs

// One output from its set-up to its end: the defaults of the kind (2 land
// identifier, 1 parcel, 3 sector), the Google Earth object with the program's
// name, version, web address, the drawing options and the place name.
class TWorkGEOutput {
 public:
  TWorkGEOutput(int kind, const TGEModelArgs& model, const cadastre::TOptDrawGE& opt, bool drawNrPost);
  ~TWorkGEOutput();
  TWorkGEOutput(const TWorkGEOutput&) = delete;
  TWorkGEOutput& operator=(const TWorkGEOutput&) = delete;

  // False when the model is not loaded (the library has told the user).
  bool Ok() const;
  frame::TTransformEntitiesGE& GE() { return *FGE; }
  void SetPlaceName(const QString& name);
  // Adds an entity; its index.
  int AddEntity(const TGEEntityProperties& p);
  void AddPoint(int entIndex, const QString& name, double first, double second);
  int Count() const { return FCount; }
  void SetCount(int n) { FCount = n; }
  // The end: nothing added, or a failed transformation, gives false;
  // otherwise opened under tempName (its "/" and "\" replaced) or saved.
  bool Finish(bool openWithGE, const QString& fileName, const QString& tempName, QString* reason);

 private:
  std::unique_ptr<frame::TTransformEntitiesGE> FGE;
  int FCount = 0;
};

// The immovables of a sector work without rows of an editor (read with
// parcels) whose land destination is destIndex (-1: all), added to out; one
// entity index per entity, imobCount grows by one per land added. Stops when
// ProcessRunning is cleared.
void SaveToEntsGE(const TFileDocCad& doc, TWorkGEOutput& out, const cadastre::TOptDrawGE& opt, int nrZecDist,
                  const QString& umDist, int8_t destIndex, int& imobCount);

// "Extravilan", "Intravilan", "Mixt" by the destination index, else empty.
QString WorkGEDestName(int dest);

}  // namespace plovit::cadastre
