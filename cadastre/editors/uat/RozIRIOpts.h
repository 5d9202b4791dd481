// The UAT editor's configuration, documentation options and help: the
// dialogs, the options made the editor's and put into the program-wide
// values, the limits and check windows, the Tab key and the exit button.
// The part reaches the window through TRozIRIOptsHost alone.
#pragma once

#include "RozIRIOptsHost.h"

namespace plovit::cadastre {
struct TGenValueOptVUD;
}

namespace plovit::cadastre::gui {

class TRozIRIOpts {
 public:
  explicit TRozIRIOpts(TRozIRIOptsHost& host) : W(host) {}

  // The configuration accepted is written and put into
  // the program-wide settings; a CAD present is sent "+SetNewCfg " and
  // "RedrawWin" (its window brought forward when a value it draws with
  // changed). The options accepted: ApplyOptVUD.
  bool ToolButtonCfgOptClick();
  bool ToolButtonOptVUDClick();
  // The documentation options opened on the authorised person's page.
  void ButtonEditNumeAutClick();
  // The options made the editor's (the program-wide record): the
  // authorised person into the open work (question 311 when both its name
  // and authorisation differ from the panel's; one undo step), the program
  // globals, the check lists to omit, the work's UAT options, the points
  // flags into the configuration (the multiple-cadastre flag compared only
  // with checkMultiPts; "+SetNewCfg " to a CAD that started the editor when
  // a flag changed), the limits and check windows' values, the Tab key.
  // False when the person was kept.
  bool ApplyOptVUD(const TGenValueOptVUD& newOpt, bool checkMultiPts);
  // The options file read when the window is made: GenValueOptVUD becomes
  // what it holds (its keys' defaults without a file) and is applied, and
  // its authorised person is the one of the work until a work is read.
  void ReadOptionsAtStart();
  void SizeButtonHelpClick();
  // Tab moves between the table's cells while the program-wide Tab-key
  // option is on.
  void SetGridTabs();
  // "Ieşire": a find dialog of the table shown is closed and nothing else
  // happens; otherwise the window closes.
  void SizeButtonExitClick();

  // Used by the window and its other parts.
  // The three points flags of the options into the configuration file when
  // one differs (the multiple-cadastre flag only with checkMultiPts); true
  // when the file was written.
  bool ApplyPointsFlagsToCfgUAT(const TGenValueOptVUD& opt, bool checkMultiPts);
  // GenValueOptVUD into the program-wide values, the undo limits, the
  // checks, the work's UAT options and the limits window; the points flags
  // into the configuration only with toCfg.
  void ApplyOptionsInUse(bool checkMultiPts, bool toCfg);

 private:
  TRozIRIOptsHost& W;
};

}  // namespace plovit::cadastre::gui
