// The works the CAD side writes for the multiple-cadastre editor (header,
// supplementary information, work records with outlines, sub-properties and
// buildings, compressed cell texts), a file any program can write: whatever
// it holds, the reading ends, names only cells of the rows it made, and a
// version outside the accepted range reads no work.
#include "FileDocCad.h"
#include "FuzzKit.h"
#include "GenCMRecords.h"
#include "WorkRowStore.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  plovit::fuzz::FuzzSetUp();
  using namespace plovit::cadastre;
  using namespace plovit::cadastre::gui;
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
  TMemRowStore rows(kCadMultiColCount, 1);
  const TCMRecordsRead res = ReadCadRecordsCM(text.split(QLatin1Char('\n')), rows, TCMRecordDefaults());
  if (res.works > rows.RowCount() - rows.FixedRows()) std::abort();
  for (const QPoint& c : res.inflateFailed)
    if (c.y() < rows.FixedRows() || c.y() >= rows.RowCount() || !rows.Cell(c.x(), c.y()).isEmpty()) std::abort();
  if (res.refusedMsg != 0 && res.refusedMsg != 291 && res.refusedMsg != 2911) std::abort();
  return 0;
}
