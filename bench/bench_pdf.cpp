// PDF batches: a batch of data sheets converted by the building list (each
// worker converts its documents in chunks through one converter run) against
// the same sheets converted one converter start each.
#include "BenchTable.h"
#include "FisPdf.h"
#include "ProcessFlag.h"
#include "RtfToPdf.h"
#include "SavePdf.h"

#include <QCoreApplication>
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
  const double batch = bench::BestOf(1, [&] {
    ProcessRunning = true;
    documents::TPdfDataList list(nullptr, {});
    for (int i = 0; i < n; ++i)
      list.Add(Sheet(i), {}, dir.filePath(QStringLiteral("b%1.pdf").arg(i)), {}, {}, {}, {}, false);
    list.StartSave(210, 297, 5, QThread::NormalPriority);
    list.WaitFor();
    if (list.NrError() != 0) std::fprintf(stderr, "bench_pdf: batch error %d\n", list.NrError());
  });
  const double single = bench::BestOf(1, [&] {
    for (int i = 0; i < n; ++i) {
      bool createError = false;
      documents::RtfBufferToPdf(Sheet(i), dir.filePath(QStringLiteral("s%1.pdf").arg(i)), false, {}, createError);
    }
  });
  std::printf("batch of %d sheets: %.2f s; one converter start each: %.2f s\n", n, batch, single);
  for (int i = 0; i < n; ++i) {
    int eb = 0, es = 0;
    if (documents::PdfPageCount(dir.filePath(QStringLiteral("b%1.pdf").arg(i)), eb) != 1 ||
        documents::PdfPageCount(dir.filePath(QStringLiteral("s%1.pdf").arg(i)), es) != 1) {
      std::fprintf(stderr, "bench_pdf: sheet %d missing\n", i);
      return 1;
    }
  }
  bench::TableRow("PDF batch of 16 sheets", batch, "one converter start each", single);
  return 0;
}
