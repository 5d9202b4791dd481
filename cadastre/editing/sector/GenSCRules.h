// The rules of the sector editor that hold no state: the 18 columns of the
// sector table (captions, widths, cell editors and their limits, alignment),
// the title strip and the window caption, the dates of the work panel, the
// lists of duplicate numbers not reported, the files the shell may open, and
// the arithmetic of the window's layout (docking zones and panels, the
// splitters beside them, the bottom button bar, the work options panel).
//
// What the sector table shares with the multiple-cadastre table comes from
// there: the one-line form of a caption (GetColCaptionLine) and the accepted
// warnings of a row (AcceptedMsgListHas), GenCMRules.h.
#pragma once

#include "EditingNames.h"

#include <QDate>
#include <QRect>
#include <QString>
#include <QStringList>

#include "GenCMRules.h"

namespace plovit::cadastre::editing {

// The column that holds the accepted warnings of a row.
inline constexpr int kSCColMsgAccept = 17;
inline constexpr int kSCColObsLucru = 16;

// How a column of the sector table is edited.
enum TSCColEdit : int {
  ceNone,    // locked (the numbering column)
  ceText,    // a text of at most MaxLen characters (0: no limit)
  ceHex,     // the outline's handle, hexadecimal, with the "°" button
  ceReal,    // an area, real
  ceButton,  // a record cell: "···" opens its window
};
enum TSCColAlign : int { caLeft, caCenter, caRight };

struct TSCColumn {
  const char* Caption;  // the caption (a line break is "\r\n")
  const char* Header;   // as the header shows it, on at most three lines
  int Width;            // at 96 dpi as designed
  TSCColEdit Edit;
  int MaxLen;
  TSCColAlign Align;
};
// Column col (0..17); a column outside the table gives an empty one.
const TSCColumn& SCColumn(int col);
QString SCColCaption(int col);
QString SCColHeader(int col);
// GetColCaptionSC: the caption on one line.
QString SCColCaptionLine(int col);

// The title strip: "◊   Autorizat: ...   ◊   UAT ...   ◊   Sector cadastral
// nr. ...   ◊", each "..." filled only when its value is there (the unit's
// text with ", " and the destination, and ", Loc. " and the locality when
// the destination is "Intravilan").
QString SCTitleText(const QString& autName, const QString& uatName, const QString& destName, bool intravilan,
                    const QString& locName, const QString& sectNr);

// The caption: base, " [" file name "]" when a file is given, " - [Autorizat:
// name, serial]" when both are given, "*" when modified.
QString SCCaptionText(const QString& base, const QString& file, const QString& name, const QString& serial,
                      bool modified);
// A caption with its trailing "*" taken off, then put on again when asked.
QString SCCaptionMarked(const QString& caption, bool modified);

// Dates of the work panel: "dd.MM.yyyy" whatever the locale.
QString SCDateText(const QDate& d);
// A date in that form (also with "/" or "-"); invalid when it is not one.
QDate SCDateFromText(const QString& text);

// The duplicate numbers a check does not report, as the panel keeps them:
// ";" and "," become blanks, the blanks between numbers one ",", duplicates
// and control characters dropped ("12; 15 ,12" -> "12,15").
QString CleanOmitDblList(const QString& text);

// A file of the work's data that the shell may open: pictures and
// documents; any other file is only shown in its folder.
bool SCShellMayOpen(const QString& fileName);

// Ş and Ţ written with a comma below or with a cedilla compare alike: the
// comma forms become the cedilla forms.
QString SCFoldCommaBelow(const QString& text);

// ---- layout -----------------------------------------------------------------

// The docking zones the two floating windows may dock into.
enum TSCDockZone : int { dzNone = 0, dzBottom = 2, dzLeft = 3, dzRight = 4 };
// Panel kinds (the panels' tags).
enum TSCPanelKind : int { pkNone = -1, pkLeft = 0, pkRight = 1, pkBottom = 2 };

// What the zone test sees, in screen co-ordinates. For the title viewer the
// outer area is the general panel and the inner one the table's panel; for
// the check window the other way round. The other window's panels: empty
// when it is not docked (and visible) on that side.
struct TSCDockAreas {
  QRect outer, inner;
  int clientW = 0, clientH = 0;  // the form's client area
  int formRight = 0;             // the form's right edge (exclusive)
  int genBottom = 0;             // the general panel's bottom edge (exclusive)
  QRect otherLeft, otherRight, otherBottom;
};
struct TSCDockHit {
  TSCDockZone zone = dzNone;
  QRect dockRect;  // where the window would dock
};
// GetDockZone: the zones tested left, right, bottom.
TSCDockHit SCDockZone(const QPoint& mouse, const TSCDockAreas& a, bool forChk);

// The size a shown docking panel takes (width of a side panel, height of a
// bottom one): half the other window's panel of that side when it is
// docked there and visible (otherSize > 0), else a third of the client.
// A hidden panel is 9 pixels.
inline constexpr int kSCHiddenPanelSize = 9;
int SCDockPanelSize(bool visible, int otherSize, int clientSize);

// Where the splitter of a docking panel stands: left panel at panel width
// + splitter width (the viewer's left panel, inside the table's panel, from
// its own left), right panels at panel left - splitter width, bottom panels
// at container height - panel height - splitter height.
int SCSplitterPos(TSCPanelKind kind, bool pdfLeft, int panelLeft, int panelW, int panelH, int splitterSize,
                  int containerH);

// The bottom bar: the file buttons min(bar, L) wide with L the scaled 456,
// or the width their captions need when that is more (a wider font); the
// middle part (logo and elapsed time) only when the bar is at least L wide;
// the time shown when there is room for "00:00:00" and the margin, its
// "Timp scurs: " prefix when there is room for both.
struct TSCBottomBar {
  int fileButtonsW = 0;
  bool middleVisible = false;
  int middleW = 0;
  bool timeVisible = false, prefixVisible = false;
};
TSCBottomBar SCBottomBar(int barW, int dpi, int prefixW, int timeW, int fileButtonsNeedW = 0);
// The elapsed time as the label shows it.
QString SCElapsedText(qint64 ms, bool withPrefix, const QString& prefix);

// The work options panel when open: as wide as the three button panels + 2,
// as high as the client area between the tool bar and the button bar - 2.
QSize SCOptPanelSize(int buttonPanelsW, int clientH, int toolbarH, int buttonBarH);

// A size stored at one resolution, at another.
int SCScaleDpi(int value, int toDpi, int fromDpi);

// The sector-file dialogs. The open dialog's filters are 1 all known sector
// files, 2 ".SCxml", 3 ".SCxmz"; it starts on the one last chosen, or, with a
// file proposed and another than the first last chosen, on the filter of that
// file's ending. The save dialog's are 1 ".SCxml" and 2 ".SCxmz"; it starts
// on the one last chosen, or on the filter of a proposed file's ending. Where
// they start and what they propose: CMOpenProposal, CMSaveProposal.
int SCOpenFilterIndex(int last, const QString& proposed);
int SCSaveFilterIndex(int last, const QString& proposed);

}  // namespace plovit::cadastre::editing
