// The drawing's data the CAD side writes for the sector editor (work
// information, supplementary information, renamed handles, property records
// in every layout with outlines and buildings, compressed cell texts) and
// its answer to a save into the drawing: files any program can write.
// Whatever they hold, the reading ends; a refused list says why; the rows
// made are the properties counted; a version outside the accepted range
// reads no property; an answer's handles are hexadecimal.
#include "FileDocCad.h"
#include "FuzzKit.h"
#include "GenSCRecords.h"
#include "SCCadAnswers.h"
#include "WorkRowStore.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  plovit::fuzz::FuzzSetUp();
  using namespace plovit::cadastre;
  using namespace plovit::cadastre::gui;
  const size_t k = plovit::fuzz::FuzzPick(data, size, 2);
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
  const QStringList lines = text.split(QLatin1Char('\n'));
  if (k == 0) {
    TMemRowStore rows(kSectorColCount, 1);
    const TSCRecordsRead res = ReadCadRecordsSC(lines, rows, TSCRecordDefaults());
    if (res.refused) {
      if (res.why.isEmpty()) std::abort();
      if (res.refusedMsg != 0 && res.refusedMsg != 291 && res.refusedMsg != 2911) std::abort();
      return 0;
    }
    if (res.props != rows.RowCount() - rows.FixedRows()) std::abort();
    if (res.voted && res.votedSectNr.isEmpty()) std::abort();
  } else {
    TSCSaveImobAnswer answer;
    QString why;
    if (!ParseSaveImobAnswerSC(lines, answer, &why)) {
      if (why.isEmpty()) std::abort();
      return 0;
    }
    // Every handle taken is hexadecimal (a land without one stays empty).
    const auto hex = [](const QString& h) {
      for (QChar c : h)
        if (!c.isDigit() && !QStringLiteral("abcdefABCDEF").contains(c)) return false;
      return true;
    };
    for (const TSCImobRecord& r : answer.records) {
      if (!hex(r.handle)) std::abort();
      for (const QString& h : r.constr)
        if (h.isEmpty() || !hex(h)) std::abort();
    }
  }
  return 0;
}
