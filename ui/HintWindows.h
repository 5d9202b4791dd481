// Hint windows: the program's tooltip TMyHintBox (wraps long hints to a width
// tied to the monitor, stays for a time that grows with the text), the shared
// colour hint shown beside a control for 4 seconds, and the semi-transparent
// hint with a picture (TAlphaHintWindow).
#pragma once

#include "FormPlace.h"

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QWidget>

class QTimer;

namespace plovit::ui {

// Hint timing of the whole application, in milliseconds.
struct THintTiming {
  int HintPause = 800;
  int HintShortPause = 75;
  int HintHidePause = 16000;
};
THintTiming& ApplicationHints();

// The screen's hint font (the font of the platform's tooltips).
QFont ScreenHintFont();
// The point size of the screen's hint font at percent of it (of 9 points when
// the font has none), for a hint shown larger than the others.
int HintFontSizeAt(int percent);

// The reshow delay of a table's hint asked for at a new place.
inline constexpr int kGridHintReshowMs = 50;
// After ms, while a hint is shown and the mouse is over control, the hint
// is asked for again there (a tooltip event at the mouse), as when it first
// came up.
void ReshowHintAfter(QWidget* control, int ms);

class TMyHintBox : public QWidget {
  Q_OBJECT
 public:
  explicit TMyHintBox(QWidget* owner = nullptr);

  int HintWidth() const { return FHintWidth; }
  void SetHintWidth(int value);
  int TimeToShow() const { return FTimeToShow; }
  void SetTimeToShow(int ms) { FTimeToShow = ms; }
  bool UseScreenFont() const { return FUseScreenFont; }
  void SetUseScreenFont(bool v) { FUseScreenFont = v; }
  bool UseFixWidth() const { return FUseFixWidth; }
  void SetUseFixWidth(bool v) { FUseFixWidth = v; }
  bool AutoResize() const { return FAutoResize; }
  void SetAutoResize(bool v) { FAutoResize = v; }
  const TMonitor& Monitor() const { return FMonitor; }
  void SetMonitor(const TMonitor& m) { FMonitor = m; }
  int PixelsPerInch() const { return FPixelsPerInch; }
  QString Text() const { return FText; }

  // The rectangle (origin 0,0) the hint needs; also sets TimeToShow.
  TRect CalcHintRect(int maxWidth, const QString& hint);
  // Shows the hint at the rectangle (screen pixels) for TimeToShow.
  void ActivateHint(const TRect& rect, const QString& hint);
  void SetText(const QString& text);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  void SyncFont();
  TMonitor FMonitor;
  int FHintWidth = 0;
  int FTimeToShow = 16000;
  bool FUseScreenFont = false;
  bool FUseFixWidth = false;
  bool FAutoResize = true;
  int FPixelsPerInch = DefaultDpi;
  QString FText;
  QTimer* FHideTimer = nullptr;
};

// Makes TMyHintBox the hint window of every control of the form (in place of
// the platform's tooltip).
void UseMyHintBox(QWidget* form);

// ---- the shared colour hint ---------------------------------------------------
class TMyHintColorWindow : public QWidget {
  Q_OBJECT
 public:
  TMyHintColorWindow();
  void SetText(const QString& t) { FText = t; update(); }
  QString Text() const { return FText; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QString FText;
};

void CreateColorHintWindow(QWidget* owner);
void FreeColorHintWindow();
void HideColorHint();
void ShowColorHint(QWidget* control, const QString& text, int width, bool centred, bool keepShown,
                   int offsetY, const QColor& fontColor = QColor(), int fontSize = 0);
// For tests and callers that need to know: the shared window (none when no dialog uses it).
TMyHintColorWindow* ColorHintWindow();
bool ColorHintTimerActive();

// ---- the hint with a picture ------------------------------------------------------
class TAlphaHintWindow : public QWidget {
  Q_OBJECT
 public:
  explicit TAlphaHintWindow(QWidget* owner = nullptr);

  bool ImageInFront = true;
  TRect ImageRect;
  bool MarkText = false;
  QColor MarkColor;
  int OffsetX = 0, OffsetY = 0;
  bool StopChgSize = false;

  int AlphaBlend() const { return FAlphaBlend; }
  void SetAlphaBlend(int value);
  bool TranspBkg() const { return FTranspBkg; }
  void SetTranspBkg(bool value);
  void LoadImageFromPng(const QImage* png);
  void SetHintFont(const QFont& f);
  void HideHint();
  void ActivateHint(const TRect& rect, const QString& hint);
  // After activation: the window's bounds, the text rectangle inside it and
  // the background colour.
  TRect WindowRect() const { return FWindowRect; }
  TRect RectInt() const { return FRectInt; }
  bool HasRectInt() const { return FHastRectInt; }
  QColor WindowColor() const { return FColor; }
  void SetWindowColor(const QColor& c) { FColor = c; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QImage FBitmap;
  bool FDrawImage = false;
  bool FTranspBkg = false;
  int FAlphaBlend = 127;
  TRect FRectInt;
  bool FHastRectInt = false;
  QColor FBkgTextColor;
  QColor FColor;
  TRect FWindowRect;
  QString FText;
};

}  // namespace plovit::ui
