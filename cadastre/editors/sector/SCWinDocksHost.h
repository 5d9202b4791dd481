// What the docking panels part of the sector editor's window (TSCWinDocks)
// asks of the window, and the docking state it keeps.
#pragma once

#include <QSize>

class QRect;
class QSplitter;
class QWidget;

namespace plovit::cadastre::editing {
struct TSCLayout;
}

namespace plovit::cadastre::gui {

class TFormCheckTabSC;
class TFormViewPdf;

// The six docking panels around the table, the splitter handles beside them
// and the two splitters whose screen rectangles make the docking zones.
struct TSCDockPanels {
  QWidget *LeftChk = nullptr, *RightChk = nullptr, *BottomChk = nullptr;
  QWidget *LeftPdf = nullptr, *RightPdf = nullptr, *BottomPdf = nullptr;
  QWidget *SplitterLeftChk = nullptr, *SplitterRightChk = nullptr, *SplitterBottomChk = nullptr;
  QWidget *SplitterLeftPdf = nullptr, *SplitterRightPdf = nullptr, *SplitterBottomPdf = nullptr;
  QSplitter *SplitGen = nullptr, *SplitGridParc = nullptr;
};

// What the docking panels ask of the window.
class TSCDocksHost {
 public:
  // The window's client area, on the screen (it sizes the panels and bounds
  // the docking zones).
  virtual QRect ClientArea() const = 0;
  // The message window taken out of a panel: a tool window over the editor
  // again.
  virtual void FloatCheckWindow() = 0;
  virtual TFormCheckTabSC* FormCheck() const = 0;
  virtual TFormViewPdf* FormViewPdf() const = 0;
  virtual bool IsActivated() const = 0;
  virtual TSCDockPanels DockPanels() const = 0;
  // The panels' sizes as the settings keep them.
  virtual const editing::TSCLayout& DockLayout() const = 0;
  // The land-identifier search box placed again over the table.
  virtual void AlignSelIdTerenPanel() = 0;
  // The viewer's title shown again at its next selection.
  virtual void ForgetShownTitle() = 0;

 protected:
  ~TSCDocksHost() = default;
};

// The docking state the part keeps: whether each of the two windows is
// docked and the panel that holds it (or that it last left).
struct TSCDockState {
  bool DockedChk = false;
  bool DockedPdf = false;
  QWidget* PanelChk = nullptr;
  QWidget* PanelPdf = nullptr;
};

}  // namespace plovit::cadastre::gui
