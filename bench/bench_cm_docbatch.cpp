// The multiple-cadastre document batch over 40 works, each with the
// program's own models of "Prima inregistrare imobil" (the request and the
// declaration) filled and joined into the work's final PDF, with the lookup
// cache off: the batch (the fill of the models, the PDF list converting in
// chunks, one converter run per chunk, then the merge lists joining each
// work's parts) against what a competent script does with the same models
// and the same values: python3 filling every model in one pass of
// replacements (one pattern of the names the model holds, the longest
// first), the converter's own run over all the filled files (one start, on a
// profile set up once and kept, as ours are) and qpdf joining each work, all
// inside its clock. The values are handed to the script as a data export
// would hand them (each work's text of every name its models hold), made
// before any clock.
// Beside it: the lookup cache's gain (our batch with the cache against the
// same batch without it), and the fill alone (the 80 models completed into
// their RTF bytes) against the script's pass over the same models, timed
// inside the script.
// Both sides must give every filled document the same bytes and every work's
// final PDF the same pages and text. Three rounds a side, taking turns; the
// rows compare the medians (nine rounds a side for the fill alone).
#include "AttribInterpret.h"
#include "AttribTable.h"
#include "BenchTable.h"
#include "ConverterPeer.h"
#include "DocReplace.h"
#include "FileDocCad.h"
#include "FisPdf.h"
#include "FisaDateImob.h"
#include "GenCMDocBatch.h"
#include "GenCMDocFolders.h"
#include "Imobil.h"
#include "Imobile.h"
#include "ProcessFlag.h"
#include "RtfToPdf.h"
#include "SavePdf.h"
#include "WorkRowStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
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

QByteArray BenchCMRead(const QString& file) {
  QFile f(file);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The script: every model filled for every work in one pass of replacements
// (the values of each work and model from the export), the documents kept in
// memory; "time" prints the seconds of the pass (the export read before),
// "batch" is timed from outside. Then the documents written as d<i>.rtf.
const char* kFillPeer = R"(
import json, re, sys, time
mode, exportFile, outdir = sys.argv[1], sys.argv[2], sys.argv[3]
job = json.load(open(exportFile, encoding='utf-8'))
def fill():
    pats = [re.compile('|'.join(map(re.escape, sorted(n, key=len, reverse=True)))) if n else None
            for n in job['names']]
    docs = []
    for values in job['works']:
        for m, path in enumerate(job['models']):
            text = open(path, 'rb').read().decode('latin-1')
            if pats[m] is not None:
                v = values[m]
                text = pats[m].sub(lambda g: v[g.group()], text)
            docs.append(text.encode('latin-1'))
    return docs
t = time.perf_counter()
docs = fill()
el = time.perf_counter() - t
for i, b in enumerate(docs):
    with open('%s/d%d.rtf' % (outdir, i), 'wb') as f:
        f.write(b)
if mode == 'time':
    print(el)
)";

bool BenchCMPeer(const QString& mode, const QString& exportFile, const QString& outDir, QByteArray* out = nullptr) {
  QProcess p;
  p.start(QString::fromLatin1(bench::PeerPython()), {QStringLiteral("-c"), QString::fromLatin1(kFillPeer), mode, exportFile, outDir});
  if (!p.waitForFinished(300000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
    std::fprintf(stderr, "bench_cm_docbatch: the script failed: %s\n", p.readAllStandardError().constData());
    return false;
  }
  if (out) *out = p.readAllStandardOutput();
  return true;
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
  const QString shipped = QStringLiteral(PLOVIT_SOURCE_DIR "/data/Documente model cadastru/Prima inregistrare imobil/");
  const QStringList modelNames{QStringLiteral("1 - Cerere de receptie si inscriere.rtf"),
                               QStringLiteral("2 - Declaratie identificare imobil.rtf")};
  QStringList modelFiles;
  for (const QString& m : modelNames) {
    modelFiles << models + m;
    const QByteArray bytes = BenchCMRead(shipped + m);
    if (bytes.isEmpty() || !BenchCMWrite(modelFiles.back(), bytes)) {
      std::fprintf(stderr, "bench_cm_docbatch: the model %s cannot be copied\n", qPrintable(shipped + m));
      return 1;
    }
  }
  if (!BenchCMWrite(ini, "[GridFilesGenProg]\r\nSave1=Nu\r\nSave2=Nu\r\nSave3=Nu\r\nSave4=Nu\r\nSave5=Nu\r\n"
                         "Save6=Nu\r\nSave7=Nu\r\nSave8=Nu\r\nSave9=Nu\r\n"
                         "[GridFilePdfDxfPAD]\r\nSave0=Nu\r\nSave1=Nu\r\n"
                         "[GridFilesDocsModels0]\r\nPath=" + models.toUtf8() +
                         "\r\nCountFiles=2\r\nFileIndex0=" + modelNames[0].toUtf8() + "\xC2\xA7\xC2\xA7\xC2\xA7" "Da\r\n"
                         "FileIndex1=" + modelNames[1].toUtf8() + "\xC2\xA7\xC2\xA7\xC2\xA7" "Da\r\n")) {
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

  // The export the script is handed: for each model the names of the table
  // it holds (in the table's order), and for each work and model the text
  // of each of them as the model takes it. The footnote and the survey
  // description are handed filled, as the program fills the names in them.
  struct TName {
    TAtribType at;
    int index;
    QString name;
  };
  std::vector<std::vector<TName>> held(modelFiles.size());
  QJsonArray namesJson;
  {
    const TLstTipAtrib& table = DefaultLstTipAtrib();
    for (qsizetype m = 0; m < modelFiles.size(); ++m) {
      const QString text = QString::fromLatin1(BenchCMRead(modelFiles[m]));
      QJsonArray names;
      QSet<QString> seen;
      auto add = [&](TAtribType at, int index, const QString& name) {
        if (name.isEmpty() || seen.contains(name) || !text.contains(name)) return;
        seen.insert(name);
        held[size_t(m)].push_back({at, index, name});
        names.append(name);
      };
      add(atNOTA_SUBSOL, 0, table[atNOTA_SUBSOL].id);
      add(atDESC_OPER_MAS, 0, table[atDESC_OPER_MAS].id);
      for (int i = 0; i < kAtribCount; ++i) {
        if (i == atNOTA_SUBSOL) continue;
        if (!IsIndexedAtrib(i)) {
          add(TAtribType(i), 0, table[i].id);
          continue;
        }
        for (int index = i == atBIFA_XX ? 5 : 99; index >= 1; --index)
          add(TAtribType(i), index, GetIndexedAtribName(table[i].id, index));
      }
      namesJson.append(names);
    }
  }
  QJsonArray worksJson;
  ForEachRowFolderCM(rows, 1, kWorks, in.Folders, [&](int, const QString&, bool, TAttribInterpret& ai, editing::TCMRowData&) {
    QJsonArray perModel;
    for (qsizetype m = 0; m < modelFiles.size(); ++m) {
      const QString base = QFileInfo(modelFiles[m]).completeBaseName();
      QJsonObject values;
      for (const TName& n : held[size_t(m)]) {
        QString v = AtribTextForModel(ai.GetStrAtrib(n.at, base, n.index), dmkRtf);
        if (n.at == atNOTA_SUBSOL || n.at == atDESC_OPER_MAS) v = ReplaceDocAttributes(ai, v, base);
        values.insert(n.name, v);
      }
      perModel.append(values);
    }
    worksJson.append(perModel);
    return true;
  });
  QDir(works).removeRecursively();
  QJsonArray modelsJson;
  for (const QString& m : modelFiles) modelsJson.append(m);
  const QString exportFile = dir.filePath(QStringLiteral("export.json"));
  if (worksJson.size() != kWorks ||
      !BenchCMWrite(exportFile, QJsonDocument(QJsonObject{{QStringLiteral("models"), modelsJson},
                                                     {QStringLiteral("names"), namesJson},
                                                     {QStringLiteral("works"), worksJson}})
                              .toJson(QJsonDocument::Compact))) {
    std::fprintf(stderr, "bench_cm_docbatch: the export cannot be made (%lld works)\n", qlonglong(worksJson.size()));
    return 1;
  }

  // The fill alone: our 80 completions into RTF bytes (each work's data
  // loaded outside the clock, as the script's export is read outside its),
  // against the script's pass; the documents must be the same bytes.
  const QString fillDir = dir.filePath(QStringLiteral("fill"));
  QDir().mkpath(fillDir);
  // Nine rounds a side: a round is short, and a load that comes and goes
  // meets it or not.
  bench::TRounds fillOurs, fillPeer;
  std::vector<QByteArray> filled;
  for (int round = 0; round < 9; ++round) {
    filled.clear();
    double seconds = 0;
    ForEachRowFolderCM(rows, 1, kWorks, in.Folders, [&](int, const QString&, bool, TAttribInterpret& ai, editing::TCMRowData&) {
      TDocModelBatch batch;
      for (const QString& m : modelFiles) {
        QByteArray rtf;
        const auto t0 = bench::Clock::now();
        CompletDocModel(false, m, QString(), QString(), QString(), false, ai, rtf, batch);
        seconds += bench::Seconds(t0, bench::Clock::now());
        filled.push_back(rtf);
      }
      return true;
    });
    fillOurs.Add(seconds);
    QByteArray said;
    if (!BenchCMPeer(QStringLiteral("time"), exportFile, fillDir, &said)) return 1;
    fillPeer.Add(QString::fromLatin1(said).trimmed().toDouble());
  }
  QDir(works).removeRecursively();
  for (size_t i = 0; i < filled.size(); ++i)
    if (filled[i].isEmpty() || filled[i] != BenchCMRead(fillDir + QStringLiteral("/d%1.rtf").arg(i))) {
      bench::TableDisagree("fill of the 80 models of 40 works",
                           QStringLiteral("document %1 differs (%2 / %3 bytes)")
                               .arg(i)
                               .arg(filled[i].size())
                               .arg(BenchCMRead(fillDir + QStringLiteral("/d%1.rtf").arg(i)).size())
                               .toStdString());
      return 1;
    }

  // Three rounds, the sides taking turns: our batch without the cache, with
  // it, and the script. Before each clock that side's outputs of the round
  // before are removed (our works' folders, the script's files), so that
  // every round writes new files on every side.
  const QString peerDir = dir.filePath(QStringLiteral("peer/"));
  QDir().mkpath(peerDir);
  std::vector<std::pair<QString, QStringList>> finals;  // each work's final PDF and its parts
  std::map<QString, int> partIndex;                     // our PDF of a document -> its index
  std::vector<QByteArray> docs;                         // the filled documents
  bench::TRounds plain, cached, peer;
  bool peerRan = true;
  auto runOurs = [&](bool cache, int round) {
    documents::TOfficeConverter::SetLookupCacheOn(cache);
    QDir(works).removeRecursively();
    std::vector<std::pair<QByteArray, QString>> roundDocs;
    finals.clear();
    int errors = 0;
    const double s = bench::BestOf(1, [&] {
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
    });
    documents::TOfficeConverter::SetLookupCacheOn(true);
    std::vector<QByteArray> bytes;
    for (const auto& d : roundDocs) bytes.push_back(d.first);
    if (errors != 0 || int(finals.size()) != kWorks || int(roundDocs.size()) != 2 * kWorks ||
        (!docs.empty() && bytes != docs)) {
      std::fprintf(stderr, "bench_cm_docbatch: the batch failed in round %d (errors %d, %zu finals, %zu documents)\n",
                   round + 1, errors, finals.size(), roundDocs.size());
      return -1.0;
    }
    if (docs.empty()) {
      docs = bytes;
      for (size_t i = 0; i < roundDocs.size(); ++i) partIndex[roundDocs[i].second] = int(i);
    }
    return s;
  };
  for (int round = 0; round < 3; ++round) {
    const double off = runOurs(false, round);
    if (off < 0) return 1;
    plain.Add(off);
    const double on = runOurs(true, round);
    if (on < 0) return 1;
    cached.Add(on);
    // The script: the fill, the converter's run over the filled files, each
    // work joined by qpdf.
    for (const QString& f : QDir(peerDir).entryList(QDir::Files)) QFile::remove(peerDir + f);
    QStringList rtfs;
    for (size_t i = 0; i < docs.size(); ++i) rtfs << peerDir + QStringLiteral("d%1.rtf").arg(i);
    bool ran = false;
    peer.Add(bench::BestOf(1, [&] {
      ran = BenchCMPeer(QStringLiteral("batch"), exportFile, peerDir) && bench::ConvertManyFiles(rtfs, peerDir);
      for (size_t k = 0; k < finals.size(); ++k) {
        QStringList args{QStringLiteral("--empty"), QStringLiteral("--pages")};
        for (const QString& part : finals[k].second) args << peerDir + QStringLiteral("d%1.pdf").arg(partIndex[part]);
        args << QStringLiteral("--") << peerDir + QStringLiteral("final%1.pdf").arg(k);
        BenchCMTool(QStringLiteral("qpdf"), args);
      }
    }));
    peerRan = peerRan && ran;
  }
  if (!peerRan) {
    bench::TableDisagree("CM document batch of 40 works, shipped models, cache off", "the script's run failed");
    return 1;
  }
  // Every filled document the same bytes, every work's final PDF the same
  // pages and text, before the ratios.
  for (size_t i = 0; i < docs.size(); ++i)
    if (docs[i] != BenchCMRead(peerDir + QStringLiteral("d%1.rtf").arg(i))) {
      bench::TableDisagree("CM document batch of 40 works, shipped models, cache off",
                           QStringLiteral("document %1 filled otherwise").arg(i).toStdString());
      return 1;
    }
  for (size_t k = 0; k < finals.size(); ++k) {
    const QString a = finals[k].first, p = peerDir + QStringLiteral("final%1.pdf").arg(k);
    const int na = bench::QpdfPageCount(a), np = bench::QpdfPageCount(p);
    const QString ta = BenchCMText(a), tp = BenchCMText(p);
    if (na < 2 || na != np || ta != tp || ta.isEmpty()) {
      bench::TableDisagree("CM document batch of 40 works, shipped models, cache off",
                           QStringLiteral("work %1: %2 / %3 pages, the texts %4")
                               .arg(k + 1)
                               .arg(na)
                               .arg(np)
                               .arg(ta == tp ? QStringLiteral("equal") : QStringLiteral("differ"))
                               .toStdString());
      return 1;
    }
  }
  std::printf("document batch of %d works (%zu documents from the shipped models): cache off %s, on %s; the script's "
              "fill + the converter's run over all + qpdf: %s; the fill alone %s, the script's pass %s\n",
              kWorks, docs.size(), plain.Text().c_str(), cached.Text().c_str(), peer.Text().c_str(),
              fillOurs.Text().c_str(), fillPeer.Text().c_str());
  bench::TableRow("CM document batch of 40 works, shipped models, cache off", plain,
                  "python3 filling the 80 models in one pass of replacements each + the converter's one start over the "
                  "80 files (profile seeded and kept from round to round as ours) + qpdf joining each work, all in its clock",
                  peer);
  bench::TableRow("CM document batch of 40 works, the lookup cache's gain", cached,
                  "the same batch with the cache off", plain);
  bench::TableRow("fill of the 80 shipped models of 40 works into RTF bytes", fillOurs,
                  "python3's one pass of replacements over each model (one pattern of its names, longest first), "
                  "timed inside the script, the export read before",
                  fillPeer);
  return 0;
}
