// The page-setup dialog of the annex page buttons (module PageSetupDlg): the
// paper, the orientation and the four frame margins of a page record, the
// margins never below the printer's unprintable margins plus half the
// printable-area correction and half the frame line.
//
// EditPageSetup runs it on a page record in the order the printer routines
// ask: the record's printer, paper, source and orientation are applied to the
// current printer; the dialog is filled from the record (SetupPageDialog);
// when it is accepted the chosen paper and orientation go to the printer, the
// margins come back (GetPageDialogMargins), the printer's name, paper,
// orientation, page size, margins and printable area are read back
// (ShowPrinterInfo) and the frame margins are corrected (VerValPlnMargini).
// Without an installed printer the papers offered are the common standard
// ones and the record keeps its printer and printer margins; the paper, the
// orientation, the page size and the printable area come from the dialog.
// A cancelled dialog changes nothing.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>

#include "FctPrn.h"

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QRadioButton;

namespace plovit {
struct TPrnPaper;
}

namespace plovit::optioncontrols {

class TPageSetupDlg : public QDialog {
 public:
  // data: as SetupPageDialog filled it; papers: the names offered (the
  // current one is added when missing); printer: the printer's name or empty.
  TPageSetupDlg(QWidget* parent, const TPageSetupData& data, const QStringList& papers, const QString& paper,
                bool landscape, const QString& printer);

  // The margins chosen, in the data's units (hundredths of a millimetre or
  // thousandths of an inch); the page size shown, in the same units.
  void GetData(TPageSetupData& data) const;
  QString Paper() const;
  bool Landscape() const;
  // Whether the paper or the orientation differs from the one shown first.
  bool PageChanged() const;

  QComboBox* ComboBoxPaper = nullptr;
  QRadioButton *RadioButtonPortrait = nullptr, *RadioButtonLandscape = nullptr;
  // Left, top, right, bottom.
  QDoubleSpinBox* SpinMargin[4] = {};
  QLabel *LabelPageSize = nullptr, *LabelPrinter = nullptr;

 private:
  void PaperOrOrientationChanged();
  void ShowPageSize();

  TPageSetupData FData;
  QString FFirstPaper;
  bool FFirstLandscape = false;
  double FFactor = 100;
  int FPageW = 0, FPageH = 0;  // the page as shown, data units
};

// The size in inches (width, height; portrait) of a standard paper name such
// as "A4", "A3" or "Letter"; false when the name is none of them.
bool StandardPaperSizeInch(const QString& name, double& w, double& h);
// The papers offered without a printer.
QStringList StandardPaperNames();

// Runs the dialog on the record (see above); true when accepted.
bool EditPageSetup(QWidget* parent, TPrnPaper& page);

// Tests answer the dialog: the function gets the filled dialog in place of
// the user and returns its result (QDialog::Accepted or Rejected).
using TPageSetupExec = std::function<int(TPageSetupDlg&)>;
void SetPageSetupExec(TPageSetupExec exec);

}  // namespace plovit::optioncontrols
