// The CAD's configuration file during a batch of drawings: the editor's
// configuration read before the batch's dialog, the copy each drawing goes
// to the CAD with (a PAD drawing at its row's plan scale and sheet page, a
// PIT plan with the CAD's own settings saved once and the editor's area
// settings kept), and the editor's configuration written back at the end.
// No widgets and no bus: the CAD's save and load of the file are callbacks.
#pragma once

#include "EditingNames.h"

#include <QString>
#include <functional>

#include "GenCMDrawJobs.h"
#include "GenCMPadBatch.h"
#include "PlovCfgFile.h"

namespace plovit::cadastre {
class TInfoSuplLucr;
}

namespace plovit::cadastre::editing {

// Before a PAD drawing: the CAD made to use the row's plan scale and sheet
// paper (the editor's when the row has none). batch takes them and goes to
// cfgName; the CAD saves its own configuration there (cadSavesCfg; read back
// when it answered); when what the CAD uses differs from what the row needs,
// both are written again and the CAD loads the file (cadLoadsCfg). True when
// the CAD loaded the row's configuration.
bool SetCadCfgForRow(frame::TPlovCfgFile& batch, const frame::TPlovCfgFile& editor, const QString& cfgName,
                     const TInfoSuplLucr& info, const std::function<bool()>& cadSavesCfg,
                     const std::function<bool()>& cadLoadsCfg);

// Before every PIT drawing: the first time in a batch (cadCfgSaved false)
// the CAD saves its own configuration into cfgName (cadSavesCfg); when it
// answered, batch is read again, onSaved gives it back what the editor keeps
// of its own (the area settings, the layer file) and cadCfgSaved is set.
// Every time batch is written to cfgName and the CAD loads it
// (cadLoadsCfg); when it answered, batch is read again. True when the CAD
// loaded it.
bool SetCadCfgForPit(frame::TPlovCfgFile& batch, bool& cadCfgSaved, const QString& cfgName,
                     const std::function<void(frame::TPlovCfgFile& batch)>& onSaved,
                     const std::function<bool()>& cadSavesCfg, const std::function<bool()>& cadLoadsCfg);

// One batch's configuration. The file is shared with the CAD only when it
// exists; without it nothing is written and the drawings keep the CAD's own.
class TCMBatchCfg {
 public:
  // Reads cfgName when it exists; caleProg resolves the relative names in it.
  TCMBatchCfg(const QString& caleProg, const QString& cfgName);

  // The editor's configuration: the batch's dialog may change its label style.
  frame::TPlovCfgFile& Editor() { return editor_; }
  const QString& FileName() const { return cfgName_; }

  // After the dialog: the batch's copy of the editor's configuration and the
  // file's plan scale (0 without a file).
  void Begin();
  double PlanScale() const { return scale_; }
  // After a configuration model was written into the file (after Begin): the
  // batch's copy read from the file, with the editor's area settings kept and
  // the layer file it names loaded; the editor's configuration goes back
  // into the file at the end. Nothing without the file.
  void TakeBatchFromFile();

  // The label texts of the plans: the configuration's height, width and font
  // of texts when set, and its decimals of heights (args: the PAD or PIT plan
  // arguments).
  template <class A> void ApplyLabels(A& args) const {
    if (editor_.Real("CfgSupr", "Htxt") > 0) args.HtxtEti = editor_.Real("CfgSupr", "Htxt");
    if (editor_.Real("CfgSupr", "Wtxt") > 0) args.WtxtEti = editor_.Real("CfgSupr", "Wtxt");
    if (!editor_.Text("CfgSupr", "Font").isEmpty()) args.FontEti = editor_.Text("CfgSupr", "Font");
    args.NrZecCota = editor_.Int("CfgUnits", "nrzeccota");
  }

  // Before a PAD drawing of the row described by info (SetCadCfgForRow),
  // when the file existed at Begin.
  void ForPadRow(const TInfoSuplLucr& info, const std::function<bool()>& cadSavesCfg,
                 const std::function<bool()>& cadLoadsCfg);
  // Before a PIT drawing (SetCadCfgForPit), when the file exists.
  void ForPitDrawing(const std::function<bool()>& cadSavesCfg, const std::function<bool()>& cadLoadsCfg);

  // True once a drawing wrote the file.
  bool Written() const { return written_; }
  // The editor's configuration back in the file after a drawing wrote it;
  // false, with the line of the report (also on stderr), when it cannot be
  // written.
  bool Restore(const TCMTextFn& text, const std::function<void(const QString& line)>& line) const;

 private:
  QString caleProg_, cfgName_;
  frame::TPlovCfgFile editor_, batch_;
  bool shared_ = false, cadCfgSaved_ = false, written_ = false;
  double scale_ = 0;
};

// The configuration a drawing of a row or the PAD batch reads: cfgName
// (relative names in it resolved in caleProg) read over the defaults when
// it exists.
struct TCMDrawCfg {
  QString CaleProg, CfgName;
  bool HasCfg = false;
  frame::TPlovCfgFile Cfg;

  TCMDrawCfg(const QString& caleProg, const QString& cfgName);
  // Read again, when there is a file (after the CAD saved its own into it).
  void Read();
  // The plan scale and the sheet paper: as the CAD saved them in the file
  // when it is there, else the defaults'.
  double PlanScale() const;
  TPrnPaper SheetPaper() const;
  // The settings a PAD annex is drawn with: the scale and paper above, the
  // North arrow's folder (absolute), the layer file and the DXF export's
  // layers and version.
  TCMPadCadCfg PadCadCfg() const;
};

}  // namespace plovit::cadastre::editing
