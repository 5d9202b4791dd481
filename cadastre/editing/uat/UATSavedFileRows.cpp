#include "UATSavedFileRows.h"

#include <cstdio>

#include "FileDocCad.h"
#include "GenUATRules.h"
#include "UATMessages.h"
#include "UATSectorRows.h"
#include "WorkRowStore.h"

namespace plovit::cadastre::editing {

TUATSavedFileRows RereadRowsOfSavedFileUAT(TWorkRowStore& rows, const QString& file,
                                           const std::function<QString(int row)>& fileOf, const QString& sectorDir,
                                           const TUATRowFillOptions& opts,
                                           const std::function<QString(int line, const char* romanian)>& text,
                                           const std::function<void(const QString& text)>& line,
                                           const std::function<void(int row)>& done) {
  TUATSavedFileRows out;
  out.Rows = UATRowsOfFile(rows.RowCount(), fileOf, file);
  if (out.Rows.empty()) return out;
  rows.BeginUndoStep();
  for (int r : out.Rows) {
    const QString full = fileOf(r);
    TFileDocCad work(true);
    int32_t ver = 0;
    const TReadResult read = work.LoadFromSCxmlFileToStrArray(full, true, ver);
    if (read) {
      const TUATRowFill fill = UpdateSectRowFromFile(rows, r, work, full, UATShortFileName(sectorDir, full), full, opts);
      out.Changed = out.Changed || fill.Changed;
      if (line) {
        line(UATRowFillTitle(r, work.Info().SectNr, UATShortFileName(sectorDir, full)));
        for (const TUATFillLine& l : UATRowFillLines(fill)) line(QStringLiteral("  ") + l.Text);
      }
    } else {
      // The row keeps what it had: a file that does not read now is no
      // reason to lose its data.
      std::fprintf(stderr, "The sector file \"%s\" saved by a sector editor could not be read again: %s\n",
                   qPrintable(full), qPrintable(read.reason));
      if (line) {
        line(UATRowFillTitle(r, rows.Cell(kUATColSectNr, r), UATShortFileName(sectorDir, full)));
        line(text(9400, "  - fişierul nu poate fi citit, rândul a rămas neschimbat"));
      }
    }
    if (done) done(r);
  }
  rows.EndUndoStep();
  return out;
}

}  // namespace plovit::cadastre::editing
