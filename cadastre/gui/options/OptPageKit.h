// What the documentation option pages share: a page that knows the labels of
// its controls (a control's captions and units follow its enabled state), the
// control makers with their ranges, and the colour buttons with an opacity in
// per cent over the Google Earth (KML) colour texts.
//
// Module prefixes and abbreviations of names (Zec, Cota, VUD, …): docs/GLOSSARY.md.
#pragma once

#include <QColor>
#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>

#include <cstdint>

class QAction;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace plovit {
class TEditReal;
class TSpinEditReal;
namespace ui {
class TColorBtn;
}
}  // namespace plovit

namespace plovit::documents {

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

}  // namespace plovit::documents
