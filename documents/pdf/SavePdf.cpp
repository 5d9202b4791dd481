#include "SavePdf.h"

#include "FctStr.h"
#include "FisPdf.h"
#include "FisUtil.h"
#include "MsgSink.h"
#include "ProcessFlag.h"
#include "RtfToPdf.h"
#include "SafeSave.h"
#include "UtilLstStr.h"
#include "UtilStream.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include <unistd.h>

namespace plovit::documents {

std::mutex ClaimFilesSection;
const bool SerializeConversions = false;

namespace {

// Documents a worker converts through one converter run. A run's start costs
// about as much as a dozen small documents on a set-up profile, so a worker's share (a tenth of a
// large list, or the whole of a small one) goes through as few runs as this
// allows. The converter's time-out holds for each document of a run, so a
// run of many documents is stopped only when one of them hangs; the limit
// keeps the documents of a large batch coming to their places run by run.
constexpr int kSavePdfChunk = 256;
// A run's documents are spread over the converter runs free at its start, in
// shares of at least this many: those starts go at once, and four documents
// take about as long to convert as the start of a further run costs here.
constexpr int kSavePdfSpreadMin = 4;

bool SavePdfKeepGoing() { return ProcessRunning.load(); }

// One RTF input of a converter run: its text, or its file when the text is empty.
struct TSavePdfRtfIn {
  QByteArray Text;
  QString File;
  QString BaseName;  // the run's input is <dir>/<BaseName>.rtf, its output <dir>/<BaseName>.pdf
};

// Converts every input in one run of the converter into dir; false when the
// run failed or was stopped. Inputs that could not be placed are left out
// (their PDF is then missing). onWhole is told the position in ins of each
// output written whole while the run goes on.
bool SavePdfConvertRun(const std::vector<TSavePdfRtfIn>& ins, const QString& dir, QStringList* made,
                       const std::function<void(size_t)>& onWhole = {}) {
  QStringList inputs;
  std::vector<size_t> from;  // the position in ins of each input
  for (size_t k = 0; k < ins.size(); ++k) {
    const TSavePdfRtfIn& in = ins[k];
    const QString rtf = DirWithSlash(dir) + in.BaseName + QStringLiteral(".rtf");
    bool ok;
    if (!in.Text.isEmpty()) {
      QFile f(rtf);
      ok = f.open(QIODevice::WriteOnly) && f.write(in.Text) == in.Text.size();
    } else {
      QFile::remove(rtf);
      ok = QFile::copy(in.File, rtf);
    }
    if (made) *made << rtf << DirWithSlash(dir) + in.BaseName + QStringLiteral(".pdf");
    if (ok) {
      inputs << rtf;
      from.push_back(k);
    }
  }
  if (inputs.isEmpty()) return true;
  TOfficeConverter conv;
  conv.SetSpreadRuns(kSavePdfSpreadMin);
  if (onWhole) conv.SetOnOutputWhole([&](qsizetype i) { onWhole(from[size_t(i)]); });
  if (SerializeConversions) {
    TWriteLock lock;
    return conv.Convert(inputs, dir, QStringLiteral("pdf"), SavePdfKeepGoing);
  }
  return conv.Convert(inputs, dir, QStringLiteral("pdf"), SavePdfKeepGoing);
}

bool SavePdfNonEmptyFile(const QString& f) {
  QFileInfo fi(f);
  return fi.isFile() && fi.size() > 0;
}

// Removes the files, several at once: freeing the blocks of a file the
// converter has flushed waits for the file system's journal, and the waits of
// several removals go together instead of one after another. What could not
// be removed goes through DeleteFileList on this thread, which tells why.
void SavePdfRemoveTogether(const QStringList& files) {
  constexpr int kRemovers = 8;
  const int n = int(std::min<qsizetype>(kRemovers, files.size() / 2));
  if (n < 2) {
    DeleteFileList(files);
    return;
  }
  std::vector<char> removed(size_t(files.size()), 0);
  std::atomic<qsizetype> next{0};
  const auto work = [&] {
    for (qsizetype i; (i = next++) < files.size();)
      removed[size_t(i)] = !files[i].isEmpty() && ::unlink(QFile::encodeName(files[i]).constData()) == 0;
  };
  std::vector<std::thread> threads;
  for (int k = 1; k < n; ++k) {
    try {
      threads.emplace_back(work);
    } catch (const std::system_error&) {
      break;  // the system gives no more threads: fewer at once
    }
  }
  work();
  for (std::thread& t : threads) t.join();
  QStringList left;
  for (qsizetype i = 0; i < files.size(); ++i)
    if (!removed[size_t(i)]) left << files[i];
  DeleteFileList(left);
}

// Removes the temporary files of one list on every path.
struct TSavePdfTmpGuard {
  QStringList& Files;
  ~TSavePdfTmpGuard() { SavePdfRemoveTogether(Files); }
};

}  // namespace

// ---- TPdfBatch ------------------------------------------------------------------------

TPdfBatch::TPdfBatch(TProgressProc* progress, TNotifyEvent allComplete)
    : FProgrBarProc(progress),
      FIdThreadListSave(std::make_unique<TIdThreadList>([this](TIdThreadList*) { AllSaved(); })),
      FOnAllComplete(std::move(allComplete)) {}

TPdfBatch::~TPdfBatch() = default;

void TPdfBatch::ResetErrors() {
  FNrError = 0;
  FMsgError1.clear();
  FMsgError2.clear();
  FHasError = false;
  FHasSaveException = false;
}

void TPdfBatch::ClearBatch() {
  FActiveScanFN.clear();
  ResetErrors();
  FHasException = false;
  FExceptionText.clear();
}

void TPdfBatch::BeginStart(float wpagMM, float hpagMM, float mgChenSus) {
  // The run folder is made here, on the owner's thread, never by the workers.
  FTmpPath = GetTempDir(DirWithSlash(QDir::currentPath()));
  FWpagMM = wpagMM;
  FHpagMM = hpagMM;
  FMgChenSus = mgChenSus;
  ResetErrors();
  FFinalized = false;
  FIdThreadListSave->Clear();
  FRanges.clear();
}

void TPdfBatch::Fail(int code, const QString& m1, const QString& m2) {
  {
    TWriteLock lock;
    if (!FHasError) {
      FNrError = code;
      FMsgError1 = m1;
      FMsgError2 = m2;
    }
    FHasError = true;
    if (code == 4) FHasSaveException = true;
  }
  ProcessRunning = false;
}

void TPdfBatch::Sync(TIdThreadComponent* w, const std::function<void()>& fn) {
  if (w) w->Synchronize(fn);
  else fn();
}

void TPdfBatch::CresteProces(TIdThreadComponent* w) {
  if (!FProgrBarProc) return;
  bool move = false;
  {
    TWriteLock lock;
    if (!FProgrBarProc->ProgressVisible()) return;
    move = FProgrBarProc->CresteOperProces(1);
    if (move) FProgrBarProc->SetNextOperPosition();
  }
  if (move) Sync(w, [this] { FProgrBarProc->DoStepIt(); });
}

bool TPdfBatch::ClaimFiles(TIdThreadComponent* w, TIdxRunItem* job, const QStringList& files,
                           const QString& pdf, const std::function<bool(TIdxRunItem*)>& holdsAny,
                           const std::function<void(TIdxRunItem*)>& claim) {
  // Files in use are asked about first, outside every lock: the question
  // waits for the user on the thread of the list.
  for (const QString& f : files) {
    {
      TWriteLock lock;
      FActiveScanFN = f;
    }
    if (FHasError) return false;
    bool free = true;
    Sync(w, [&] {
      if (FHasError) return;
      free = CheckActiveScanFile ? CheckActiveScanFile(f) : CheckFileWritable(f, 1, true);
    });
    if (!free) {
      Fail(6, pdf, f);
      return false;
    }
  }
  // The claims are made one at a time: a job sees every claim made before its own.
  std::lock_guard<std::mutex> section(ClaimFilesSection);
  for (;;) {
    if (!ProcessRunning || FHasError) return false;
    bool conflict = false;
    {
      TReadLock lock;
      FIdThreadListSave->ForEachOtherData(w, [&](QObject* o) {
        auto* other = qobject_cast<TIdxRunItem*>(o);
        if (other && holdsAny(other)) conflict = true;
      });
    }
    if (!conflict) break;
    QThread::msleep(100);
  }
  TWriteLock lock;
  claim(job);
  return true;
}

TPdfBatchTexts& PdfBatchTexts() {
  static TPdfBatchTexts texts;
  return texts;
}

void TPdfBatch::RunGuarded(TIdThreadComponent* w, const std::function<void(TIdxRunItem*)>& job) {
  w->Terminate();
  if (FHasError || FHasException) return;
  auto* item = qobject_cast<TIdxRunItem*>(w->Data());
  if (!item) {
    Fail(3, PdfBatchTexts().ThreadNoData);
    return;
  }
  try {
    job(item);
  } catch (const std::exception& e) {
    {
      TWriteLock lock;
      FExceptionText = QString::fromUtf8(e.what());
    }
    FHasException = true;
    ProcessRunning = false;
  }
}

void TPdfBatch::AllSaved() {
  if (FIdThreadListSave->Count() != 0) return;
  if (FHasException && FNrError == 0) {
    FHasError = true;
    FNrError = 3;
    FMsgError1 = FExceptionText;
  }
  FFinalized = true;
  ++FCompletions;
  if (FOnAllComplete) FOnAllComplete(this);
}

void TPdfBatch::AddWorker(int from, int to,
                          const std::function<void(TIdThreadComponent*, TIdxRunItem*)>& job, int priority) {
  FRanges.emplace_back(from, to);
  FIdThreadListSave->Add(
      [this, job](TIdThreadComponent* w) { RunGuarded(w, [&](TIdxRunItem* item) { job(w, item); }); },
      std::make_unique<TIdxRunItem>(from, to), static_cast<QThread::Priority>(priority));
}

// ---- TPdfDataList ---------------------------------------------------------------------

// A converter run on a thread of its own, whose documents are taken one by
// one as each output is whole, while the run converts the next ones: their
// document information and their saves go along with the conversion instead
// of after it. Going away waits for the run's end.
class TPdfDataList::TConvertRun {
 public:
  TConvertRun() = default;
  TConvertRun(const TConvertRun&) = delete;
  TConvertRun& operator=(const TConvertRun&) = delete;
  ~TConvertRun() { Join(); }

  // Converts ins into dir (on this thread when the system gives no other).
  void Start(std::vector<TSavePdfRtfIn> ins, const QString& dir) {
    {
      std::lock_guard<std::mutex> lock(FMutex);
      FWhole.assign(ins.size(), 0);
    }
    auto work = [this, ins = std::move(ins), dir] {
      SavePdfConvertRun(ins, dir, nullptr, [this](size_t k) {
        {
          std::lock_guard<std::mutex> lock(FMutex);
          FWhole[k] = 1;
        }
        FChanged.notify_all();
      });
      {
        std::lock_guard<std::mutex> lock(FMutex);
        FEnded = true;
      }
      FChanged.notify_all();
    };
    try {
      FThread = std::thread(work);
    } catch (const std::system_error&) {
      work();
    }
  }
  // Waits until the output of ins[k] is whole or the run has ended.
  void WaitWhole(size_t k) {
    std::unique_lock<std::mutex> lock(FMutex);
    FChanged.wait(lock, [&] { return FEnded || (k < FWhole.size() && FWhole[k]); });
  }
  void Join() {
    if (FThread.joinable()) FThread.join();
  }

 private:
  std::mutex FMutex;
  std::condition_variable FChanged;
  std::vector<char> FWhole;
  bool FEnded = false;
  std::thread FThread;
};

// The documents of the range workers converted in runs of about a chunk
// each, over the whole batch, rather than a run per worker's chunk: the ten
// workers of a batch of a few dozen documents would otherwise start the
// converter ten times. Each run converts its documents into the batch's
// folder; a worker takes its documents' PDFs from there, each as soon as it
// is whole.
struct TPdfDataList::TSharedRuns {
  struct TRun {
    std::vector<int> Positions;
    bool Started = false, Ready = false;  // Ready: Conv and Index are set
    std::unique_ptr<TConvertRun> Conv;
    std::map<int, size_t> Index;  // position -> its input of the run
  };
  explicit TSharedRuns(const QString& tmpPath) : Dir(tmpPath + QStringLiteral("pdfbatch-XXXXXX")) {}
  QTemporaryDir Dir;
  std::vector<TRun> Runs;
  std::map<int, size_t> RunOf;  // position -> run
  std::mutex Mutex;
  std::condition_variable Ended;
  // The range workers still running: the last one waits for the runs and
  // removes the folder.
  std::atomic<int> Workers{0};
  QString Base(int position) const { return QStringLiteral("p%1").arg(position); }
  void JoinAll() {
    for (TRun& r : Runs)
      if (r.Conv) r.Conv->Join();
  }
};

TPdfDataList::TPdfDataList(TProgressProc* progress, TNotifyEvent allComplete)
    : TPdfBatch(progress, std::move(allComplete)) {}

TPdfDataList::~TPdfDataList() { WaitFor(); }

void TPdfDataList::Clear() {
  WaitFor();
  ClearBatch();
  FCntOnlyFirstPage = false;
  FFilesToAdd.clear();
  FList.clear();
}

void TPdfDataList::Add(const QByteArray& inData, const QString& fileNameRtf, const QString& fileNamePdf,
                       const QString& title, const QString& subject, const QString& author,
                       const QString& producer, bool singleThrd) {
  if (fileNamePdf.isEmpty()) return;
  TPdfDataRec r;
  r.InData = inData;
  r.FileNameRtf = fileNameRtf;
  r.FileNamePdf = fileNamePdf;
  r.Title = title;
  r.Subject = subject;
  r.Author = author;
  r.Producer = producer;
  r.SingleThrd = singleThrd;
  FList.push_back(std::move(r));
}

void TPdfDataList::AddFile(const QString& file) {
  if (file.isEmpty() || FList.empty()) return;
  int i = FFilesToAdd.indexOf(file);
  if (i < 0) {
    FFilesToAdd << file;
    i = FFilesToAdd.size() - 1;
  }
  FList.back().IdxFiles << i;
}

TPdfDataRec TPdfDataList::GetPdfData(int index) const {
  TReadLock lock;
  if (index < 0 || index >= Count()) return {};
  return FList[index];
}

void TPdfDataList::SetPdfData(int index, const TPdfDataRec& rec) {
  TWriteLock lock;
  if (index < 0 || index >= Count()) return;
  FList[index] = rec;
}

void TPdfDataList::StartSave(float wpagMM, float hpagMM, float mgChenSus, int priority) {
  if (!ProcessRunning || FList.empty()) return;
  BeginStart(wpagMM, hpagMM, mgChenSus);
  const int n = Count();
  int s = 0;
  for (int i = 0; i < n; ++i)
    if (FList[i].SingleThrd) {
      ++s;
      AddWorker(i, i, [this](TIdThreadComponent* w, TIdxRunItem* j) { RunJob(w, j, true); }, priority);
    }
  auto range = [this](TIdThreadComponent* w, TIdxRunItem* j) { RunJob(w, j, false); };
  FRuns.reset();
  if (n - s >= 20) {
    // The shared runs: the range documents in order, in runs of at most a chunk.
    auto runs = std::make_unique<TSharedRuns>(FTmpPath);
    if (runs->Dir.isValid()) {
      const int count = n - s;
      const int nRuns = (count + kSavePdfChunk - 1) / kSavePdfChunk;
      const int per = (count + nRuns - 1) / nRuns;
      runs->Runs.resize(size_t(nRuns));
      int at = 0;
      for (int i = 0; i < n; ++i) {
        if (FList[i].SingleThrd) continue;
        const size_t r = size_t(at++ / per);
        runs->Runs[r].Positions.push_back(i);
        runs->RunOf[i] = r;
      }
      FRuns = std::move(runs);
    }
    const int chunk = n / 10;
    int from = 0;
    for (int k = 1; k <= 10; ++k) {
      const int to = k == 10 ? n - 1 : from + chunk - 1;
      if (from < n && to < n) {
        AddWorker(from, to, range, priority);
        if (FRuns) ++FRuns->Workers;
      }
      from = to + 1;
    }
  } else {
    AddWorker(0, n - 1, range, priority);
  }
  FIdThreadListSave->StartAll();
}

void TPdfDataList::RunJob(TIdThreadComponent* w, TIdxRunItem* job, bool single) {
  struct TLeave {
    TSharedRuns* Runs;
    ~TLeave() {
      if (Runs && --Runs->Workers == 0) {
        Runs->JoinAll();
        Runs->Dir.remove();
      }
    }
  } leave{single ? nullptr : FRuns.get()};
  std::vector<int> positions;
  for (int i = job->FromIdx; i <= job->ToIdx; ++i) {
    bool isSingle;
    {
      TReadLock lock;
      isSingle = FList[i].SingleThrd;
    }
    if (single || !isSingle) positions.push_back(i);
  }
  for (size_t at = 0; at < positions.size(); at += kSavePdfChunk) {
    if (!ProcessRunning || FHasError) return;
    const size_t end = std::min(positions.size(), at + kSavePdfChunk);
    SaveChunk(w, job, std::vector<int>(positions.begin() + at, positions.begin() + end), !single && FRuns);
  }
}

void TPdfDataList::ConvertShared(int position) {
  TSharedRuns& runs = *FRuns;
  const auto found = runs.RunOf.find(position);
  if (found == runs.RunOf.end()) return;
  TSharedRuns::TRun& run = runs.Runs[found->second];
  bool start = false;
  {
    std::lock_guard<std::mutex> lock(runs.Mutex);
    if (!run.Started) run.Started = start = true;
  }
  if (start) {
    // Ready on every path, so that no worker waits for a run never started.
    struct TReady {
      TSharedRuns& Runs;
      TSharedRuns::TRun& Run;
      ~TReady() {
        {
          std::lock_guard<std::mutex> lock(Runs.Mutex);
          Run.Ready = true;
        }
        Runs.Ended.notify_all();
      }
    } ready{runs, run};
    std::vector<TSavePdfRtfIn> ins;
    {
      TReadLock lock;
      for (int i : run.Positions) {
        const TPdfDataRec& r = FList[i];
        if (r.InData.isEmpty() && !QFileInfo(r.FileNameRtf).isFile()) continue;
        run.Index[i] = ins.size();
        ins.push_back({r.InData, r.FileNameRtf, runs.Base(i)});
      }
    }
    if (!ins.empty()) {
      run.Conv = std::make_unique<TConvertRun>();
      run.Conv->Start(std::move(ins), runs.Dir.path());
    }
  }
  {
    std::unique_lock<std::mutex> lock(runs.Mutex);
    runs.Ended.wait(lock, [&] { return run.Ready; });
  }
  const auto at = run.Index.find(position);
  if (run.Conv && at != run.Index.end()) run.Conv->WaitWhole(at->second);
}

void TPdfDataList::SaveChunk(TIdThreadComponent* w, TIdxRunItem* job, const std::vector<int>& positions,
                             bool shared) {
  std::vector<TPdfDataRec> recs;
  {
    TReadLock lock;
    for (int i : positions) recs.push_back(FList[i]);
  }
  std::vector<bool> hasRtf(recs.size());
  for (size_t k = 0; k < recs.size(); ++k)
    hasRtf[k] = !recs[k].InData.isEmpty() || QFileInfo(recs[k].FileNameRtf).isFile();
  // The chunk's RTF documents go through one converter run, in a private
  // folder removed on every path; or through the batch's shared runs, their
  // files in the batch's folder removed as the chunk ends. The chunk's own
  // files are removed together as it ends, after its run, before its folder.
  // Each document is taken as soon as its PDF is whole, while the run
  // converts the next ones.
  std::unique_ptr<QTemporaryDir> work;
  std::vector<QString> outs(recs.size());
  QStringList chunkFiles;
  TSavePdfTmpGuard chunkGuard{chunkFiles};
  TConvertRun conv;
  std::vector<size_t> inputOf(recs.size(), 0);  // a document's input of the chunk's run
  if (shared) {
    for (size_t k = 0; k < recs.size(); ++k) {
      if (!hasRtf[k]) continue;
      const QString base = DirWithSlash(FRuns->Dir.path()) + FRuns->Base(positions[k]);
      outs[k] = base + QStringLiteral(".pdf");
      chunkFiles << base + QStringLiteral(".rtf") << outs[k];
    }
  } else {
    work = std::make_unique<QTemporaryDir>(FTmpPath + QStringLiteral("pdfbatch-XXXXXX"));
    if (!work->isValid()) {
      Fail(4, recs.front().FileNamePdf);
      return;
    }
    std::vector<TSavePdfRtfIn> ins;
    for (size_t k = 0; k < recs.size(); ++k) {
      outs[k] = work->filePath(QStringLiteral("d%1.pdf").arg(k));
      if (!hasRtf[k]) continue;
      inputOf[k] = ins.size();
      ins.push_back({recs[k].InData, recs[k].FileNameRtf, QStringLiteral("d%1").arg(k)});
      chunkFiles << work->filePath(QStringLiteral("d%1.rtf").arg(k)) << outs[k];
    }
    if (!ins.empty()) conv.Start(std::move(ins), work->path());
  }
  // Waits until document k's PDF is whole or its run has ended.
  const auto whole = [&](size_t k) {
    if (shared) ConvertShared(positions[k]);
    else conv.WaitWhole(inputOf[k]);
  };
  // A document's end: its further progress steps and its record.
  const auto done = [&](size_t k) {
    if (!FCntOnlyFirstPage)
      for (int s = 0; s < 3; ++s) CresteProces(w);
    {
      TWriteLock lock;
      FList[positions[k]] = recs[k];
    }
    Sync(w, [] {});  // lets the user-interface thread run its pending messages
  };
  // The documents with nothing to append are saved several at once, so that
  // the disk takes their flushes together; they end in their order as their
  // saves are done, at the latest before a document that appends files and
  // at the chunk's end. The first that
  // could not be saved fails the batch (the others are whole or absent).
  // Without wait only the saves done by now end (while the run goes on).
  TSafeSaveBatch placing;
  std::vector<size_t> saving;
  size_t taken = 0;  // saving[taken...] not ended yet
  const auto placed = [&](bool wait) {
    for (; taken < saving.size(); ++taken) {
      TSaveResult saved;
      if (!placing.TakeNext(saved, nullptr, wait)) return true;
      const size_t k = saving[taken];
      if (!saved.Ok()) {
        ++taken;
        Fail(4, recs[k].FileNamePdf);
        return false;
      }
      if (FHasError) continue;
      CresteProces(w);
      done(k);
    }
    saving.clear();
    taken = 0;
    return true;
  };
  for (size_t k = 0; k < recs.size(); ++k) {
    if (!ProcessRunning || FHasError) return;
    if (hasRtf[k]) {
      whole(k);
      if (!ProcessRunning || FHasError) return;
    }
    TPdfDataRec& r = recs[k];
    const bool appends = !r.IdxFiles.isEmpty() && !FFilesToAdd.isEmpty();
    if (appends && !placed(true)) return;
    const QString out = outs[k];
    // The document goes to its place only whole: with its files appended
    // in the private folder first, so a file that cannot be appended leaves
    // no document without its pages (and an earlier one stays as it was).
    QByteArray merged;  // the converted document with its files appended and its texts
    auto place = [&] {
      bool createError = false;
      if (!SaveBytesToFile(r.FileNamePdf, merged, createError) || createError) {
        Fail(4, r.FileNamePdf);
        return false;
      }
      return true;
    };
    if (hasRtf[k] && !appends) {
      // A conversion that gave no PDF is a failure of that document; one
      // with nothing to append goes to its place with its texts at once.
      QByteArray bytes;
      if (!SavePdfNonEmptyFile(out) || !PdfWithFileInfo(out, r.Title, r.Subject, r.Author, r.Producer, true, bytes)) {
        Fail(4, r.FileNamePdf);
        return;
      }
      placing.Add(r.FileNamePdf, std::move(bytes));
      saving.push_back(k);
      if (!placed(false)) return;
      continue;
    } else if (hasRtf[k]) {
      // Its texts are set as its files are appended.
      if (!SavePdfNonEmptyFile(out)) {
        Fail(4, r.FileNamePdf);
        return;
      }
    } else if (QFileInfo::exists(r.FileNamePdf) || r.IdxFiles.isEmpty()) {
      continue;  // nothing to convert, nothing to build
    }
    CresteProces(w);
    if (appends) {
      AppendFiles(w, job, r, hasRtf[k] ? out : r.FileNamePdf, hasRtf[k] ? &merged : nullptr);
      // Failed, or stopped before the files were appended: not placed.
      if (FHasError || !ProcessRunning) return;
      if (hasRtf[k] && !place()) return;
    }
    done(k);
  }
  placed(true);
}

void TPdfDataList::AppendFiles(TIdThreadComponent* w, TIdxRunItem* job, TPdfDataRec& rec, const QString& base,
                               QByteArray* output) {
  QStringList files;
  for (int i : rec.IdxFiles) files << FFilesToAdd.at(i);
  for (const QString& f : files)
    if (!QFileInfo(f).isFile()) {
      Fail(5, rec.FileNamePdf, f);
      return;
    }
  const QList<int> idx = rec.IdxFiles;
  auto holds = [&idx](TIdxRunItem* other) {
    for (int i : idx)
      if (other->LstIndexFilesInUse.contains(i)) return true;
    return false;
  };
  if (!ClaimFiles(w, job, files, rec.FileNamePdf, holds,
                  [&idx](TIdxRunItem* j) { j->LstIndexFilesInUse = idx; }))
    return;
  TPdfMerger merger(base, true);
  if (output) {
    merger.KeepOutput = true;
    merger.SetDocInfo = merger.InfoAsciiOnly = true;
    merger.InfoTitle = rec.Title;
    merger.InfoSubject = rec.Subject;
    merger.InfoAuthor = rec.Author;
    merger.InfoProducer = rec.Producer;
  }
  QString noPages;
  {
    TWriteLock lock;
    for (const QString& f : files) merger.AddFile(f);
    merger.AddMultiFiles(FWpagMM, FHpagMM, FMgChenSus);
    noPages = merger.GetFileWithNoAddedPages();
    rec.BasePageCount = merger.BasePageCount();
    rec.AddedPages = merger.GetAddedPages();
    job->LstIndexFilesInUse.clear();
  }
  // The merger names its base where the document is meant; a converted
  // document it cannot read is one that could not be made.
  const auto named = [&](const QString& s) { return s == base ? rec.FileNamePdf : s; };
  if (output && merger.NrError() == 7 && merger.StrError1() == base) Fail(4, rec.FileNamePdf);
  else if (merger.NrError() != 0) Fail(merger.NrError(), named(merger.StrError1()), named(merger.StrError2()));
  else if (!noPages.isEmpty()) Fail(2, rec.FileNamePdf, noPages);
  else if (output) *output = merger.Output();
}

namespace {

// The page check shared by both lists: each target with appended pages must
// hold at least base + added pages.
bool SavePdfCheckPages(const std::vector<std::tuple<QString, int, int>>& targets,
                       const std::function<void()>& step, QString& msgStr) {
  bool result = true;
  for (const auto& [pdf, base, added] : targets) {
    if (!ProcessRunning) return result;
    step();
    if (added <= 0 || !QFileInfo(pdf).isFile() || !CheckFileWritable(pdf, 1, true)) continue;
    int err = 0;
    // A merged file that can no longer be read holds none of its pages.
    const int pages = PdfPageCount(pdf, err);
    if (pages < base + added) {
      result = false;
      msgStr += FillDots(PdfBatchTexts().PagesMissing,
                         {QString::number(base + added - pages), QFileInfo(pdf).fileName()}) +
                QStringLiteral("\r\n");
    }
  }
  if (!result) msgStr.chop(2);
  return result;
}

}  // namespace

bool TPdfDataList::HasSameSavedPagesCount(QString& msgStr) {
  msgStr.clear();
  if (FHasError || FList.empty() || FFilesToAdd.isEmpty()) return true;
  std::vector<std::tuple<QString, int, int>> targets;
  for (const TPdfDataRec& r : FList)
    targets.emplace_back(r.FileNamePdf, r.BasePageCount, r.IdxFiles.isEmpty() ? 0 : r.AddedPages);
  return SavePdfCheckPages(targets, [this] { CresteProces(nullptr); }, msgStr);
}

// ---- merge lists --------------------------------------------------------------------------

TMergeFileType MergeFileType(const QString& fileName) {
  const QString ext = QFileInfo(fileName).suffix().toLower();
  if (ext == u"pdf") return mftPdf;
  if (ext == u"rtf") return mftRtf;
  static const QStringList img{"bmp", "tif", "tiff", "jpg", "jpeg", "png"};
  return img.contains(ext) ? mftImg : mftNone;
}

namespace {

TFileItemRec SavePdfItem(const QString& fileName, const QByteArray& rtf) {
  TFileItemRec r;
  r.IdName = QFileInfo(fileName).completeBaseName().toUpper();
  r.FileName = fileName;
  r.FileType = MergeFileType(fileName);
  r.RtfInData = rtf;
  return r;
}

bool SavePdfSameFile(const QString& a, const QString& b) {
  return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

}  // namespace

void TPdfMergeList::AddFile(const QString& fileName, const QByteArray& rtfInData) {
  if (fileName.isEmpty()) return;
  const TFileItemRec item = SavePdfItem(fileName, rtfInData);
  for (TFileItemRec& old : FItems) {
    if (old.IdName != item.IdName) continue;
    // The same file again, or an RTF and the PDF made from it: one item, the PDF.
    if (SavePdfSameFile(old.FileName, item.FileName)) return;
    if (old.FileType == mftRtf && item.FileType == mftPdf) {
      if (QFileInfo(item.FileName).isFile()) old = item;
      return;
    }
    if (old.FileType == mftPdf && item.FileType == mftRtf) return;
  }
  FItems << item;  // another file that only shares the name (two persons' "CI.pdf")
}

void TPdfMergeList::AddFileDbl(const QString& fileName) {
  if (!fileName.isEmpty()) FItems << SavePdfItem(fileName, {});
}

void TPdfMergeList::InsertFile(int index, const QString& fileName) {
  if (index < 0 || index > Count()) return;
  FItems.insert(index, SavePdfItem(fileName, {}));
}

void TPdfMergeList::DeleteFile(int index) {
  if (index >= 0 && index < Count()) FItems.removeAt(index);
}

void TPdfMergeList::ClearEmptyItems() {
  for (int i = Count() - 1; i >= 0; --i)
    if (FItems[i].FileName.isEmpty()) FItems.removeAt(i);
}

TFileItemRec TPdfMergeList::GetFileItem(int index) const {
  return index >= 0 && index < Count() ? FItems[index] : TFileItemRec{};
}

void TPdfMergeList::SetFileItem(int index, const TFileItemRec& rec) {
  if (index >= 0 && index < Count()) FItems[index] = rec;
}

void TPdfMergeList::Sort() {
  if (Count() < 2) return;
  // Digit runs by value, letters ignoring case (the Qt build may lack the
  // collator's numeric mode, so the program's own comparison is used).
  std::stable_sort(FItems.begin(), FItems.end(), [](const TFileItemRec& a, const TFileItemRec& b) {
    return CompareLogical(QFileInfo(a.FileName).fileName(), QFileInfo(b.FileName).fileName()) < 0;
  });
}

TPdfMergeLists::TPdfMergeLists(TProgressProc* progress, TNotifyEvent allComplete)
    : TPdfBatch(progress, std::move(allComplete)) {
  FTmpPath = GetTempDir(DirWithSlash(QDir::currentPath()));
}

TPdfMergeLists::~TPdfMergeLists() { WaitFor(); }

void TPdfMergeLists::Clear() {
  WaitFor();
  ClearBatch();
  FLists.clear();
}

void TPdfMergeLists::Add(std::unique_ptr<TPdfMergeList> list) {
  if (list) FLists.push_back(std::move(list));
}

TPdfMergeList* TPdfMergeLists::GetPdfMergeList(int index) const {
  return index >= 0 && index < Count() ? FLists[index].get() : nullptr;
}

int TPdfMergeLists::CountFiles() const {
  int n = 0;
  for (const auto& l : FLists) n += l->Count();
  return n;
}

QString TPdfMergeLists::TmpPdfName(int i, int j) const {
  return FTmpPath + QStringLiteral("TMP_CM_PDF_%1_%2.pdf").arg(i).arg(j);
}

void TPdfMergeLists::StartSave(float wpagMM, float hpagMM, float mgChenSus, int priority) {
  if (!ProcessRunning || FLists.empty()) return;
  BeginStart(wpagMM, hpagMM, mgChenSus);
  const int n = Count();
  const int chunk = n < 10 ? 1 : n / 10;
  for (int k = 1; k <= 10; ++k) {
    const int from = (k - 1) * chunk;
    const int to = k == 10 ? n - 1 : from + chunk - 1;
    if (from < n && to < n)
      AddWorker(from, to, [this](TIdThreadComponent* w, TIdxRunItem* j) { SaveRange(w, j); }, priority);
  }
  FIdThreadListSave->StartAll();
}

void TPdfMergeLists::SaveRange(TIdThreadComponent* w, TIdxRunItem* job) {
  for (int i = job->FromIdx; i <= job->ToIdx && ProcessRunning && !FHasError; ++i) {
    bool usable;
    {
      TReadLock lock;
      usable = FLists[i] && !FLists[i]->PdfFileName.isEmpty() && FLists[i]->Count() > 0;
    }
    if (!usable) continue;
    QStringList tmpFiles;
    TSavePdfTmpGuard guard{tmpFiles};
    BuildList(w, job, i, tmpFiles);
  }
}

void TPdfMergeLists::BuildList(TIdThreadComponent* w, TIdxRunItem* job, int i, QStringList& tmpFiles) {
  TPdfMergeList* list = FLists[i].get();
  QString target;
  QList<TFileItemRec> items;
  QString title, subject, author, producer;
  bool docInfo = false;
  {
    TReadLock lock;
    target = list->PdfFileName;
    for (int j = 0; j < list->Count(); ++j) items << list->GetFileItem(j);
    docInfo = list->HasDocInfo();
    title = list->Title, subject = list->Subject, author = list->Author, producer = list->Producer;
  }
  // The RTF items through one converter run, each into its temporary PDF.
  std::vector<TSavePdfRtfIn> ins;
  std::vector<int> rtfAt;
  for (int j = 0; j < items.size(); ++j) {
    if (!ProcessRunning) return;
    CresteProces(w);
    if (items[j].FileType != mftRtf) continue;
    ins.push_back({items[j].RtfInData, items[j].FileName,
                   QFileInfo(TmpPdfName(i, j)).completeBaseName()});
    rtfAt.push_back(j);
  }
  if (!ins.empty()) {
    SavePdfConvertRun(ins, FTmpPath, &tmpFiles);
    if (!ProcessRunning) return;
    for (int j : rtfAt) {
      const QString tmp = TmpPdfName(i, j);
      if (!SavePdfNonEmptyFile(tmp)) {
        Fail(4, tmp);
        return;
      }
      items[j].FileName = tmp;
      items[j].FileType = mftPdf;
      TWriteLock lock;
      list->SetFileItem(j, items[j]);
    }
  }
  if (!ProcessRunning) return;
  // A first picture starts the target as a page of its own.
  if (items[0].FileType == mftImg) {
    const QString tmp = FTmpPath + QStringLiteral("TMP_CM_PDF_%1_first.pdf").arg(i);
    QFile::remove(tmp);
    tmpFiles << tmp;
    TPdfMerger first(tmp, true);
    first.AddFile(items[0].FileName);
    {
      TWriteLock lock;
      first.AddMultiFiles(FWpagMM, FHpagMM, FMgChenSus);
    }
    if (first.NrError() != 0) {
      Fail(first.NrError(), first.StrError1(), first.StrError2());
      return;
    }
    if (first.GetAddedPages() == 0) {
      Fail(7, items[0].FileName);
      return;
    }
    items[0].FileName = tmp;
    items[0].FileType = mftPdf;
  } else if (items[0].FileType != mftPdf) {
    Fail(7, items[0].FileName);
    return;
  }
  CresteProces(w);
  if (!QFileInfo(items[0].FileName).isFile()) {
    Fail(5, target, items[0].FileName);
    return;
  }
  // The final file is built in memory from its parts, which are only read,
  // and put in place only whole: a stop or a failure part-way leaves the
  // target as it was.
  const QString first = items[0].FileName;
  if (items.size() < 2) {
    if (!ProcessRunning || FHasError) return;
    if (!docInfo) {
      if (!CopyFileOver(first, target, true)) Fail(4, target);
      return;
    }
    // The one part with the list's information texts.
    QByteArray bytes;
    bool createError = false;
    if (!PdfWithFileInfo(first, title, subject, author, producer, true, bytes) ||
        !WriteFileSafely(target, bytes, createError))
      Fail(4, target);
    return;
  }
  QStringList files;
  for (int j = 1; j < items.size(); ++j) files << items[j].FileName;
  for (const QString& f : files)
    if (!QFileInfo(f).isFile()) {
      Fail(5, target, f);
      return;
    }
  auto holds = [&files](TIdxRunItem* other) {
    for (const QString& f : files)
      if (other->LstFileNameInUse.contains(f)) return true;
    return false;
  };
  if (!ClaimFiles(w, job, files, target, holds, [&files](TIdxRunItem* j) { j->LstFileNameInUse = files; }))
    return;
  for (int s = 0; s < files.size(); ++s) CresteProces(w);
  TPdfMerger merger(first, true);
  merger.KeepOutput = true;
  if (docInfo) {
    merger.SetDocInfo = merger.InfoAsciiOnly = true;
    merger.InfoTitle = title;
    merger.InfoSubject = subject;
    merger.InfoAuthor = author;
    merger.InfoProducer = producer;
  }
  QString noPages;
  {
    TWriteLock lock;
    for (const QString& f : files) merger.AddFile(f);
    merger.AddMultiFiles(FWpagMM, FHpagMM, FMgChenSus);
    noPages = merger.GetFileWithNoAddedPages();
    list->BasePageCount = merger.BasePageCount();
    list->AddedPages = merger.GetAddedPages();
    job->LstFileNameInUse.clear();
  }
  // The merger names its base where the final file is meant.
  const auto named = [&](const QString& t) { return t == first ? target : t; };
  bool createError = false;
  if (merger.NrError() != 0) Fail(merger.NrError(), named(merger.StrError1()), named(merger.StrError2()));
  else if (!noPages.isEmpty()) Fail(2, target, noPages);
  else if (ProcessRunning && !FHasError && !WriteFileSafely(target, merger.Output(), createError)) Fail(4, target);
}

bool TPdfMergeLists::HasSameSavedPagesCount(QString& msgStr) {
  msgStr.clear();
  if (FHasError || FLists.empty()) return true;
  std::vector<std::tuple<QString, int, int>> targets;
  for (const auto& l : FLists)
    targets.emplace_back(l->PdfFileName, l->BasePageCount, l->Count() >= 2 ? l->AddedPages : 0);
  return SavePdfCheckPages(targets, [this] { CresteProces(nullptr); }, msgStr);
}

}  // namespace plovit::documents
