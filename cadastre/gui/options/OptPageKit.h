// The one kit the option pages are built from (module OptPageKit): a page
// that knows the labels of its controls (a control's captions and units follow
// its enabled state) with its control makers and ranges, the page of one grid
// of labelled rows, the makers of a page of rows one under the other (namespace
// optkit: check lists with header rows, priority bars, radio groups, CAD colour
// boxes, path edits), the one font button, the colour buttons with an opacity
// in per cent over the Google Earth (KML) colour texts, and the dialogs the
// pages open (replaceable by the dialog frame and by tests). The pages tie
// their plain controls to the record's fields by binding tables (OptBind.h);
// the kit adds the move of a font button.
//
// Module prefixes and abbreviations of names (Zec, Cota, VUD, …): docs/GLOSSARY.md.
#pragma once

#include <QColor>
#include <QGroupBox>
#include <QHash>
#include <QList>
#include <QListWidget>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>

#include "CfgTabVUD.h"
#include "FontProp.h"
#include "LayDrawVUD.h"
#include "OptBind.h"
#include "OptVUDShared.h"  // the layer grid

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSlider;
class QSpinBox;
class QVBoxLayout;

namespace plovit {
class TEditReal;
class TSpinEditReal;
namespace ui {
class TColorBtn;
}
}  // namespace plovit

namespace plovit::cadastre::gui {

// The program's colour value (0x00BBGGRR) and the widget colour.
QColor TColorToQColor(std::uint32_t color);
std::uint32_t QColorToTColor(const QColor& color);

// A KML colour text shown on a colour button and an opacity edit (white and
// 100 % for an empty or invalid text), and the text they give back.
void ShowKmlColor(const QString& kml, ui::TColorBtn* btn, TSpinEditReal* opacity);
QString KmlColorOf(const ui::TColorBtn* btn, const TSpinEditReal* opacity);

class TOptPageBase : public QWidget {
  Q_OBJECT
 public:
  explicit TOptPageBase(QWidget* parent = nullptr);

  // The control and the labels recorded for it (caption, unit) get the state.
  void EnableCtl(QWidget* control, bool enabled);
  // The labels recorded for a control.
  QList<QLabel*> LabelsOf(QWidget* control) const { return FLabels.value(control); }

 protected:
  // A label beside a control: recorded so it follows the control's state.
  QLabel* AddLabel(QWidget* control, const QString& text, const char* name = nullptr);
  // Makers: the object name is the control's name in the dialog.
  QCheckBox* MakeCheck(const char* name, const QString& caption);
  QSpinBox* MakeSpin(const char* name, int min, int max);
  TSpinEditReal* MakeSpinReal(const char* name, double min, double max, double step, int decimals);
  TEditReal* MakeEditReal(const char* name, int decimals, double min, double max, double init,
                          bool possibleInt = false);
  QLineEdit* MakeEdit(const char* name, int maxLength);
  QComboBox* MakeCaseCombo(const char* name);
  ui::TColorBtn* MakeColorBtn(const char* name);
  // Caption, control and unit on one row of a grid (columns 0, 1, 2).
  void GridRow(QGridLayout* grid, int row, const QString& caption, QWidget* control,
               const QString& unit = {});

 private:
  QHash<QWidget*, QList<QLabel*>> FLabels;
};

// A file edit with a button at its right: the button shows the icon of an
// existing file, and a name wider than the edit becomes its hint.
void WatchFileEdit(QLineEdit* edit, QAction* button);

// The items of the letter-case combos (index = TTextFormatType).
QStringList CaseFormatItems();

// A page whose content is one grid of labelled rows (caption in column 0,
// control in column 1), filled from the top.
class TOptGridPage : public TOptPageBase {
 public:
  explicit TOptGridPage(QWidget* parent = nullptr);
  // The label beside a control (its buddy), none when it has none.
  QLabel* LabelOfRow(QWidget* control) const;

 protected:
  QCheckBox* AddCheck(const char* name, const QString& caption);
  QLineEdit* AddEdit(const char* name, const QString& caption, int maxLength);
  QGridLayout* Grid() const { return FGrid; }
  int NextRow() { return FRow++; }

 private:
  QGridLayout* FGrid = nullptr;
  int FRow = 0;
};

// The font button of every page: shows a font's name in its face and keeps
// the font as it was given (its colour too); a click opens the options
// dialog's font dialog (ChooseAnnexFont) on the kept font, which changes its
// name, size and style.
class TFontButton : public QPushButton {
 public:
  explicit TFontButton(QWidget* parent = nullptr);
  const TFontProp& Font() const { return FFont; }
  void SetFont(const TFontProp& font);
  void Choose();

 private:
  TFontProp FFont;
};
// The binding of a font button (OPT_BIND of a TFontProp field).
void Xfer(QObject* c, TFontProp& v, bool save);

// The dialogs the pages open, replaceable by the dialog frame and by tests.
struct TOptPageDialogs {
  // An open-file dialog: title, start folder or file, filter; the chosen
  // full name, empty when cancelled (none set: Qt's own file dialog).
  std::function<QString(QWidget*, const QString&, const QString&, const QString&)> OpenFile;
  // A numbered question; true for "Yes" (none set: "No").
  std::function<bool(int, const QString&)> Ask;
  // The table configuration dialog on a working copy (page width and frame
  // margins in mm, caption, the table's defaults); true when accepted.
  std::function<bool(QWidget*, TCfgTab&, double, double, double, const QString&, const TCfgTab&)> ConfigTable;
  // The page-setup dialog on an annex's working page; true when accepted.
  std::function<bool(QWidget*, TPrnPaper&)> SetupPage;
  // Opens a file with the desktop's "open" action.
  std::function<void(const QString&)> OpenWithDesktop;
};
TOptPageDialogs& OptPageDialogs();
// The open-file dialog of the pages (the hook, else Qt's own).
QString OptOpenFile(QWidget* owner, const QString& title, const QString& start, const QString& filter);
// The language file's filter of drawing files (line 192) as the name filter
// of a file dialog; its Romanian text while no language file gave it.
QString DrawingFileFilter();

// The program's options font (its window font name at the options size,
// the font settings taking the widget's resolution) on a dialog of the
// pages; the children that keep their parent's font follow it.
void ApplyOptFont(QWidget* form);

// A file chosen under a base folder, written without the folder when it lies
// inside it.
QString RelativeToBase(const QString& base, const QString& chosen);

}  // namespace plovit::cadastre::gui

namespace plovit::cadastre::gui::optkit {

// A page of rows one under the other: a widget with a vertical layout, named;
// its controls are added in order. Labels of controls are named "Label" + the
// control's name.
QWidget* NewPage(QWidget* owner, const QString& name);
QVBoxLayout* PageLayout(QWidget* page);
QLabel* AddLabel(QWidget* page, const QString& name, const QString& text);
QCheckBox* AddCheck(QWidget* page, const QString& name, const QString& caption);
QLineEdit* AddEdit(QWidget* page, const QString& name, const QString& label, int maxLen);
QDoubleSpinBox* AddReal(QWidget* page, const QString& name, const QString& label, int decimals, double lo,
                        double hi, const QString& unit);
QSpinBox* AddSpin(QWidget* page, const QString& name, const QString& label, int lo, int hi,
                  const QString& unit);
QPlainTextEdit* AddMemo(QWidget* page, const QString& name, const QString& label, bool tabAsText = false);
QComboBox* AddCombo(QWidget* page, const QString& name, const QString& label, const QStringList& items,
                    bool editable);
// A check box and its format edit on one line.
QLineEdit* AddCheckEdit(QWidget* page, const QString& checkName, const QString& editName,
                        const QString& caption, int maxLen);
// A check box followed on its line by a real edit with its unit.
QDoubleSpinBox* AddCheckReal(QWidget* page, const QString& checkName, const QString& editName,
                             const QString& caption, int decimals, double lo, double hi, const QString& unit);
// An edit holding a path with a button at its right end.
QLineEdit* AddPathEdit(QWidget* page, const QString& name, const QString& label, const QString& buttonName,
                       const QString& buttonText);
QPushButton* AddButton(QWidget* page, const QString& name, const QString& caption);
TFontButton* AddFontButton(QWidget* page, const QString& name, const QString& label);

// The execution priority: 1 to 5, with "Redusă", "Medie" and "Ridicată" under it.
QSlider* AddTrack(QWidget* page, const QString& name, const QString& label);

// A radio group: its item index is the value.
class TRadioGroup : public QGroupBox {
  Q_OBJECT
  // The bindings move the item index through this property.
  Q_PROPERTY(int itemIndex READ ItemIndex WRITE SetItemIndex)

 public:
  TRadioGroup(const QString& caption, const QStringList& items, QWidget* parent);
  int ItemIndex() const;
  void SetItemIndex(int index);
  QButtonGroup* Buttons() const { return group_; }

 private:
  QButtonGroup* group_;
};
TRadioGroup* AddRadio(QWidget* page, const QString& name, const QString& caption, const QStringList& items);

// A check list whose header rows carry no check box and show the selection
// colour; disabled items keep and give their check state.
QListWidget* AddCheckList(QWidget* page, const QString& name, const QString& label, const QStringList& items,
                          const QList<int>& headers);
void SetItemEnabled(QListWidget* list, int row, bool enabled);
bool ItemChecked(const QListWidget* list, int row);
void SetItemChecked(QListWidget* list, int row, bool checked);
// The filter entries into the list and back through the entry → item table;
// saving sets an entry without an item off.
void LoadOmitErr(QListWidget* list, const std::array<bool, 20>& lst, const std::array<int, 20>& items);
void SaveOmitErr(const QListWidget* list, std::array<bool, 20>& lst, const std::array<int, 20>& items);

// The CAD colours 1 to 255 by name, each with its square; item i is colour i + 1.
void FillCadColours(QComboBox* combo);

// The block-drawing chooser of a path edit: the current text resolved
// against the program folder gives the start; a chosen file inside the
// program folder is written relative to it; the end of the text is shown.
void PickBlockDrawing(QLineEdit* edit);

// A caption, hint or item of the work pages: its line of the options
// dialogs' language range (2700 on) in the loaded language, the Romanian text
// itself when the line is empty or the text has none. Every text asked for is
// noted (AskedTexts) so the tests can check that each has its line.
QString U(const char* ro);
const QStringList& AskedTexts();
// The Romanian texts of the lines, in line order from 2700.
const QStringList& LineTexts();

// The moves every work group's record has alike: its message filter
// (LstOmitErr through the group's entry -> item table) and its layer list
// (LstLayDraw).
template <class R>
TBind<R> OmitErrBind(const char* page, const char* list, const std::array<int, 20>& (*items)()) {
  return {page, list, [items](R& r, QObject* c, bool s) {
            if (auto* l = qobject_cast<QListWidget*>(c)) {
              if (s) SaveOmitErr(l, r.LstOmitErr, items());
              else LoadOmitErr(l, r.LstOmitErr, items());
            }
          }};
}
template <class R>
TBind<R> LayerGridBind(const char* page, const char* grid) {
  return {page, grid, [](R& r, QObject* c, bool s) {
            if (auto* g = qobject_cast<TLayerGrid*>(c)) {
              if (s) g->SaveLayers(r.LstLayDraw);
              else g->LoadLayers(r.LstLayDraw);
            }
          }};
}

}  // namespace plovit::cadastre::gui::optkit
