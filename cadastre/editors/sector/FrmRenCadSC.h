// The cadastral renumbering dialog TFormRenCadSC ("Renumerotare cadastrală
// imobile", or "... sectoare" for the sectors of a unit): the outlines of
// the caller's table in the points view with the numbering bands over them,
// the band width, shift, start corner and rotation, the numbering, the
// search of an identifier, and Save into the caller's table.
//
// The dialog works on TRenCadSCModel's working copy; the caller's rows are
// written only by Save (ApplyRenCadSave), inside the undo step the caller
// holds open. Placement in "FormRenCadSC setting" of the settings file.
#pragma once

#include <QDialog>

#include <atomic>
#include <functional>

#include "RenCadSC.h"

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace plovit::cadastre {
class TWorkRowStore;
}

namespace plovit::cadastre::gui {

class TFrameViewPnt;

inline constexpr char kRenCadSCSection[] = "FormRenCadSC setting";

// The texts of the dialog (lines 9720-9799 of the language file; the
// Romanian text without one).
QString RenCadText(int line, const char* romanian);

struct TRenCadSCArgs {
  TWorkRowStore* rows = nullptr;  // the caller's table (not owned)
  int colId = 2;
  TModeVUD mode = tmSC;
  bool renFilesFise = false;
  uint32_t background = 0;  // the view's background colour (red in the lowest byte)
  QString iniFile;          // where the placement is kept (none: not kept)
  // Run for every row whose identifier changed (the sector editor rebuilds
  // its description).
  std::function<void(int row)> afterRow;
};

class TFormRenCadSC : public QDialog {
 public:
  TFormRenCadSC(const TRenCadSCArgs& args, QWidget* parent = nullptr);
  ~TFormRenCadSC() override;

  TRenCadSCModel& Model() { return FModel; }
  TFrameViewPnt* View() const { return FrameViewPnt1; }

  // The one-line input (tests replace it): caption, prompt, value in and
  // out; false when cancelled.
  std::function<bool(const QString& caption, const QString& prompt, QString& value)> InputDialog;

  void ButtonRenumClick();
  void ButtonFindClick();
  void ButtonSaveClick();
  void ButtonRepozIdTerenClick();
  // The rotation field left: a value outside -180..180 wrapped.
  void RotationExit();
  // What the last Save reported.
  const TRenCadApply& LastApply() const { return FLastApply; }

  QDoubleSpinBox *SpinEditRealLbnd = nullptr, *SpinEditRealBndDY = nullptr, *SpinEditRealUrot = nullptr;
  QComboBox* ComboBoxPdir = nullptr;
  QPushButton *ButtonRepozIdTeren = nullptr, *ButtonFind = nullptr, *ButtonRenum = nullptr, *ButtonSave = nullptr,
              *ButtonCancel = nullptr;
  QProgressBar* ProgressBar = nullptr;

 protected:
  void showEvent(QShowEvent* e) override;
  void done(int r) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void BuildBands();
  void RotateView();
  void DrawBands();
  void ZoomExtent();
  void UpdateButtons();
  void ReadPlacement();
  void WritePlacement();

  TRenCadSCArgs FArgs;
  TRenCadSCModel FModel;
  TFrameViewPnt* FrameViewPnt1 = nullptr;
  TRenCadApply FLastApply;
  std::atomic_bool FStop{false};
  bool FRunning = false;
  bool FPlaced = false;
};

// Creates the dialog over the caller's table, shows it modally and returns
// true when it was closed by Save.
bool ShowFormRenCadSC(QWidget* owner, const TRenCadSCArgs& args);

}  // namespace plovit::cadastre::gui
