// The options commands of the multiple-cadastre window: the documentation
// options and the program's configuration, the authorised person, the
// descriptions rebuilt from the cells and back, where a failed check sends
// the user. Made by the window, which it knows through TCMOptionsCmdsHost
// alone.
#pragma once

#include "FrmGenCM.h"

namespace plovit::ui {
class TFlowLayout;
}

namespace plovit::cadastre::gui {

class TCMOptionsCmds {
 public:
  explicit TCMOptionsCmds(TCMOptionsCmdsHost& host) : W(host) {}

  // The program's configuration: accepted, written to the configuration file,
  // the reports follow it and a linked CAD takes the values its drawing uses
  // ("+SetNewCfg " and a redraw, only when one changed). False when refused
  // or cancelled.
  bool ToolButtonCfgOptClick();
  // The documentation options (not while a command runs or the dialog is
  // open): accepted, they become the editor's (ApplyOptVUDCM). False when
  // refused or cancelled.
  bool ToolButtonOptVUDClick();
  // Accepted options taken: the authorised person into the work (question
  // 311 when a file is open and both the name and the authorisation differ;
  // No keeps the former person; the change is one undo step), the options
  // put to use, and, when the first-name separator or the name formats of
  // persons or streets changed, the street column, the descriptions and the
  // persons of every row rewritten in one undo step. False when No kept the
  // former person.
  bool ApplyOptVUDCM(const TGenValueOptVUD& options);
  // The options dialog opened on its authorised-person page (also the double
  // click of the person's two edits).
  void ButtonEditNumeAutClick();
  // Column 10 of the selected rows rebuilt from their cells (question 908
  // before a description is written over); the number of rows written.
  int ToolButtonUpdateDescImobClick();
  // Columns 3 (without an outline) or 4 to 9 of the rows of the selected
  // description cells rewritten from the first property (question 909
  // before cells with text are written over); the number of rows written.
  int ToolButtonUpdateFromDescImobClick();
  // The configuration's button, second in the tool bar's panel (its flow
  // layout bar).
  void BuildCfgButtonCM(QWidget& toolbar, ui::TFlowLayout& bar);
  // The person's button beside its edit, the two update buttons after the
  // fill button and in the table's menu (FrmGenCMOpts.cpp).
  void BuildOptVUDControlsCM();
  void UpdateDescButtonsCM();
  // Where a failed check sends the user: the options panel opened on the
  // control, or the pointer onto the options button.
  void FollowFaultCM(const TCMFault& fault);

 private:
  TCMOptionsCmdsHost& W;
  QToolButton* ToolButtonCfgOpt = nullptr;
  QToolButton* ToolButtonOptVUD = nullptr;
  QToolButton* ButtonEditNumeAut = nullptr;
  QToolButton* ToolButtonUpdateDescImob = nullptr;
  QToolButton* ToolButtonUpdateFromDescImob = nullptr;
  QAction* FActionUpdateDescImob = nullptr;
  QAction* FActionUpdateFromDescImob = nullptr;
};

}  // namespace plovit::cadastre::gui
