// What the land-title extract's commands of the multiple-cadastre window
// (TCMDdaptTools) ask of the window.
#pragma once

#include <QString>
#include <functional>

#include "GenCMAddress.h"
#include "GenCMChecks.h"
#include "EditingNames.h"
#include "GenCMEditor.h"
#include "GenCMFromFiles.h"

class QWidget;

namespace plovit {
class TXStringGrid;
}
namespace plovit::cadastre {
class TAddress;
}

namespace plovit::cadastre::gui {

// What the land-title commands ask of the window: the owner of their dialogs
// and connections, the core, the table, the place of the works, the options
// panel's state, the description columns' lock, the check window and its
// reports, the questions of an import, and the frame of a command.
class TCMDdaptHost {
 public:
  // The window: the parent of the dialogs, the context of the connections,
  // the font of the parcel choice.
  virtual QWidget& DdaptOwner() = 0;
  virtual TCMEditor& Editor() = 0;
  // The table the imports fill.
  virtual TXStringGrid& DdaptGrid() = 0;
  virtual const TCMAddress& DdaptAddress() const = 0;
  // A command's frame (the edits ended, nothing running), the busy test, the
  // commands' states refreshed after one.
  virtual bool CommandFrame(bool endEditing = true) = 0;
  virtual bool IsBusyCM() const = 0;
  virtual void UpdateCommandStates() = 0;
  // The options panel: closed, its state, the database extract it names as
  // typed, the county chosen; the configuration file (empty: the program's).
  virtual void SetOptPanelOpen(bool open, bool animate = true) = 0;
  virtual TCMPanel PanelStateCM() const = 0;
  virtual QString LandTitleDbCM() const = 0;
  virtual QString PanelJudTextCM() const = 0;
  virtual QString BatchCfgFile() const = 0;
  virtual bool ColDescLocked() const = 0;
  // The check window made and shown; a report written into it.
  virtual bool OpenCheckWindowCM() = 0;
  virtual void ShowReportCM(const TCMReport& report) = 0;
  // The import's questions: the persons' address (false: cancelled), and the
  // question before cells are written over (empty: the core's own).
  virtual bool AskPersAddressCM(TAddress& address) = 0;
  virtual std::function<int(const QString& text, int col, int row, bool& applyAll)> OverwriteQuestionHookCM()
      const = 0;

 protected:
  ~TCMDdaptHost() = default;
};

}  // namespace plovit::cadastre::gui
