// What the UAT editor's side of the limits window (TRozIRILimits) asks of
// the window beyond the parts' common host: the limits window kept, the
// docking part, and what the limits window asks whenever.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

#include "RozIRIHost.h"

namespace plovit::cadastre::gui {

class TRozIRILimitsHost : public virtual TRozIRIHost {
 public:
  // The limits window made, kept; the docking part.
  virtual void KeepFormLimUAT(TFormLimUAT* form) = 0;
  virtual TRozIRIDock& Dock() const = 0;
  // What the limits window asks whenever: the county's index and the UAT's
  // code (-1 and 0 without them), the tarlale of every sector (none while
  // the window goes).
  // The work whose limits the window shows (made before the window's parts).
  virtual TWorkDocument& WorkDocument() = 0;
  virtual void SirutaForLimits(int& countyIndex, int32_t& siruta) const = 0;
  virtual QStringList TarlaleOfSectors() = 0;

 protected:
  ~TRozIRILimitsHost() = default;
};

}  // namespace plovit::cadastre::gui
