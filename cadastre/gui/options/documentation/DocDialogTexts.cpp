#include "DocDialogTexts.h"

namespace plovit::cadastre::gui {

TFormCfgTabTexts& FormCfgTabTexts() {
  static TFormCfgTabTexts t;
  return t;
}

TFormTexteTexts& FormTexteTexts() {
  static TFormTexteTexts t;
  return t;
}

TAccScalesTexts& AccScalesTexts() {
  static TAccScalesTexts t;
  return t;
}

}  // namespace plovit::cadastre::gui
