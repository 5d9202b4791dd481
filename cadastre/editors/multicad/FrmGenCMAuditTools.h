// The audit of the multiple-cadastre table: the row filter and the comparison
// with another work file, their buttons and menu. Made by the window, which it
// knows through TCMWindowServices alone.
#pragma once

#include "FrmGenCM.h"

namespace plovit::cadastre::gui {

class TCMAuditTools {
 public:
  explicit TCMAuditTools(TCMWindowServices& host) : W(host) {}

  // ---- auditing the table: the row filter and the comparison with another
  // work file (0 by IE number, 1 by work number); each lists its report in
  // the message window and changes nothing. False when nothing was listed.
  bool FilterRowsCMClick();
  bool CompareWithCMFile(int mode);
  // The comparison button opens its menu (also from a click on the button
  // itself) and shows pressed while the menu is open; the menu's two items
  // compare by IE number or by work number unless the editor is busy.
  void ToolButtonCompareCMClick();
  void AdvPopupMenuCompareCMPopup();
  void AdvPopupMenuCompareCMClose();
  void CompareCMonNrIEClick();
  void CompareCMonNrLucrClick();
  // The end of a comparison, whether it finished or not: the cursor, the
  // progress bar and the shared word lists put back.
  void EndCompareCM();
  // The criteria dialog (false: cancelled) and the choice of the other file
  // (empty: cancelled); tests replace them.
  std::function<bool(TFilterImob& filter)> FilterImobDialog;
  std::function<QString(const QString& dir, const QString& file)> OpenCompareFileDialog;
  // The buttons at the end of the table commands' first row (a row of their
  // own under top when it is missing); the row they went into.
  TCMButtonRow* BuildAuditButtons(QWidget* parent, QVBoxLayout* top);
  QString FLastCompareDir, FLastCompareFile;

 private:
  TCMWindowServices& W;
  QToolButton* FCompareButton = nullptr;
};

}  // namespace plovit::cadastre::gui
