// CadWindow: which CAD window the program works for, which CAD it is and
// which version, and the names that depend on them (selection command, plot
// paper, PDF driver), plus the tiling arithmetic of a dialog beside or below
// the CAD (the dialog itself is arranged by window/CadPlacement.h).
//
// On this platform a window is a window of the message bus. The CAD main
// window is found by its title and by the program that owns it: the program
// file of the window's process (with or without the ".exe" of the table), or
// the class of the CAD host's main window (kCadHostWindowClass), under which
// the CAD host of this platform registers. The registry is the program's
// read-only registry file (platform/Registry.h); the program folder of a CAD
// is the folder of its process's executable.
#pragma once

#include "WindowBus.h"

#include <QRect>
#include <QString>
#include <QStringList>
#include <vector>

namespace plovit {

// CAD kinds: the first four rows of the title-word table; 4 is unknown.
inline constexpr quint8 kCadKindUnknown = 4;

// The class under which the CAD host registers its main window on the bus.
inline constexpr char kCadHostWindowClass[] = "CadsimMainWindow";

// Process-wide state (user-interface thread only).
extern WindowHandle CadWndParam;  // the CAD window given on the command line (0: none)
extern WindowHandle CadMainWnd;   // a CAD main window found by title (0: none)
extern quint8 CadKind;            // 0..3, 4 unknown
extern qint32 CadVersion;         // major * 10000 + minor * 100 + build, 0 unknown

// The title words and the program files paired with them (six pairs).
const QStringList& CadTitleWords();
const QStringList& CadExeNames();

// CadWndParam from a command-line text: an unsigned decimal number, else 0.
void SetCadWndFromParam(const QString& text);
// CadMainWnd when it is a live window, else CadWndParam when live, else 0.
WindowHandle GetCadWnd();

// The first visible window other than exclude whose title holds one of the
// words (upper-cased) and whose program is the paired one; 0 when none.
WindowHandle FindTopWindowByTitleAndExe(WindowHandle exclude, const QStringList& titleWords,
                                        const QStringList& exeNames, const QString& alsoWord = QString());
// The CAD main window: FindTopWindowByTitleAndExe with the CAD tables.
WindowHandle FindCadMainWindow(WindowHandle exclude);
// The CAD window whose title also names the drawing (with its extension,
// failing that without it).
WindowHandle FindCadWindowOfFile(WindowHandle exclude, const QString& drawingFile);
// Every such window (by the name with its extension, then without it), in
// the bus's order; empty when none.
std::vector<WindowHandle> FindCadWindowsOfFile(WindowHandle exclude, const QString& drawingFile);
// True when the CAD of the command line is live, or a CAD main window is
// found (kept in CadMainWnd); then also settles CadKind and CadVersion.
bool CadWindowIsAvailable(WindowHandle exclude);
// Opens the drawing with the desktop's program for it and waits, serving
// messages, until a CAD window with the drawing's name is there (found is
// set) or waitMs has passed. False when the file could not be opened.
bool StartCadWithFile(WindowHandle exclude, const QString& fileName, WindowHandle& found,
                      int waitMs = 60000);

// ---- identification --------------------------------------------------------
// The kind from a title; a dated title of the first kind sets CadVersion when
// it is still 0.
quint8 CadKindFromTitle(const QString& title);
quint8 GetCadKindFromTitle(WindowHandle window);
// From the title, else from the registry keys of the current user (kept at 4
// when none is there). With window 0 the CAD main window is looked for first.
quint8 GetCadKindFromRegistry(WindowHandle window);
// The release from the name of the CAD's program folder ("...V24..." gives
// 240000); 0 when none.
qint32 CadVersionFromFolderName(const QString& folderName);
// CadVersion when known, else from the program folder of the window's process.
qint32 GetCadVersion(WindowHandle window);
bool IsCadKind1BeforeRelease23();
// The selection command for the current kind and version.
QString CadSelectCommand();

// The PDF plot drivers by CAD kind (the fifth: the system's own), each a
// plot configuration and its description; the PDF options offer them.
struct PdfPlotDriver {
  const char* config;
  const char* description;
};
extern const PdfPlotDriver PdfPlotDrivers[5];
// Plot paper names for the PDF driver index 0..4, and the description of a
// plot configuration (case-insensitive; empty when unknown).
QString GetPaperNameA4(int driverIndex);
QString GetPaperNameA3(int driverIndex);
QString PdfDriverDescription(const QString& plotConfig);

// True when the CAD window's outer rectangle is larger than its visible part.
bool CadHasWideFrame(WindowHandle window);
bool CadTitleHasWideFrame(const QString& title);

// ---- tiling a dialog with the CAD --------------------------------------------
// Rectangles are (left, top, width, height) in screen pixels. workArea is the
// work area of the dialog's monitor; cadRect the CAD's normal rectangle;
// cadFrame f and formFrame o the frames worked out from outer and client
// widths (0 without them); savedForm the form rectangle saved at the first
// arrangement. The results are the new normal rectangles.
struct CadTiling {
  QRect cad;
  QRect form;
};
CadTiling TileFormBesideCad(const QRect& workArea, const QRect& cadRect, bool wideFrame, int cadFrame,
                            const QRect& savedForm, bool formFrameFlag, int formFrame, int minFormWidth);
CadTiling TileFormBelowCad(const QRect& workArea, const QRect& cadRect, bool wideFrame, int cadFrame,
                           const QRect& savedForm, bool formFrameFlag, int formFrame);

// Handles the program's pending events and the bus messages sent to its
// windows for waitMs milliseconds (once when waitMs is 0).
void PumpCadMessages(int waitMs = 0);

// Asks the CAD window (GetCadWnd) to come to the front; false when there is
// none or it does not answer in time.
bool WinCadBringToTop();

}  // namespace plovit
