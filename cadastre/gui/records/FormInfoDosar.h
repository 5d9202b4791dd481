// FormInfoDosar: the file progress window of one multiple-cadastre table row
// ("Informaţii despre parcursul dosarului în eTerra pentru lucrarea cu
// numărul ...") over the headless fields of cadastre/records (InfoDosarCtl):
// the submitted file, the rejection decision, the resubmitted file and the
// final numbers with the registration decision, written back as the row's
// record into column 14 through the per-row window base (RowWindow), which
// checks that the row still holds the work number (3025). Texts on lines
// 4270-4299 of the window range.
#pragma once

#include "InfoDosarCtl.h"
#include "RowWindow.h"

class QDateEdit;
class QLineEdit;
class QPushButton;

namespace plovit::cadastre::gui {

inline constexpr char16_t kFormInfoDosarKind[] = u"FormInfoDosar";
inline constexpr char16_t kFormInfoDosarSection[] = u"FormInfoDosar setting";
inline constexpr int kInfoDosarCol = 14;  // the file progress of a multiple-cadastre row

class TFormInfoDosar : public TRowWindow {
 public:
  TFormInfoDosar(TXStringGrid* grid, int row, TRowCellWriter writer, TRowDocument doc = {});

  // The work number into the caption and the row's record into the fields.
  void SetAllCfgValue(const QString& nrLucr, const TInfoDosar& record);
  TInfoDosar GetAllCfgValue();
  // "Ok": the record written into the row; false (the window stays open
  // with its fields) when the row no longer holds the work.
  bool Save() override;
  // The placement in "FormInfoDosar setting" (a few tries, then an error).
  void WriteSettings() override;

  QLineEdit* EditNr[TInfoDosarCtl::kPairs] = {};
  QDateEdit* DatePicker[TInfoDosarCtl::kPairs] = {};
  QLineEdit *EditNrIE = nullptr, *EditNrCF = nullptr, *EditNrCad = nullptr;
  QPushButton *ButtonOk = nullptr, *ButtonCancel = nullptr;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void FieldsToCtl();
  void CtlToFields();
  void UpdateDates();
  TInfoDosarCtl FCtl;
  bool FFilling = false;
  bool FPlaced = false;
};

// The window of the row, or the open one brought forward. The window of a
// work's row reads the case file of the row's record in the document; the
// one of a grid without a work is handed its cell's text.
TFormInfoDosar* ShowFormInfoDosar(TXStringGrid* grid, TRowDocument doc, const QString& nrLucr, int row,
                                  TRowCellWriter writer);
TFormInfoDosar* ShowFormInfoDosar(TXStringGrid* grid, const QString& infoCsv, const QString& nrLucr, int row,
                                  TRowCellWriter writer);
TFormInfoDosar* FindFormInfoDosar(const TXStringGrid* grid, int row);

}  // namespace plovit::cadastre::gui
