// PDF batches on worker threads.
//
// TPdfDataList converts a batch of RTF documents (text in memory or files) to
// PDF files and appends to each its further files (scanned deeds as PDF,
// TIFF or other pictures), which several documents may share. TPdfMergeLists
// builds target PDFs each from an ordered list of RTF, PDF and picture files.
//
// Every batch runs while ProcessRunning is set; the first failure clears it,
// which stops the whole batch. A worker converts its documents in chunks
// through one converter run. Failures are codes with one or two names
// (NrError, MsgError1, MsgError2):
//   1 the PDF library failed, 2 an appended file added no pages (the PDF, that
//   file), 3 an error inside a worker (its text), 4 a PDF file could not be
//   written (that PDF), 5 a file to append does not exist (the PDF, that file),
//   6 a file to append stayed in use (the PDF, that file), 7 a file could not
//   be read (that file). The cadastral messages of the codes
//   are PdfBatchErrorText (MsgVUD.h).
#pragma once

#include "ThreadProc.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace plovit { class TProgressProc; }
namespace plovit::documents {


// Guards the wait for and the claim of the files to append, among all batch
// workers of the process. May be held while MultiReadSync is taken briefly for
// writing, never the other way round.
extern std::mutex ClaimFilesSection;
// Conversions of the batches run in parallel (each has its own profile).
extern const bool SerializeConversions;

// The job of one worker: a range of list positions and the files it claimed.
class TIdxRunItem : public QObject {
  Q_OBJECT
 public:
  TIdxRunItem(int fromIdx, int toIdx) : FromIdx(fromIdx), ToIdx(toIdx) {}
  int FromIdx, ToIdx;
  QList<int> LstIndexFilesInUse;    // guarded by MultiReadSync
  QStringList LstFileNameInUse;     // guarded by MultiReadSync
};

// What the lists share: the worker list, progress, errors and the claim of files.
class TPdfBatch {
 public:
  using TNotifyEvent = std::function<void(TPdfBatch*)>;
  TPdfBatch(TProgressProc* progress, TNotifyEvent allComplete);
  virtual ~TPdfBatch();

  void WaitFor() { FIdThreadListSave->WaitFor(); }
  int WorkerCount() const { return FIdThreadListSave->Count(); }
  // The ranges of the workers of the last start (from, to), in the order added.
  const std::vector<std::pair<int, int>>& WorkerRanges() const { return FRanges; }

  int NrError() const { return FNrError; }
  QString MsgError1() const { return FMsgError1; }
  QString MsgError2() const { return FMsgError2; }
  bool HasError() const { return FHasError; }
  bool HasSaveException() const { return FHasSaveException; }
  bool Finalized() const { return FFinalized; }
  // How often the completion event ran (tests).
  int CompletionCount() const { return FCompletions; }

  // How files are asked about while in use (on the thread of the list):
  // CheckFileWritable by default.
  std::function<bool(const QString&)> CheckActiveScanFile;

 protected:
  void ResetErrors();
  // Errors, the captured error object and the file being checked.
  void ClearBatch();
  // Page sizes stored, errors reset, an empty worker list.
  void BeginStart(float wpagMM, float hpagMM, float mgChenSus);
  void Fail(int code, const QString& m1, const QString& m2 = {});
  void CresteProces(TIdThreadComponent* w);
  void Sync(TIdThreadComponent* w, const std::function<void()>& fn);
  // Asks about each file while it is in use (code 6 when refused), then waits
  // until no other worker holds any of them and claims them; false when the
  // batch failed or stopped meanwhile.
  bool ClaimFiles(TIdThreadComponent* w, TIdxRunItem* job, const QStringList& files, const QString& pdf,
                  const std::function<bool(TIdxRunItem*)>& holdsAny,
                  const std::function<void(TIdxRunItem*)>& claim);
  void RunGuarded(TIdThreadComponent* w, const std::function<void(TIdxRunItem*)>& job);
  void AllSaved();
  void AddWorker(int from, int to, const std::function<void(TIdThreadComponent*, TIdxRunItem*)>& job,
                 int priority);

  TProgressProc* FProgrBarProc;
  std::unique_ptr<TIdThreadList> FIdThreadListSave;
  TNotifyEvent FOnAllComplete;
  std::vector<std::pair<int, int>> FRanges;
  float FWpagMM = 210, FHpagMM = 297, FMgChenSus = 5;
  QString FActiveScanFN;
  QString FTmpPath;  // the run's private folder, with a trailing "/"
  QString FExceptionText;
  std::atomic<bool> FHasException{false};
  int FNrError = 0;
  QString FMsgError1, FMsgError2;
  std::atomic<bool> FHasError{false};
  std::atomic<bool> FHasSaveException{false};
  bool FFinalized = false;
  int FCompletions = 0;
};

struct TPdfDataRec {
  QByteArray InData;
  QString FileNameRtf, FileNamePdf, Title, Subject, Author, Producer;
  QList<int> IdxFiles;
  bool SingleThrd = false;
  int BasePageCount = 0, AddedPages = 0;
};

class TPdfDataList : public TPdfBatch {
 public:
  TPdfDataList(TProgressProc* progress, TNotifyEvent allComplete);
  ~TPdfDataList() override;

  void Clear();
  int Count() const { return static_cast<int>(FList.size()); }
  void Add(const QByteArray& inData, const QString& fileNameRtf, const QString& fileNamePdf,
           const QString& title, const QString& subject, const QString& author,
           const QString& producer, bool singleThrd);
  void AddFile(const QString& file);
  TPdfDataRec GetPdfData(int index) const;
  void SetPdfData(int index, const TPdfDataRec& rec);
  const QStringList& FilesToAdd() const { return FFilesToAdd; }
  bool FCntOnlyFirstPage = false;

  void StartSave(float wpagMM, float hpagMM, float mgChenSus, int priority);
  bool HasSameSavedPagesCount(QString& msgStr);

 private:
  void RunJob(TIdThreadComponent* w, TIdxRunItem* job, bool single);
  // shared: the chunk's documents are converted by the batch's shared runs.
  void SaveChunk(TIdThreadComponent* w, TIdxRunItem* job, const std::vector<int>& positions, bool shared);
  // The shared run that converts a document at position: started by the
  // first worker that needs it; returns once the document's PDF is whole or
  // the run has ended.
  void ConvertShared(int position);
  // The files of rec appended to base (the converted document, or the
  // target itself when there is none). With output the merged document,
  // with rec's texts, goes there (base is only read); without, it is written
  // to base.
  void AppendFiles(TIdThreadComponent* w, TIdxRunItem* job, TPdfDataRec& rec, const QString& base,
                   QByteArray* output = nullptr);

  std::vector<TPdfDataRec> FList;  // guarded by MultiReadSync while a batch runs
  QStringList FFilesToAdd;
  // A converter run on a thread of its own whose documents are taken as
  // each PDF is whole.
  class TConvertRun;
  struct TSharedRuns;
  std::unique_ptr<TSharedRuns> FRuns;  // the range workers' runs of the batch, or none
};

enum TMergeFileType { mftNone, mftPdf, mftRtf, mftImg };

struct TFileItemRec {
  QString IdName, FileName;
  TMergeFileType FileType = mftNone;
  QByteArray RtfInData;
};

TMergeFileType MergeFileType(const QString& fileName);

class TPdfMergeList {
 public:
  explicit TPdfMergeList(const QString& pdfFileName) : PdfFileName(pdfFileName) {}
  int Count() const { return static_cast<int>(FItems.size()); }
  void AddFile(const QString& fileName, const QByteArray& rtfInData = {});
  void AddFileDbl(const QString& fileName);
  void InsertFile(int index, const QString& fileName);
  void DeleteFile(int index);
  void ClearEmptyItems();
  void Clear() { FItems.clear(); }
  TFileItemRec GetFileItem(int index) const;
  void SetFileItem(int index, const TFileItemRec& rec);
  void Sort();

  QString PdfFileName;
  int BasePageCount = 0, AddedPages = 0;
  // The document information of the merged PDF; all empty: the first part's
  // own is kept.
  QString Title, Subject, Author, Producer;
  bool HasDocInfo() const {
    return !Title.isEmpty() || !Subject.isEmpty() || !Author.isEmpty() || !Producer.isEmpty();
  }

 private:
  QList<TFileItemRec> FItems;
};

class TPdfMergeLists : public TPdfBatch {
 public:
  TPdfMergeLists(TProgressProc* progress, TNotifyEvent allComplete);
  ~TPdfMergeLists() override;

  void Clear();
  int Count() const { return static_cast<int>(FLists.size()); }
  void Add(std::unique_ptr<TPdfMergeList> list);
  TPdfMergeList* GetPdfMergeList(int index) const;
  int CountFiles() const;
  // The temporary PDF of item j of list i.
  QString TmpPdfName(int i, int j) const;

  void StartSave(float wpagMM, float hpagMM, float mgChenSus, int priority);
  bool HasSameSavedPagesCount(QString& msgStr);

 private:
  void SaveRange(TIdThreadComponent* w, TIdxRunItem* job);
  void BuildList(TIdThreadComponent* w, TIdxRunItem* job, int i, QStringList& tmpFiles);

  std::vector<std::unique_ptr<TPdfMergeList>> FLists;
};

// Texts of the batches a dialog may set in its language: the page check's
// line ("..." for the count, then the file name) and the worker given no data.
struct TPdfBatchTexts {
  QString PagesMissing = QStringLiteral("... pages are missing from the \u201e...\u201d file");
  QString ThreadNoData = QStringLiteral("Data not allocated to the thread!");
};
TPdfBatchTexts& PdfBatchTexts();

}  // namespace plovit::documents
