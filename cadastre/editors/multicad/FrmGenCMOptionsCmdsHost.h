// What the options commands of the multiple-cadastre window (TCMOptionsCmds)
// ask of the window besides its common services.
#pragma once

#include <cstdint>

#include "FrmGenCMWindowServices.h"

class QLineEdit;
class QMenu;

namespace plovit::frame {
class TImageSigla;
}
namespace plovit::cadastre {
struct TPersAut;
}

namespace plovit::cadastre::gui {

class TCMOptionsCmdsHost : public virtual TCMWindowServices {
 public:
  // Where the controls go: the tool bar's panel (null before it is made),
  // the table's menu; the logo the configuration dialog shows.
  virtual QWidget* OptionsToolbarCM() const = 0;
  virtual QMenu* TableMenuCM() const = 0;
  virtual frame::TImageSigla* LogoCM() const = 0;
  // The options panel's defaults of the works' first property (land-use
  // code, mention, operation type, first-property type), the control a
  // failed check names (null: none).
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
  // The question before cells with text are written over (the answer code;
  // all: the same answer for the rest).
  virtual int OverwriteQuestionCM(const QString& text, int col, int row, bool first, bool& all) = 0;

 protected:
  ~TCMOptionsCmdsHost() = default;
};

}  // namespace plovit::cadastre::gui
