// Page "Documentaţie cadastrală" of the documentation options: how the CP
// editor saves its documents, the North-arrow block and its scale, the CAD's
// PDF print settings, the message list of the CP checks and the kinds of
// files deleted before saving, and the layers of the CP drawings and DXF
// files (the options dialog's shared layer grid).
#pragma once

#include <array>

#include "OptVUDWork.h"
#include "DocPagesLang.h"

class QCheckBox;
class QLineEdit;
class QToolButton;

namespace plovit {
class TEditReal;
class TXStringGrid;
class TComboCellEditor;
class TEditCellEditor;
}  // namespace plovit

namespace plovit::cadastre::gui {

class TLayerGrid;

struct TDocCadTexts {
  QStringList PrintRows = {QStringLiteral("Driverul asociat pentru imprimare PDF"),
                           QStringLiteral("Denumirea formatului de hârtie A4"),
                           QStringLiteral("Denumirea formatului de hârtie A3"), QStringLiteral("Stilul de imprimare")};
};

// The description of a PDF driver name (any letter case; the exact name
// first), empty for another name.
QString PrintDriverHint(const QString& cell);

class TTabDocCadPage : public TOptGridPage {
 public:
  explicit TTabDocCadPage(QWidget* parent = nullptr);
  ~TTabDocCadPage() override;

  void LoadPage(const TOptVUDWork& w);
  void SavePage(TOptVUDWork& w) const;
  void LoadOptDocCadCP(const TOptDocCadCP& rec);
  // Init, then the eight switches; SavePdfPAD as the PAD page's files grid
  // says.
  void SaveOptDocCadCP(TOptDocCadCP& rec, bool savePdfPAD) const;
  void CheckBoxComplSaveFisModelCPClick();
  // The block picker: a chosen drawing inside the symbol folder is kept
  // without the folder.
  void ButtonedEditBlkNordPADRightButtonClick();
  // The hint of a cell of the print grid (only row 1, column 1).
  QString PrintGridHint(int col, int row) const;

  QString FCaleBlkSymb;  // the symbol-block folder
  enum { cbConfirm, cbComplSave, cbSaveGenProg, cbOpenPdf, cbSaveBak, cbSignPAD, cbSignDocFin, cbExtAllNode,
         cbSelFirstErr, cbOrdMsgErrTip, cbClearRtf, cbClearCPxml, cbClearDxf, cbClearZip, cbClearPdf, cbLockLayCar,
         cbCount };
  std::array<QCheckBox*, cbCount> Checks{};
  QLineEdit* ButtonedEditBlkNordPAD = nullptr;
  QToolButton* ButtonBlkNord = nullptr;
  TEditReal* EditRealScBlkNordPAD = nullptr;
  TXStringGrid* XStringGridPropsPrintPdf = nullptr;
  TLayerGrid* XStringGridLayCP = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  TComboCellEditor* FDriverEditor = nullptr;
  TEditCellEditor* FTextEditor = nullptr;
  QString FLastHint;
};

}  // namespace plovit::cadastre::gui
