// The drawings a CAD batch makes from the names its dialog gave, and the
// lines its report ends with. No widgets here: the window gives its texts
// (line of the language file, the Romanian text) and the report's sink.
#pragma once

#include "EditingNames.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "GenCMDwgBatch.h"

namespace plovit::cadastre {
class TWorkRowStore;
}

namespace plovit::cadastre::editing {

struct TCMDocFoldersIn;

using TCMTextFn = std::function<QString(int line, const char* romanian)>;
// A line of the report (bold: a heading).
using TCMLineFn = std::function<void(const QString& line, bool bold)>;

// The PAD drawings of rows top..bottom named in names (indexed by row; the
// first data row is 1): each named row's drawing, then one a new property
// of its division. A property the division gives no drawing name is left
// out and said through unnamed (and on stderr).
std::vector<TCMDrawJob> PadDrawJobsCM(const TWorkRowStore& rows, int top, int bottom, const QStringList& names,
                                      const TCMDocFoldersIn& folders, const TCMTextFn& text,
                                      const std::function<void(const QString& why)>& unnamed);

// The PIT drawings of rows top..bottom named in names, one a row.
std::vector<TCMDrawJob> PitDrawJobsCM(int top, int bottom, const QStringList& names);

// One indented line a job that did not save ("Rândul r: why"; also on
// stderr). limitMs: the wait's limit, said for a job that timed out.
void CadBatchJobLinesCM(const TCMDrawBatch& result, int limitMs, const TCMTextFn& text, const TCMLineFn& line);

// The batch's closing lines: the rule, how it ended (stopped: the user
// stopped it) and savedText with the count of drawings saved (0 when stopped).
void CadBatchClosingLinesCM(const TCMDrawBatch& result, bool stopped, const QString& savedText, const TCMLineFn& line);

}  // namespace plovit::cadastre::editing
