// TFormPrintImobPIT: "Imprimare planuri de încadrare în tarla (PIT) imobile
// în fişiere PDF". It lists the works of a range of multiple-cadastre rows
// with the folder and DWG of each PIT plan, checks the chosen rows
// ("Imprimaţi") and hands the editor the list of DWG files to plot, one
// entry per table row. It sends nothing to the CAD.
#pragma once

#include "PitBatch.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QToolButton;

namespace plovit {

class TXStringGrid;

// The dialog's lines in the language table (English and Romanian).
inline constexpr int kPrintPitFirstLine = 1073;

class TFormPrintImobPIT : public QDialog {
 public:
  TFormPrintImobPIT(QWidget* owner, const TPitBatchIn& in);

  // The works list (first showing and the reload button).
  void LoadWorks();
  void ButtonPrintClick();
  void ButtonCloseClick();

  const QStringList& LstDwgFiles() const { return FLstDwgFiles; }
  const std::vector<TPitWorkRow>& Works() const { return FWorks; }

  TXStringGrid* XStringGridLucr;
  QPushButton *ButtonPrint, *ButtonClose;
  QToolButton* ToolButtonReload;
  QLabel *LabelPas1, *LabelText, *LabelNota;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  QString Text(int i) const;

  TPitBatchIn FIn;
  std::vector<TPitWorkRow> FWorks;
  QStringList FLstDwgFiles;
  bool FIsActive = false;
};

// Shows the dialog modally; true with the list (one entry per table row)
// only after "Imprimaţi" passed its checks with at least one entry.
bool ShowFormPrintImobPIT(QWidget* owner, const TPitBatchIn& in, QStringList& lstDwgFiles);

}  // namespace plovit
