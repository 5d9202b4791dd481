// A visit of the work-information panel as one undo step: the step opens when
// the panel gets the focus and closes when it loses it; every control whose
// value text changed in between, and the chosen UAT code, are recorded so
// that one Undo puts all of them back. The controls are reached by name
// through SetText, so the rule runs without widgets.
#pragma once

#include "EditingNames.h"

#include <QString>

#include <cstdint>
#include <functional>

#include "WorkUndo.h"

namespace plovit::cadastre::editing {

class TUATPanelVisit {
 public:
  // setText writes a control's value text; setSiruta selects a UAT code;
  // modified marks the work modified.
  TUATPanelVisit(TWorkUndoStack& undo, std::function<void(const QString&, const QString&)> setText,
                 std::function<void(int32_t)> setSiruta, std::function<void()> modified);

  // The panel got the focus with selSiruta chosen.
  void PanelEnter(int32_t selSiruta);
  // A control got the focus with this value text.
  void ControlEnter(const QString& text);
  // The control lost the focus with this value text; a change is recorded.
  void ControlExit(const QString& control, const QString& text);
  // An edit of the work number or a check box: blanks collapsed and trimmed,
  // written back, then ControlExit. The text kept.
  QString EditExit(const QString& control, const QString& text);
  // The panel lost the focus with selSiruta chosen: a changed code recorded,
  // and the step closed.
  void PanelExit(int32_t selSiruta);
  bool InVisit() const { return FInVisit; }

 private:
  TWorkUndoStack& FUndo;
  std::function<void(const QString&, const QString&)> FSetText;
  std::function<void(int32_t)> FSetSiruta;
  std::function<void()> FModified;
  QString FTextOnEnter;
  int32_t FLastSiruta = 0;
  bool FInVisit = false;
};

}  // namespace plovit::cadastre::editing
