// FormReplTxt: the text replacements of RPL (TFormReplTxt). The texts of the
// drawing entities the CAD wrote into the exchange file, each with a new
// text the user edits one by one, with a prefix or a suffix for all, or with
// the grid's replace. "Inlocuieste" writes the changed pairs back for the CAD
// and leaves "(SetReplTxt)"; a text the drawing's code page cannot hold is
// named in one question first. Questions go through replaceable hooks.
#pragma once

#include "GridEditMenu.h"

#include "ReplTxt.h"

#include <QDialog>

#include <functional>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;

namespace plovit {
class BusWindow;
class TXStringGrid;
class TEditCellEditor;
}

namespace plovit::frame {
struct RunValues;
}

namespace plovit::survey::gui {

struct TReplTxtSetup {
  QString ExchangeFile;  // read and emptied at opening, the answer written into it
  QString IniFile;       // "FormReplTxt setting"
  quint64 CadWindow = 0;
};

class TFormReplTxt : public QDialog {
  Q_OBJECT
 public:
  explicit TFormReplTxt(const TReplTxtSetup& setup, QWidget* parent = nullptr);
  ~TFormReplTxt() override;

  TXStringGrid* XStringGridTxt = nullptr;
  QLabel* LabelTexts = nullptr;
  QToolButton *ToolButtonAddPrefix = nullptr, *ToolButtonAddSufix = nullptr;
  QPushButton *ButtonReplace = nullptr, *ButtonClose = nullptr;

  QString ClosingText() const { return FClosingText; }
  QList<TReplRow> Rows() const;
  QString Prefix() const { return FStrPrefix; }
  QString Sufix() const { return FStrSufix; }

  // The prefix or suffix asked of the user (initial value given); false: cancelled.
  std::function<bool(bool prefix, QString& text)> AskAffix;
  // The characters the code page cannot hold: true writes the answer anyway.
  std::function<bool(const QString& chars)> AskUnmappable;
  std::function<void(const QString&)> ShowError;

  void AddAffixClick(bool prefix);
  void ButtonReplaceClick();
  void UpdateButtons();

  void reject() override;

 protected:
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void BuildWindow();
  void CreateMenu();
  void UpdateGridMenu();
  void LoadExchange();
  void WriteSettings();
  void ShowHelp();

  TReplTxtSetup FSetup;
  QString FClosingText;
  QString FStrPrefix, FStrSufix, FSTitlPrefix, FSTitlSufix;
  bool FSettingsWritten = false;
  TGridEditMenu FGridMenu;
  TEditCellEditor* FEdNew = nullptr;
  std::unique_ptr<BusWindow> FBusWindow;
};

// The runner of RPL: the dialog as the run's main form, "(SetReplTxt)" as the
// closing text after Replace.
int RunReplTxt(frame::RunValues& values);

}  // namespace plovit::survey::gui
