// The UAT editor's exchange with the CAD and Google Earth: the "Salvează în
// desen" button and its menu, the sectors, postal numbers and properties
// drawn or saved, the drawn entities deleted, the check window's drawing
// parameters. The part reaches the window through TRozIRIDrawHost alone.
#pragma once

#include <QString>
#include <functional>

#include "FisUtilDlg.h"
#include "RozIRIDrawHost.h"
#include "UATDrawAnswers.h"

class QLayout;
class QToolButton;

namespace plovit::cadastre::gui {

class TRozIRIDraw {
 public:
  explicit TRozIRIDraw(TRozIRIDrawHost& host) : W(host) {}

  // The unit's and the built-up areas' layers, the labels' scale and the
  // editor's script and exchange files given to the message window before it
  // draws the contour.
  void CheckWindowDrawParams();
  // "Salvează în desen": the sectors' outlines through the script and
  // "+SaveSect "; every property of every sector file and "+SaveAllImob ".
  // The answer "DONE" gives the rows their handles.
  bool SizeButtonSaveDrawUATClick() { return SendDrawScriptUAT(false); }
  bool SaveAllImobToCADClick() { return SendDrawScriptUAT(true); }
  // The postal numbers of every sector's properties drawn through the
  // script and "+DrawEnts " (the CAD sends no answer).
  bool DrawNrPostClick();
  // The sector numbers in the plan sheets: the sector-number dialog in the
  // unit's mode over the sector table (it does the drawing).
  bool DrawPlnsNrSCClick();
  // "+DelEntImob " with the chosen rows' outlines (only while the table has
  // the focus); the answer "DELETED" clears those rows' outlines. With the
  // limits table focused instead, its chosen rows go, through the limits
  // window's own request (its answer clears its rows).
  bool ToolButtonDelSelEntFromDwgClick();
  bool DelEntFromTableForced = false;   // tests: the table counts as focused
  bool DelEntFromLimitsForced = false;  // tests: the limits table counts as focused
  bool EntAreDrawn() const { return FEntAreDrawn; }
  // The sectors, postal numbers or properties (of the built-up area, outside
  // it, or all) drawn in Google Earth, or saved into the file the dialog
  // (replaced by the tests) gives.
  bool DrawSectToGEClick();
  bool SaveSectToFileGEClick();
  bool DrawNrPostToGEClick();
  bool SaveNrPostToGEClick();
  bool DrawImobToGEClick(TUATGEKind kind);
  bool SaveImobToGEClick(TUATGEKind kind);
  std::function<QString(const QString& proposed)> GESaveDialog;
  QString LastGEFile;
  // The sectors' script written (the works register follows when asked).
  std::function<void()> AfterScriptWritten;
  // A Google Earth file written, shown in the file browser when the options
  // ask for it (by default the desktop's; replaced by the tests).
  std::function<bool(const QString& file)> ShowSavedFile = [](const QString& file) { return ShowInExplorer(file, true); };

  // Used by the window and its other parts.
  void BuildSaveDrawButton(QWidget* parent, QLayout* bar);
  bool PrepareDrawUAT(int noCadMsg);
  // What the six Google Earth commands share before their output (the
  // sector outlines checked when needOutlines); false: the command ends.
  bool PrepareGEOutput(bool needOutlines);
  bool UATToGE(TUATGEKind kind, bool save);
  bool SendDrawScriptUAT(bool allImob);
  QToolButton* SizeButtonSaveDrawUAT = nullptr;
  // The CAD's answer came: nothing drawn waits for it any more.
  void ForgetDrawnEntities() { FEntAreDrawn = false; }

 private:
  TRozIRIDrawHost& W;
  bool FEntAreDrawn = false;
};

}  // namespace plovit::cadastre::gui
