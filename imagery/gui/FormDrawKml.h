// The window TFormDrawKmlFile of KML: a Google Earth file (KML, or KMZ with
// its "doc.kml") and a transformation model between geographic coordinates
// and the drawing's grid; Draw reads the file, transforms its placemarks and
// writes the polylines and labels into "Entities.lsp" and the points, with
// their labels placed by the point report, into the exchange file; the
// runner of KML.
#pragma once

#include <QDialog>

#include <functional>
#include <memory>

#include "CfgTransLists.h"
#include "CommandTable.h"
#include "PlovCfgFile.h"
#include "WindowBus.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace plovit::imagery::gui {

struct TDrawKmlSetup {
  QString CaleProg, CfgFile, IniFile;
  QString ExchFile;  // the points' processed positions
  QString LspFile;   // "Entities.lsp"
  quint64 CadWindow = 0;
};

// A model runs in reverse when it can and does not start from geographic coordinates.
bool KmlModelNeedsReverse(const coordix::TElemModel& m);

class TFormDrawKmlFile : public QDialog {
  Q_OBJECT
 public:
  explicit TFormDrawKmlFile(const TDrawKmlSetup& setup, QWidget* parent = nullptr);
  ~TFormDrawKmlFile() override;

  QString ClosingText() const { return FClosingCall; }
  // The file field as the user leaves it; Draw follows the file's existence.
  void SetKmlFile(const QString& file);
  // Draw: true when the drawing was written (the window then closes); false
  // with the reason shown, the window left open.
  bool ButtonDrawClick();
  void SelectModel();
  int PointsWritten() const { return FPointsWritten; }
  // The open dialog of the "..." button (title, start file, filter); tests answer it.
  std::function<QString(const QString& title, const QString& file, const QString& filter)> AskFile;
  // The error box of Draw; tests read it.
  std::function<void(const QString& text)> ShowError;

  QLineEdit* ButtonedEditFileKml = nullptr;
  QToolButton* ButtonSelFileKml = nullptr;
  QComboBox* ComboBoxSelMtr_DI = nullptr;
  QCheckBox* CheckBoxUseReversed_DI = nullptr;
  QLineEdit *EditDenSysIni_DI = nullptr, *EditTipCooIni_DI = nullptr, *EditDenSysFin_DI = nullptr,
            *EditTipCooFin_DI = nullptr;
  QPushButton *ButtonDraw = nullptr, *ButtonCancel = nullptr;

 protected:
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void reject() override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void BuildWindow();
  void SetTexts();
  void ReadSettings();
  void WriteSettings();
  void FinishClose();
  void ChooseFile();
  void UpdateDraw();

  TDrawKmlSetup FSetup;
  frame::TPlovCfgFile FCfg;
  config::TTransModelList FModels;
  QString FLastIniDir, FClosingCall;
  bool FClosed = false;
  int FPointsWritten = 0;
  std::unique_ptr<BusWindow> FBusWindow;
};

int RunDrawKml(frame::RunValues& values);

}  // namespace plovit::imagery::gui
