// The editors of the CGXML import filter tables: TFormFiltreAutAct (deed
// authority: eight grids, three switches, the county's units, notaries and
// executors added to filters 7 and 8) and TFormFiltreNrAct (deed number: eight
// grids, deed types picked from a list). The tables and their stored form
// are TFiltreAutActTables / TFiltreNrActTables (FiltreActTables.h); the
// dialog moves them to and from its grids.
//
// A cell text holding "•" or a double quote is refused on entry (and on
// paste) with a hint: the stored form cannot carry it. "OK" writes "VUD.ini";
// when that fails the error is shown and the dialog stays open with its
// edits. Loading a filter file clears the grids first.
#pragma once

#include <QDialog>

#include "FiltersKit.h"
#include <array>
#include <memory>

#include "FiltreActTables.h"

class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace plovit {
class TXStringGrid;
class TCellEditor;
}  // namespace plovit

namespace plovit::cadastre::gui {

class TFormFiltreAct : public QDialog {
 public:
  TFormFiltreAct(QWidget* owner, std::unique_ptr<TFiltreTables> tables, bool authority);
  ~TFormFiltreAct() override;

  TFiltreTables& Tables() { return *FTables; }
  TXStringGrid* GetGridFiltru(int filter) const;
  // Grids <-> tables.
  void TablesToGrids();
  void GridsToTables();
  // "OK": true when "VUD.ini" was written (the dialog then closes).
  bool OkClick();
  void LoadDefClick();
  bool SaveFilterFile(const QString& fileName);
  bool LoadFilterFile(const QString& fileName);
  // The hint of the last refused text (empty when none).
  const QString& LastRefusal() const { return FLastRefusal; }

  QTabWidget* PageControlFiltre = nullptr;
  std::array<TXStringGrid*, kFilterTableCount> XStringGridFiltru{};
  QPushButton *ButtonLoadDef = nullptr, *ButtonOK = nullptr, *ButtonCancel = nullptr;
  QToolButton *ButtonSaveFile = nullptr, *ButtonLoadFile = nullptr;
  QMenu* PopupMenu = nullptr;

 protected:
  void done(int r) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool event(QEvent* e) override;
  virtual void SetupGrid(int filter, TXStringGrid* g) = 0;
  virtual QString GridLabel(int filter) const = 0;
  virtual void AfterTablesToGrids() {}
  virtual void BeforeGridsToTables() {}
  void Refuse(TXStringGrid* g, const QString& text);
  bool CheckText(TXStringGrid* g, QString& text, const QString& oldText);
  void ApplyFonts();
  QString FPlacement;
  QString FFileFilter, FFileExt;
  TXStringGrid* FXStringGrid = nullptr;  // the grid the popup commands act on

 private:
  void BuildPopup();
  void ChangeCase(TTextCase mode);
  std::unique_ptr<TFiltreTables> FTables;
  QString FLastFilterFile, FLastRefusal;
  std::vector<std::unique_ptr<TCellEditor>> FEditors;

 protected:
  void AddTextEditor(TXStringGrid* g, int col);
  void AddEditor(TXStringGrid* g, int col, std::unique_ptr<TCellEditor> e);
  QWidget* FPanel = nullptr;  // the switches and adding buttons (authority)
};

class TFormFiltreAutAct : public TFormFiltreAct {
 public:
  explicit TFormFiltreAutAct(QWidget* owner);
  TFiltreAutActTables& Aut() { return static_cast<TFiltreAutActTables&>(Tables()); }
  void AddUatClick();
  // Adds the names the lists hand back into filter 8.
  void AddNames(const TStringsArray& names, const TStringsArray& titles);

  QCheckBox *SizeCheckBoxAplicaNumeUAT = nullptr, *SizeCheckBoxAddComisTP = nullptr, *SizeCheckBoxChgAutMaj = nullptr;
  QPushButton *ButtonAddLocUAT = nullptr, *ButtonAddNotari = nullptr, *ButtonAddExJud = nullptr;

 protected:
  void SetupGrid(int filter, TXStringGrid* g) override;
  QString GridLabel(int filter) const override;
  void AfterTablesToGrids() override;
  void BeforeGridsToTables() override;
};

class TFormFiltreNrAct : public TFormFiltreAct {
 public:
  explicit TFormFiltreNrAct(QWidget* owner);
  TElidedLabel* LabelNota4 = nullptr;

 protected:
  void SetupGrid(int filter, TXStringGrid* g) override;
  QString GridLabel(int filter) const override;
};

void ShowFormFiltreAutAct(QWidget* owner);
void ShowFormFiltreNrAct(QWidget* owner);
// Registers the two filter editors with the documentation options dialog.
void RegisterFiltersEditors();

}  // namespace plovit::cadastre::gui
