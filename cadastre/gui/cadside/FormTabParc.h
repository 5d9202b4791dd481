// TFormTabParc: the parcel table the CAD opens (code TBP) with the parcels it
// wrote into the exchange file: number, area, owner; the total of the areas
// as displayed, the number of decimals, header sorts with their question,
// zooming to the selected parcel in the drawing, find and copy through the
// grid's menu, the table saved as an RTF or PDF document or as text; its
// settings in "FormTabParc setting".
#pragma once

#include "TabParcData.h"
#include "WindowBus.h"

#include <QDialog>

#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSpinBox;

namespace plovit { class TXStringGrid; class TGridSortButtons; class TCellFormat; }

namespace plovit::frame { struct RunValues; }

namespace plovit::cadastre::gui {

// The window's lines in the language table (English and Romanian).
inline constexpr int kTabParcFirstLine = 8100;

struct TTabParcFiles {
  QString IniFile;   // the settings file
  QString ExchFile;  // the exchange file of the CAD side
  QString CfgFile;   // the configuration file (none: its defaults)
  QString CaleProg;  // the program folder the configuration is read against
};

class TFormTabParc : public QDialog {
 public:
  TFormTabParc(const TTabParcFiles& files, QWidget* parent = nullptr);
  ~TFormTabParc() override;

  // The question before a sort (the text; the check "do not ask again" comes
  // back in silence); mrYes to sort. Replaceable for tests.
  std::function<int(const QString& text, bool& silence)> AskSort;
  // Where a zoom command or the closing lines go; replaceable for tests.
  std::function<void(quint32 handle)> OnZoomSel;
  std::function<void()> OnClosed;
  // The about box the logo opens; replaceable for tests.
  std::function<void()> ShowAbout;

  // Where the save dialog is asked for a file and its kind (1 RTF, 2 PDF,
  // 3 text); empty for Cancel. Replaceable for tests.
  std::function<QString(const QString& dir, const QString& file, int& filterIndex)> AskSaveFile;

  // The press of a column's sort button (1 to 3).
  void SortByColumn(int col);
  // The table into the file: a document for ".rtf" and ".pdf" (any case),
  // a UTF-16 text otherwise. False (and told) when it could not be written.
  bool SaveToFile(const QString& fileName);
  bool SaveText(const QString& fileName) { return SaveToFile(fileName); }
  // The parcels in the grid's order, with their areas as written.
  QList<TTabParcRow> GridRows() const;
  QString TotalText() const;
  double Total() const { return FTotal; }
  bool SortMark(int col) const;
  WindowHandle BusHandle() const { return FBus ? FBus->Handle() : 0; }
  QString ReadError() const { return FReadError; }

  TXStringGrid* XStringGridParc;
  TGridSortButtons* SortButtons;
  QMenu* PopupMenuGrid;
  QSpinBox* SpinEditUMNrZecSupr;
  QCheckBox* CheckBoxUseZoomSelParc;
  QLineEdit* EditRealStot;
  QPushButton *ButtonSave, *ButtonExit;
  QLabel *LabelStot, *LabelUMNrZecSupr;
  QLabel* ImageSigla;

 protected:
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  QString Text(int i, const QString& def) const;
  void FillGrid();
  void ShowAreas();
  void CalcTotalArea();
  void ZoomSelectParcel(int col, int row);
  void ButtonSaveClick();
  void WriteSettings();
  void BuildMenu();
  // The window's parts, built in this order by the constructor.
  int ReadConfig();
  void BuildGrid();
  void BuildSortButtons();
  void BuildControls();
  QWidget* BuildBottomPanel();
  void ReadIniSettings(int cfgDecimals);
  void ConnectWindow();
  void ConnectHost();
  void ApplyDpi();

  TTabParcFiles FFiles;
  QList<TTabParcRow> FRows;
  QString FReadError;
  double FTotal = 0;
  bool FShowMsgSort = true;
  bool FClosed = false;
  QString FInitialDir, FInitialFN;
  int FFilterIndex = 1;
  QString FUnit = QStringLiteral("mp");
  QChar FCsvSep = QChar(';');
  bool FWriteHeader = true, FFillHeader = false;
  std::unique_ptr<TCellFormat> FAreaFormat;
  int FDpi = 0;  // the resolution the column widths are at
  std::unique_ptr<BusWindow> FBus;
};

// The TBP run: the window as the program's main form.
int RunTabParc(frame::RunValues& values);

}  // namespace plovit::cadastre::gui
