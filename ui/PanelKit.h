// The pieces the editors' main windows build their side panels from: the
// docking panels around the table (hidden until a window docks into them),
// the scrolled area a work panel slides in with, and the work panel's column
// of groups whose captions stand above their fields, with the named edits and
// lists in them, each watched by the window's event filter.
#pragma once

#include <QString>
#include <QStringList>

class QComboBox;
class QFormLayout;
class QLineEdit;
class QObject;
class QScrollArea;
class QVBoxLayout;
class QWidget;

namespace plovit::ui {

// A docking panel: hidden, named, its kind (which side) in the "kind"
// property, a vertical layout without margins for the window docked in it.
QWidget* MakeDockPanel(const char* name, int kind);

// The hidden, framed area (no horizontal scroll bar, the content resized
// with it) that holds content over the left side of its parent.
QScrollArea* MakeSlideInArea(QWidget* parent, const char* name);

class TWorkPanelKit {
 public:
  // The panel, named, inside parent, its groups one below the other.
  TWorkPanelKit(QWidget* parent, const char* name, QObject* filter);
  QWidget* Panel() const { return FPanel; }
  QVBoxLayout* Column() const { return FColumn; }
  // A group added below the others: each caption above its field, so that
  // the panel stays as narrow as it is.
  QFormLayout* Group(const QString& title) const;
  QLineEdit* Edit(const char* name, int maxLen) const;
  // A list of at least twelve characters' width showing twelve items; given
  // items, none of them chosen.
  QComboBox* Combo(const char* name, const QStringList& items = {}) const;

 private:
  QWidget* FPanel;
  QVBoxLayout* FColumn;
  QObject* FFilter;
};

}  // namespace plovit::ui
