// The multiple-cadastre document batch over 40 works, each with a request
// and a declaration filled from their models and joined into the work's
// final PDF: the batch (the PDF list converts in chunks, one converter run
// per chunk, then the merge lists join each work's parts) against the same
// filled documents as RTF files converted by the converter's own run over
// all of them (one start, on a profile set up once and kept, as ours are)
// and joined by qpdf.
// Both sides must give every work's final PDF the same pages and text.
// Three rounds a side, taking turns; the row compares the medians.
#include "BenchTable.h"
#include "ConverterPeer.h"
#include "FileDocCad.h"
#include "FisPdf.h"
#include "FisaDateImob.h"
#include "GenCMDocBatch.h"
#include "Imobil.h"
#include "Imobile.h"
#include "ProcessFlag.h"
#include "RtfToPdf.h"
#include "SavePdf.h"
#include "WorkRowStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <map>

using namespace plovit;
using namespace plovit::cadastre;

namespace {

constexpr int kWorks = 40;

bool BenchCMWrite(const QString& file, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(file).absolutePath());
  QFile f(file);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray BenchCMTool(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return {};
  return p.readAllStandardOutput();
}

QString BenchCMText(const QString& pdf) {
  return QString::fromUtf8(BenchCMTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")})).simplified();
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (!documents::TOfficeConverter::IsAvailable()) {
    std::fprintf(stderr, "bench_cm_docbatch: the office converter is not installed\n");
    return 1;
  }
  QTemporaryDir dir;
  const QString works = dir.filePath(QStringLiteral("lucrari/"));
  const QString models = dir.filePath(QStringLiteral("modele/"));
  const QString ini = dir.filePath(QStringLiteral("Plovit.ini"));
  const QByteArray font = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Liberation Sans;}}\\f0\\fs24 ";
  if (!BenchCMWrite(models + QStringLiteral("Cerere receptie.rtf"), font + "CERERE DE RECEPTIE NR_LUCR\\par}") ||
      !BenchCMWrite(models + QStringLiteral("Declaratie.rtf"), font + "DECLARATIE NR_LUCR\\par}") ||
      !BenchCMWrite(ini, "[GridFilesGenProg]\r\nSave1=Nu\r\nSave2=Nu\r\nSave3=Nu\r\nSave4=Nu\r\nSave5=Nu\r\n"
                         "Save6=Nu\r\nSave7=Nu\r\nSave8=Nu\r\nSave9=Nu\r\n"
                         "[GridFilePdfDxfPAD]\r\nSave0=Nu\r\nSave1=Nu\r\n"
                         "[GridFilesDocsModels0]\r\nPath=" + models.toUtf8() +
                         "\r\nCountFiles=2\r\nFileIndex0=Cerere receptie.rtf\xC2\xA7\xC2\xA7\xC2\xA7" "Da\r\n"
                         "FileIndex1=Declaratie.rtf\xC2\xA7\xC2\xA7\xC2\xA7" "Da\r\n")) {
    std::fprintf(stderr, "bench_cm_docbatch: the fixture cannot be written\n");
    return 1;
  }
  // One property per work (a row with none has no folder).
  TImobile one;
  one.FOperType = 0;
  one.Add(new TImobil);
  const QString imobile = one.SaveToCsvString(u',');
  TMemRowStore rows(kCadMultiColCount, kWorks + 1);
  for (int r = 1; r <= kWorks; ++r) {
    rows.SetCell(wcIdTeren, r, QString::number(1000 + r));
    rows.SetCell(wcImobil, r, imobile);
    rows.SetCell(wcPersoane, r, QStringLiteral("0"));
  }
  TFileDocCad work(false);
  TOptCadMulti& o = work.OptCadMulti();
  o.SaveCPxml = o.SaveRTF = false;
  o.SavePDF = o.SaveDocFinPDF = true;
  o.ConfirmScr = false;
  gui::TCMDocBatchIn in;
  in.Folders.caleLucr = works;
  in.Folders.opt.DirFormatImob = QStringLiteral("Lucrarea NR_LUCR");
  in.Folders.iniFile = ini;
  in.Folders.dataLucr = 46375;
  in.DocFinFormat = QStringLiteral("Documentatie NR_LUCR");

  // Three rounds, the sides taking turns. Before each round's clock both
  // sides' outputs of the round before are removed (our works' folders, the
  // peer's PDFs), so that every round writes new files on both sides. The
  // peer's RTF files are the documents our first round filled, written
  // before its first clock.
  std::vector<std::pair<QByteArray, QString>> docs;  // the filled documents and their PDFs
  std::vector<std::pair<QString, QStringList>> finals;
  const QString peerDir = dir.filePath(QStringLiteral("peer/"));
  std::map<QString, QString> peerPdf;
  QStringList rtfs;
  bench::TRounds ours, peer;
  bool peerRan = true;
  for (int round = 0; round < 3; ++round) {
    // Ours: the batch as the editor runs it.
    QDir(works).removeRecursively();
    std::vector<std::pair<QByteArray, QString>> roundDocs;
    finals.clear();
    int errors = 0;
    ours.Add(bench::BestOf(1, [&] {
      ProcessRunning = true;
      documents::TPdfDataList list(nullptr, {});
      TDocCadOut out;
      out.PdfDataList = &list;
      gui::TCMDocBatch b = gui::SaveDocsBatchCM(rows, 1, kWorks, work, in, out);
      if (b.Rows != kWorks)
        std::fprintf(stderr, "bench_cm_docbatch: %d works of %d loaded (%s)\n", b.Rows, kWorks,
                     qPrintable(b.Failed.join(u' ') + out.Warnings.join(u' ')));
      for (int i = 0; i < list.Count(); ++i)
        roundDocs.emplace_back(list.GetPdfData(i).InData, list.GetPdfData(i).FileNamePdf);
      for (const auto& m : b.MergeLists) {
        QStringList parts;
        for (int i = 0; i < m->Count(); ++i) parts << m->GetFileItem(i).FileName;
        finals.emplace_back(m->PdfFileName, parts);
      }
      list.StartSave(210, 297, 5, QThread::NormalPriority);
      list.WaitFor();
      errors += list.NrError();
      documents::TPdfMergeLists merges(nullptr, {});
      for (auto& m : b.MergeLists) merges.Add(std::move(m));
      merges.StartSave(210, 297, 5, QThread::NormalPriority);
      merges.WaitFor();
      errors += merges.NrError();
    }));
    if (errors != 0 || int(finals.size()) != kWorks || int(roundDocs.size()) != 2 * kWorks ||
        (round > 0 && roundDocs != docs)) {
      std::fprintf(stderr, "bench_cm_docbatch: the batch failed in round %d (errors %d, %zu finals, %zu documents)\n",
                   round + 1, errors, finals.size(), roundDocs.size());
      return 1;
    }
    if (round == 0) {
      docs = std::move(roundDocs);
      QDir().mkpath(peerDir);
      for (size_t i = 0; i < docs.size(); ++i) {
        rtfs << peerDir + QStringLiteral("d%1.rtf").arg(i);
        if (!BenchCMWrite(rtfs.back(), docs[i].first)) return 1;
        peerPdf[docs[i].second] = peerDir + QStringLiteral("d%1.pdf").arg(i);
      }
    }
    // The peer: the filled documents through one converter run; each work
    // joined by qpdf.
    for (const auto& [ourPdf, pdf] : peerPdf) QFile::remove(pdf);
    for (size_t k = 0; k < finals.size(); ++k) QFile::remove(peerDir + QStringLiteral("final%1.pdf").arg(k));
    bool ran = false;
    peer.Add(bench::BestOf(1, [&] {
      ran = bench::ConvertManyFiles(rtfs, peerDir);
      for (size_t k = 0; k < finals.size(); ++k) {
        QStringList args{QStringLiteral("--empty"), QStringLiteral("--pages")};
        for (const QString& part : finals[k].second) args << peerPdf[part];
        args << QStringLiteral("--") << peerDir + QStringLiteral("final%1.pdf").arg(k);
        BenchCMTool(QStringLiteral("qpdf"), args);
      }
    }));
    peerRan = peerRan && ran;
  }
  if (!peerRan) {
    bench::TableDisagree("CM document batch of 40 works", "the converter's run failed");
    return 1;
  }
  // Both sides agree on every work's final PDF before the ratio.
  for (size_t k = 0; k < finals.size(); ++k) {
    const QString a = finals[k].first, p = peerDir + QStringLiteral("final%1.pdf").arg(k);
    const int na = bench::QpdfPageCount(a), np = bench::QpdfPageCount(p);
    const QString ta = BenchCMText(a), tp = BenchCMText(p);
    if (na != 2 || na != np || ta != tp || !ta.contains(QStringLiteral("%1").arg(1001 + int(k)))) {
      bench::TableDisagree("CM document batch of 40 works",
                           QStringLiteral("work %1: %2 / %3 pages, \"%4\" / \"%5\"")
                               .arg(k + 1).arg(na).arg(np).arg(ta, tp).toStdString());
      return 1;
    }
  }
  std::printf("document batch of %d works (%zu documents): %s; the converter's run over all + qpdf: %s\n", kWorks,
              docs.size(), ours.Text().c_str(), peer.Text().c_str());
  bench::TableRow("CM document batch of 40 works", ours,
                  "the converter's one start over the 80 filled RTF files (profile seeded and kept from round to round as ours, files written "
                  "before its clock) + qpdf joining each work",
                  peer);
  return 0;
}
