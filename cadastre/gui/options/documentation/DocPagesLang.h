// What the option pages of this library share besides the options dialog's
// own shared controls (OptVUDShared: the font and page dialogs, the character
// filters, the print drivers): the open-file dialog, a font button that
// keeps its font as stored, and the makers of named, labelled controls.
#pragma once

#include <QPushButton>
#include <QString>
#include <QWidget>

#include <functional>

#include "ConstGen.h"
#include "FontProp.h"

class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;

#include "OptPagesLang.h"  // LangOr

namespace plovit::documents {

struct TPages2Hooks {
  // An open-file dialog: title, start file, filter; the chosen full name,
  // empty when cancelled.
  std::function<QString(QWidget*, const QString&, const QString&, const QString&)> OpenFile;
};
TPages2Hooks& Pages2Hooks();

// A button that shows a font's name and keeps the font as it was given
// (its colour too); the options dialog's font dialog changes its name, size
// and style.
class TFontButton : public QPushButton {
 public:
  explicit TFontButton(QWidget* parent = nullptr);
  const TFontProp& Font() const { return FFont; }
  void SetFont(const TFontProp& font);
  void Choose();

 private:
  TFontProp FFont;
};

// A page: a grid of labelled rows.
class TPages2Page : public QWidget {
 public:
  explicit TPages2Page(QWidget* parent = nullptr);

 protected:
  QCheckBox* AddCheck(const char* name, const QString& caption);
  QLineEdit* AddEdit(const char* name, const QString& caption, int maxLength);
  QLabel* LabelOf(QWidget* control) const;
 public:
  // The label beside a control (its buddy), none when it has none.
  QLabel* LabelOfRow(QWidget* control) const { return LabelOf(control); }

 protected:
  QGridLayout* Grid() const { return FGrid; }
  int NextRow() { return FRow++; }

 private:
  QGridLayout* FGrid = nullptr;
  int FRow = 0;
};

// Fills the texts of this library's dialogs and edits from the language
// file (lines 2100-2399); without a language file the Romanian texts stay.
void ApplyPages2Lang();

// The program's options font (its window font name at the options size,
// the font settings taking the widget's resolution) on a dialog of this
// library; the children that keep their parent's font follow it.
void ApplyOptFont(QWidget* form);

// A file chosen under a base folder, written without the folder when it lies
// inside it.
QString RelativeToBase(const QString& base, const QString& chosen);

}  // namespace plovit::documents
