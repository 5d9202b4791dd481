// What the multiple-cadastre window's filter of the table's events (the
// wheel, the mouse over the header's sort buttons, the double click, the
// table resized, the Ctrl keys of the table, of the work-number search box and
// of the options panel's edits) hands over to the window.
#pragma once

class QKeyEvent;
class QMouseEvent;

namespace plovit::cadastre::gui {

class TCMGridEventsHost {
 public:
  // Keys: true when the key was taken.
  virtual bool CtrlOpenSaveFileKeyDown(QKeyEvent* k) = 0;
  virtual bool ClearCtrlOpenSaveEditKeyPress(QKeyEvent* k) = 0;
  virtual bool EditSelNrLucrKeyDown(QKeyEvent* k) = 0;
  virtual bool EditSelNrLucrKeyPress(QKeyEvent* k) = 0;
  // The table's own events.
  virtual void XStringGridParcResize() = 0;
  virtual void XStringGridParcMouseWheelDown() = 0;
  virtual void XStringGridParcMouseWheelUp() = 0;
  // True when the double click was taken.
  virtual bool XStringGridParcDblClick(QMouseEvent* e) = 0;
  virtual void XStringGridParcMouseMove(QMouseEvent* e) = 0;
  virtual void XStringGridParcMouseDown(QMouseEvent* e) = 0;
  virtual void XStringGridParcMouseUp(QMouseEvent* e) = 0;
  virtual void XStringGridParcMouseLeave() = 0;

 protected:
  ~TCMGridEventsHost() = default;
};

}  // namespace plovit::cadastre::gui
