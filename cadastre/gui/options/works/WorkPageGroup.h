// The building blocks the option pages of the multiple-cadastre, sector and UAT works
// are built from: pages with their controls named as the code refers to
// them, the three-mark priority bar, check lists with header rows, the CAD
// colour boxes (the layer grid is the options dialog's shared one,
// OptVUDShared), font buttons and radio groups; the binding tables that
// move a record's fields into the controls and back are the dialog's
// (OptBind).
//
// Module prefixes and abbreviations of names (Zec, Cota, VUD, …): docs/GLOSSARY.md.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTableWidget>

#include <functional>
#include <type_traits>
#include <vector>

#include "CfgTabVUD.h"
#include "ConstGen.h"
#include "FontProp.h"
#include "LayDrawVUD.h"
#include "OptBind.h"
#include "OptVUDShared.h"  // the layer grid

class QButtonGroup;
class QVBoxLayout;

namespace plovit::documents::pages3 {

// A page: a widget with a vertical layout, named; its controls are added in
// order. Labels of controls are named "Label" + the control's name.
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
// A font button: holds the font, shows its name; a click asks the font hook.
class TFontButton : public QPushButton {
  Q_OBJECT

 public:
  explicit TFontButton(QWidget* parent);
  const TFontProp& Prop() const { return prop_; }
  void SetProp(const TFontProp& prop);

 private:
  TFontProp prop_;
};
TFontButton* AddFontButton(QWidget* page, const QString& name, const QString& label);

// The dialogs the pages open, replaceable by the dialog frame and by tests.
struct TPages3Hooks {
  // The font dialog on a font; true when the user accepted.
  std::function<bool(QWidget*, TFontProp&)> ChooseFont;
  // A numbered question; true for "Yes".
  std::function<bool(int, const QString&)> Ask;
  // An open-file dialog: title, start folder or file, filter; the chosen
  // full name, empty when cancelled.
  std::function<QString(QWidget*, const QString&, const QString&, const QString&)> OpenFile;
  // The table configuration dialog on a working copy (page width and frame
  // margins in mm, caption, the table's defaults); true when accepted.
  std::function<bool(QWidget*, TCfgTab&, double, double, double, const QString&, const TCfgTab&)> ConfigTable;
  // The page-setup dialog on an annex's working page; true when accepted.
  std::function<bool(QWidget*, TPrnPaper&)> SetupPage;
  // Opens a file with the desktop's "open" action.
  std::function<void(const QString&)> OpenWithDesktop;
};
TPages3Hooks& Pages3Hooks();

// The block-drawing chooser of a path edit: the current text resolved
// against the program folder gives the start; a chosen file inside the
// program folder is written relative to it; the end of the text is shown.
void PickBlockDrawing(QLineEdit* edit);

// ---- binding tables

// A caption, hint or item of the pages: its line of the options dialogs'
// language range (2700 on) in the loaded language, the Romanian text itself
// when the line is empty or the text has none. Every text asked for is noted
// (Pages3AskedTexts) so the tests can check that each has its line.
QString U(const char* ro);
const QStringList& Pages3AskedTexts();
// The Romanian texts of the lines, in line order from 2700.
const QStringList& Pages3LineTexts();

// The binding tables are the dialog's one kind (OptBind.h); a font button
// moves its font.
using ::plovit::documents::Ctl;
using ::plovit::documents::FindCtl;
using ::plovit::documents::ForgetControls;
using ::plovit::documents::LoadBinds;
using ::plovit::documents::LookupCtl;
using ::plovit::documents::MemoText;
using ::plovit::documents::RegisterControls;
using ::plovit::documents::SaveBinds;
using ::plovit::documents::SetMemoText;
using ::plovit::documents::TBind;
using ::plovit::documents::Xfer;
void Xfer(QObject* c, TFontProp& v, bool save);
#define PAGES3_BIND(page, ctl, field) \
  { page, ctl, [](R& r, QObject* c, bool s) { ::plovit::documents::pages3::Xfer(c, r.field, s); } }

// The moves every group's record has alike: its message filter (LstOmitErr
// through the group's entry -> item table) and its layer list (LstLayDraw).
template <class R>
TBind<R> OmitErrBind(int page, const char* list, const std::array<int, 20>& (*items)()) {
  return {page, list, [items](R& r, QObject* c, bool s) {
            if (auto* l = qobject_cast<QListWidget*>(c)) {
              if (s) SaveOmitErr(l, r.LstOmitErr, items());
              else LoadOmitErr(l, r.LstOmitErr, items());
            }
          }};
}
template <class R>
TBind<R> LayerGridBind(int page, const char* grid) {
  return {page, grid, [](R& r, QObject* c, bool s) {
            if (auto* g = qobject_cast<TLayerGrid*>(c)) {
              if (s) g->SaveLayers(r.LstLayDraw);
              else g->LoadLayers(r.LstLayDraw);
            }
          }};
}

}  // namespace plovit::documents::pages3

namespace plovit::documents {

// The skeleton of a group of work pages (the multiple-cadastre, sector and
// UAT groups): its pages by their indexes, its controls kept by name while
// it lives (pages3::RegisterControls once built).
class TWorkPageGroup : public QWidget {
 public:
  TWorkPageGroup(QWidget* parent, int firstPage, int lastPage)
      : QWidget(parent), first_(firstPage), pages_(size_t(lastPage - firstPage + 1), nullptr) {}
  ~TWorkPageGroup() override { ForgetControls(this); }
  // The page of an index of the group (nullptr otherwise, and for an index
  // the group keeps without controls); the dialog places it.
  QWidget* Page(int index) const {
    return index >= first_ && index < first_ + int(pages_.size()) ? pages_[size_t(index - first_)] : nullptr;
  }

 protected:
  QWidget*& PageSlot(int index) { return pages_[size_t(index - first_)]; }

 private:
  int first_;
  std::vector<QWidget*> pages_;
};

}  // namespace plovit::documents::pages3
