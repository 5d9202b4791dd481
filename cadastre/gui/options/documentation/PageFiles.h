// Page "Fişiere" of the documentation options: the files the program
// generates and how they are named, the model files each cadastral
// operation fills (TModelGridBox), the documents' footnote and the name of
// the final documentation file.
#pragma once

#include <array>

#include "OptVUDWork.h"
#include "DocPagesLang.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace plovit {
class TXStringGrid;
}

namespace plovit::cadastre::gui {

class TModelGridBox;

// The file types of the generated-files grid.
const QStringList& GenFileTypes();

class TTabFisierePage : public TOptGridPage {
 public:
  explicit TTabFisierePage(QWidget* parent = nullptr);
  ~TTabFisierePage() override;
  void LoadPage(const TOptVUDWork& w);
  void SavePage(TOptVUDWork& w);
  // The chosen operation type's list shown; the one shown before kept.
  void ComboBoxTipOperCadChange();
  // Row 1 back to "Fişier CPxml", no folder, "Da".
  void FixCPxmlRow();

  TXStringGrid* XStringGridFisGenProg = nullptr;
  QComboBox* ComboBoxTipOperCad = nullptr;
  TModelGridBox* Models = nullptr;
  QPlainTextEdit* MemoNotaSubsolCP = nullptr;
  QLineEdit* EditFisDocFinCP = nullptr;
  std::array<TItemModel, kOperTypeCount> FModels;

 private:
  int FShownType = -1;
};

}  // namespace plovit::cadastre::gui
