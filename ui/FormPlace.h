// Form placement and window helpers: every dialog is put on the monitor its
// rectangle (or the form it is centred on) belongs to, scaled to that
// monitor's resolution and kept inside the monitor's work area. Also the DPI
// arithmetic of the forms, the CAD window centre remembered at start, and the
// searches for and messages to other windows of the program (on the
// platform's window message bus).
//
// Rectangles are screen pixels with an exclusive right and bottom edge
// (TRect). A form's bounds are its frame (WindowFrameGeometry); a form
// remembers its resolution in pixels per inch (FormDpi), 96 until it is
// scaled to another monitor.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QList>
#include <QStringList>
#include <chrono>
#include <functional>
#include <optional>
#include <vector>

#include "MyIniFis.h"
#include "WindowBus.h"

class QPainter;
class QWidget;

namespace plovit::ui {

// Windows-style rectangle: Right and Bottom are exclusive.
struct TRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  QPoint CenterPoint() const { return {Left + Width() / 2, Top + Height() / 2}; }
  void Offset(int dx, int dy) { Left += dx; Right += dx; Top += dy; Bottom += dy; }
  QRect ToQRect() const { return QRect(Left, Top, Width(), Height()); }
  static TRect FromQRect(const QRect& r) { return {r.x(), r.y(), r.x() + r.width(), r.y() + r.height()}; }
  static TRect Bounds(int l, int t, int w, int h) { return {l, t, l + w, t + h}; }
  bool operator==(const TRect&) const = default;
};

// One monitor: its bounds, its work area (without task bars) and its resolution.
struct TMonitor {
  int MonitorNum = -1;  // -1: no monitor
  TRect BoundsRect;
  TRect WorkareaRect;
  int PixelsPerInch = 96;
  bool Primary = false;
  bool Valid() const { return MonitorNum >= 0; }
  int Left() const { return BoundsRect.Left; }
  int Top() const { return BoundsRect.Top; }
  int Width() const { return BoundsRect.Width(); }
  int Height() const { return BoundsRect.Height(); }
  bool operator==(const TMonitor& o) const { return MonitorNum == o.MonitorNum; }
};

enum class TWindowState { wsNormal, wsMinimized, wsMaximized };
enum class TPosition { poDesigned, poDefault, poScreenCenter, poMainFormCenter, poOwnerFormCenter };

inline constexpr int DefaultDpi = 96;

// MulDiv of the common library: a * b / c rounded to the nearest integer,
// halves away from zero; -1 when c is 0.
using plovit::MulDiv;

// ---- monitors (from the platform's screen provider; tests install fake ones) ----
QList<TMonitor> Monitors();
TMonitor PrimaryMonitor();
// The monitor nearest to the rectangle / point; the primary one when none is near.
TMonitor MonitorOfRect(const TRect& r);
TMonitor MonitorOfPoint(const QPoint& p);
TMonitor MonitorOfForm(const QWidget* form);
// The screen's resolution (that of the primary monitor).
int ScreenDpi();

// ---- program-wide state ---------------------------------------------------
// The CAD window's centre, stored once at start by the CAD link.
extern bool CadCentreKnown;
extern QPoint CadCentre;
void SetCadCentre(bool known, const QPoint& centre);
// MulDiv(40 / 28, screen DPI, 96), computed when first asked.
int FormCascadeStep();
int WindowCascadeStep();
// The main form of the program (none until the application sets one).
QWidget* MainForm();
void SetMainForm(QWidget* form);
// A dialog shown over an editor stays on top exactly while the main form does
// (none, or the dialog itself as main form: not on top). A shown window keeps
// its place and its modal loop: only the window system is told.
void FollowMainFormOnTop(QWidget* form);

// ---- form attributes (what the form classes of the platform carried) --------
int FormDpi(const QWidget* form);
void SetFormDpi(QWidget* form, int dpi);
// Scales the form's size and font from its resolution to dpi and records dpi.
void ScaleFormForPPI(QWidget* form, int dpi);
// What sets a form's resolution-dependent sizes again, for a resolution that
// falls: ScaleFormForPPI calls it with the new resolution already recorded
// and before the form takes its smaller size, so that minimum sizes of the
// old resolution do not hold the form at its old size. (When the resolution
// rises, the form sets its sizes afterwards, on its next activation.)
void SetBeforeFormDpiFalls(QWidget* form, std::function<void()> apply);
TPosition FormPosition(const QWidget* form);
void SetFormPosition(QWidget* form, TPosition position);
TWindowState FormWindowState(const QWidget* form);
TRect FormBounds(const QWidget* form);  // frame in screen pixels
// The owner of a form: its parent widget (a control or a form), or none.
QWidget* FormOwner(const QWidget* form);
// Bounds of any widget in screen pixels (a form's frame, a control's rectangle).
TRect ControlScreenBounds(const QWidget* control);

// ---- placement of forms ----------------------------------------------------
// A window is framed once it is shown and the window manager has given it its
// frame (no frame comes without a window manager). CallWhenFramed runs fn
// once it is framed and shown (the window manager has placed it then; at once
// when it is already); a second call with the same key
// replaces the first, an empty fn only cancels it. A window still unframed
// after patience gets no frame as far as the watch knows and fn never runs.
bool FormIsFramed(const QWidget* form);
void CallWhenFramed(QWidget* form, const QString& key, std::function<void()> fn, std::chrono::milliseconds patience);
// A placement waiting for its frame (a place beside another window) waits 2 s:
// applied later it would undo what happened to the window in between.
inline constexpr std::chrono::milliseconds kPlaceFramePatience{2000};
// A fit onto the work area is right however late it comes (a loaded machine
// can frame a window seconds after it is shown): it waits half a minute.
inline constexpr std::chrono::milliseconds kFitFramePatience{30000};
// The window's first work once it lies where it stays: shown on the screen
// (a window manager shows a window once it has framed and placed it), the
// stored rectangle and the fit waiting for that frame applied and sent to the
// window system. fn runs at a later turn of the event loop, never at once;
// a second call with the same key replaces the first, an empty fn only
// cancels it. A window not shown after patience (a minimised start) gets fn
// then. Work that holds the event loop (reading a file into the window) done
// before would leave the window unframed and off its work area meanwhile.
void CallWhenPlaced(QWidget* form, const QString& key, std::function<void()> fn,
                    std::chrono::milliseconds patience = std::chrono::milliseconds{5000});
// Whether work given to CallWhenPlaced under key has yet to run to its end:
// true from the call until fn has returned (or was cancelled, or the form has
// gone).
bool PlacedWorkPending(const QWidget* form, const QString& key);
// The frame of a window not yet framed is applied once it is, however late:
// fitted onto the work area, before a fit waiting for the same frame, and
// only while the window still has the size it was given (anything that has
// resized it since has the last word).
void SetFormBoundsRect(QWidget* form, const TRect& rect);
// The client rectangle that puts a frame rectangle set on a window before its
// frame was known back as a frame once it is known: setClient is the client
// it was given then, nowClient its client now, frame the margins now known.
// None when its size has changed since.
std::optional<QRect> FramedBoundsClient(const QWidget* form, const QRect& setClient, const QRect& nowClient,
                                        const QMargins& frame, const TRect& rect, const TRect& workArea);
// A window's stored rectangle is in screen pixels, as the desktop counts
// them, whatever scale the program runs at; the toolkit places windows in
// its own units, the screen's pixels divided by the scale. A rectangle
// stored at one scale thus opens at another as large on the screen as it
// was (then fitted onto the work area).
TRect RectToScreenPixels(const QWidget* form, const TRect& rect);
TRect RectFromScreenPixels(const QWidget* form, const TRect& rect);
// A window's stored frame rectangle (screen pixels) put back on the screen it
// opens on, whatever scale it was kept at: in the toolkit's units, never
// smaller than the client the window needs (needClient: what its layout asks
// for, its tables' whole rows, the contents of a scrolling client without
// sideways scrolling; none, the layout's least size), never larger than the
// work area and wholly on it. Asked again once the window is placed, and
// whenever its layout comes to need more than it has (a panel docked later):
// the window grows as far as the work area allows, it never shrinks.
void RestoreFormScreenRect(QWidget* form, const TRect& screenPixels, std::function<QSize()> needClient = {});
// The growing of RestoreFormScreenRect alone, for a window placed otherwise
// (a first start at its designed size): once placed, and whenever its layout
// comes to need more than it has.
void KeepFormToNeed(QWidget* form, std::function<QSize()> needClient = {});
// The client a window needs: its layout's least size, for a client that
// scrolls as wide as the client's contents need not to scroll sideways, and
// (shown) as tall as its tables that keep whole rows need not to be cut.
QSize FormClientNeed(const QWidget* form, const QWidget* scrollingClient = nullptr);
void GetFormPlacement(const QWidget* form, TWindowState& state, TRect& rect);
void PlaceFormAtRect(QWidget* form, TWindowState state, TRect& rect);
void PlaceFormAtBounds(QWidget* form, TWindowState state, TRect rect);
void RestoreFormBounds(QWidget* form, TRect rect);
void RestoreWindowState(QWidget* form, TWindowState& state);
// The form wholly on its monitor's work area; a form shown but not framed yet
// is fitted once more when its frame comes (FitFormToWorkAreaWhenFramed).
void FitFormToWorkArea(QWidget* form);
// The form fitted onto its work area once the window manager has framed it
// (the title bar counts; at once when framed already), after any placement
// that waited for the same frame, unless it is maximised, minimised or full
// screen by then. Nothing is moved before: a window the window manager places
// itself is not given a place of its own before it is mapped. While the window
// settles (until it has held still for a second) a move or resize by the
// window manager that takes it off the work area is fitted again.
void FitFormToWorkAreaWhenFramed(QWidget* form);
TRect FitFormRectToWorkArea(const QWidget* form, const TRect& rect, const TRect& workArea);
void FitFormBoundsToWorkArea(QWidget* form, const TRect& workArea);
void PlaceFormRectInWorkArea(QWidget* form, const TMonitor& monitor, TWindowState state, TRect rect);
void CenterFormOnPoint(QWidget* form, const QPoint& p);
void PlaceFormOverCad(QWidget* form, TRect rect);
void CenterFormOverCad(QWidget* form);
void PlaceFormBesideControl(QWidget* form, QWidget* control, const QPoint& offset);
QPoint GetFormOffsetFromControl(const QWidget* form, const QWidget* control);
void DockFormLeft(QWidget* form);
void DockFormRight(QWidget* form);
TRect CenterRectOnControl(const QWidget* control, TRect rect);
TRect CenterRectOnMainForm(TRect rect);
TRect CenterRectInWorkArea(const TMonitor* monitor, TRect rect);
TRect FitRectToMonitor(const TRect& rect);
// The guard of a form while it is built and shown, in every style: the
// given controls hidden until it ends; in a dark style the form is also
// see-through and the lock window's updates held. The form's property
// kShowGuarded is true in between.
inline constexpr const char* kShowGuarded = "plovitShowGuarded";
void BeginFormShowGuard(QWidget* form, QWidget* lockWindow, QWidget* control1, QWidget* control2);
void EndFormShowGuard(QWidget* form, QWidget* control1, QWidget* control2, bool showFirst);
// Close action of a form: 0 none, 1 hide, 2 free, 3 minimize (see the .cpp).
int CloseFormWithResult(QWidget* form);
void BringAppToFront(bool beep);
// The owner to give a new form: the component, or none for the application.
QWidget* OwnerOrApplication(QWidget* component);

// ---- DPI arithmetic ---------------------------------------------------------
int ScaleToFormDpi(const QWidget* form, int value);
int MulDivScale(int value, int fromDpi, int toDpi);
TRect ScaleRectFromControlDpi(const QWidget* control, const TRect& savedRect, TRect rect);
TRect ScaleRectFromMainFormDpi(const TRect& savedRect, TRect rect);
QPoint ScalePointToMonitorDpi(const QWidget* window, const QPoint& p);
int GetDefaultFormDpi();
// The menus', message boxes' and hints' fonts at these point sizes for dpi (a
// size not above 0 is left); the other widgets keep their fonts.
void SetScreenFontSizes(int dpi, int menuSize, int messageSize, int hintSize);

// ---- program and taskbar (no meaning on Linux: kept, they do nothing) -------
void HideTaskbarButton();
void ShowTaskbarButton();
void SetAppUserModelId(const QString& part, int version);
// Starts the program's own executable again with the parameters and asks the
// application to quit; false when it could not be started.
bool RestartProgram(const QStringList& parameters);

// ---- windows of other programs and instances (on the window message bus) --------
// Handles are bus window handles; 0 means none. Enumeration order is the
// bus's (newest registration first). Words compare in upper case, class
// names exactly.
using plovit::WindowHandle;
// The bus window of the program's main form (dropped from the class searches).
void SetMainFormWindow(WindowHandle window);
WindowHandle MainFormWindow();
WindowHandle FindWindowByTitleWords(WindowHandle skipWindow, const QString& word);
WindowHandle FindWindowByTitleAndExe(WindowHandle skipWindow, const QStringList& titleWords,
                                     const QStringList& exeNames);
WindowHandle FindWindowByTitleExeAndWord(WindowHandle skipWindow, const QStringList& titleWords,
                                         const QStringList& exeNames, const QString& word);
WindowHandle FindWindowByClassAndTitle(const QString& className, const QString& word);
WindowHandle FindWindowByInstanceNumber(WindowHandle skipWindow, const QString& className, qint64 number);
void FindWindowsOfClass(WindowHandle skipWindow, const QString& className, WindowHandle dropWindow,
                        std::vector<WindowHandle>& windows);
WindowHandle FindLastWindowOfClass(const QString& className);
void FindFreeInstanceNumber(WindowHandle skipWindow, const QString& className, qint64& number,
                            WindowHandle& firstWindow);
// Gives our own bus window its instance number (1, or the first free one).
void MarkWindowInstanceNumber(bool countOthers, plovit::BusWindow* window, const QString& className);
bool GetLastWindowPlacement(const QString& className, TRect& rect, TWindowState& state);
QString GetWindowTitle(WindowHandle window);
qint64 GetWindowProcessId(WindowHandle window);
QString GetProcessExeName(qint64 processId);      // file name of the executable, empty when unknown
QString GetWindowImageFileName(WindowHandle window);  // full path of the window's executable
bool GetWindowNormalRect(WindowHandle window, TRect& rect);
// A window shown minimized is restored; false when it was not minimized or
// did not answer.
bool RestoreIfMinimized(WindowHandle window);
// The window's normal rectangle becomes rect and it is shown normal; false
// (nothing changed) for a window that is gone or does not answer.
bool SetWindowNormalRect(WindowHandle window, const TRect& rect);
bool ActivateWindow(WindowHandle window);
void SendTextToWindowsOfClass(WindowHandle sender, const QString& className, quint64 code, const QString& text,
                              int timeoutMs);
void AskWindowsOfClass(WindowHandle sender, const QString& className, const QString& text, quint64 code,
                       qint64 expectedAnswer, bool activate, bool& answered);
// The CAD link's start-up step: remembers the centre of the CAD main window
// when it is a live, visible window on the bus; false (and no centre) otherwise.
bool StoreCadWindowCentre(WindowHandle cadWindow);

// ---- controls ----------------------------------------------------------------
void MoveMouseToControl(QWidget* control, bool move, int where);
void FocusControlWithMouse(QWidget* control, bool moveMouse, int where);
// The text with its top-left corner at (x, y), clipped to its own extent,
// in the painter's font and pen.
void DrawTextAt(QPainter& canvas, int x, int y, const QString& text);

}  // namespace plovit::ui
