// What the exchange of the multiple-cadastre window with the CAD and Google
// Earth (TCMCadExchange) asks of the window besides its common services.
#pragma once

#include "FrmGenCMWindowServices.h"

namespace plovit::frame {
class TPlovCfgFile;
}

namespace plovit::cadastre::gui {

class TCMCadExchangeHost : public virtual TCMWindowServices {
 public:
  // The source drawing the options panel names; rows the wheel passes in
  // column 1 zoom nothing; the row buttons enabled for the row.
  virtual QString SourceDrawingCM() const = 0;
  virtual bool WheelPassesZoomCM() const = 0;
  virtual void UpdateRowBtns(int row) = 0;
  // The last work file opened (its folder starts the save dialogs); the
  // configuration the row windows hold.
  virtual QString LastOpenFileCM() const = 0;
  virtual frame::TPlovCfgFile* RowCfgCM() = 0;

 protected:
  ~TCMCadExchangeHost() = default;
};

}  // namespace plovit::cadastre::gui
