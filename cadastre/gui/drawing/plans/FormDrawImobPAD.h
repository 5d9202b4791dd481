// TFormDrawImobPAD: "Desenare imobile pentru PAD în fişiere DWG". It lists
// the works of a range of multiple-cadastre rows with the folder and DWG file
// of each PAD plan, lets the user enter or compute each plan's scale and page
// format, writes them back into the works' supplementary information (one
// undo step of the editor's table), collects the drawing options ("DrawPAD
// settings" of the documentation-options file) and hands the editor the list
// of DWG files, one entry per table row. It sends nothing to the CAD: the
// editor draws each file through DrawPadPlanLsp and waits for each answer.
#pragma once

#include "BatchRange.h"
#include "BatchWorksForm.h"
#include "GenValueOptVUD.h"
#include "ImageUtils.h"

#include <QDate>
#include <QStringList>

#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace plovit::frame { class TPlovCfgFile; }
namespace plovit::cadastre { struct TPadPlanArgs; }
namespace plovit::cadastre { class TWorkRowStore; }
namespace plovit::cadastre::gui {

class TPlanEditor;

// The dialog's lines in the language table (English and Romanian).
inline constexpr int kDrawPadFirstLine = 1122;
inline constexpr char kDrawPadSettingsSection[] = "DrawPAD settings";
inline constexpr char kDrawPadPlacementSection[] = "FormCfgDrawPAD settings";

// The range, the table the dialog writes the scales and formats into, and
// the editor around it.
struct TPadBatchIn : TBatchRange {
  cadastre::TWorkRowStore* Rows = nullptr;  // the editor's table; not owned
  TPlanEditor* Editor = nullptr;            // current cell, table changed, style changed
  frame::TPlovCfgFile* Cfg = nullptr;         // its plan scale; null disables the label-style button
  QWidget* ImageSigla = nullptr;            // the program's logo, handed to the configuration dialog; not owned
  QString IniFile;       // the documentation-options file; empty: the program's
  QString SettingsFile;  // the program's settings file (placement); empty: the program's
};

// The drawing options the editor takes back (the keys of "DrawPAD settings").
struct TPadBatchOptions {
  double DistMaxVec = 20, GrosPoly = 0.2;
  int32_t IdxCulPoly = 0;
  bool LoadCfgPAD = true, DrawPers = false, DrawNrCatFol = true, UseTextPers = true, DrawOriz = false,
       DimPoly = true, DrawPts = true, OptPts = true, InsFisBlk = false, ExplBlk = true, PurgeDwg = false,
       ChgPolyImob = false;
  QString FisBlk;
  // The options in the plan drawing's arguments.
  void ApplyTo(TPadPlanArgs& a) const;
};

// The scale and format a row gets from the computation. formatChoice 0 "A4",
// 1 "A3", 2 any page; criterion 0 the larger scale denominator wins, 1 the
// smaller; a4 and a3 the scales of the two pages. The cells keep their text
// where the rule leaves them.
void PadScaleAndFormat(int formatChoice, int criterion, double a4, double a3, QString& scaleCell,
                       QString& formatCell);
// The denominator of a scale cell ("1:500" gives 500), 0 when none.
double PadScaleOfCell(const QString& cell);

class TFormDrawImobPAD : public TBatchWorksForm {
 public:
  TFormDrawImobPAD(QWidget* owner, const TPadBatchIn& in);

  // The works list (first showing and the reload button).
  void LoadWorks() override;
  void CellDoubleClicked(int col, int row) override;
  void ButtonCalcScaraClick();
  void ButtonSaveToInfoSuplClick();
  void ButtonDrawClick();
  void ButtonCloseClick();
  void SizeButtonSetEtiClick();
  void ButtonOpenFileClick();

  const QStringList& LstDwgFiles() const { return FLstDwgFiles; }
  TPadBatchOptions Options() const;
  void SetOptions(const TPadBatchOptions& o, int formatPag, int filtruSelPag);
  // The full DWG name of each works-grid row (empty for a row that is not drawn).
  const std::vector<QString>& DwgNames() const { return FDwg; }

  QPushButton *ButtonDraw, *ButtonClose, *ButtonSaveToInfoSupl, *ButtonCalcScara, *SizeButtonSetEti;
  QToolButton *ButtonSelFile = nullptr, *ButtonOpenFile = nullptr;
  QLineEdit* EditFisBlk;
  QLabel* LabelHint;
  QComboBox *ComboBoxFormatPag, *ComboBoxFiltruSelPag, *ComboBoxColorPoly;
  QDoubleSpinBox *EditDistMaxVec, *EditGrosPoly;
  QCheckBox *CheckBoxLoadCfgPAD, *CheckBoxDrawPers, *CheckBoxDrawNrCatFol, *CheckBoxUseTextPers, *CheckBoxDrawOriz,
      *CheckBoxDimPoly, *CheckBoxDrawPts, *CheckBoxOptPts, *CheckBoxInsFisBlk, *CheckBoxExplBlk, *CheckBoxPurgeDwg,
      *CheckBoxChgPolyImob;

 protected:
  void Closing() override;
  void ScreenScaled(int dpi) override;
  bool CanSearch() const override { return HasWorks(); }

 private:
  QString Text(int i, int part = 0) const;
  QString HintText(int i) const;
  // The window's parts, built in this order by the constructor.
  void BuildWorksGrid(QVBoxLayout* top);
  QScrollArea* BuildOptions(QVBoxLayout* top);
  void BuildBottomBar(QVBoxLayout* top);
  void NameControls();
  void ConnectWindow();
  void UpdateEnabled();
  void FormatPagChanged();
  // The grid rows a command covers: the selected rows, else every data row.
  QList<int> ChosenRows() const;
  int TableRow(int gridRow) const { return gridRow + FIn.FromRow - 1; }
  bool HasWorks() const;
  // Saves the scales and formats of the rows; the rows processed.
  int SaveRows(const QList<int>& rows);
  void CellSelected(int col, int row);
  void ReadSettings();
  void WriteSettings();
  QString IniFile() const;

  TPadBatchIn FIn;
  QStringList FLstDwgFiles;
  std::vector<QString> FDwg;
  ui::TImageList FFileIcons;  // the shell icon of the inserted file
  bool FStopSelect = false;
};

// Shows the dialog modally; true with the list (one entry per table row) and
// the options only after "Desenaţi" passed its checks with at least one entry.
bool ShowFormDrawImobPAD(QWidget* owner, const TPadBatchIn& in, QStringList& lstDwgFiles,
                         TPadBatchOptions& options);

}  // namespace plovit::cadastre::gui
