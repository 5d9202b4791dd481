// Shows the documentation options dialog with pages 13 to 37 under a real X
// server and reports, for each control named in the list beside the screen
// test, its text, whether it is visible, inside its page and wide enough for
// its text; saves each page as a PNG.
//   pages3_probe LANGUAGE_FILE CONTROL_LIST PNG_PREFIX
//   pages3_probe --names      (every named control of the pages, by page)
// Output lines: "CTL page name visible inside fits text", "PAGE page w h".
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QScrollArea>
#include <QTemporaryDir>

#include <cstdio>

#include "FormOptVUD.h"
#include "LangFile.h"
#include "Pages3Hook.h"

using namespace plovit;
using namespace plovit::documents;

namespace {

QString TextOf(QWidget* w) {
  if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
  if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
  if (auto* g = qobject_cast<QGroupBox*>(w)) return g->title();
  if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
  return {};
}

// The control shows its whole text: a wrapped label always does; others
// when they are at least as wide as their size hint.
bool Fits(QWidget* w) {
  if (auto* l = qobject_cast<QLabel*>(w); l && l->wordWrap()) return true;
  if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLabel*>(w)) return w->width() >= w->sizeHint().width();
  if (auto* g = qobject_cast<QGroupBox*>(w))
    return QFontMetrics(g->font()).horizontalAdvance(g->title()) + 16 <= g->width();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const bool names = argc == 2 && QByteArray(argv[1]) == "--names";
  if (!names && argc < 4) return 2;
  if (!names) app::LangFile().LoadLangFromFile(QString::fromLocal8Bit(argv[1]));
  QTemporaryDir dir;
  OptVUDProgFolder = dir.path();
  ClearOptVUDPageHooks();
  RegisterPages3Hook();
  TFormOptVUD form(nullptr, dir.filePath(QStringLiteral("Plovit.ini")), 30000);
  if (names) {
    for (int page = 13; page <= 37; ++page) {
      QWidget* content = form.PageScrollBox(page)->widget();
      if (page == 28 || !content) continue;
      for (QWidget* w : content->findChildren<QWidget*>())
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")) &&
            (qobject_cast<QAbstractButton*>(w) || qobject_cast<QGroupBox*>(w) ||
             (qobject_cast<QLabel*>(w) && w->objectName().startsWith(QLatin1String("Label")))))
          std::printf("%d %s\n", page, qPrintable(w->objectName()));
    }
    return 0;
  }
  form.show();
  for (int i = 0; i < 400 && !form.IsActivated(); ++i) app.processEvents();
  QFile list(QString::fromLocal8Bit(argv[2]));
  if (!list.open(QIODevice::ReadOnly)) return 3;
  QList<QPair<int, QString>> controls;
  for (const QString& raw : QString::fromUtf8(list.readAll()).split(u'\n')) {
    const QStringList p = raw.simplified().split(u' ');
    if (p.size() < 2 || raw.startsWith(u'#')) continue;
    controls.append({p[0].toInt(), p[1]});
  }
  for (int page = 13; page <= 37; ++page) {
    if (page == 28) continue;
    form.ShowPage(page, false);
    for (int i = 0; i < 20; ++i) app.processEvents();
    QWidget* content = form.PageScrollBox(page)->widget();
    for (const auto& [p, name] : controls) {
      if (p != page) continue;
      auto* w = content->findChild<QWidget*>(name);
      if (!w) {
        std::printf("CTL %d %s 0 0 0 -\n", page, qPrintable(name));
        continue;
      }
      const QRect r(w->mapTo(content, QPoint(0, 0)), w->size());
      std::printf("CTL %d %s %d %d %d %s\n", page, qPrintable(name), w->isVisible() ? 1 : 0,
                  content->rect().contains(r) ? 1 : 0, Fits(w) ? 1 : 0, qPrintable(TextOf(w)));
    }
    std::printf("PAGE %d %d %d\n", page, content->width(), content->height());
    content->grab().save(QString::fromLocal8Bit(argv[3]) + QStringLiteral("-page%1.png").arg(page));
  }
  std::fflush(stdout);
  return 0;
}
