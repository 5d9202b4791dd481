// TFormPrintImobPIT: "Imprimare planuri de încadrare în tarla (PIT) imobile
// în fişiere PDF". It lists the works of a range of multiple-cadastre rows
// with the folder and DWG of each PIT plan, checks the chosen rows
// ("Imprimaţi") and hands the editor the list of DWG files to plot, one
// entry per table row. It sends nothing to the CAD. Its placement and column
// widths are those of the batch PIT drawing dialog (one section).
#pragma once

#include "PitBatchForm.h"

class QPushButton;

namespace plovit::cadastre::gui {

// The dialog's lines in the language table (English and Romanian).
inline constexpr int kPrintPitFirstLine = 1073;

class TFormPrintImobPIT : public TFormPitBatch {
 public:
  TFormPrintImobPIT(QWidget* owner, const TPitBatchIn& in, TPlanEditor* editor = nullptr);

  void ButtonPrintClick();
  void ButtonCloseClick();

  QPushButton *ButtonPrint, *ButtonClose;
  QLabel *LabelPas1, *LabelText, *LabelNota;

 protected:
  void WorksLoaded() override;

 private:
  QString Text(int i) const;
};

// Shows the dialog modally; true with the list (one entry per table row)
// only after "Imprimaţi" passed its checks with at least one entry.
bool ShowFormPrintImobPIT(QWidget* owner, const TPitBatchIn& in, QStringList& lstDwgFiles,
                          TPlanEditor* editor = nullptr);

}  // namespace plovit::cadastre::gui
