// The CAD side's answer after a drawing of the multiple-cadastre table, a
// file any program can write: an answer that is refused says why and
// changes nothing; one that reads is written into a small table in one
// undo step that takes it back exactly.
#include "FileDocCad.h"
#include "FuzzKit.h"
#include "GenCMAnswer.h"
#include "WorkRowStore.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  plovit::fuzz::FuzzSetUp();
  using namespace plovit::cadastre;
  using namespace plovit::cadastre::gui;
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
  const QStringList lines = text.split(QLatin1Char('\n'));
  TCMDrawAnswer a;
  QString why;
  if (!ParseDrawAnswerCM(lines, a, &why)) {
    if (why.isEmpty()) std::abort();  // a refusal always says why
    return 0;
  }
  TMemRowStore rows(kCadMultiColCount, 4);
  rows.SetCell(wcIdTeren, 1, QStringLiteral("1"));
  rows.SetCell(wcImobil, 2, QStringLiteral("1,CG"));
  QStringList before;
  for (int r = 0; r < rows.RowCount(); ++r)
    for (int c = 0; c < rows.ColCount(); ++c) before << rows.Cell(c, r);
  ApplyDrawAnswerCM(rows, a, QString(), false);
  if (rows.UndoStack() && rows.UndoStack()->CanUndo()) {
    rows.UndoStack()->Undo();
    QStringList after;
    for (int r = 0; r < rows.RowCount(); ++r)
      for (int c = 0; c < rows.ColCount(); ++c) after << rows.Cell(c, r);
    if (after != before) std::abort();
  }
  return 0;
}
