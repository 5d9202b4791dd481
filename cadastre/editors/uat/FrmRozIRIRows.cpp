// The row buttons of the UAT editor's sector table.
#include <QToolButton>

#include "FrmRozIRI.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "UATRowCmds.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

void TFormRozIRI::SetEnabledRowButtons(int row) {
  if (!FRowButtons[0]) return;
  const bool data = row >= FStore->FixedRows() && row < FStore->RowCount();
  FRowButtons[0]->setEnabled(data);
  FRowButtons[1]->setEnabled(data);
  FRowButtons[2]->setEnabled(UATRowCanMove(*FStore, row, true));
  FRowButtons[3]->setEnabled(UATRowCanMove(*FStore, row, false));
}

void TFormRozIRI::RowButtonClick(int kind) {
  if (IsBusy()) return;
  PrepareAction();
  const TGridRect s = XStringGridParc->Selection();
  const TUATRowSel sel{std::min(s.Top, s.Bottom), std::max(s.Top, s.Bottom), XStringGridParc->Row()};
  TUATRowCmd c;
  switch (kind) {
    case 0: c = UATRowAdd(*FStore, sel); break;
    case 1:
      c = UATRowDelete(*FStore, sel, [](int number) { return AskQuestionVUD(number) == mrYes; });
      break;
    default: c = UATRowMove(*FStore, sel, kind == 2); break;
  }
  // The check window's lines name rows by their index.
  if (c.Changed && FFormCheck) FFormCheck->ClearAllMsg();
  // A sector taken out changes the unit's geometry: it is checked again.
  if (kind == 1 && c.Changed) SetHasValidGeom(false);
  XStringGridParc->SetRow(c.Row);
  SetEnabledRowButtons(c.Row);
}

}  // namespace plovit::cadastre::gui
