// The progress bar of long work. It counts operations instead of bar units:
// the caller announces how many operations a job has and reports each one;
// the bar moves one unit only when enough operations have passed (at most
// 100 moves a job). Beside the counted mode it runs a marquee (a chunk that
// runs through the bar while the length of the job is unknown), animated by
// a timer of the user-interface thread that belongs to the bar, so no frame
// can be painted after the bar is gone. Also the elapsed-time texts of a job.
//
// The taskbar mirror of the platform it was written for has no meaning here:
// the Taskbar property is kept and does nothing.
#pragma once

#include "ProcessFlag.h"

#include <QDateTime>
#include <QProgressBar>
#include <QString>
#include <functional>

class QTimer;

namespace plovit::ui {

// The operation arithmetic of one job (plain data).
struct TOperCounter {
  quint32 Position = 0;
  quint32 NextPosition = 0;
  quint32 CountOper = 100;
  double FactRedProc = 1.0;

  void Clear();
  void InitProces(quint32 maxProcent, quint32 countOper, quint32 positionIni);
  bool CresteProces(qint32 pasInc);
  void SetNextPosition(qint32 position);
};

// It is also the progress interface the background builders move (TProgressProc).
class TProgressBarProc : public QProgressBar, public TProgressProc {
  Q_OBJECT
 public:
  explicit TProgressBarProc(QWidget* owner = nullptr);
  ~TProgressBarProc() override;

  // Job set-up and counting.
  void SetInitProces(quint32 countOper, quint32 positionIni, bool useScrCursor);
  void InitProces(quint32 countOper, quint32 positionIni, bool useScrCursor);
  void DoInitProces();
  void CresteProces();
  void CresteProces(qint32 countStep);
  bool CresteOperProces(qint32 pasInc) override;
  void SetNextOperPosition() override;
  void DoStepIt() override;
  bool ProgressVisible() const override { return isVisible(); }
  quint32 GetOperPosition() const { return FOperCounter.Position; }
  void ClearPosition();
  void GoToFinalProces();
  void SaltLaProcent(qint32 procentSalt);
  void DoSaltLaProcent();
  static void SetScreenCursor(Qt::CursorShape cursor);

  // Marquee.
  void SetCircular(bool clearPosStart, bool useScrCursor);
  void IniCircular();
  void Circular();
  void Circular(bool clearPosStart, bool useScrCursor);
  void PaintShortBmp();  // one marquee frame (the timer's tick)

  // Properties.
  bool ThreadActive() const { return FThreadActive; }
  quint32 OperPosition() const { return FOperCounter.Position; }
  quint32 CountOper() const { return FCountOper; }
  void SetCountOper(quint32 v) { FCountOper = v; }
  quint32 PositionIni() const { return FPositionIni; }
  void SetPositionIni(quint32 v) { FPositionIni = v; }
  bool UseScrCursor() const { return FUseScrCursor; }
  void SetUseScrCursor(bool v) { FUseScrCursor = v; }
  qint32 ProcentSalt() const { return FProcentSalt; }
  void SetProcentSalt(qint32 v) { FProcentSalt = v; }
  std::function<void(TProgressBarProc*)> OnStepIt;
  // Kept for the forms that set it; there is no taskbar progress on Linux.
  QObject* Taskbar = nullptr;
  const TOperCounter& OperCounter() const { return FOperCounter; }
  int SaltStep() const { return FSaltStep; }
  int StepPixels() const { return FStepPixels; }
  int MarqueeInterval() const { return FMarqueeInterval; }
  void SetMarqueeInterval(int ms) { FMarqueeInterval = ms; }
  // The marquee chunk's rectangle in the last frame (empty when none).
  QRect ChunkRect() const { return FChunkRect; }

 protected:
  void showEvent(QShowEvent* e) override;
  void paintEvent(QPaintEvent* e) override;

 private:
  void StopMarquee();
  void BuildMarqueeBitmaps();
  QRect InnerRect() const;

  TOperCounter FOperCounter;
  int FSaltStep = 0;
  quint32 FCountOper = 100;
  quint32 FPositionIni = 0;
  bool FUseScrCursor = false;
  qint32 FProcentSalt = 0;
  bool FClearPosStart = true;
  QTimer* FTimer = nullptr;  // the marquee's clock (a child of the bar)
  bool FThreadActive = false;
  int FStepPixels = 2;
  int FMarqueeInterval = 30;
  QSize FChunkSize;
  QRect FChunkRect;
  bool FCursorSet = false;
};

// Elapsed time of the stages of a job.
void StartElapsedTime();
// Time since the last call (or StartElapsedTime) as "hh:nn:ss.zzz".
QString GetElapsedTimeText();

}  // namespace plovit::ui
