// What the exchange of the multiple-cadastre window with the CAD and Google
// Earth (TCMCadExchange) asks of the window.
#pragma once

#include <QString>
#include <memory>

#include "GenCMAddress.h"
#include "GenCMChecks.h"
#include "EditingNames.h"
#include "GenCMEditor.h"
#include "WindowBus.h"

class QWidget;

namespace plovit {
class TSendCadCmd;
class TXStringGrid;
}
namespace plovit::frame {
class TPlovCfgFile;
}
namespace plovit::cadastre {
struct TInfo;
class TMemRowStore;
}

namespace plovit::cadastre::gui {

// What the exchange with the CAD asks of the window: the owner of its
// dialogs, the core, the table and its rows, the place of the works, the
// options panel's state, the zoom button and the wheel's guard, the CAD's
// command sender, the configuration and the busy test.
class TCMCadExchangeHost {
 public:
  // The window: the parent of the dialogs.
  virtual QWidget& ExchangeOwner() = 0;
  virtual TCMEditor& Editor() = 0;
  virtual WindowHandle BusHandle() const = 0;
  // The table whose rows are drawn and zoomed to, and its rows.
  virtual TXStringGrid& ExchangeGrid() = 0;
  virtual TMemRowStore& ExchangeRows() = 0;
  virtual const TCMAddress& ExchangeAddress() const = 0;
  virtual bool IsBusyCM() const = 0;
  virtual bool IsRowWindowOpenCM() = 0;
  // The options panel: closed, its state, the work's data it holds written
  // into info, the source drawing it names.
  virtual void SetOptPanelOpen(bool open, bool animate = true) = 0;
  virtual TCMPanel PanelStateCM() const = 0;
  virtual void PanelToInfoCM(TInfo& info) const = 0;
  virtual QString SourceDrawingCM() const = 0;
  // The zoom-to-selection button's state; rows the wheel passes in column 1
  // zoom nothing; the row buttons enabled for the row.
  virtual bool ZoomSelDown() const = 0;
  virtual bool WheelPassesZoomCM() const = 0;
  virtual void UpdateRowBtns(int row) = 0;
  // The last work file opened (its folder starts the save dialogs).
  virtual QString LastOpenFileCM() const = 0;
  // The configuration file (empty: the program's) and the configuration the
  // row windows hold.
  virtual QString BatchCfgFile() const = 0;
  virtual frame::TPlovCfgFile* RowCfgCM() = 0;
  // The CAD's command sender (made at its first use).
  virtual std::unique_ptr<TSendCadCmd>& CadSenderCM() = 0;

 protected:
  ~TCMCadExchangeHost() = default;
};

}  // namespace plovit::cadastre::gui
