// Downloads one URL into one local file on a thread of its own, reporting
// progress (on the user-interface thread), completion and failure (on the
// download thread). The owner keeps the thread, cancels it with Terminate(),
// waits for it and frees it.
#pragma once

#include <QThread>

#include <atomic>
#include <cstdint>
#include <functional>

namespace plovit::update {

class TFileDownLoadThread;

using TDownLoadProcessEvent = std::function<void(TFileDownLoadThread*, quint32 progress, quint32 progressMax)>;
using TDownLoadCompleteEvent = std::function<void(TFileDownLoadThread*)>;
using TDownLoadFailEvent = std::function<void(TFileDownLoadThread*, int32_t reason)>;

// The result code of a cancelled download.
inline constexpr int32_t kDownloadAbortCode = int32_t(0x80004004u);

class TFileDownLoadThread : public QThread {
 public:
  // Without all three handlers the thread waits, whatever createSuspended
  // says, until its owner sets them and calls Start().
  TFileDownLoadThread(const QString& srcUrl, const QString& saveFileName,
                      TDownLoadProcessEvent onProcess, TDownLoadCompleteEvent onComplete,
                      TDownLoadFailEvent onFail, bool createSuspended, QObject* parent = nullptr);
  ~TFileDownLoadThread() override;

  QString SourceURL() const { return FSourceURL; }
  QString SaveFileName() const { return FSaveFileName; }
  bool ClearCache() const { return FClearCache; }
  void SetClearCache(bool v) { FClearCache = v; }
  void SetOnProcess(TDownLoadProcessEvent e) { FOnProcess = std::move(e); }
  void SetOnComplete(TDownLoadCompleteEvent e) { FOnComplete = std::move(e); }
  void SetOnFail(TDownLoadFailEvent e) { FOnFail = std::move(e); }

  void Start() { start(); }
  // Asks the download to stop; it ends within a fraction of a second and
  // reports the abort code through the failure handler.
  void Terminate() { requestInterruption(); }
  bool Terminated() const { return isInterruptionRequested(); }

  // What went wrong, in words (empty after success); read after the failure handler.
  QString ErrorText() const { return FErrorText; }

 protected:
  void run() override;

 private:
  void ReportProgress(quint64 received, quint64 expected);
  void DoProcess();

  QString FSourceURL, FSaveFileName;
  std::atomic<quint32> FProgress{0}, FProgressMax{0};
  TDownLoadProcessEvent FOnProcess;
  TDownLoadCompleteEvent FOnComplete;
  TDownLoadFailEvent FOnFail;
  bool FClearCache = true;
  QString FErrorText;
};

}  // namespace plovit::update
