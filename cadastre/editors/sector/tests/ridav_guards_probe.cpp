// The sector editor's guards under a real X server, used as a new user
// would: a "GSC" start with three properties, "Actualizaţi descrierea
// imobilului" chosen from the description button's menu with the mouse and
// the keys; without a county the message is answered with Enter and the
// options panel stands open on the county box, which takes the Down key; the
// next try stops at the unit's box. Pictures at the window's default size.
//   ridav_guards_probe WORKDIR OUTDIR SUFFIX RESULT.txt
// RESULT.txt: one "key value" line per step.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QToolButton>

#include <cstdio>
#include <cstdlib>
#include <functional>

#include "FrmRidAV.h"
#include "SCWinOptions.h"
#include "SCWinChecks.h"
#include "MsgBoxSink.h"
#include "SirutaVUD.h"
#include "UtilStream.h"
#include "SCProbeStart.h"
#include "XStringGrid.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;
namespace probe = plovit::test::probe;

namespace {

using scprobe::Note;
void Click(QWidget* w, const QPoint& local) { probe::XClickIn(w, local); }
// The window active, for the program and for the server's input focus.
void Active(QWidget* w) {
  w->activateWindow();
  probe::WaitUntil([w] { return w->isActiveWindow(); }, 10000);
  probe::WaitUntil([w] { return probe::XFocusWindow() == w->winId(); }, 5000);
}
// The controls cut by the window's edge or their parent's; the options
// panel scrolls, so its contents are left out, and so is the message window
// (its own probe looks at it).
QStringList CutControls(QWidget* top) {
  const auto inside = [](QWidget* w, const char* name) {
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
      if (p->objectName() == QLatin1String(name)) return true;
    return false;
  };
  return probe::CutChildren(top, [&](QWidget* w) { return inside(w, "SplitViewOptLucr") || inside(w, "FormCheckTabSC"); });
}
// Each message box is noted when it is shown (whatever closes it: under a
// loaded machine a key meant for a menu can reach the box first) and is
// answered once with Enter.
int gAsked = 0;
QString gLastBox;
class TBoxSeen : public QObject {
 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::Show) return false;
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || !w->isWindow() || w->windowModality() == Qt::NonModal) return false;
    ++gAsked;
    gLastBox.clear();
    for (QWidget* c : w->findChildren<QWidget*>())
      if (auto* l = qobject_cast<QLabel*>(c); l && l->text().size() > gLastBox.size()) gLastBox = l->text();
    return false;
  }
};
void AnswerBoxes() {
  qApp->installEventFilter(new TBoxSeen);
  auto* t = new QTimer;
  QObject::connect(t, &QTimer::timeout, [] {
    static QPointer<QWidget> last;
    QWidget* box = QApplication::activeModalWidget();
    if (!box || (last && box == last) || !probe::Framed(box)) return;
    last = box;
    // Enter only once the window manager made the box the active window.
    const QPointer<QWidget> held = box;
    probe::WaitUntil([held] { return !held || held->isActiveWindow(); }, 10000);
    if (held && held->isVisible()) probe::WaitReady(held);
    if (held && held->isVisible()) probe::XKeyFocused(held, QStringLiteral("Return"));
  });
  t->start(100);
}
// The first item of the description button's menu chosen: a click on the
// button, then Down and Enter in its menu. The menu runs its own loop inside
// the click's handling, so the keys come from a timer.
bool ChooseUpdateDesc(TFormRidAV* form) {
  QToolButton* b = form->Checks().DescButton();
  Active(form);
  bool chosen = false, triggered = false;
  const QMetaObject::Connection c =
      QObject::connect(b->menu(), &QMenu::triggered, [&triggered](QAction*) { triggered = true; });
  auto* t = new QTimer;
  QObject::connect(t, &QTimer::timeout, [b, t, &chosen] {
    // The keys reach the menu once it holds the keyboard as the active popup.
    if (!b->menu()->isVisible() || QApplication::activePopupWidget() != b->menu()) return;
    t->stop();
    // A key sent before the menu holds the keyboard grab is lost.
    probe::WaitPopupGrab(b->menu());
    probe::XKey(QStringLiteral("Down"));
    probe::XKey(QStringLiteral("Return"));
    chosen = true;
  });
  t->start(100);
  Click(b, b->rect().center());
  const bool ok = probe::WaitUntil([&] { return chosen && !b->menu()->isVisible(); }, 20000);
  t->stop();
  t->deleteLater();
  QObject::disconnect(c);
  if (!triggered) std::fprintf(stderr, "the menu closed without its item\n");
  return ok && triggered;
}
QString FocusName() {
  QWidget* w = QApplication::focusWidget();
  return w ? w->objectName() : QStringLiteral("none");
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  scprobe::TSCProbeArgs a;
  if (!scprobe::StartProbe(argc, argv, "ridav_guards_probe", 100000, a)) return 2;
  const QDir& work = a.work;
  TSCEditorFiles& files = a.files;
  // A register of one county with one unit and its two villages.
  {
    QFile reg(work.filePath(QStringLiteral("Siruta.csv")));
    if (!reg.open(QIODevice::WriteOnly)) return 4;
    reg.write("\xEF\xBB\xBF"
              "SIRUTA;SIRSUP;TIP;DENLOC;JUD;BCPI;CUI\n"
              "10;1;40;Cluj;12;;\n"
              "200;10;3;Floreşti;12;Cluj-Napoca;2\n"
              "201;200;22;Floreşti;12;;\n"
              "202;200;23;Luna de Sus;12;;\n");
  }
  if (!ObjSiruta().LoadFromFile(work.filePath(QStringLiteral("Siruta.csv")), u';')) return 4;
  QStringList lines;
  int k = 0;
  for (const char* h : {"1A", "2B", "3C"}) {
    const double x = 500000 + 20 * k++;
    lines << "IMOB_DATA" << "X 0 0" << "T" << "3" << h << QString::number(100 + k) << "4" << "202,17300"
          << QStringLiteral("1 %1 400000").arg(x) << QStringLiteral("2 %1 400000").arg(x + 20)
          << QStringLiteral("3 %1 400020").arg(x + 20) << QStringLiteral("4 %1 400020").arg(x) << "END" << "0";
  }
  if (!SaveListToFile(lines, files.exchFile, etUnicode)) return 4;
  TSCStart start;
  start.code = QStringLiteral("GSC");
  TFormRidAV* form = scprobe::OpenSectorWindow(files, start);
  if (!form) return 3;
  TXStringGrid* g = form->Grid();
  Note("rows", QString::number(g->RowCount() - g->FixedRows()));
  g->SelectRow(1);
  AnswerBoxes();
  // The address emptied through its own button (a question may come).
  form->Options().ToolButtonClearAdrClick();
  probe::WaitUntil([&] { return !QApplication::activeModalWidget(); }, 5000);
  const int base = gAsked;
  Note("cleared", form->Address().Jud() < 0 ? "1" : "0");

  // No county: message 81, the panel open on the county box.
  Note("menu1", ChooseUpdateDesc(form) ? "1" : "0");
  probe::WaitUntil([&] { return gAsked >= base + 1 && !QApplication::activeModalWidget(); }, 20000);
  Note("asked1", QString::number(gAsked - base));
  Note("msg1", gLastBox.contains(QStringLiteral("judeţ")) ? "81" : gLastBox.left(40).replace(u' ', u'_'));
  probe::WaitUntil([&] { return form->Options().OptPanelOpen() && FocusName() == QLatin1String("ComboBoxJud"); }, 5000);
  Note("panel1", form->Options().OptPanelOpen() ? "1" : "0");
  Note("focus1", FocusName());
  form->grab().save(a.Picture(QStringLiteral("ridav-guard")));
  const QStringList cut = CutControls(form);
  Note("cut", cut.isEmpty() ? QStringLiteral("none") : cut.join(u','));
  // The county box used as a user would: clicked, its list opened, Down
  // and Enter choose the first county.
  auto* jud = form->findChild<QComboBox*>(QStringLiteral("ComboBoxJud"));
  if (jud && QApplication::focusWidget() == jud) {
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    Active(form);
    Click(jud, jud->rect().center());
    Note("popup", probe::WaitUntil([&] { return QApplication::activePopupWidget() != nullptr; }, 10000) ? "1" : "0");
    // The list's keyboard grab: as for the menu above.
    if (QWidget* popup = QApplication::activePopupWidget()) probe::WaitPopupGrab(popup);
    probe::XKey(QStringLiteral("Down"));
    probe::XKey(QStringLiteral("Return"));
    probe::WaitUntil([&] { return form->Address().Jud() >= 0; }, 10000);
    Note("judbox", QString::number(jud->currentIndex()) + u'/' + QString::number(jud->count()));
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  }
  Note("jud", QString::number(form->Address().Jud()));
  // The next try stops at the unit.
  Note("menu2", ChooseUpdateDesc(form) ? "1" : "0");
  probe::WaitUntil([&] { return gAsked >= base + 2 && !QApplication::activeModalWidget(); }, 20000);
  Note("msg2", gLastBox.contains(QStringLiteral("teritoriul administrativ")) ? "82" : gLastBox.left(40).replace(u' ', u'_'));
  probe::WaitUntil([&] { return FocusName() == QLatin1String("ComboBoxTeritAdm"); }, 5000);
  Note("focus2", FocusName());

  form->Editor().SetClean();
  bool closed = false;
  QObject::connect(form, &TFormRidAV::Closed, [&] { closed = true; });
  form->close();
  probe::WaitUntil([&] { return closed; }, 10000);
  Note("closed", closed ? "1" : "0");
  scprobe::WriteResult();
  return 0;
}
