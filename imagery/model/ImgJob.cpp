#include "ImgJob.h"

#include "ImageIO.h"
#include "SafeSave.h"
#include "UtilStream.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QPointer>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <exception>
#include <mutex>
#include <vector>
#include <unistd.h>

namespace plovit::imagery {

int32_t ImgErrCode = 0;
QString ImgErrText;
int32_t ImgSaveDpi = 0;
QString StepTexts[13];
QString StartCaption;
QString StopCaption;
QString ResultFileName;
QList<TImgShortInfo> ImgList;
int32_t ImgTransfOption = 0;
bool JoinDone = false;

namespace {

// The hidden file a new image is written to before it takes its name:
// ".NAME.plvimg-PID.EXT" beside the target (the extension keeps its kind).
QString HiddenNewName(const QString& target) {
  const QFileInfo fi(target);
  return fi.absolutePath() + QStringLiteral("/.") + fi.completeBaseName() +
         QStringLiteral(".plvimg-") + QString::number(::getpid()) + QLatin1Char('.') + fi.suffix();
}

// Hidden new images that killed saves left in the folder.
void RemoveStaleHiddenImages(const QString& dir) {
  const QStringList names = QDir(dir).entryList({QStringLiteral(".*.plvimg-*")},
                                                QDir::Files | QDir::Hidden | QDir::System);
  for (const QString& n : names) {
    const qsizetype at = n.lastIndexOf(QLatin1String(".plvimg-"));
    const QString rest = n.mid(at + 8);
    const qsizetype dot = rest.indexOf(QLatin1Char('.'));
    bool ok = false;
    const long pid = (dot < 0 ? rest : rest.left(dot)).toLong(&ok);
    if (!ok || pid <= 0) continue;
    if (pid == ::getpid()) continue;
    if (::kill(pid_t(pid), 0) == 0 || errno == EPERM) continue;  // a live save
    QFile::remove(dir + QLatin1Char('/') + n);
  }
  RemoveStaleSaveFiles(dir);
}

QString ExtWithDot(const QString& fileName) {
  const QString s = QFileInfo(fileName).suffix();
  return s.isEmpty() ? QString() : QLatin1Char('.') + s;
}

}  // namespace

QString WithExt(const QString& fileName, const QString& ext) {
  const QFileInfo fi(fileName);
  const QString base = fi.completeBaseName();
  const QString dir = fi.path();
  const QString name = base + ext;
  return dir == QLatin1String(".") && !fileName.startsWith(QLatin1String("./")) ? name
                                                                               : dir + QLatin1Char('/') + name;
}

QString FreeBackupName(const QString& fileName) {
  QString bak = fileName;
  int n = 0;
  while (QFileInfo::exists(bak) || QFileInfo(bak).isSymLink()) {
    ++n;
    bak = fileName + QStringLiteral(".bk") + QString::number(n);
  }
  return bak;
}

TProcesareSeparata::TProcesareSeparata(TJobView* view, const TJobOptions& options, TBitmap* extBmp)
    : FOpt(options),
      FPixelFormatFin(options.PixelFormatOut),
      FSyncTarget(new QObject),
      FView(view) {
  ImgErrCode = 0;
  ImgErrText.clear();
  FHasExtBmp = extBmp && FOpt.TipOperatie == toTransform;
  if (FHasExtBmp) {
    FBmpIn = extBmp;
  } else {
    FOwnBmpIn = std::make_unique<TBitmap>();
    FBmpIn = FOwnBmpIn.get();
  }
  FCalcCoef = std::make_unique<TCalcCoefTransf>(1, 0);
  connect(this, &QThread::finished, FSyncTarget, [this]() {
    { std::lock_guard<std::mutex> end(FRunEnd); }
    FEndTaken = true;
    if (ThreadDone) ThreadDone(this);
    deleteLater();
  });
}

TProcesareSeparata::TProcesareSeparata(TJobView* view, const TJobOptions& options, std::shared_ptr<TBitmap> sharedBmp)
    : TProcesareSeparata(view, options, sharedBmp.get()) {
  if (FHasExtBmp) FSharedBmpIn = std::move(sharedBmp);
}

TProcesareSeparata::~TProcesareSeparata() {
  FView.store(nullptr);
  delete FSyncTarget;
}

void TProcesareSeparata::Start() { start(); }

namespace {

// The jobs stopped while they still ran (window thread only): a window that
// closes, and the program that ends, wait for them, so that none still
// writes a file or the job record behind its window's back.
std::vector<QPointer<TProcesareSeparata>>& LeavingJobs() {
  static std::vector<QPointer<TProcesareSeparata>> jobs;
  return jobs;
}

}  // namespace

void TProcesareSeparata::TerminaThread() {
  FView.store(nullptr);
  FStop.store(true);
  if (!isRunning()) return;
  std::vector<QPointer<TProcesareSeparata>>& jobs = LeavingJobs();
  for (const QPointer<TProcesareSeparata>& p : jobs)
    if (p == this) return;
  jobs.emplace_back(this);
}

void TProcesareSeparata::Sync(const std::function<void(TJobView*)>& fn) {
  if (QThread::currentThread() == FSyncTarget->thread()) {
    if (TJobView* v = FView.load()) fn(v);
    return;
  }
  if (!FView.load()) return;
  // The call and its return are handed over through Qt's event queue and
  // semaphore, which the thread checker does not see; this flag states the
  // same order (what the worker did before the call, then what the call did
  // before the worker goes on, its own stack included) in a way it does see.
  std::atomic<int> handOver{0};
  handOver.store(1, std::memory_order_release);
  QMetaObject::invokeMethod(
      FSyncTarget,
      [this, &fn, &handOver]() {
        (void)handOver.load(std::memory_order_acquire);
        if (TJobView* v = FView.load()) fn(v);
        handOver.store(2, std::memory_order_release);
      },
      Qt::BlockingQueuedConnection);
  (void)handOver.load(std::memory_order_acquire);
}

void TProcesareSeparata::ShowStepText(int index, const QString& added) {
  const bool visible = index > 0 && index <= 12;
  const QString caption = visible ? StepTexts[index] + added : QString();
  Sync([&](TJobView* v) { v->ShowStep(visible, caption); });
}

void TProcesareSeparata::SyncButtonCaption() {
  const QString c = FButtonCaption;
  Sync([&](TJobView* v) { v->SetButtonCaption(c); });
}

void TProcesareSeparata::ProgressInit(int count) {
  FProgCount = std::max(count, 1);
  FProgDone = 0;
  FProgShown = 0;
  FProgMarquee = false;
  Sync([&](TJobView* v) { v->ProgressInit(count); });
}

void TProcesareSeparata::ProgressMarquee() {
  FProgMarquee = true;
  Sync([](TJobView* v) { v->ProgressMarquee(); });
}

void TProcesareSeparata::ProgressStep() {
  // The bar moves only when the percentage changes, never past its end, and
  // a marquee is left to its timer.
  if (FProgMarquee) return;
  ++FProgDone;
  const int pct = int(std::min<int64_t>(100, int64_t(FProgDone) * 100 / std::max(FProgCount, 1)));
  if (pct == FProgShown) return;
  FProgShown = pct;
  Sync([&](TJobView* v) { v->ProgressPosition(pct); });
}

void TProcesareSeparata::ProgressPercent(int percent) {
  Sync([&](TJobView* v) { v->ProgressPosition(std::clamp(percent, 0, 100)); });
}

void TProcesareSeparata::ProgressFinish() {
  Sync([](TJobView* v) { v->ProgressPosition(100); });
}

void TProcesareSeparata::SetError(int32_t code, const QString& text) {
  ImgErrCode = code;
  ImgErrText = text;
}

void TProcesareSeparata::run() {
  std::lock_guard<std::mutex> end(FRunEnd);
  if (RunStartHook) RunStartHook(this);
  try {
    switch (FOpt.TipOperatie) {
      case toTransform: DoTransform(); break;
      case toSchimbaFormat: DoSchimbaFormat(); break;
      case toCompressTiff: DoCompressTiff(); break;
      case toLoadThumbnails: DoLoadThumbnails(); break;
      case toJoinThumbnails: DoJoinThumbnails(); break;
      case toJoinImages: DoJoinImages(); break;
      case toTrimThumbnail: DoTrimThumbnail(); break;
      case toTrimImage: DoTrimImage(); break;
      case toResizeImage: DoResizeImage(); break;
    }
    FreeJobData();
  } catch (const std::exception& e) {
    ImgErrText = QString::fromLocal8Bit(e.what());
    if (ImgErrCode == 0) ImgErrCode = -1;
    FreeJobData();
  }
}

void TProcesareSeparata::FreeJobData() {
  if (!FHasExtBmp && FOwnBmpIn) *FOwnBmpIn = TBitmap();
  FBmpOut = TBitmap();
  Sync([](TJobView* v) { v->ProgressClear(); });
}

bool TProcesareSeparata::LoadJobImage() {
  TImgTranRec& r = ImgTranRec;
  FButtonCaption = StopCaption;
  SyncButtonCaption();
  if (!QFileInfo(r.ImgFileNameIn).isFile()) {
    SetError(errInputMissing, r.ImgFileNameIn);
    return false;
  }
  if (!documents::IsImgExtSupported(r.ImgFileNameIn)) {
    SetError(errKindNotSupported, ExtWithDot(r.ImgFileNameIn));
    return false;
  }
  r.ImgFileNameOut = r.ImgFileNameIn;
  if (FOpt.ExtOut.isEmpty() && ExtWithDot(r.ImgFileNameIn).compare(QLatin1String(".gif"), Qt::CaseInsensitive) == 0)
    FOpt.ExtOut = QStringLiteral(".png");
  if (!FOpt.ExtOut.isEmpty()) {
    r.ImgFileNameOut = WithExt(r.ImgFileNameIn, FOpt.ExtOut);
    if (!r.DForg.isEmpty()) r.DForg = WithExt(r.DForg, FOpt.ExtOut);
    FModifBmpIn = true;
  }
  r.ImgFileNameBak = FreeBackupName(r.ImgFileNameIn);
  ShowStepText(1);
  ProgressInit(100);
  ProgressMarquee();
  documents::TImageIO io(r.ImgFileNameIn);
  io.OnProgress = [this](documents::TImgProgressStage, int percent, bool, const QRect&, const QString&) {
    ProgressPercent(percent);
  };
  const bool ok = io.LoadImgFromFile(*FBmpIn);
  ProgressFinish();
  if (!ok) {
    SetError(errCannotRead, r.ImgFileNameIn);
    return false;
  }
  return !Stopped();
}

bool TProcesareSeparata::PrepareJobImage() {
  TBitmap& b = *FBmpIn;
  if (b.Width() == 0 || b.Height() == 0) {
    SetError(errNoPixels, {});
    return false;
  }
  const QString hi = ColorDepthName(pf16bit);
  if (b.PixelFormat() == pf15bit || b.PixelFormat() == pfCustom) {
    b.SetPixelFormat(pf24bit);
    ShowStepText(4, QLatin1Char(' ') + hi);
    if (!ReduceColorDepth(pf16bit, pf16bit, b, this, true)) {
      SetError(errDepth, hi);
      return false;
    }
    FModifBmpIn = true;
    if (Stopped()) return false;
  }
  if (FOpt.PixelFormatOut == pfCustom) FOpt.PixelFormatOut = b.PixelFormat();
  FPixelFormatFin = documents::PixelFormatForImageKind(ImgTranRec.ImgFileNameOut, FOpt.PixelFormatOut);
  if (FOpt.GrayScaleOut) {
    ShowStepText(3);
    if (!ConvertToGray(b, this, true)) {
      SetError(errGrey, {});
      return false;
    }
    FModifBmpIn = true;
    if (Stopped()) return false;
  }
  if (FOpt.PixelFormatOut < b.PixelFormat()) {
    const QString name = ColorDepthName(FOpt.PixelFormatOut);
    ShowStepText(4, QLatin1Char(' ') + name);
    if (!ReduceColorDepth(FOpt.PixelFormatOut, FPixelFormatFin, b, this, true)) {
      SetError(errDepth, name);
      return false;
    }
    FModifBmpIn = true;
    if (Stopped()) return false;
  }
  if (FOpt.InvertColorOut) {
    ShowStepText(5);
    if (!InvertColors(b, this, true)) {
      SetError(errInvert, {});
      return false;
    }
    FModifBmpIn = true;
    if (Stopped()) return false;
  }
  return true;
}

bool TProcesareSeparata::SaveWithBackup(TBitmap& bmp) {
  TImgTranRec& r = ImgTranRec;
  FSaved = false;
  if (FOpt.TipOperatie == toSchimbaFormat && !FModifBmpIn) {
    r.ImgFileNameOut = r.ImgFileNameIn;
    r.ImgFileNameBak.clear();
    return true;
  }
  ShowStepText(9);
  ProgressInit(100);
  ProgressMarquee();
  const QString in = QFileInfo(r.ImgFileNameIn).absoluteFilePath();
  const QString out = QFileInfo(r.ImgFileNameOut).absoluteFilePath();
  const QString info = r.ImgFileNameOut + QLatin1Char('\r') + QStringLiteral("Size: ") +
                       QString::number(bmp.Width()) + QStringLiteral(" × ") +
                       QString::number(bmp.Height()) + QLatin1Char('\r') + QStringLiteral("Format: ") +
                       ExtWithDot(r.ImgFileNameOut);
  auto fail = [&](int32_t code, const QString& text, const QString& hidden) {
    if (!hidden.isEmpty()) QFile::remove(hidden);
    ProgressFinish();
    SetError(code, text);
    return false;
  };
  RemoveStaleHiddenImages(QFileInfo(out).absolutePath());
  // A file marked read-only is not replaced.
  if (QFileInfo::exists(out) && !CheckSaveTarget(out).Ok())
    return fail(errCannotWrite, info, {});
  r.ImgFileNameBak = FreeBackupName(in);
  // 1. The new image, complete, under a hidden name. The original is never
  // moved away before the new image is whole: moved first, a failed save, a
  // stop or a killed process would leave nothing under the name the drawing's
  // image points at (the closing record would then name a missing file).
  const QString hidden = HiddenNewName(out);
  documents::SetLastImgPropsForSave(bmp.PixelFormat(), FOpt.GrayScaleOut, bmp.PixelFormat() == pf1bit);
  documents::TImageIO io(hidden);
  io.OnProgress = [this](documents::TImgProgressStage, int percent, bool, const QRect&, const QString&) {
    ProgressPercent(percent);
  };
  if (!io.SaveBmpToImgFile(&bmp, FOpt.CompressTiff)) return fail(errCannotWrite, info, hidden);
  if (Stopped()) return fail(0, {}, hidden);
  // 2. The original under its backup name too (a second link; a copy where
  // the file system has no links).
  // A new file (no original) needs no backup.
  const bool hasOriginal = QFileInfo::exists(in);
  if (!hasOriginal) r.ImgFileNameBak.clear();
  const QByteArray inB = QFile::encodeName(in), bakB = QFile::encodeName(r.ImgFileNameBak);
  FBakIsLink = hasOriginal && ::link(inB.constData(), bakB.constData()) == 0;
  if (hasOriginal && !FBakIsLink && !QFile::copy(in, r.ImgFileNameBak))
    return fail(errCannotBackUp, r.ImgFileNameIn, hidden);
  // A file of another name that the new image replaces (a PNG beside the
  // GIF it comes from) is kept under its own backup name too.
  QString& outBak = FOutBak;
  outBak.clear();
  if (out != in && QFileInfo::exists(out)) {
    outBak = FreeBackupName(out);
    const QByteArray o = QFile::encodeName(out), ob = QFile::encodeName(outBak);
    if (::link(o.constData(), ob.constData()) != 0 && !QFile::copy(out, outBak)) {
      if (hasOriginal) QFile::remove(r.ImgFileNameBak);
      return fail(errCannotWrite, info, hidden);
    }
  }
  // 3. The new image takes its name in one step.
  const QByteArray hidB = QFile::encodeName(hidden), outB = QFile::encodeName(out);
  if (::rename(hidB.constData(), outB.constData()) != 0) {
    if (hasOriginal) QFile::remove(r.ImgFileNameBak);
    if (!outBak.isEmpty()) QFile::remove(outBak);
    return fail(errCannotWrite, info, hidden);
  }
  // 4. With a new name the original leaves its own (its backup holds it).
  if (out != in && hasOriginal) QFile::remove(in);
  FSaved = hasOriginal;
  ProgressFinish();
  if (Stopped()) {
    RollBackSave();
    return false;
  }
  return true;
}

void TProcesareSeparata::RollBackSave() {
  if (!FSaved) return;
  TImgTranRec& r = ImgTranRec;
  const QString in = QFileInfo(r.ImgFileNameIn).absoluteFilePath();
  const QString out = QFileInfo(r.ImgFileNameOut).absoluteFilePath();
  const QByteArray bakB = QFile::encodeName(r.ImgFileNameBak), inB = QFile::encodeName(in);
  // The original takes its name back in one step; a new file of another
  // name goes.
  if (::rename(bakB.constData(), inB.constData()) == 0) {
    if (out != in) {
      const QByteArray ob = QFile::encodeName(FOutBak), o = QFile::encodeName(out);
      if (FOutBak.isEmpty() || ::rename(ob.constData(), o.constData()) != 0) QFile::remove(out);
    }
    FSaved = false;
  }
}

bool TProcesareSeparata::AppendResultRecord(const QStringList& jobLines) {
  if (Stopped()) return false;
  const TImgTranRec& r = ImgTranRec;
  QStringList lines;
  if (QFileInfo::exists(ResultFileName)) {
    QString text;
    QFile f(ResultFileName);
    if (!f.open(QIODevice::ReadOnly)) {
      SetError(errResultRecord, ResultFileName);
      return false;
    }
    TEncodingType enc;
    text = DecodeFileBytes(f.readAll(), enc);
    lines = text.split(QLatin1Char('\n'));
    for (QString& l : lines)
      if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  }
  lines << QStringLiteral("OBJ_IMAGE") << r.ImgFileNameOut << r.DForg << r.ImgFileNameBak << r.NumeImg
        << r.HandleImg << jobLines;
  QString all = lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
  QByteArray bytes("\xFF\xFE", 2);
  bytes.append(reinterpret_cast<const char*>(all.utf16()), all.size() * 2);
  const TSaveResult res = SaveFileSafely(ResultFileName, bytes);
  if (!res.Ok()) {
    SetError(errResultRecord, ResultFileName);
    return false;
  }
  ShowStepText(0);
  return true;
}

void TProcesareBitmap::NotAvailable(TTipOperatii kind) {
  SetError(-1, QStringLiteral("The image job %1 is not part of this build.").arg(int(kind)));
}

bool AStoppedJobIsLeaving() {
  for (const QPointer<TProcesareSeparata>& j : LeavingJobs())
    if (j && !j->EndTaken()) return true;
  return false;
}

bool StopJobAndWait(TProcesareSeparata* job, int timeoutMs) {
  QPointer<TProcesareSeparata> p(job);
  if (p) {
    p->TerminaThread();
    p->ForceStopGdiPlus();
  }
  // This job, and every job stopped before it that still runs.
  QDeadlineTimer deadline(timeoutMs);
  std::vector<QPointer<TProcesareSeparata>>& jobs = LeavingJobs();
  auto running = [&] {
    for (const QPointer<TProcesareSeparata>& j : jobs)
      if (j && j->isRunning()) return true;
    return false;
  };
  while (running() && !deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    for (const QPointer<TProcesareSeparata>& j : jobs)
      if (j) j->wait(5);
  }
  const bool left = !running();
  if (left) jobs.clear();
  return left;
}

}  // namespace plovit::imagery
