// What the options commands of the multiple-cadastre window (TCMOptionsCmds)
// ask of the window.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>

#include "GenCMAddress.h"
#include "GenCMChecks.h"
#include "EditingNames.h"
#include "GenCMEditor.h"
#include "WindowBus.h"

class QLineEdit;
class QMenu;
class QWidget;

namespace plovit {
class TSendCadCmd;
class TXStringGrid;
}
namespace plovit::frame {
class TImageSigla;
}
namespace plovit::cadastre {
class TMemRowStore;
struct TPersAut;
}

namespace plovit::cadastre::gui {

class TCMButtonRow;
class TFormCheckTabCM;

// What the options commands ask of the window: the owner of their dialogs and
// connections, the core, the table and its rows, the place of the works, the
// bars and the menu their controls join, the options panel's state and the
// authorised person's edits, the check window, the title viewer, the CAD's
// command sender and the frame of a command.
class TCMOptionsCmdsHost {
 public:
  // The window: the parent of the dialogs, the context of the connections.
  virtual QWidget& OptionsOwner() = 0;
  virtual TCMEditor& Editor() = 0;
  virtual WindowHandle BusHandle() const = 0;
  // The table the descriptions are rebuilt in, and its rows.
  virtual TXStringGrid& OptionsGrid() = 0;
  virtual TMemRowStore& OptionsRows() = 0;
  virtual const TCMAddress& OptionsAddress() const = 0;
  // A command's frame (the edits ended, nothing running) and the busy test.
  virtual bool CommandFrame(bool endEditing = true) = 0;
  virtual bool IsBusyCM() const = 0;
  // The configuration file (empty: the program's).
  virtual QString BatchCfgFile() const = 0;
  // Where the controls go: the tool bar's panel (null before it is made),
  // the table commands' first row, the table's menu; the logo the
  // configuration dialog shows.
  virtual QWidget* OptionsToolbarCM() const = 0;
  virtual TCMButtonRow* TableButtonRowCM() const = 0;
  virtual QMenu* TableMenuCM() const = 0;
  virtual frame::TImageSigla* LogoCM() const = 0;
  // The options panel: opened, its state, the defaults of the works' first
  // property (land-use code, mention, operation type, first-property type),
  // the control a failed check names (null: none).
  virtual void SetOptPanelOpen(bool open, bool animate = true) = 0;
  virtual TCMPanel PanelStateCM() const = 0;
  virtual QString PanelCategFolCodeCM() const = 0;
  virtual QString PanelMentTerenCM() const = 0;
  virtual uint8_t PanelOperTypeCM() const = 0;
  virtual uint8_t PanelFirstPropTypeCM() const = 0;
  virtual QWidget* PanelFaultControlCM(TCMControl control) const = 0;
  // The authorised person's two edits of the panel (null before they are
  // made), and the person shown in them.
  virtual QLineEdit* PersAutNameEditCM() const = 0;
  virtual QLineEdit* PersAutSerNrEditCM() const = 0;
  virtual void ShowPersAutCM(const TPersAut& p) = 0;
  virtual void UpdateTitle() = 0;
  // The area cells' editors take the area decimals now in use.
  virtual void ApplyNrZecSupCM() = 0;
  // The description columns' lock.
  virtual bool ColDescLocked() const = 0;
  // The question before cells with text are written over (the answer code;
  // all: the same answer for the rest).
  virtual int OverwriteQuestionCM(const QString& text, int col, int row, bool first, bool& all) = 0;
  // The check window (null while none was made), the title viewer (null
  // while none was made), the CAD's command sender (made at its first use).
  virtual TFormCheckTabCM* CheckWindow() const = 0;
  virtual QWidget* TitleViewerCM() const = 0;
  virtual std::unique_ptr<TSendCadCmd>& CadSenderCM() = 0;

 protected:
  ~TCMOptionsCmdsHost() = default;
};

}  // namespace plovit::cadastre::gui
