// What the file commands of the multiple-cadastre window (TCMFileCmds) ask
// of the window besides its common services.
#pragma once

#include <QStringList>

#include "FrmGenCMWindowServices.h"

namespace plovit::cadastre::gui {

class TWorkProgressBar;

class TCMFileCmdsHost : public virtual TCMWindowServices {
 public:
  // The options panel's work number (shown and set), the label of the
  // scanned-deeds folder, the county chosen.
  virtual QString PanelNrLucrCM() const = 0;
  virtual void SetPanelNrLucrCM(const QString& nr) = 0;
  virtual QString ScanFolderCaptionCM() const = 0;
  virtual int PanelJudIndexCM() const = 0;
  // The place of the works changed by a command: the panel and the title
  // follow, one step of the history (inside the command's own step when
  // one is open).
  virtual void ChangeWorkPlaceCM(int siruta, int dest, int oldSiruta, int oldDest) = 0;
  // The drawing batches' report emptied; the dialog of files to open.
  virtual void ClearBatchReportCM() = 0;
  virtual QStringList AskOpenFilesCM(const QString& title, const QString& dir, const QString& filter) = 0;
  // The work file's loops on the progress bar.
  virtual TWorkProgressBar* WorkFileProgressCM() const = 0;

 protected:
  ~TCMFileCmdsHost() = default;
};

}  // namespace plovit::cadastre::gui
