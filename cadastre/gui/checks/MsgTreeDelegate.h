// The drawing of the check windows' message lines that Qt's own item drawing
// does not do: a line with bold parts (its text with "<b>" … "</b>" around
// them) drawn segment by segment, each in its own style, in the line's own
// text colour. Both check windows install it on their trees.
#pragma once

#include <QStyledItemDelegate>

#include <functional>
#include <utility>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

namespace plovit::cadastre::gui {

// A text with "<b>" … "</b>" marks cut into its plain and bold segments.
std::vector<std::pair<QString, bool>> SplitPartBold(const QString& text);

class TMsgTreeDelegate : public QStyledItemDelegate {
 public:
  // partBoldOf: the marked text of a node drawn in parts, or none (nullptr)
  // for a node drawn the usual way.
  using TPartBoldOf = std::function<const QString*(const QTreeWidgetItem*)>;
  TMsgTreeDelegate(QTreeWidget* tree, TPartBoldOf partBoldOf);

  void paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& opt, const QModelIndex& index) const override;
  // The height of every line in pixels (0: the style's own).
  int ItemHeight = 0;

 private:
  QTreeWidget* FTree;
  TPartBoldOf FPartBoldOf;
};

// A check window's tree at a screen resolution: the screen's menu, message
// and hint fonts for dpi, the tree's colours from the visual style (its
// background, selection and disabled text), the line height itemHeight96
// scaled to dpi, no horizontal scroll bar, and the lines laid out again.
void ApplyMsgTreeDpi(QTreeWidget* tree, TMsgTreeDelegate* delegate, int itemHeight96, int dpi);
// The resolution a window shows at: its screen's.
int WidgetScreenDpi(const QWidget* w);

}  // namespace plovit::cadastre::gui
