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

namespace plovit::cadastre {
struct TMsgItemBase;
}

namespace plovit::cadastre::gui {

// The kind of a message line, kept as its node's image index (the tree
// shows the kind's picture): 0 a group caption or bold line, 1 a plain line
// (the progress of a run), 2 an error, 3 a warning, 4 an accepted error,
// 5 an information. item is the line's, none for a caption; bold tells a
// line without item apart.
enum TMsgNodeKind { mnkCaption, mnkLine, mnkError, mnkWarning, mnkAccepted, mnkInformation };
TMsgNodeKind MsgNodeKind(const TMsgItemBase* item, bool bold = true);
// Sets the node's kind (ListTreeUtils' ImageIndexRole).
void SetMsgNodeKind(QTreeWidgetItem* node, const TMsgItemBase* item, bool bold = true);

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
// The options font of the program's font settings on a check window, the
// controls that follow their parent's font with it.
void SetCheckWindowFont(QWidget* window);
// The tree of a check window a point under the options size, in "Verdana"
// where the font is the program's default family and "Verdana" is
// installed; gives the line height at the default resolution: the tree
// font's size plus 10.
int SetCheckTreeFont(QTreeWidget* tree);
// The resolution a window shows at: its screen's.
int WidgetScreenDpi(const QWidget* w);

}  // namespace plovit::cadastre::gui
