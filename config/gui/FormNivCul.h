// The elevation colour levels editor (TFormNivCul): one grid row per level,
// each a CAD colour 1..255 picked from the colour list, with the row tools
// (add, delete, move, clear after question 504, reverse), level files
// loaded from the current row down and saved, "Ok" handing the levels back
// and Cancel, Escape or the close button keeping the old ones.
#pragma once

#include <QByteArray>
#include <QDialog>

#include <utility>
#include <vector>

class QAbstractButton;

#include "CfgLevels.h"

class QMenu;
class QTableWidget;

namespace plovit::config::gui {

class TFormNivCul : public QDialog {
  Q_OBJECT
 public:
  // iniFile: the settings file that keeps the folder of the level files
  // ("FormNivCul setting"/"IniDirNivCul"); none keeps nothing.
  explicit TFormNivCul(QWidget* owner, const QString& iniFile = QString());
  void SetLevels(const QByteArray& levels);
  QByteArray Levels() const { return FPalNivCul; }
  QTableWidget* Grid() const { return FGrid; }
  // The folder the level-file dialogs open in.
  QString IniDir() const { return FIniDirNivCul; }
  void done(int r) override;

  // The tools (also behind their buttons).
  void RowAdd();
  void UpdateRowButtons();
  void RowDel();
  void RowMove(int by);
  void Reverse();
  void Clear(bool ask);
  // A level file loaded from the current row down / the levels saved; the
  // reason when the file cannot be read or written.
  QString LoadFile(const QString& file);
  QString SaveFile(const QString& file);
  void AcceptLevels();
  // The grid's pop-up menu: cut, copy, paste at the current cell (the
  // pasted rows selected), delete the selected cells, select all; each
  // change one step of undo and redo (Ctrl+Z, Ctrl+Y).
  QMenu* GridMenu() const { return FMenu; }
  bool Undo();
  bool Redo();

 private:
  void ApplyLanguageTexts(QAbstractButton* ok, QAbstractButton* cancel);
  void CopySelection();
  void DeleteSelection();
  void Paste();
  // The grid's rows before a change, kept for undo (redo forgotten).
  void PushUndo();
  QMenu* FMenu = nullptr;
  std::vector<std::pair<TLevelRows, int>> FUndo, FRedo;
  TLevelRows FShown;  // the rows as the grid shows them after the last change
  void FromRows(const TLevelRows& rows, int current);
  TLevelRows Rows() const;
  void PaintRow(int row);
  QTableWidget* FGrid = nullptr;
  QByteArray FPalNivCul;
  QString FIniDirNivCul;
  QString FIniFile;
  bool FClosed = false;
};

// Shows the editor modally over the owner; the edited levels after "Ok",
// else the levels given.
QByteArray ShowFormNivCul(QWidget* owner, const QByteArray& levels, const QString& iniFile = QString());

}  // namespace plovit::config::gui
