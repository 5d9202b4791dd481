// The properties dialog of the viewer: the model's counts, the chosen
// objects' counts and texture files, and what the OpenGL implementation can.
#pragma once
#include <QDialog>
#include <memory>
#include <vector>

#include "ViewerState.h"

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QTabWidget;

namespace plovit::viewer3d::gui {

class TFormModelProp : public QDialog {
  Q_OBJECT
 public:
  explicit TFormModelProp(QWidget* parent = nullptr);
  ~TFormModelProp() override;
  TModelCounts Counts;  // NrTotObj .. NrVizTxt
  void AddObj(const QString& name, int npct, int ntri, int nlin, int nctr, const QString& texFile);
  void AddFile(const QString& texFile);
  // The model page with the OpenGL page (caps: from the live context).
  void ViewModelProp(const TGLCaps& caps);
  // The objects page alone.
  void ViewObjProp();
  // What the value labels and memos show (for the tests and the checks).
  QString ValueText(int index) const;    // the twelve model counts
  QString ObjValueText(int index) const;  // points, faces, lines, control points
  QString ObjTextures() const;
  QString OpenGLText() const;
  QListWidget* ObjectList() const { return FList; }
  QTabWidget* Pages() const { return FTabs; }

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void ShowModelCounts();
  void ShowSelectedObjCounts();
  QTabWidget* FTabs = nullptr;
  QLabel* FValues[12]{};
  QLabel* FObjValues[4]{};
  QPlainTextEdit* FFiles = nullptr;
  QPlainTextEdit* FObjFiles = nullptr;
  QPlainTextEdit* FGL = nullptr;
  QListWidget* FList = nullptr;
  std::vector<std::unique_ptr<TObjProp>> FProps;
};

// The capabilities of the current OpenGL context.
TGLCaps QueryGLCaps();

}  // namespace plovit::viewer3d::gui
