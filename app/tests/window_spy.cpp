// Loaded into a run of the program (LD_PRELOAD) by the test of every command
// code: it writes each top-level window the run shows into the file that
// PLOVIT_WINDOW_SPY names, one line per window:
//   WINDOW class|objectName|title      a window of the run (the run then ends)
//   MESSAGE class|objectName|title     a message box or a file dialog, closed
//                                      at once so that the run goes on
// The class is the widget's own C++ class, from its run-time type (a form
// without its own meta-object still names itself), its namespaces left out.
#include <QApplication>
#include <QColorDialog>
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
    if (message) {
      QPointer<QWidget> box(w);
      QTimer::singleShot(0, w, [box] {
        if (auto* d = qobject_cast<QDialog*>(box.data())) d->done(QDialog::Rejected);
        else if (box) box->close();
      });
    } else {
      // The run's own window is what was asked about: the run ends here,
      // before it waits for a user.
      std::_Exit(0);
    }
    return false;
  }

 private:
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
