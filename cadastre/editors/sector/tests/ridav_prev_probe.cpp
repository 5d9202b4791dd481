// The previews of the sector editor's current row under a real X server,
// used as a new user would: a "GSC" start with three properties, the first
// given a title number whose scan lies in the deeds folder. Ctrl+Q (typed
// with xdotool) opens the scan; Ctrl+W and Ctrl+E, without an authorised
// person, stop at message 7 (answered with Enter); the preview menu opened
// at the current cell shows its five items, the third chosen with the keys
// asks the same. The opened files are recorded, not shown. Pictures of the
// window and of the menu at their default size.
//   ridav_prev_probe WORKDIR OUTDIR SUFFIX RESULT.txt
// RESULT.txt: one "key value" line per step.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <functional>

#include "FrmRidAV.h"
#include "SCWinRowMenu.h"
#include "MsgBoxSink.h"
#include "ShellOpen.h"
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
// Each message box is answered with Enter; its text is kept. Under load a
// key may be lost, so a box still shown a while after its answer gets
// Enter again (it is counted once).
int gAsked = 0;
QString gLastBox;
void AnswerBoxes() {
  auto* t = new QTimer;
  QObject::connect(t, &QTimer::timeout, [] {
    static QPointer<QWidget> last;
    static QElapsedTimer since;
    QWidget* box = QApplication::activeModalWidget();
    if (!box || !probe::Framed(box)) return;
    if (last && box == last) {
      if (since.isValid() && since.elapsed() > 2000) {
        probe::XKeyFocused(box, QStringLiteral("Return"));
        since.restart();
      }
      return;
    }
    last = box;
    gLastBox.clear();
    for (QWidget* w : box->findChildren<QWidget*>())
      if (auto* l = qobject_cast<QLabel*>(w); l && l->text().size() > gLastBox.size()) gLastBox = l->text();
    probe::WaitReady(box);
    probe::XKeyFocused(box, QStringLiteral("Return"));
    since.restart();
    ++gAsked;
  });
  t->start(100);
}
// No box for half a second.
bool BoxesDone(int before) {
  if (!probe::WaitUntil([&] { return gAsked > before; }, 20000)) return false;
  QElapsedTimer calm;
  calm.start();
  return probe::WaitUntil(
      [&] {
        if (QApplication::activeModalWidget()) calm.restart();
        return calm.elapsed() > 500;
      },
      20000);
}
// The window active with the table focused, as after a click into it.
void FocusTable(TFormRidAV* form) {
  form->activateWindow();
  form->Grid()->setFocus();
  probe::WaitUntil([&] { return form->isActiveWindow() && QApplication::focusWidget() == form->Grid(); }, 5000);
  probe::WaitUntil([&] { return probe::XFocusWindow() == form->winId(); }, 5000);
}
// A Ctrl key typed into the table; true when a box was asked and answered.
// Right after a box closes the window manager may not have given the focus
// back yet, so a key that asked nothing is typed again (twice at most).
bool CtrlKeyAsks(TFormRidAV* form, const char* key) {
  const int before = gAsked;
  for (int attempt = 0; attempt < 3 && gAsked == before; ++attempt) {
    FocusTable(form);
    probe::XdoNow({"key", "--clearmodifiers", QLatin1String(key)});
    probe::WaitUntil([&] { return gAsked > before; }, 6000);
  }
  return BoxesDone(before);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  scprobe::TSCProbeArgs a;
  if (!scprobe::StartProbe(argc, argv, "ridav_prev_probe", 150000, a)) return 2;
  const QDir& work = a.work;
  TSCEditorFiles& files = a.files;
  auto rec = std::make_unique<RecordingShellOpener>(true);
  RecordingShellOpener* opener = rec.get();
  SetShellOpener(std::move(rec));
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
  // The scan of title 17 in a sub-folder of the deeds folder.
  const QString acte = work.filePath(QStringLiteral("acte"));
  QDir().mkpath(acte + QStringLiteral("/2024"));
  {
    QFile scan(acte + QStringLiteral("/2024/TP_17.pdf"));
    if (!scan.open(QIODevice::WriteOnly)) return 4;
    scan.write("%PDF-1.4\n%%EOF\n");
  }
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
  // Ready: the rows of the exchange file are in the table (their land
  // identifiers; the exchange gives no description, so that cell stays empty).
  probe::WaitUntil([&] { return g->RowCount() - g->FixedRows() == 3 && !g->Cells(wcIdTeren, 3).isEmpty(); }, 10000);
  Note("rows", QString::number(g->RowCount() - g->FixedRows()));
  if (auto* e = form->findChild<QLineEdit*>(QStringLiteral("ButtonedEditCaleActe"))) e->setText(acte);
  g->SetCells(wcNrTitlu, 1, QStringLiteral("17"));
  g->SetRow(1);
  g->SetCol(wcIdTeren);
  AnswerBoxes();

  // Ctrl+Q: the title's scan is opened, no box.
  for (int attempt = 0; attempt < 3 && opener->opened.isEmpty(); ++attempt) {
    FocusTable(form);
    probe::XdoNow({"key", "--clearmodifiers", "ctrl+q"});
    probe::WaitUntil([&] { return !opener->opened.isEmpty(); }, 6000);
  }
  Note("ctrlq", opener->opened.isEmpty() ? QStringLiteral("none") : QFileInfo(opener->opened[0].toLocalFile()).fileName());
  Note("asked0", QString::number(gAsked));

  // Ctrl+W and Ctrl+E: no authorised person, message 7.
  for (const auto& [key, name] : {std::pair{"ctrl+w", "ctrlw"}, std::pair{"ctrl+e", "ctrle"}}) {
    const bool asked = CtrlKeyAsks(form, key);
    Note(QLatin1String(name), asked && gLastBox.contains(QStringLiteral("persoanei")) ? QStringLiteral("7")
                                                                                      : gLastBox.left(40).replace(u' ', u'_'));
  }
  form->grab().save(a.Picture(QStringLiteral("ridav-prev")));

  // The preview menu at the current cell: five items; the register page
  // made the active item and chosen with Enter.
  QMenu* menu = form->RowMenu().PopupMenuPrevDoc();
  form->activateWindow();
  probe::WaitUntil([&] { return form->isActiveWindow(); }, 5000);
  const QRect cell = g->CellRect(wcIdTeren, 1);
  form->RowMenu().ShowPopupPrevDoc(g->viewport()->mapToGlobal(cell.bottomLeft()));
  const bool menuShown = probe::WaitUntil(
      [&] { return menu->isVisible() && menu->windowHandle() && menu->windowHandle()->isExposed(); }, 5000);
  Note("menu", menuShown ? "1" : "0");
  probe::SyncX();
  // A key sent before the menu holds the keyboard grab is lost.
  probe::WaitPopupGrab(menu);
  QStringList enabled;
  for (QAction* a : menu->actions())
    if (a->isEnabled()) enabled << a->objectName();
  Note("items", QString::number(menu->actions().size()));
  Note("enabled", enabled.join(u','));
  menu->grab().save(a.Picture(QStringLiteral("ridav-prevmenu")));
  const QRect shown = menu->geometry();
  const QRect screen = menu->screen() ? menu->screen()->availableGeometry() : shown;
  Note("menuinside", screen.contains(shown) ? "1" : "0");
  const int before = gAsked;
  QAction* reg = menu->findChild<QAction*>(QStringLiteral("PrevDocPagRegistru1"));
  menu->setActiveAction(reg);
  probe::WaitUntil([&] { return menu->activeAction() == reg; }, 3000);
  probe::XKey(QStringLiteral("Return"));
  BoxesDone(before);
  Note("menureg", gLastBox.contains(QStringLiteral("persoanei")) ? QStringLiteral("7") : gLastBox.left(40).replace(u' ', u'_'));

  form->Editor().SetClean();
  bool closed = false;
  QObject::connect(form, &TFormRidAV::Closed, [&] { closed = true; });
  form->close();
  probe::WaitUntil([&] { return closed; }, 3000);
  Note("closed", closed ? "1" : "0");
  scprobe::WriteResult();
  return 0;
}
