// The pickers over the notary and court-executor tables (TFormFilterNotar,
// TFormFilterExJud): a name edit and the cascading boxes over a read-only
// grid, the title switches and "Adaugă". The lists themselves are TRefList
// (RefLists.h); the choices are kept in "VUD.ini" ("Filter Notar", "Filter
// ExJud"), the placement and column widths in the program settings. A missing
// table leaves the picker empty with "Adaugă" disabled and a line naming the
// file.
#pragma once

#include <QDialog>

#include "RefLists.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace plovit {
class TXStringGrid;
}

namespace plovit::cadastre::gui {

class TFormFilterRef : public QDialog {
 public:
  TFormFilterRef(QWidget* owner, TRefKind kind, bool selOnlyName);
  ~TFormFilterRef() override;

  TRefList& List() { return FList; }
  // Refills the grid from the list's choices.
  void FillGrid();
  void UpdateButtonAdd();
  // The entries the grid shows, in order.
  const QList<int>& Shown() const { return FShown; }

  QLineEdit* EditNume = nullptr;
  QComboBox* Boxes[4] = {nullptr, nullptr, nullptr, nullptr};
  QComboBox* ComboBoxStare = nullptr;
  TXStringGrid* XStringGridDate = nullptr;
  QCheckBox* CheckBoxAddTitl = nullptr;  // notary "Adaugă titulatura", executor "Adaugă BEJ ..."
  QCheckBox* CheckBoxAddAsoc = nullptr;
  QLineEdit* EditTextTitl = nullptr;
  QLabel* LabelMissing = nullptr;
  QPushButton *ButtonAdd = nullptr, *ButtonCancel = nullptr;

 protected:
  void done(int r) override;
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void FillBox(int box);
  void BuildPopup();
  // The window's parts, built in this order by the constructor.
  QGridLayout* BuildFilterBand(bool notar, int boxes);
  void BuildGrid(bool notar);
  QHBoxLayout* BuildBottomBar(bool notar);
  void ConnectWindow(int boxes);
  void RestoreGridPlacement();
  void LoadList(bool notar);
  void RestoreChoices(TRefKind kind, int boxes);
  void BoxChanged(int box);
  QString PlacementSection() const;

  TRefList FList;
  bool FSelOnlyName;
  bool FStopSelect = true;
  QList<int> FShown;
};

// The deed dialog's pick of one notary: its name, with the title in front
// when asked; empty when cancelled or nothing is listed.
QString ShowFormFilterNotar(QWidget* owner, const QString& nameFilter);
// Every listed notary's name (false when cancelled or nothing is listed).
bool ShowFormFilterNotarAll(QWidget* owner, TStringsArray& names);
// Every listed executor with a title, then the associated offices.
bool ShowFormFilterExJud(QWidget* owner, TStringsArray& names, TStringsArray& titles);

}  // namespace plovit::cadastre::gui
