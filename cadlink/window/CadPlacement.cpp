#include "CadPlacement.h"

#include "ScreenProvider.h"
#include "WindowFrame.h"

#include <QApplication>
#include <QWidget>

namespace plovit {

namespace {

// The dialog's frame rectangle becomes r (its client area lies inside the
// frame by the frame's margins).
void CadWindowSetFormFrame(QWidget* form, const QRect& r) {
  const QRect outer = WindowFrameGeometry(form), inner = form->geometry();
  const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                       outer.bottom() - inner.bottom());
  form->setGeometry(r.marginsRemoved(frame));
}

void CadWindowActivateForm(QWidget* form) {
  form->raise();
  form->activateWindow();
}

enum class CadWindowTileKind { Beside, Below };

bool CadWindowTile(CadWindowTileKind kind, WindowHandle cadWindow, QWidget* form, bool arrange, bool formFrameFlag,
                   int minFormWidth, const QRect& formRect, QRect& savedCad, QRect& savedForm) {
  if (!form) return false;
  if (!arrange) {
    if (savedCad.width() > 0) PlaceWindowShownNormal(cadWindow, savedCad);
    if (savedForm.isEmpty()) return true;
    CadWindowSetFormFrame(form, savedForm);
    CadWindowActivateForm(form);
    savedForm = QRect();
    return true;
  }
  const auto cad = cadWindow ? BusWindowInfo(cadWindow) : std::nullopt;
  if (!cad) return false;
  if (savedForm.isEmpty()) savedForm = formRect;
  savedCad = cad->normalRect;
  const MonitorInfo monitor = Screens().MonitorOf(formRect);
  if (Screens().MonitorOf(savedCad).rect != monitor.rect) return false;
  const bool wide = CadHasWideFrame(cadWindow);
  const int cadFrame = 0;  // outer and client widths are the same on the bus
  const int formFrame = (WindowFrameGeometry(form).width() - form->geometry().width()) / 2;
  const CadTiling t =
      kind == CadWindowTileKind::Beside
          ? TileFormBesideCad(monitor.workArea, savedCad, wide, cadFrame, savedForm, formFrameFlag, formFrame,
                              minFormWidth)
          : TileFormBelowCad(monitor.workArea, savedCad, wide, cadFrame, savedForm, formFrameFlag, formFrame);
  // A CAD that cannot take its place leaves the dialog where it is.
  if (!PlaceWindowShownNormal(cadWindow, t.cad)) return false;
  RequestActivateWindow(cadWindow);
  CadWindowSetFormFrame(form, t.form);
  CadWindowActivateForm(form);
  return true;
}

}  // namespace

bool PlaceFormBesideCad(WindowHandle cadWindow, QWidget* form, bool arrange, bool formFrameFlag, int minFormWidth,
                        const QRect& formRect, QRect& savedCad, QRect& savedForm) {
  return CadWindowTile(CadWindowTileKind::Beside, cadWindow, form, arrange, formFrameFlag, minFormWidth, formRect,
                       savedCad, savedForm);
}

bool PlaceFormBelowCad(WindowHandle cadWindow, QWidget* form, bool arrange, bool formFrameFlag,
                       const QRect& formRect, QRect& savedCad, QRect& savedForm) {
  return CadWindowTile(CadWindowTileKind::Below, cadWindow, form, arrange, formFrameFlag, 0, formRect, savedCad,
                       savedForm);
}

bool PlaceCadBehindMainForm(WindowHandle mainWindow, QWidget* mainForm) {
  if (!mainWindow || !IsWindow(mainWindow) || !CadWndParam || !IsWindow(CadWndParam)) return false;
  if (!RequestStackBehind(CadWndParam, mainWindow)) return false;
  QWidget* active = qobject_cast<QApplication*>(QCoreApplication::instance()) ? QApplication::activeWindow() : nullptr;
  if (active && active != mainForm && active->isVisible()) CadWindowActivateForm(active);
  return true;
}

}  // namespace plovit
