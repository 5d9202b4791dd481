// What the land-title extract's commands of the multiple-cadastre window
// (TCMDdaptTools) ask of the window besides its common services.
#pragma once

#include <functional>

#include "FrmGenCMWindowServices.h"

namespace plovit::cadastre {
class TAddress;
}

namespace plovit::cadastre::gui {

class TCMDdaptHost : public virtual TCMWindowServices {
 public:
  // The database extract the options panel names as typed.
  virtual QString LandTitleDbCM() const = 0;
  // The import's questions: the persons' address (false: cancelled), and the
  // question before cells are written over (empty: the core's own).
  virtual bool AskPersAddressCM(TAddress& address) = 0;
  virtual std::function<int(const QString& text, int col, int row, bool& applyAll)> OverwriteQuestionHookCM()
      const = 0;

 protected:
  ~TCMDdaptHost() = default;
};

}  // namespace plovit::cadastre::gui
