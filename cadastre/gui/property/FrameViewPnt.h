// The points view frame (module FrameViewPnt): the properties of a TImobile
// drawn on the 2D preview through ImobileView, the selected parcel marked,
// the neighbours' names at the four sides, and a small floating tool bar for
// zooming and panning that hides itself 4 s after the pointer left it and
// then follows the pointer. It holds no model: it draws the caller's.
#pragma once

#include <QWidget>

#include <functional>

#include "Container2D.h"

class QFrame;
class QKeyEvent;
class QLabel;
class QTimer;
class QToolButton;

namespace plovit {
class TDraw2D;
}
namespace plovit::cadastre {
class TImobile;
struct TInfoSuplLucr;
}

namespace plovit::cadastre::gui {

class TFrameViewPnt : public QWidget {
 public:
  using TKeyHandler = std::function<void(QKeyEvent*)>;
  explicit TFrameViewPnt(QWidget* parent = nullptr);
  ~TFrameViewPnt() override;

  QFrame* CoolBarVizParc = nullptr;
  QLabel* LabelVizParc = nullptr;
  TDraw2D* Draw2D1 = nullptr;
  QFrame* ToolBarView = nullptr;
  QFrame* ToolButtonSep = nullptr;
  QToolButton *EntSel = nullptr, *EntZoom = nullptr, *PntZoom = nullptr;
  QToolButton *ZoomAll = nullptr, *ZoomIn = nullptr, *ZoomOut = nullptr, *ZoomWin = nullptr, *Pan = nullptr;
  QTimer* TimerTBvis = nullptr;

  // The extra extent a caller adds to the zoom-all box.
  bool HasMinMax = false;
  double Xmin = 0, Ymin = 0, Xmax = 0, Ymax = 0;

  void InitFrame(TImobile* AImobile, TKeyHandler AOnKeyDown, bool TitleVisible);
  void InitFonts();
  void SetSizesToScreenDpi();
  void SetVisibleToolBtn(bool VisibleEntSel, bool VisibleEntZoom, bool VisiblePntZoom);
  void SetVecValues(const TInfoSuplLucr& Info);
  void SetImobileMinMax();
  void ZoomSelectedParc();
  void ZoomPoint(double X, double Y, double Hecr);
  void ZoomSegm(double X1, double Y1, double X2, double Y2);
  void MarkTmpSegm(double X1, double Y1, double X2, double Y2, TColor Color, TPenStyle Style);
  void DoneFrame();
  void Repaint();

  TImobile* Imobile() const { return FImobile; }
  bool ToolBarInside() const { return FToolBarInside; }
  bool SeparatorVisible() const;
  // The tool bar's timer fired: the bar hides and then follows the pointer.
  void TimerTBvisTimer();
  // The pointer moved over the view (what the view's mouse-move handler does).
  void ViewMouseMove(const QPoint& pos);

 protected:
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void PlaceToolBar();
  void FitTitle();
  void ReleaseGroup();
  QToolButton* Button(const char* name, const QString& glyph, const QString& hint, bool checkable);

  TImobile* FImobile = nullptr;
  TKeyHandler FOnKeyDown;
  bool FHasVecDef = false;
  QString FVecNord, FVecVest, FVecEst, FVecSud;
  bool FToolBarInside = false;
  bool FTitleVisible = true;
  struct {
    bool On = false;
    double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    TColor Color = 0;
    TPenStyle Style = psSolid;
  } FTmpSegm;
};

}  // namespace plovit::cadastre::gui
