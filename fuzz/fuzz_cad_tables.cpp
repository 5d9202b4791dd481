// The small CAD tables: the text pairs of the exchange file, the coded
// points joined into figures, and the detachments table file read and
// written again.
#include "FisCod.h"
#include "FisCoo.h"
#include "FuzzKit.h"
#include "JoinPct.h"
#include "ReplTxt.h"
#include "TabDet.h"

#include <QByteArray>

using namespace plovit;
using namespace plovit::survey;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::FuzzSetUp();
  const size_t k = fuzz::FuzzPick(data, size, 3);
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  if (k == 0) {
    QList<TReplRow> rows = ReadReplPairs(bytes);
    AddReplAffix(rows, QStringLiteral("P"), true);
    ReplUnmappableChars(rows);
    ReplAnswerBytes(rows);
  } else if (k == 1) {
    CodeTable() = TCodeTable();
    CodeTable().Entries.push_back({"ST", "START", 1, ckNone, {}, 0});
    CodeTable().Entries.push_back({"B", "b", 1, ckBlock, "B", 1});
    TCoo coo(fuzz::FuzzFile(data, size, QStringLiteral("p.$$$")), QLatin1Char(';'), kTipCsv, 1, 8, 8, 8, 8,
             puMeter, false, false);
    coo.LoadFromFile();
    QList<TRecCoo> pts;
    for (int i = 0; i < coo.Size() && i < 2000; ++i) pts.append(coo.GetE(i));
    TJoinSinks sinks;
    sinks.Polyline = [](const TPoly2D& p) { (void)p.Count(); };
    JoinPoints(pts, false, sinks);
    for (TRecCoo& p : pts) ClassifyJoinPoint(p);
    JoinPoints(pts, true, sinks);
  } else {
    TTabDetOptions o;
    o.ShowOpening = true;
    o.CsvSep = u'|';
    for (const char* name : {"t.det", "t.CSV"}) DetFileBytes(ReadDetBytes(bytes, o, name), o, name);
  }
  return 0;
}
