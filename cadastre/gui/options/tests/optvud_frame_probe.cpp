// Shows the documentation options dialog under a real X server and reports,
// for each control of the frame named in the list beside the oracle test
// (tree nodes by page, bottom-bar buttons by name), its text, whether it is
// visible, inside the window and wide enough for its text; saves the window
// as a PNG.
//   optvud_frame_probe LANGUAGE_FILE PNG_FILE
// Output lines: "NODE page visible inside fits text", "BUTTON name visible
// inside fits text", "WINDOW w h dpi".
//   optvud_frame_probe --place SETTINGS_FILE
// Opens the dialog with its placement kept in SETTINGS_FILE, waits until the
// window manager has framed it, prints "FRAME x y w h" (or "NOFRAME") and
// closes it (which writes the placement).
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <cstdio>

#include "FormOptVUD.h"
#include "WindowFrame.h"
#include "LangFile.h"
#include "WindowProbe.h"

using namespace plovit;
using namespace plovit::cadastre::gui;
using namespace plovit::documents;

namespace {

namespace probe = plovit::test::probe;

int Place(const QString& settings) {
  QTemporaryDir dir;
  cadastre::OptVUDProgFolder = dir.path();
  TFormOptVUD form(nullptr, settings, 24100);
  form.show();
  // Framed, and the window manager's moves and the program's answers to
  // them over (the frame's place has held).
  if (!probe::WaitFramed(&form)) std::printf("NOFRAME\n");
  const QRect f = plovit::WindowFrameGeometry(&form);
  std::printf("FRAME %d %d %d %d\n", f.x(), f.y(), f.width(), f.height());
  std::fflush(stdout);
  form.reject();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc == 3 && QLatin1String(argv[1]) == QLatin1String("--place")) return Place(QString::fromLocal8Bit(argv[2]));
  if (argc < 3) return 2;
  QTemporaryDir dir;
  // The language file with a help file beside it, so that the Help button
  // shows and is measured with the others.
  const QFileInfo lng(QString::fromLocal8Bit(argv[1]));
  const QString copy = dir.filePath(lng.fileName());
  QFile::copy(lng.filePath(), copy);
  QFile chm(dir.filePath(lng.completeBaseName() + QStringLiteral(".chm")));
  if (!chm.open(QIODevice::WriteOnly)) return 2;
  chm.close();
  frame::LangFile().LoadLangFromFile(copy);
  cadastre::OptVUDProgFolder = dir.path();
  TFormOptVUD form(nullptr, dir.filePath(QStringLiteral("Plovit.ini")), 24100);
  form.show();
  // Shown by the server, its first activation's work done, and what that
  // queued (the pages' layout) handled.
  probe::WaitFramed(&form);
  probe::WaitPlacedWork(&form);
  probe::HandleQueued();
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
