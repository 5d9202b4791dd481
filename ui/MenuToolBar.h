// A tool bar that can open a button's drop-down menu right-aligned under the
// button (moved above it when the menu would leave the monitor).
#pragma once

#include <QToolBar>

class QMenu;
class QToolButton;

namespace plovit::ui {

enum class TMenuAlignType { maLeft, maRight };

class TMenuToolBar : public QToolBar {
  Q_OBJECT
 public:
  using QToolBar::QToolBar;
  TMenuAlignType MenuAlignType = TMenuAlignType::maLeft;
  // Where the button's menu opens (its top-left in screen pixels): right
  // aligned under the button, or above the button near the monitor's bottom.
  QPoint MenuPosition(const QToolButton* button, const QMenu* menu) const;
  // Opens the button's drop-down menu; false when the tool bar's own handling applies.
  bool CheckMenuDropdown(QToolButton* button);
};

}  // namespace plovit::ui
