// Rewriting images in another type, depth, colours or orientation (the job
// of IMH) and compressing one file to TIFF (the job of TIF). The source is
// never lost: the new image is written beside it and takes its name in one
// rename, the original stays as "<name>.bk<n>" (also when the type
// changes), a failure or a stop leaves the source as it was, and a new name
// that an unrelated file already holds is made unique ("_1", "_2" …) so
// that no file is replaced.
#pragma once

#include "ImgJob.h"

namespace plovit::imagery {

// The name itself when no file holds it, else the first of "<base>_1<ext>",
// "<base>_2<ext>" … that is free.
QString UniqueFileName(const QString& fileName);

class TProcesareFormat : public TProcesareBitmap {
  Q_OBJECT
 public:
  using TProcesareBitmap::TProcesareBitmap;

 protected:
  void DoSchimbaFormat() override;
  void DoCompressTiff() override;

 private:
  // The job record's output of another type given a name no file holds.
  void MakeOutputNameUnique();
};

}  // namespace plovit::imagery
