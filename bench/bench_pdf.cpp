// PDF batches: a batch of data sheets converted by the building list (each
// worker converts its documents in chunks through one converter run) with the
// lookup cache off, against the converter's own run over the same sheets as
// RTF files (one start for all of them, as a plain script converts a folder,
// on a profile set up once and kept, as ours are); beside it the lookup
// cache's gain (the same batch with the cache against it without). Both must
// give every sheet as one page with the same text. Three rounds a side,
// taking turns; the rows compare the medians.
#include "BenchTable.h"
#include "ConverterPeer.h"
#include "FisPdf.h"
#include "ProcessFlag.h"
#include "RtfToPdf.h"
#include "SavePdf.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

using namespace plovit;

namespace {

QByteArray Sheet(int i) {
  return QByteArray("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Liberation Sans;}}\\f0\\fs24 Fi\\uc1\\u537 s"
                    "a imobilului nr. ") + QByteArray::number(i) + "\\par}";
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (!documents::TOfficeConverter::IsAvailable()) {
    std::fprintf(stderr, "bench_pdf: the office converter is not installed\n");
    return 1;
  }
  const int n = 16;
  QTemporaryDir dir;
  // The peer's inputs are written before any clock starts.
  QStringList rtfs;
  QDir().mkpath(dir.filePath(QStringLiteral("peer")));
  for (int i = 0; i < n; ++i) {
    rtfs << dir.filePath(QStringLiteral("peer/s%1.rtf").arg(i));
    QFile f(rtfs.back());
    if (!f.open(QIODevice::WriteOnly) || f.write(Sheet(i)) != Sheet(i).size()) return 1;
  }
  // Three rounds, the sides taking turns; each side's PDFs of the round
  // before are removed before its clock starts, so that every round writes
  // new files on both sides.
  auto removeOutputs = [&](const char* pattern) {
    for (int i = 0; i < n; ++i) QFile::remove(dir.filePath(QString::fromLatin1(pattern).arg(i)));
  };
  bench::TRounds batch, cached, many;
  bool peerRan = true;
  auto runBatch = [&](bool cache) {
    documents::TOfficeConverter::SetLookupCacheOn(cache);
    removeOutputs("b%1.pdf");
    const double seconds = bench::BestOf(1, [&] {
      ProcessRunning = true;
      documents::TPdfDataList list(nullptr, {});
      for (int i = 0; i < n; ++i)
        list.Add(Sheet(i), {}, dir.filePath(QStringLiteral("b%1.pdf").arg(i)), {}, {}, {}, {}, false);
      list.StartSave(210, 297, 5, QThread::NormalPriority);
      list.WaitFor();
      if (list.NrError() != 0) std::fprintf(stderr, "bench_pdf: batch error %d\n", list.NrError());
    });
    documents::TOfficeConverter::SetLookupCacheOn(true);
    return seconds;
  };
  for (int round = 0; round < 3; ++round) {
    cached.Add(runBatch(true));
    // The cache off last, so that its PDFs are those checked.
    batch.Add(runBatch(false));
    removeOutputs("peer/s%1.pdf");
    bool ran = false;
    many.Add(bench::BestOf(1, [&] { ran = bench::ConvertManyFiles(rtfs, dir.filePath(QStringLiteral("peer"))); }));
    peerRan = peerRan && ran;
  }
  std::printf("batch of %d sheets: cache off %s, on %s; the converter's own run over the %d files: %s\n", n,
              batch.Text().c_str(), cached.Text().c_str(), n, many.Text().c_str());
  auto text = [](const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
  };
  for (int i = 0; i < n; ++i) {
    const QString b = dir.filePath(QStringLiteral("b%1.pdf").arg(i)), s = dir.filePath(QStringLiteral("peer/s%1.pdf").arg(i));
    if (!peerRan || bench::QpdfPageCount(b) != 1 || bench::QpdfPageCount(s) != 1 || text(b) != text(s) ||
        text(b).isEmpty()) {
      std::fprintf(stderr, "bench_pdf: sheet %d missing or different\n", i);
      bench::TableDisagree("PDF batch of 16 sheets", "a sheet is missing or its text differs");
      return 1;
    }
  }
  bench::TableRow("PDF batch of 16 sheets, cache off", batch,
                  "the converter's one start over the 16 RTF files, profile seeded and kept from round to round as ours, files written before its clock",
                  many);
  bench::TableRow("PDF batch of 16 sheets, the lookup cache's gain", cached, "the same batch with the cache off", batch);
  return 0;
}
