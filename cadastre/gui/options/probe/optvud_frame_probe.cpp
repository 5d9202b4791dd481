// Shows the documentation options dialog under a real X server and reports,
// for each control of the frame named in the list beside the oracle test
// (tree nodes by page, bottom-bar buttons by name), its text, whether it is
// visible, inside the window and wide enough for its text; saves the window
// as a PNG.
//   optvud_frame_probe LANGUAGE_FILE PNG_FILE
// Output lines: "NODE page visible inside fits text", "BUTTON name visible
// inside fits text", "WINDOW w h dpi".
#include <QApplication>
#include <QFontMetrics>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <cstdio>

#include "FormOptVUD.h"
#include "LangFile.h"

using namespace plovit;
using namespace plovit::documents;

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 3) return 2;
  app::LangFile().LoadLangFromFile(QString::fromLocal8Bit(argv[1]));
  QTemporaryDir dir;
  OptVUDProgFolder = dir.path();
  TFormOptVUD form(nullptr, dir.filePath(QStringLiteral("Plovit.ini")), 24100);
  form.show();
  for (int i = 0; i < 400 && !form.IsActivated(); ++i) app.processEvents();
  for (int i = 0; i < 50; ++i) app.processEvents();
  const QRect win = form.rect();
  auto report = [&](const char* kind, const QString& id, QWidget* w, const QRect& r, const QString& text,
                    int room) {
    const QRect inForm(w->mapTo(&form, r.topLeft()), r.size());
    const bool inside = win.contains(inForm);
    const int need = QFontMetrics(w->font()).horizontalAdvance(text);
    std::printf("%s %s %d %d %d %s\n", kind, qPrintable(id), w->isVisible() && !r.isEmpty() ? 1 : 0,
                inside ? 1 : 0, need <= room ? 1 : 0, qPrintable(text));
  };
  QTreeWidget* tree = form.Tree();
  QList<QTreeWidgetItem*> items;
  for (int i = 0; i < tree->topLevelItemCount(); ++i) {
    QList<QTreeWidgetItem*> stack{tree->topLevelItem(i)};
    while (!stack.isEmpty()) {
      QTreeWidgetItem* it = stack.takeFirst();
      items << it;
      for (int c = it->childCount() - 1; c >= 0; --c) stack.prepend(it->child(c));
    }
  }
  for (QTreeWidgetItem* it : items) {
    tree->scrollToItem(it);
    const QRect r = tree->visualItemRect(it);
    const int room = tree->viewport()->width() - r.left() - 4;
    report("NODE", QString::number(it->data(0, Qt::UserRole).toInt()), tree->viewport(), r, it->text(0), room);
  }
  for (const char* name : {"ButtonLoadDef", "ButtonSaveCfg", "ButtonLoadCfg", "ButtonHelp", "ButtonOK",
                           "ButtonCancel"}) {
    QPushButton* b = form.Button(QLatin1String(name));
    // A push button shows its whole text when it is at least as wide as its size hint.
    const int room = QFontMetrics(b->font()).horizontalAdvance(b->text()) + b->width() - b->sizeHint().width();
    report("BUTTON", QLatin1String(name), b, b->rect(), b->text(), room);
  }
  std::printf("WINDOW %d %d %d\n", form.width(), form.height(), int(form.logicalDpiX() * form.devicePixelRatioF()));
  tree->scrollToTop();
  app.processEvents();
  form.grab().save(QString::fromLocal8Bit(argv[2]));
  std::fflush(stdout);
  return 0;
}
