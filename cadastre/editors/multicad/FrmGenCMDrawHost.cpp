// The window's side of what its exchange with the CAD asks of it
// (TCMCadExchangeHost): the source drawing the options panel names; the
// entity the exchange last zoomed to.
#include "FrmGenCMParts.h"

#include <QLineEdit>

namespace plovit::cadastre::gui {

QString TFormGenCM::SourceDrawingCM() const { return OptPanel->ButtonedEditFisDwg->text(); }

QString TFormGenCM::LastSelEntIdCM() const { return CadX->LastSelEntId(); }

}  // namespace plovit::cadastre::gui
