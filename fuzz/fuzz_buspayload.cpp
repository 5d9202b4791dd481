// The texts other editor windows send over the bus to the sector editor:
// the cell of a 10010 ("col;row;file"), the lists of 10101 .. 10104 and the
// search data of 10105 / 10106. Whatever they hold, the readers end; a cell
// selects only a cell of the table's data rows; a list read and written
// again keeps its lines without line breaks inside them; the search data
// is one record per seven lines.
#include "FuzzKit.h"
#include "SCProtocol.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  plovit::fuzz::FuzzSetUp();
  using namespace plovit::cadastre::gui;
  const size_t k = plovit::fuzz::FuzzPick(data, size, 3);
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
  if (k == 0) {
    const TEdCell c = ReadEdCellPayload(text);
    constexpr int cols = 18, first = 1, last = 40;
    const TEdCellSel s = EdCellSelection(c.Col, c.Row, cols, first, last);
    if (s.Kind != TEdCellSel::None && (s.Row < first || s.Row > last)) std::abort();
    if ((s.Kind == TEdCellSel::Cell || s.Kind == TEdCellSel::CellAndRow) && (s.Col < 1 || s.Col >= cols)) std::abort();
  } else if (k == 1) {
    const QStringList lines = ReadEdListPayload(text);
    const QStringList again = ReadEdListPayload(EdListPayload(lines));
    if (again.size() != lines.size()) std::abort();
    for (const QString& l : again)
      if (l.contains(QLatin1Char('\r')) || l.contains(QLatin1Char('\n'))) std::abort();
  } else {
    const std::vector<TEdFindRecord> r = ReadEdFindPayload(text);
    if (r.size() != size_t(ReadEdListPayload(text).size() / 7)) std::abort();
  }
  return 0;
}
