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

#include <optional>

class QAbstractButton;
class QCheckBox;
class QColor;
class QComboBox;
class QFont;
class QGridLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPainter;
class QRadioButton;
class QScrollArea;
class QWidget;

namespace plovit::ui {

// The ellipsis a caption that does not fit ends with.
inline const QString kEllipsis = QString(QChar(0x2026));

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
// Each radio button of a radio group (a group box holding only radio
// buttons) fitted to its caption; a button that would reach the group's
// right edge (less 3 pixels) is narrowed to it and its caption cut.
void FitRadioGroupButtons(QWidget* group);
// Check boxes, radio buttons and radio groups of the container, recursively.
void FitChildCaptionWidths(QWidget* container);
// Text wider than the edit: the whole text becomes its hint; else no hint.
void SetEditHintIfCut(QLineEdit* edit);
void SetLabelHintIfCut(QLabel* label);
int MaxLabelTextWidth(const QList<QLabel*>& labels);
void ShowEditTextEnd(QLineEdit* edit);
void ShowEditTextStart(QLineEdit* edit);
void PlaceButtonBesideEdit(QWidget* edit, QWidget* button, int span, int gap);
// A label is centred on its focus control (buddy) when it is not word
// wrapped, not above the control and not taller than it. A static text is a
// label too: it is aligned whatever its word wrap.
void AlignLabelToFocusControl(QLabel* label);
void AlignStaticTextToFocusControl(QLabel* label);
// Every label of the form, however deep.
void AlignLabelsToFocusControls(QWidget* form);
// The label takes the enabled state / visibility of its focus control.
void EnableLabelLikeFocusControl(QLabel* label);
void ShowLabelLikeFocusControl(QLabel* label);
void CenterRadioOnControl(QRadioButton* button, const QWidget* edit);
void CenterCheckBoxOnEdit(QCheckBox* box, const QWidget* edit);
// Width above 0: shown with that width; else hidden with width 1.
void SetToolButtonWidthOrHide(QWidget* button, int width);
void CenterControlVertically(QWidget* control, int offset);
void CenterControlVerticallyUp1(QWidget* control);
// An edit centred in its parent as CenterControlVerticallyUp1 does.
void CenterEditVertically(QLineEdit* edit);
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
// The control itself when it is a scroll box, else its nearest parent scroll
// box, focused with the mouse pointer moved onto its middle.
void FocusParentScrollBox(QWidget* control);
// Width of the drop-down button (0 for no box) and of the rest of the box.
int ComboButtonWidth(const QComboBox* combo);
int ComboEditWidth(const QComboBox* combo);
// Height of a popup menu: its maximum height when one is set, else
// round(check-mark height * 1.4) per visible item and 1 pixel per visible
// separator (0 without items).
int GetPopupMenuHeight(const QMenu* menu);
// Sum of the heights of the cells of column 0 over all rows (0 without rows).
int GridPanelRowsHeight(const QGridLayout* grid);
// The rectangle filled with the colour at an opacity of 0-255.
void CanvasFillRectAlpha(QPainter* painter, const QRect& rect, const QColor& colour, int opacity);
// The font of the controls whose font the group-box routines set (labels,
// edits, buttons, combo and list boxes, check boxes, radio buttons, tab
// pages, group boxes and plain panels: QFrame or QWidget); none for any
// other control (tree and table views, sliders, tool buttons ...).
std::optional<QFont> ControlFont(const QWidget* control);
// Group boxes and radio groups (a radio group is a group box of radio buttons).
void SetRadioGroupShowHint(QWidget* group, bool value);
void SetRadioGroupFont(QWidget* group, const QString& fontName, int size);
// Every button of the radio group loses bold, italic, underline and strike-out.
void ClearRadioGroupFontStyles(QWidget* group);
// Direct children whose "tag" property is 0 and that have a ControlFont take
// the font name and size / style.
void SetGroupBoxChildFont(QWidget* box, const QString& fontName, int size);
void SetGroupBoxChildFontStyle(QWidget* box, bool bold, bool italic);
// Every direct child, the children of panels among them (one level), then the box.
void EnableGroupBoxControls(QWidget* box, bool value);
// The caption becomes blanks as wide as `width`.
void PadGroupBoxCaption(QWidget* box, int width);

// The rectangle a picture of the given size takes in a client area.
QRect ImageDestRect(int clientW, int clientH, int picW, int picH, bool stretch, bool proportional, bool center);

}  // namespace plovit::ui
