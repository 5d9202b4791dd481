// The long-text hint of the check windows' trees: when the pointer comes onto
// a line whose text does not fit the tree's width, the whole text is shown
// over the line, wrapped to the tree's width; it hides itself after its
// display time, when the pointer leaves the tree, on a selection and before
// any command (Hide).
#pragma once

#include <QObject>
#include <QPointer>

class QLabel;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace plovit::cadastre::gui {

class TLongTextHint : public QObject {
  Q_OBJECT
 public:
  explicit TLongTextHint(QTreeWidget* tree, int displayMs = 5000);
  ~TLongTextHint() override;
  // Shows the hint for the line when its text does not fit; true when shown.
  bool ShowFor(QTreeWidgetItem* item);
  void Hide();
  bool Visible() const;
  QString Text() const;
  QTreeWidgetItem* Node() const { return FNode; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QTreeWidget* FTree;
  QLabel* FLabel;
  QTimer* FTimer;
  QTreeWidgetItem* FNode = nullptr;
};

}  // namespace plovit::cadastre::gui
