// The dialogs of the fixed texts of the PAD annex tables (42 texts, section
// "GridTextsAnxPAD") and of the apartment survey sheet (12 texts, section
// "GridTextePlnsRelev") in the documentation options file, keys "Text" + i.
//
// A text is read with one pair of surrounding double quotes removed and
// written inside double quotes, and only when the grid was changed. A write
// that fails shows the reason and keeps the dialog open with the typed
// texts.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include "DocDialogTexts.h"

#include <functional>

class QMenu;
class QPushButton;

namespace plovit {
class TXStringGrid;
class TEditCellEditor;
}  // namespace plovit

namespace plovit::cadastre::gui {

// One dialog's table: its caption, section, and per row a label and the
// default text.
struct TTexteTable {
  QString Caption, Section;
  QStringList Labels, Defaults;
};
const TTexteTable& TextePADTable();
const TTexteTable& TextePlnsRelTable();

// The options file the dialogs read and write (empty: "VUD.ini" in the
// program's folder).
QString& FormTexteOptionsFile();
QString FormTexteOptionsFileName();

class TFormTexte : public QDialog {
 public:
  TFormTexte(QWidget* owner, const TTexteTable& table);
  ~TFormTexte() override;

  // Fills the grid from the options file (the defaults without the section).
  void LoadTexts();
  // Writes the texts when the grid was changed; false (reason shown) when
  // the file could not be written.
  bool SaveTexts();
  void LoadDefaultsClick();
  void OkClick();
  void CancelClick();
  QStringList Texts() const;
  // The hint of a text cell: its whole text when wider than the column.
  QString HintFor(int row) const;

  TXStringGrid* XStringGridTexte = nullptr;
  QPushButton *ButtonOk = nullptr, *ButtonCancel = nullptr, *ButtonDefaults = nullptr;
  QMenu* PopupMenu = nullptr;
  TEditCellEditor* TextEditor() const { return FEditor; }

 protected:
  void done(int r) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void PreparePopup();
  const TTexteTable& FTable;
  TEditCellEditor* FEditor = nullptr;
  QString FLastHint;
};

class TFormTextePAD : public TFormTexte {
 public:
  explicit TFormTextePAD(QWidget* owner) : TFormTexte(owner, TextePADTable()) {}
};
class TFormTextePlnsRel : public TFormTexte {
 public:
  explicit TFormTextePlnsRel(QWidget* owner) : TFormTexte(owner, TextePlnsRelTable()) {}
};

void ShowFormTextePAD(QWidget* owner);
void ShowFormTextePlnsRel(QWidget* owner);
// Tests replace the modal run.
std::function<int(TFormTexte&)>& FormTexteExec();

}  // namespace plovit::cadastre::gui
