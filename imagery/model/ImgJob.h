// The image worker: one thread per job run (TProcesareSeparata on QThread),
// the job kinds, the program-wide state the dialogs and the jobs share, the
// job's calls to its window (step texts, start button turned stop button,
// progress) as blocking queued calls into the window's thread, the stop flag,
// and the steps the jobs share: loading the job's image, preparing its colour
// depth, saving it with a backup of the original, appending the result record.
//
// The original image is never lost: the new image is first written complete
// to a hidden file beside the target, the original then gets its backup name
// ".bk<n>" as a second link (its own name stays until the new file takes it
// in one rename), and every failure or stop before the end undoes what was
// done. A window's side is TJobView; the dialogs implement it.
#pragma once

#include "BmpUtils.h"
#include "ImgColorOps.h"
#include "ImgRecords.h"
#include "TranPct.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QThread>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

namespace plovit::imagery {

enum TTipOperatii : uint8_t {
  toTransform,
  toSchimbaFormat,
  toCompressTiff,
  toLoadThumbnails,
  toJoinThumbnails,
  toJoinImages,
  toTrimThumbnail,
  toTrimImage,
  toResizeImage,
};

// The short description of one image of the join and trim dialogs.
struct TImgShortInfo {
  bool Used = false, IsReferinta = false, IsSelected = false;
  QString FileName, ShortName;
  int64_t FileSize = 0;
  std::shared_ptr<TBitmap> ThumbBmp;
  TPixelFormat PixelFormat = pfDevice;
  bool GrayScale = false, UseTransp = false, HasClip = false, UseClip = false, DrawClip = false;
  TColor TranspColor = 0, EntColor = 0;
  int32_t Width = 0, Height = 0;
};

// Program-wide state of the image commands.
extern int32_t ImgErrCode;
extern QString ImgErrText;
extern int32_t ImgSaveDpi;
extern QString StepTexts[13];  // 1..12 used
extern QString StartCaption;
extern QString StopCaption;
extern QString ResultFileName;
extern QList<TImgShortInfo> ImgList;
extern int32_t ImgTransfOption;
extern bool JoinDone;

// The error numbers of the shared steps.
enum : int32_t {
  errInputMissing = 121,
  errKindNotSupported = 122,
  errCannotRead = 123,
  errCannotBackUp = 124,
  errNoPixels = 127,
  errCannotWrite = 128,
  errResultRecord = 129,
  errGrey = 130,
  errDepth = 131,
  errInvert = 132,
  errMirror = 133,
  errUnexpected = 195,  // shown for ImgErrCode -1
};

// What a job shows in its window; called in the window's thread only.
class TJobView {
 public:
  virtual ~TJobView() = default;
  virtual void ShowStep(bool visible, const QString& caption) = 0;
  virtual void SetButtonCaption(const QString& caption) = 0;
  virtual void ProgressInit(int count) = 0;
  virtual void ProgressMarquee() = 0;
  virtual void ProgressPosition(int percent) = 0;
  virtual void ProgressClear() = 0;
};

struct TJobOptions {
  TPixelFormat PixelFormatOut = pfCustom;
  TColor OutsideColor = 0xFFFFFF;
  TColor BkPrevColor = 0xFFFFFF;
  QString ExtOut;
  TTipOperatii TipOperatie = toSchimbaFormat;
  bool GrayScaleOut = false;
  bool InvertColorOut = false;
  bool MakeImageClip = false;
  bool CompressTiff = false;
  bool DrawPrevBorder = false;
  bool KeepPosCoo = false;
  int32_t CalitInterp = 0;
  int32_t WidthThumb = 0;
  int32_t WidthPrev = 0;
  int32_t HeigthPrev = 0;
  int32_t TipImageClip = 0;
  int32_t TipMirror = 0;
  double DistToCut = -1;
};

class TProcesareSeparata : public QThread, public TJobControl {
  Q_OBJECT
 public:
  // Made in the window's thread; Start runs it. An external bitmap is used
  // only by toTransform (it is not owned).
  TProcesareSeparata(TJobView* view, const TJobOptions& options, TBitmap* extBmp = nullptr);
  // The same with an input bitmap that the job keeps alive until it is
  // deleted, also after the window stopped it and let it go: the job works
  // on it in place (no copy) and may change it (ModifBmpIn).
  TProcesareSeparata(TJobView* view, const TJobOptions& options, std::shared_ptr<TBitmap> sharedBmp);
  ~TProcesareSeparata() override;

  // The completion handler runs in the window's thread once the job has
  // left; the object is deleted after it.
  std::function<void(TProcesareSeparata*)> ThreadDone;
  void Start();
  // Tests: run by the worker as every job starts, before its work (a test
  // holds a job there to make it outlive a wait).
  static inline std::function<void(TProcesareSeparata*)> RunStartHook;

  // The window's stop action: the window is detached (no further call of
  // the job reaches it) and the stop flag set.
  void TerminaThread();
  // The end notice was taken in the window's thread: what the run wrote is
  // ordered before this, and its completion handler runs (or ran).
  bool EndTaken() const { return FEndTaken; }
  void ForceStopGdiPlus() { StopGdiPlusDrawing(); }
  bool Stopped() const override { return FStop.load(); }

  // The job's calls to the window (from the worker; blocking).
  void ShowStepText(int index, const QString& added = {});
  void SyncButtonCaption();
  void ProgressInit(int count) override;
  void ProgressMarquee() override;
  void ProgressStep() override;
  void ProgressPercent(int percent) override;
  void ProgressFinish() override;

  // The shared steps; false ends the job (an error recorded, or a stop).
  bool LoadJobImage();
  bool PrepareJobImage();
  bool SaveWithBackup(TBitmap& bmp);
  // A saved image whose job is stopped before its result record: the new
  // file is removed and the original takes its name again.
  void RollBackSave();
  bool AppendResultRecord(const QStringList& jobLines);

  const TJobOptions& Options() const { return FOpt; }
  TBitmap& BmpIn() { return *FBmpIn; }
  TBitmap& BmpOut() { return FBmpOut; }
  TCalcCoefTransf& CalcCoef() { return *FCalcCoef; }
  bool ModifBmpIn() const { return FModifBmpIn; }
  TPixelFormat PixelFormatFin() const { return FPixelFormatFin; }

 protected:
  void run() override;
  virtual void DoTransform() = 0;
  virtual void DoSchimbaFormat() = 0;
  virtual void DoCompressTiff() = 0;
  virtual void DoLoadThumbnails() = 0;
  virtual void DoJoinThumbnails() = 0;
  virtual void DoJoinImages() = 0;
  virtual void DoTrimThumbnail() = 0;
  virtual void DoTrimImage() = 0;
  virtual void DoResizeImage() = 0;
  void SetError(int32_t code, const QString& text);

  TJobOptions FOpt;
  TPixelFormat FPixelFormatFin;
  QString FButtonCaption;
  bool FModifBmpIn = false;
  bool FHasExtBmp = false;

 private:
  // Runs fn in the window's thread and waits for it; nothing once detached.
  void Sync(const std::function<void(TJobView*)>& fn);
  void FreeJobData();

  QObject* FSyncTarget;  // lives in the window's thread
  // Held by the worker over its run and taken by the window's thread when
  // the end notice arrives, before the completion handler and the deletion:
  // what the run wrote (ImgTranRec, the error globals, the job itself) is
  // ordered before them, also for the thread checkers, which follow neither
  // QThread::wait nor the queued end notice.
  std::mutex FRunEnd;
  bool FEndTaken = false;  // window thread only
  // Cleared by a stop; once clear, the worker no longer waits for the window.
  std::atomic<TJobView*> FView;
  std::atomic<bool> FStop{false};
  TBitmap* FBmpIn;
  std::unique_ptr<TBitmap> FOwnBmpIn;
  std::shared_ptr<TBitmap> FSharedBmpIn;
  TBitmap FBmpOut;
  std::unique_ptr<TCalcCoefTransf> FCalcCoef;
  int FProgCount = 0, FProgDone = 0, FProgShown = -1;
  bool FProgMarquee = false;  // the bar's own timer moves it; counted units do not
  // What SaveWithBackup did, for RollBackSave.
  bool FSaved = false;
  bool FBakIsLink = false;
  QString FOutBak;  // the backup of a replaced file of the new name
};

// The job kinds that no command of this build fills yet end with error -1
// and the reason; the commands' own jobs override them.
class TProcesareBitmap : public TProcesareSeparata {
  Q_OBJECT
 public:
  using TProcesareSeparata::TProcesareSeparata;

 protected:
  void DoTransform() override { NotAvailable(toTransform); }
  void DoSchimbaFormat() override { NotAvailable(toSchimbaFormat); }
  void DoCompressTiff() override { NotAvailable(toCompressTiff); }
  void DoLoadThumbnails() override { NotAvailable(toLoadThumbnails); }
  void DoJoinThumbnails() override { NotAvailable(toJoinThumbnails); }
  void DoJoinImages() override { NotAvailable(toJoinImages); }
  void DoTrimThumbnail() override { NotAvailable(toTrimThumbnail); }
  void DoTrimImage() override { NotAvailable(toTrimImage); }
  void DoResizeImage() override { NotAvailable(toResizeImage); }

 private:
  void NotAvailable(TTipOperatii kind);
};

// Closing a window while its job runs: the stop flag and the abort switch
// are set, the window detached, and events are served until the worker has
// left (at most timeoutMs); true when it left. A thread that is still
// running is never destroyed: the caller must then end the process without
// destroying it.
// Every job stopped earlier (TerminaThread) that still runs is waited for
// too; job may be null for only those.
bool StopJobAndWait(TProcesareSeparata* job, int timeoutMs);
// True while a job stopped earlier (TerminaThread) has not yet ended: it may
// still write the job record, the error globals and the result file, which
// every job shares, so no new job may start until it has (window thread).
bool AStoppedJobIsLeaving();

// A completion handler that calls the window's done() only while the window
// lives: a job that outlives the window's closing wait ends without it.
template <class Window>
std::function<void(TProcesareSeparata*)> DoneWhileWindowLives(Window* window, void (Window::*done)()) {
  return [self = QPointer<Window>(window), done](TProcesareSeparata*) {
    if (Window* w = self.data()) (w->*done)();
  };
}

// The first free backup name: the full name followed by ".bk" and 1, 2, …
QString FreeBackupName(const QString& fileName);

// The name with another extension (ext with its dot), its folder kept as
// written (a bare name stays bare).
QString WithExt(const QString& fileName, const QString& ext);

}  // namespace plovit::imagery
