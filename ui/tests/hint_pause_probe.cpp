// Helper of the hint pause test under a real X server: a dialog with the
// program's hint window and two buttons with hints. It prints the centres of
// the buttons in screen pixels ("BUTTON name x y") and, when the hint of a
// button shows, how long after the pointer entered that button
// ("HINT name ms").
#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <map>

#include "HintWindows.h"

using namespace plovit::ui;

namespace {

void Say(const QString& line) {
  std::printf("%s\n", qPrintable(line));
  std::fflush(stdout);
}

QPoint ScreenPx(const QWidget* w, const QPoint& p) {
  const QPoint g = w->mapToGlobal(p);
  const qreal k = w->devicePixelRatioF();
  return {int(g.x() * k), int(g.y() * k)};
}

TMyHintBox* ShownBox() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* b = qobject_cast<TMyHintBox*>(w); b && b->isVisible()) return b;
  return nullptr;
}

// When the pointer entered each button.
class TEntries : public QObject {
 public:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Enter) Entered[o->objectName()].start();
    return false;
  }
  std::map<QString, QElapsedTimer> Entered;
};

class TCloseEnds : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Close) QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    return false;
  }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget form;
  form.setWindowTitle(QStringLiteral("Hint pause probe"));
  form.setGeometry(100, 100, 400, 160);
  TEntries entries;
  std::map<QString, QString> tips = {{QStringLiteral("A"), QStringLiteral("Adds a row")},
                                     {QStringLiteral("B"), QStringLiteral("Deletes the row")}};
  int x = 20;
  for (const auto& [name, tip] : tips) {
    auto* b = new QPushButton(name, &form);
    b->setObjectName(name);
    b->setToolTip(tip);
    b->setGeometry(x, 20, 120, 40);
    b->installEventFilter(&entries);
    x += 160;
  }
  TCloseEnds ends;
  form.installEventFilter(&ends);
  form.show();
  CreateColorHintWindow(&form);
  QString shownText;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    TMyHintBox* box = ShownBox();
    const QString text = box ? box->Text() : QString();
    if (text != shownText && !text.isEmpty())
      for (const auto& [name, tip] : tips)
        if (tip == text && entries.Entered[name].isValid())
          Say(QStringLiteral("HINT %1 %2").arg(name).arg(entries.Entered[name].elapsed()));
    shownText = text;
  });
  watch.start(5);
  QTimer::singleShot(300, [&] {
    for (const auto& [name, tip] : tips) {
      auto* b = form.findChild<QPushButton*>(name);
      const QPoint p = ScreenPx(b, b->rect().center());
      Say(QStringLiteral("BUTTON %1 %2 %3").arg(name).arg(p.x()).arg(p.y()));
    }
    const QPoint rest = ScreenPx(&form, QPoint(200, 130));
    Say(QStringLiteral("REST %1 %2").arg(rest.x()).arg(rest.y()));
    Say(QStringLiteral("READY"));
  });
  const int rc = app.exec();
  FreeColorHintWindow();
  return rc;
}
