// Visual styles: the table of the 75 style names the program knows (whether
// a style is dark, the colours the program's own drawing uses under it, a few
// size corrections), the styles the program carries realised as Qt palettes
// of our own on the Fusion widget style, and the style-aware colour helpers
// that the self-drawn controls call. "Windows" is the system look.
#pragma once

#include <QColor>
#include <QRect>
#include <QString>
#include <QStringList>

class QWidget;
class QComboBox;
class QPainter;
class QScrollArea;
class QSplitter;

namespace plovit {
class TXStringGrid;
}

namespace plovit::ui {


struct TColorsTreeView {
  QColor BkgNormal, BkgSelected, BkgHotItem, TxtSelected, TxtDisabled, TxtDisabledAdj;
};

struct TVerticalEditSize {
  int MoveTop = 0, AddHeight = 0, AddBtnLen = 0;
};

struct TPropAdapter {
  QString Name;
  bool IsDarkStyle = false;
  bool NeedLuminosity45 = false;
  bool NeedLuminosity100 = false;
  bool IconNeedMask = false;
  QColor ColorScrollBoxBkg, ColorTitlePanelBkg, ColorMedGray, ColorHighlight, ColorMaroonText,
      ColorTextHighlight;
  TColorsTreeView ColorsTreeView;
  QRect ButtonMarginRect;  // left, top, right, bottom margins in x, y, width, height
  TVerticalEditSize VerticalEditSize;
};

// The whole table (75 entries, "Windows" first).
const QList<TPropAdapter>& StyleTable();
int StyleIndexOfName(const QString& name);
// The styles the program carries (the style manager's registered styles), "Windows" included.
QStringList RegisteredStyleNames();
int CurrentStyleIndex();
QString ActiveStyleName();
// True while a carried style other than "Windows" is active.
bool StyleServicesEnabled();

// The style name read from the settings at start; the first dialog applies it.
QString PendingStyleName();
void SetPendingStyleName(const QString& name);

QString ApplyVclStyle(QWidget* form, const QString& name);
void FillStyleCombo(QComboBox* combo, const QString& currentName);

bool GetStyleIsDark();
bool GetStyleIconNeedMask();
QColor GetStyleColorScrollBoxBkg();
QColor GetStyleColorTitlePanelBkg();
QColor GetStyleColorMedGray();
// The splitters' bars in the style's medium grey while a style is active,
// else in the form's own window colour.
void SetSplittersStyleColour(const QWidget* form, const QList<QSplitter*>& splitters);
// A grid's drawing style: under an active style its fixed cells are drawn
// flat, in the style's button colour with lines in the style's medium grey;
// under the system look in the system's button colour with dark lines.
void SetGridDrawingStyle(TXStringGrid* grid);
QColor GetStyleColorMaroonText();
QColor GetStyleColorTextHighlight();
TColorsTreeView GetStyleColorsTreeView();
QRect GetStyleButtonMarginRect();
TVerticalEditSize GetStyleVerticalEditSize();
bool GetStyleLuminosity(int& luminosity, QColor& colour);

// Style-aware colours.
QColor EnabledTextColor(const QColor& colour, bool enabled);
QColor GetStyledFontColor(const QWidget* control, bool enabled, bool honourStyleElements);
QColor GetStyledColor(const QWidget* control, bool enabled);
QColor GetStyleHintColor(const QColor& colour);
QColor GetStyleBtnFaceColor(const QWidget* control);
// The background of a category-buttons list: the control's own colour, or the
// style's window colour under a style.
QColor GetStyleCategoryButtonsColor(const QWidget* control);
QColor GetStylePanelTextColor(const QWidget* control);
QColor GetStyleDimTextColor();
QColor GetListSelectColor();
// Lightens a colour by raising its luminosity (0..240 scale) by `luminance`.
QColor GetHighLightColor(const QColor& colour, int luminance);
void SplitRGB(const QColor& colour, int& r, int& g, int& b);
QColor BlendColors(const QColor& a, const QColor& b);
QColor InvertColor(const QColor& colour);

// Styled drawing.
void DrawStyledButtonFace(QPainter* painter, const QRect& rect, bool pressed, bool hot, bool enabled);
// Under a style, a selected cell of a grid without the focus keeps the
// normal cell look: its background and its text (align 1 right, 2 centred,
// else left; indent from that edge) are drawn again. False when it draws
// nothing (no style, a cell not selected, a focused grid).
bool DrawStyledGridCellText(const TXStringGrid* grid, QPainter& painter, int col, int row, const QRect& rect,
                            bool selected, int align, int indent);
void MaximizeStyledForm(QWidget* form);
// A scroll area whose "tag" property is above 0 gets the style's scroll-box background.
void ApplyScrollBoxBackground(QScrollArea* box);

}  // namespace plovit::ui
