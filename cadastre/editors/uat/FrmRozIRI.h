// The UAT editor's window TFormRozIRI: the table of sector files over the
// headless TUATEditor, the open and save buttons with their menus (recent
// files, close file, save as), files dropped on the table, the window on the
// bus as "TFormRozIRI" (10018 answered 10014 for the open file; 10012 sent at
// the end of the first activation, 10011 after each load) and codes 113 and
// 112 to the CAD. The runner of "GUA" and "/UA".
#pragma once

#include <QMainWindow>
#include <functional>
#include <memory>
#include <vector>

#include "GenUATEditor.h"
#include "WindowBus.h"

class QMenu;
class QToolButton;

namespace plovit::frame {
struct RunValues;
}
namespace plovit {
class TXStringGrid;
class TEditCellEditor;
}

namespace plovit::cadastre::gui {

class TWorkGridStore;

QString UATText(int line, const char* romanian);

struct TUATStart {
  QString code;       // "GUA" or "/UA"
  QString file;       // "/UA": the UAT work file
  QString dwgFile;    // "GUA": the drawing
  int sectCount = 0;  // "GUA": the sectors handed over
  bool wholeWork = false;  // "GUA ... T": the exchange file holds a whole work file
};

// How long a started editor is waited for (its 10011 and 10012), in steps of
// 100 ms.
inline constexpr int kUATStartWaitSteps = 30;

class TFormRozIRI : public QMainWindow {
  Q_OBJECT
 public:
  TFormRozIRI(const TUATEditorFiles& files, const TUATStart& start, QWidget* parent = nullptr);
  ~TFormRozIRI() override;

  TUATEditor& Editor() { return *FEditor; }
  TXStringGrid* Grid() const { return XStringGridParc; }
  WindowHandle BusHandle() const { return FBus ? FBus->Handle() : 0; }
  // The file dialogs (replaced by the tests).
  std::function<QString(const QString& dir)> OpenDialog;
  std::function<QString(const QString& dir)> SaveDialog;
  // How a further editor is started (replaced by the tests).
  std::function<bool(const QStringList& args)> StartProgram;

  void FirstActivation();
  bool IsActivated() const { return FIsActivated; }
  bool IsBusy() const;

  void OpenClick();
  void OpenFile(const QString& file);
  void SaveClick();
  void SaveAsClick();
  void CloseOpenFileClick();
  // Files and folders dropped: the first UAT file opens here, each further
  // one in a new "/UA" process, one after the other.
  void DropFiles(const QStringList& paths);

 signals:
  void Closed();

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dropEvent(QDropEvent* e) override;

 private:
  void BuildControls();
  void BuildGridColumns();
  void FillRecentMenu();
  void AfterLoad();
  QString ChooseSaveFile();
  qint64 OnBusMessage(const CopyDataMessage& m);
  void WriteSettings();
  void ReadSettings();

  TXStringGrid* XStringGridParc = nullptr;
  std::unique_ptr<TWorkGridStore> FStore;
  std::unique_ptr<TUATEditor> FEditor;
  std::unique_ptr<BusWindow> FBus;
  std::vector<std::unique_ptr<TEditCellEditor>> FCellEditors;
  TUATStart FStart;
  TUATEditorFiles FFiles;
  QStringList FLstStrFromTmp;
  QString FUATInitialDir, FLastOpenFile;
  bool FIsActivated = false, FFinished = false;
  bool FNewFileIsLoaded = false, FNewMainFormIsActive = false;
  QToolButton* ButtonOpen = nullptr;
  QToolButton* ButtonSave = nullptr;
  QMenu* MenuOpen = nullptr;
  QMenu* MenuRecent = nullptr;
  QAction* ActionCloseFile = nullptr;
};

int RunRozIRI(frame::RunValues& values);

}  // namespace plovit::cadastre::gui
