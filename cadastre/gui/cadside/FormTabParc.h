// TFormTabParc: the parcel table the CAD opens (code TBP) with the parcels it
// wrote into the exchange file: number, area, owner; the total of the areas
// as displayed, the number of decimals, header sorts with their question,
// zooming to the selected parcel in the drawing, the table saved as text;
// its settings in "FormTabParc setting".
#pragma once

#include "TabParcData.h"
#include "WindowBus.h"

#include <QDialog>

#include <functional>
#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace plovit::frame { struct RunValues; }

namespace plovit::cadastre::gui {

// The window's lines in the language table (English and Romanian).
inline constexpr int kTabParcFirstLine = 8100;

struct TTabParcFiles {
  QString IniFile;   // the settings file
  QString ExchFile;  // the exchange file of the CAD side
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

  void SortByColumn(int col);
  bool SaveText(const QString& fileName);
  double Total() const { return FTotal; }
  bool SortMark(int col) const;
  WindowHandle BusHandle() const { return FBus ? FBus->Handle() : 0; }
  QString ReadError() const { return FReadError; }

  QTableWidget* XStringGridParc;
  QSpinBox* SpinEditUMNrZecSupr;
  QCheckBox* CheckBoxUseZoomSelParc;
  QLineEdit* EditRealStot;
  QPushButton *ButtonSave, *ButtonExit;

 protected:
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  QString Text(int i, const QString& def) const;
  void FillGrid();
  void CalcTotalArea();
  void ZoomToCurrent();
  void ButtonSaveClick();
  void WriteSettings();

  TTabParcFiles FFiles;
  QList<TTabParcRow> FRows;
  QString FReadError;
  double FTotal = 0;
  bool FShowMsgSort = true;
  bool FClosed = false;
  int FSortMarks[4] = {0, 0, 0, 0};
  QString FInitialDir;
  int FFilterIndex = 1;
  std::unique_ptr<BusWindow> FBus;
};

// The TBP run: the window as the program's main form.
int RunTabParc(frame::RunValues& values);

}  // namespace plovit::cadastre::gui
