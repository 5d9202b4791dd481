// The page "Registru lucrări": which columns the works register has, in
// which order (the first column never moves and is always used), and the
// name of its table, made a valid worksheet name on leaving the edit.
//
// Module prefixes and abbreviations of names (Zec, Cota, VUD, …): docs/GLOSSARY.md.
#pragma once

#include "OptPageKit.h"
#include "OptWorkVUD.h"

class QListWidget;
class QLineEdit;
class QToolButton;

namespace plovit::cadastre::gui {

// The table name as the page leaves it: "Registru_lucrari" for an empty one,
// else a valid worksheet name.
QString RegLucrTableName(const QString& text);

class TOptPageRegLucr : public TOptPageBase {
  Q_OBJECT
 public:
  explicit TOptPageRegLucr(QWidget* parent = nullptr);

  void LoadOptRegLucr(const TOptRegLucr& o);
  void SaveOptRegLucr(TOptRegLucr& o) const;

  void UpdateMoveColRegLucrButtons();
  void ToolButtonMoveUpColRegLucrClick();
  void ToolButtonMoveDownColRegLucrClick();
  // The edit gets the cleaned name; the program beeps when it changed.
  void EditNumeTabRegLucrExit();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void MoveSelected(int delta);

  QListWidget* CheckListBoxColRegLucrCP;
  QToolButton *ToolButtonMoveUpColRegLucr, *ToolButtonMoveDownColRegLucr;
  QLineEdit* EditNumeTabRegLucr;
};

}  // namespace plovit::cadastre::gui
