// The helper of the window tests under a real X server with a window
// manager: opens one of the program's windows, waits until the window manager
// has framed it and prints what the tests check.
//
//   app_gui_probe cod FILE INI   the point-code editor on FILE, its placement
//                                kept in INI; prints FRAME x y w h, then
//                                closes the editor (which saves the placement)
//   app_gui_probe find FILE...   the renaming tool with the files, its Find
//                                command run; prints FORM and FIND (window
//                                ids), GRID and FINDFRAME (x y w h), STACK (the
//                                window manager's stacking order, bottom
//                                first) and TRANSIENT (the owner the window
//                                manager was given for the find window)
//   app_gui_probe type cod|lay FILE INI COL,ROW,TEXT...
//                                the point-code or layer editor on FILE;
//                                for each step clicks the cell with xdotool,
//                                types TEXT and Enter as a user does, then
//                                clicks Save; prints SAVED when the editor
//                                closed saved
//   app_gui_probe shut           a window with a button, and a second one
//                                over the button that goes away half a
//                                second after the pointer comes onto it (as
//                                a window just shut still stands a moment);
//                                the button clicked as the probes click;
//                                prints CLICKED button|cover|none (where the
//                                press went)
#include <QAction>
#include <QEvent>
#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextStream>
#include <QThread>
#include <QTimer>
#include <cstdio>

#include "WindowFrame.h"
#include "FormEditCod.h"
#include "FormEditLay.h"
#include "FormPlace.h"
#include "FrmFindReplace.h"
#include "FrmRenFiles.h"
#include "XStringGrid.h"
#include "WindowProbe.h"

namespace {

using namespace plovit::test::probe;

void Print(const QString& key, const QRect& r) {
  std::printf("%s %d %d %d %d\n", qPrintable(key), r.x(), r.y(), r.width(), r.height());
}

QString XProp(const QStringList& args) {
  QProcess p;
  p.start(QStringLiteral("xprop"), args);
  p.waitForFinished(5000);
  return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

// "0x1a00003, 0x1c00007" -> the ids in decimal.
QString WindowIds(const QString& text) {
  QStringList ids;
  auto it = QRegularExpression(QStringLiteral("0x[0-9a-fA-F]+")).globalMatch(text);
  while (it.hasNext()) ids << QString::number(it.next().captured(0).toULongLong(nullptr, 16));
  return ids.join(u' ');
}

// Steps "COL,ROW,TEXT": a click on the cell, the text typed, Enter; each
// step goes on once the cell is the grid's current one with the focus, and
// once Enter has put the typed value into the cell.
void TypeIntoGrid(plovit::TXStringGrid* grid, const QStringList& steps) {
  for (const QString& step : steps) {
    const QStringList f = step.split(u',');
    if (f.size() < 3) continue;
    const int col = f[0].toInt(), row = f[1].toInt();
    const QString text = f.mid(2).join(u',');
    const QString before = grid->Cells(col, row);
    XClickIn(grid->viewport(), grid->CellRect(col, row).center());
    if (!WaitUntil([&] { return grid->Col() == col && grid->Row() == row && grid->window()->isActiveWindow(); }, 5000))
      std::fprintf(stderr, "the cell %d,%d did not become the current one\n", col, row);
    XdoNow({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("80"), text});
    XKeyFocused(grid->window(), QStringLiteral("Return"));
    if (!WaitUntil([&] { return grid->Cells(col, row) != before; }, 5000))
      std::fprintf(stderr, "the cell %d,%d kept '%s' after typing '%s'\n", col, row, qPrintable(before), qPrintable(text));
  }
}

template <class Form>
int TypeAndSave(Form& form, plovit::TXStringGrid* grid, QPushButton* save, const QStringList& steps) {
  form.show();
  if (!WaitFramed(&form)) std::printf("NOFRAME\n");
  form.activateWindow();
  WaitReady(&form);
  TypeIntoGrid(grid, steps);
  XClickIn(save, save->rect().center());
  WaitUntil([&form] { return !form.isVisible(); }, 5000);
  if (form.result() == QDialog::Accepted) std::printf("SAVED\n");
  std::fflush(stdout);
  return 0;
}

// The press of a click: on the button or on the window over it.
class TPressSeen : public QObject {
 public:
  explicit TPressSeen(QWidget* cover) : FCover(cover) { qApp->installEventFilter(this); }
  QString Where;
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::MouseButtonPress && o->isWidgetType() && Where.isEmpty() &&
        static_cast<QWidget*>(o)->window() == FCover)
      Where = QStringLiteral("cover");
    // The cover goes half a second after the pointer came onto it.
    if (e->type() == QEvent::Enter && o == FCover) QTimer::singleShot(500, FCover, [this] { FCover->hide(); });
    return false;
  }

 private:
  QWidget* FCover;
};

int Shut() {
  QWidget form;
  form.setWindowTitle(QStringLiteral("target"));
  auto* button = new QPushButton(QStringLiteral("Click"), &form);
  form.resize(360, 260);
  button->setGeometry(20, 20, 320, 220);
  form.move(300, 300);
  if (!ShowFramed(&form)) std::printf("NOFRAME\n");
  WaitReady(&form);
  // The pointer away from where the cover comes: it comes onto the cover
  // with the click's own move only.
  XdoNow({QStringLiteral("mousemove"), QStringLiteral("2"), QStringLiteral("2")});
  QWidget cover;
  cover.setWindowTitle(QStringLiteral("cover"));
  const QPoint centre = button->mapToGlobal(button->rect().center());
  cover.resize(200, 140);
  cover.move(centre - QPoint(100, 70));
  TPressSeen seen(&cover);
  if (!ShowFramed(&cover)) std::printf("NOFRAME\n");
  WaitOnWorkArea(&cover);
  bool clicked = false;
  QObject::connect(button, &QPushButton::clicked, [&clicked] { clicked = true; });
  ClickAt(button, button->rect().center());
  WaitUntil([&] { return clicked || !seen.Where.isEmpty(); }, 10000);
  std::printf("CLICKED %s\n", clicked ? "button" : seen.Where.isEmpty() ? "none" : qPrintable(seen.Where));
  std::fflush(stdout);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = app.arguments().mid(1);
  const QString mode = args.value(0);
  if (mode == QLatin1String("cod") && args.size() == 3) {
    plovit::fileeditors::EditorsIniFile() = args[2];
    plovit::fileeditors::EditCod().fileName = args[1];
    plovit::fileeditors::TFormEditCod form;
    form.show();
    if (!WaitFramed(&form)) std::printf("NOFRAME\n");
    Print(QStringLiteral("FRAME"), plovit::WindowFrameGeometry(&form));
    std::fflush(stdout);
    form.reject();  // closing keeps the placement
    return 0;
  }
  if (mode == QLatin1String("type") && args.size() >= 4) {
    plovit::fileeditors::EditorsIniFile() = args[3];
    if (args[1] == QLatin1String("cod")) {
      plovit::fileeditors::EditCod().fileName = args[2];
      plovit::fileeditors::TFormEditCod form;
      return TypeAndSave(form, form.XStringGridCod, form.BtnSave, args.mid(4));
    }
    plovit::fileeditors::EditLay().fileName = args[2];
    plovit::fileeditors::TFormEditLay form;
    return TypeAndSave(form, form.XStringGridLay, form.BtnSave, args.mid(4));
  }
  if (mode == QLatin1String("find") && args.size() >= 2) {
    plovit::renamefiles::TFormRenFiles form;
    form.AddFilesToGrid(args.mid(1));
    form.move(200, 420);
    form.show();
    if (!WaitFramed(&form)) std::printf("NOFRAME\n");
    form.Find->trigger();
    QWidget* find = plovit::ui::FindReplaceDialog();
    if (!find) return 2;
    WaitFramed(find);
    const QPoint g = form.Grid()->mapToGlobal(QPoint(0, 0));
    std::printf("FORM %llu\nFIND %llu\n", static_cast<unsigned long long>(form.winId()),
                static_cast<unsigned long long>(find->winId()));
    Print(QStringLiteral("GRID"), QRect(g, form.Grid()->size()));
    Print(QStringLiteral("FINDFRAME"), plovit::WindowFrameGeometry(find));
    std::printf("STACK %s\n",
                qPrintable(WindowIds(XProp({QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")}))));
    std::printf("TRANSIENT %s\n",
                qPrintable(WindowIds(XProp({QStringLiteral("-id"), QString::number(find->winId()),
                                            QStringLiteral("WM_TRANSIENT_FOR")}))));
    std::fflush(stdout);
    return 0;
  }
  if (mode == QLatin1String("shut") && args.size() == 1) return Shut();
  std::fprintf(stderr, "usage: app_gui_probe cod FILE INI | find FILE... | type cod|lay FILE INI COL,ROW,TEXT... | shut\n");
  return 2;
}
