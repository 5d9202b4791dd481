// Loaded into a run of the program (LD_PRELOAD) by the test of every command
// code: it writes each top-level window the run shows into the file that
// PLOVIT_WINDOW_SPY names, one line per window:
//   WINDOW class|objectName|title      a window of the run (the run then ends)
//   MESSAGE class|objectName|title     a message box or a file dialog, closed
//                                      at once so that the run goes on
// The class is the widget's own C++ class, from its run-time type (a form
// without its own meta-object still names itself), its namespaces left out.
// With PLOVIT_WINDOW_SPY_TEXTS=1 every text a user reads in the window or
// box follows its line, one a line, before the run ends or the box closes:
//   TEXT objectName<TAB>text   titles, captions, hints, tab and column
//                              headers, menu items, box buttons
// With PLOVIT_WINDOW_SPY_ANSWER_FILE set, a file dialog is answered with
// that file (chosen, then accepted) in place of being closed, so that the
// run goes on as after a user's choice.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDockWidget>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocument>
#include <QToolBox>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QWidget>

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

namespace {

// The texts of a window and of every widget and action in it, shown or not.
QStringList TextsOf(QWidget* window) {
  QStringList out;
  // What the user typed or the files hold is no text of the window's: a
  // caption that repeats an edit's value is left out with it.
  QSet<QString> values;
  for (const QLineEdit* e : window->findChildren<QLineEdit*>()) values.insert(e->text().simplified());
  const auto add = [&out, &values](const QObject* o, QString t) {
    if (Qt::mightBeRichText(t)) {
      QTextDocument d;
      d.setHtml(t);
      t = d.toPlainText();
    }
    t = t.simplified();
    if (!t.isEmpty() && !values.contains(t)) out << o->objectName() + QLatin1Char('\t') + t;
  };
  QList<QWidget*> widgets{window};
  widgets += window->findChildren<QWidget*>();
  QSet<QAction*> actions;
  for (QWidget* w : widgets) {
    if (w->isWindow()) add(w, w->windowTitle());
    add(w, w->toolTip());
    for (QAction* a : w->actions()) actions.insert(a);
    if (auto* b = qobject_cast<QAbstractButton*>(w)) add(w, b->text());
    if (auto* l = qobject_cast<QLabel*>(w)) add(w, l->text());
    if (auto* g = qobject_cast<QGroupBox*>(w)) add(w, g->title());
    if (auto* d = qobject_cast<QDockWidget*>(w)) add(w, d->windowTitle());
    if (auto* m = qobject_cast<QMenu*>(w)) add(w, m->title());
    if (auto* e = qobject_cast<QLineEdit*>(w)) add(w, e->placeholderText());
    if (auto* t = qobject_cast<QTabBar*>(w))
      for (int i = 0; i < t->count(); ++i) add(w, t->tabText(i)), add(w, t->tabToolTip(i));
    if (auto* t = qobject_cast<QToolBox*>(w))
      for (int i = 0; i < t->count(); ++i) add(w, t->itemText(i));
    if (auto* v = qobject_cast<QAbstractItemView*>(w); v && v->model()) {
      const QAbstractItemModel* m = v->model();
      for (int c = 0; c < m->columnCount(); ++c) {
        add(w, m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
        add(w, m->headerData(c, Qt::Horizontal, Qt::ToolTipRole).toString());
      }
    }
  }
  for (QAction* a : window->findChildren<QAction*>()) actions.insert(a);
  for (QAction* a : actions) {
    if (a->isSeparator()) continue;
    QString t = a->text();
    t.remove(QLatin1Char('&'));
    add(a, t);
    if (a->toolTip() != a->text()) add(a, a->toolTip());
  }
  return out;
}

class TWindowSpy : public QObject {
 public:
  explicit TWindowSpy(const QString& file) : FFile(file) {}

  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::Show || !o->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(o);
    if (!w->isWindow() || FSeen.contains(w)) return false;
    const Qt::WindowType type = w->windowType();
    if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen || type == Qt::Desktop) return false;
    FSeen.insert(w);
    QString cls = QString::fromLatin1(w->metaObject()->className());
    int status = 0;
    if (char* name = abi::__cxa_demangle(typeid(*w).name(), nullptr, nullptr, &status)) {
      if (status == 0) cls = QString::fromLatin1(name);
      std::free(name);
    }
    if (cls.contains(QLatin1String("::"))) cls = cls.mid(cls.lastIndexOf(QLatin1String("::")) + 2);
    const bool message = qobject_cast<QMessageBox*>(w) || qobject_cast<QFileDialog*>(w) ||
                         qobject_cast<QInputDialog*>(w) || qobject_cast<QColorDialog*>(w) ||
                         cls == QLatin1String("TFormMsgCont");
    Write(QStringLiteral("%1 %2|%3|%4\n")
              .arg(message ? QStringLiteral("MESSAGE") : QStringLiteral("WINDOW"), cls, w->objectName(),
                   w->windowTitle().replace(QLatin1Char('\n'), QLatin1Char(' '))));
    const bool texts = qEnvironmentVariable("PLOVIT_WINDOW_SPY_TEXTS") == QLatin1String("1");
    if (message) {
      QPointer<QWidget> box(w);
      QTimer::singleShot(0, w, [this, box, texts] {
        if (box && texts) WriteTexts(box);
        const QString answer = qEnvironmentVariable("PLOVIT_WINDOW_SPY_ANSWER_FILE");
        if (auto* f = qobject_cast<QFileDialog*>(box.data()); f && !answer.isEmpty()) {
          f->selectFile(answer);
          static_cast<QDialog*>(f)->accept();  // as the Open button does
        } else if (auto* d = qobject_cast<QDialog*>(box.data())) d->done(QDialog::Rejected);
        else if (box) box->close();
      });
    } else if (texts) {
      // The texts once the window has shown and taken what its showing sets;
      // a window drawn through OpenGL at once (the offscreen platform has no
      // OpenGL to paint it with).
      bool gl = false;
      for (const QWidget* c : w->findChildren<QWidget*>()) gl = gl || c->inherits("QOpenGLWidget");
      if (gl) {
        WriteTexts(w);
        std::_Exit(0);
      }
      QPointer<QWidget> window(w);
      QTimer::singleShot(0, w, [this, window] {
        QTimer::singleShot(0, window, [this, window] {
          if (window) WriteTexts(window);
          std::_Exit(0);
        });
      });
    } else {
      // The run's own window is what was asked about: the run ends here,
      // before it waits for a user.
      std::_Exit(0);
    }
    return false;
  }

 private:
  void WriteTexts(QWidget* w) {
    QString texts;
    for (const QString& t : TextsOf(w)) texts += QStringLiteral("TEXT ") + t + QLatin1Char('\n');
    Write(texts);
  }
  void Write(const QString& line) {
    QFile f(FFile);
    if (f.open(QIODevice::Append)) f.write(line.toUtf8());
  }
  QString FFile;
  QSet<QWidget*> FSeen;
};

void InstallWindowSpy() {
  const QString file = qEnvironmentVariable("PLOVIT_WINDOW_SPY");
  if (file.isEmpty()) return;
  QCoreApplication* app = QCoreApplication::instance();
  app->installEventFilter(new TWindowSpy(file));
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallWindowSpy)
