// The program's own file dialog answered as a user does, for offscreen
// tests: while the object lives, each file dialog that comes up modal is
// looked at (its title, name filters, folder and the file it proposes) and
// then the name set in Typed is typed into its name field and accepted, or,
// with Typed empty, the dialog is cancelled.
#pragma once

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QStringList>
#include <QTimer>

namespace plovit::test {

class TFileDialogAnswer {
 public:
  QString Typed;  // what the user types as the file name; empty cancels
  // What the last dialog showed.
  QString Title, Folder, Proposed;
  QStringList Filters;
  int Shown = 0;
  // The dialog refused the typed name (its "not found" box came up); the
  // box is closed and the dialog cancelled.
  bool Refused = false;

  TFileDialogAnswer() {
    FLook.setInterval(20);
    QObject::connect(&FLook, &QTimer::timeout, [this] { Answer(); });
    FLook.start();
  }

 private:
  QTimer FLook;
  QPointer<QFileDialog> FAnswered;

  void Answer() {
    QWidget* top = QApplication::activeModalWidget();
    auto* d = qobject_cast<QFileDialog*>(top);
    if (!d) {
      if (top && qobject_cast<QFileDialog*>(top->parentWidget())) {
        Refused = true;
        Typed.clear();
        QMetaObject::invokeMethod(top, "close", Qt::QueuedConnection);
      }
      return;
    }
    if (d == FAnswered) {
      // Still up after the answer: it refused the name.
      if (Refused) QMetaObject::invokeMethod(d, "reject", Qt::QueuedConnection);
      return;
    }
    // Typed into the name field: a selection does not replace a name the
    // field holds while it has the focus.
    auto* name = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!name) return;
    ++Shown;
    FAnswered = d;
    Title = d->windowTitle();
    Folder = d->directory().absolutePath();
    Proposed = name->text();
    Filters = d->nameFilters();
    // Answered from the event loop, not from this tick: a box the dialog
    // shows in answer would hold the tick, and the box would wait for it.
    if (Typed.isEmpty()) {
      QMetaObject::invokeMethod(d, "reject", Qt::QueuedConnection);
      return;
    }
    // Typed and accepted in one go, as the dialog's own button does: the
    // dialog's view, still reading its folder, may put the proposed name
    // back in the field between two events.
    const QString typed = Typed;
    QPointer<QLineEdit> field(name);
    QMetaObject::invokeMethod(
        d,
        [d, field, typed] {
          if (field) field->setText(typed);
          QMetaObject::invokeMethod(d, "accept", Qt::DirectConnection);
        },
        Qt::QueuedConnection);
  }
};

}  // namespace plovit::test
