// Small routines that make controls fit their texts at any scale and in any
// language: check boxes and radio buttons sized to their captions (cut with
// an ellipsis and the whole caption as hint when they must be narrower),
// buttons placed beside edit boxes, labels centred on their controls,
// control trees enabled, fonts passed on to children, combo-box helpers and
// the rectangle a picture takes in an image control. They change only the
// controls they are given.
#pragma once

#include <QList>
#include <QRect>
#include <QString>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QFont;
class QLabel;
class QLineEdit;
class QRadioButton;
class QScrollArea;
class QWidget;

namespace plovit::ui {

// Text width plus the 22-pixel (at 96 DPI) allowance for the box.
int CaptionBoxWidth(int dpi, const QString& text, const QFont& font);
int ControlCaptionBoxWidth(const QAbstractButton* control);
void FitCheckBoxWidth(QCheckBox* box);
void SetCheckBoxHintIfCut(QCheckBox* box);
void FitRadioButtonWidthAt(QRadioButton* button, int dpi);
void FitRadioButtonWidth(QRadioButton* button);
void SetRadioHintIfWiderThan(QRadioButton* button, int availableWidth);
// The caption fitted into the wanted width (-1: the current width, 0: no
// caption); the hint carries the whole source when cut (tag 1 marks a hint
// set here).
void FitCaptionEllipsis(int dpi, QString& caption, QString& hint, int& width, int& tag, const QFont& font,
                        bool showHint, const QString& source, int wantedWidth);
void FitRadioButtonCaption(QRadioButton* button, const QString& text, int wantedWidth);
void FitChildCaptionWidths(QWidget* container);
void SetLabelHintIfCut(QLabel* label);
int MaxLabelTextWidth(const QList<QLabel*>& labels);
void ShowEditTextEnd(QLineEdit* edit);
void ShowEditTextStart(QLineEdit* edit);
void PlaceButtonBesideEdit(QWidget* edit, QWidget* button, int span, int gap);
void AlignLabelToFocusControl(QLabel* label);
void CenterControlVertically(QWidget* control, int offset);
void CenterControlVerticallyUp1(QWidget* control);
void CenterToolBarVertically(QWidget* toolBar);
void CenterToolBarInParent(QWidget* toolBar);
void EnableControlTree(QWidget* control, bool enabled);
void SetFontToParentFontChildren(QWidget* control, const QFont& font);
void BoldCheckBoxWhenChecked(QCheckBox* box);
void ToggleCheckBox(QCheckBox* box);
void CheckRadioByIndex(int index, const QList<QRadioButton*>& buttons);
int CheckedRadioIndex(const QList<QRadioButton*>& buttons);
int FindComboItemUpper(const QComboBox* combo, const QString& text);
void SetComboDropDownCount(QComboBox* combo, int count);
// Backspace or Delete on a combo box: closes its list and selects `index`,
// telling the box's change handler only when the index really changes.
void ComboClearOnDeleteKey(QWidget* sender, int key, int index);
void ScrollBoxMouseWheel(QScrollArea* box, int screenX, int screenY, bool down);
// Group boxes and radio groups (a radio group is a group box of radio buttons).
void SetRadioGroupShowHint(QWidget* group, bool value);
void SetRadioGroupFont(QWidget* group, const QString& fontName, int size);
// Direct children whose "tag" property is 0 take the font name and size / style.
void SetGroupBoxChildFont(QWidget* box, const QString& fontName, int size);
void SetGroupBoxChildFontStyle(QWidget* box, bool bold, bool italic);
// Every direct child, the children of panels among them (one level), then the box.
void EnableGroupBoxControls(QWidget* box, bool value);
// The caption becomes blanks as wide as `width`.
void PadGroupBoxCaption(QWidget* box, int width);

// The rectangle a picture of the given size takes in a client area.
QRect ImageDestRect(int clientW, int clientH, int picW, int picH, bool stretch, bool proportional, bool center);

}  // namespace plovit::ui
