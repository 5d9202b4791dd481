// The split of a sector under a real X server, used as a new user would: a
// "/SC" start on a sector of four properties whose work notes name their
// sectors, the save button's menu opened on its arrow and "Salvaţi imobile
// în fişiere SCxml" clicked; the dialog looked at (every control inside
// it), the folder typed into its field and Enter pressed; then the dialog
// opened again and shut with Escape. Pictures at the default size.
// Before that, the comparison's drop-down button of the table's tool bar.
//   split_probe WORKDIR OUTDIR SUFFIX RESULT.txt
// RESULT.txt: one "key value" line per step.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QToolButton>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

#include "FileDocCad.h"
#include "Imobil.h"
#include "Parcela.h"
#include "FisUtil.h"
#include "FrmMakeMultiSC.h"
#include "FrmRidAV.h"
#include "SCWinExchange.h"
#include "MsgBoxSink.h"
#include "SirutaVUD.h"
#include "SCProbeStart.h"
#include "TypingWaits.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;
namespace probe = plovit::test::probe;

namespace {

using scprobe::Note;

void Click(QWidget* w, const QPoint& local) { probe::XClickIn(w, local); }
// A popup on screen: mapped and exposed, what the server has sent handled.
void Exposed(QWidget* w) {
  probe::WaitUntil([w] { return w->isVisible() && w->windowHandle() && w->windowHandle()->isExposed(); }, 5000);
  probe::SyncX();
}

// The controls of a window that stick out of it or out of their parent.
QStringList CutControls(QWidget* top) { return probe::CutChildren(top); }

// Opens the save button's menu with the mouse and clicks the split item;
// then, once the dialog is framed, hands it to act. Bounded throughout.
bool SplitDialog(TFormRidAV* form, const std::function<void(TFormMakeMultiSC*)>& act) {
  bool seen = false;
  auto* t = new QTimer;
  auto ticks = std::make_shared<int>(0);
  QObject::connect(t, &QTimer::timeout, [&, t, ticks] {
    auto* box = dynamic_cast<TFormMakeMultiSC*>(QApplication::activeModalWidget());
    if (box && probe::Framed(box)) {
      t->stop();
      seen = true;
      probe::WaitReady(box);
      act(box);
      probe::WaitUntil([box] { return !box->isVisible(); }, 9000);
      if (box->isVisible()) {
        Note("dialog-stayed", "1");
        box->done(QDialog::Rejected);
      }
      return;
    }
    if (++*ticks > 300) {
      t->stop();
      if (QWidget* other = QApplication::activeModalWidget()) {
        // Say what stood in the dialog's way (a message of a check).
        QStringList texts;
        for (QLabel* l : other->findChildren<QLabel*>()) texts << l->text();
        std::fprintf(stderr, "in the way: %s\n", qPrintable(texts.join(u'|')));
        other->close();
      }
      std::fprintf(stderr, "no split dialog to look at\n");
    }
  });
  t->start(50);
  QToolButton* save = form->SaveButton();
  QMenu* menu = save->menu();
  auto* m = new QTimer;
  auto mticks = std::make_shared<int>(0);
  QObject::connect(m, &QTimer::timeout, [&, m, mticks] {
    if (menu->isVisible()) {
      m->stop();
      Exposed(menu);
      if (QAction* item = menu->findChild<QAction*>(QStringLiteral("SaveMultiSC")))
        Click(menu, menu->actionGeometry(item).center());
      return;
    }
    if (++*mticks > 200) {
      m->stop();
      std::fprintf(stderr, "the save menu did not open\n");
    }
  });
  m->start(50);
  form->activateWindow();
  probe::WaitUntil([form] { return form->isActiveWindow(); }, 5000);
  Click(save, QPoint(save->width() - 4, save->height() / 2));
  probe::WaitUntil([&] { return seen && !QApplication::activeModalWidget(); }, 15000);
  t->deleteLater();
  m->deleteLater();
  return seen;
}

// A register of one county with one unit and its village (the territory
// of the sector, which the table check before the split asks for).
bool WriteRegister(const QDir& work) {
  {
    QFile reg(work.filePath(QStringLiteral("Siruta.csv")));
    if (!reg.open(QIODevice::WriteOnly)) return false;
    reg.write("\xEF\xBB\xBF"
              "SIRUTA;SIRSUP;TIP;DENLOC;JUD;BCPI;CUI\n"
              "10;1;40;Cluj;12;;\n"
              "200;10;3;Floreşti;12;Cluj-Napoca;2\n"
              "202;200;23;Luna de Sus;12;;\n");
  }
  return ObjSiruta().LoadFromFile(work.filePath(QStringLiteral("Siruta.csv")), u';');
}

// Four properties in sectors 4, 9, 4 and 9 (one with a note).
bool WriteSector(const QString& sector) {
  TFileDocCad w(true);
  w.SetStringsGridColsSize(kSectorColCount);
  w.SetStringsGridRowsSize(5);
  const char* groups[] = {"4", "9", "4", "9 - de verificat"};
  for (int r = 1; r <= 4; ++r) {
    w.Rows().SetCell(wcIdTeren, r, QString::number(100 + r));
    w.Rows().SetCell(16, r, QString::fromLatin1(groups[r - 1]));
    // A property with its land parcel: the table check before the split
    // asks for one in every row.
    TImobil im;
    im.FImobilType = kImobCadGen;
    im.FAddress.SetAddressSiruta(202);
    auto* land = new TParcela;
    land->SetIsTeren(true);
    land->SubParceleList.Add();
    im.Parcele.Add(land);
    w.Rows().SetCell(wcImobil, r, im.SaveToCsvString(u','));
  }
  w.Info().LucrNr = QStringLiteral("7");
  // The surveyor and the territory the check asks for.
  w.Info().PersAut.Nume = QStringLiteral("Ionescu");
  w.Info().PersAut.Prenume = QStringLiteral("Vasile");
  w.Info().PersAut.SerAut = QStringLiteral("RO-CJ-F");
  w.Info().PersAut.NrAut = QStringLiteral("0123");
  w.Info().Siruta = 202;
  TFileHandle h;
  if (!w.SaveToXmlFile(sector, false, false, h)) return false;
  ReleaseFileLock(h);
  return true;
}

// The comparison's button on the table's tool bar, clicked with the mouse:
// its menu drops down with the button pressed; Escape closes it and
// releases the button; clicked again, its "ID teren" item compares the
// table with its own file (every property found, none differing).
void CompareStep(TFormRidAV* form, scprobe::TSCProbeArgs& a, const QString& sector) {
  QToolButton* cmp = form->Exchange().CompareButtonSC();
  QMenu* menu = form->Exchange().CompareMenuSC();
  form->Exchange().Dialogs.OpenSCxml = [&](const QString&, const QString&, const QString&) { return sector; };
  // x: where the button is clicked (a move to where the pointer already is
  // would wait for ever).
  const auto dropDown = [&](int x, const std::function<void()>& whileOpen) {
    bool open = false;
    auto* t = new QTimer;
    auto ticks = std::make_shared<int>(0);
    QObject::connect(t, &QTimer::timeout, [&, t, ticks] {
      if (menu->isVisible() && !menu->geometry().isEmpty()) {
        t->stop();
        open = true;
        Exposed(menu);
        whileOpen();
        return;
      }
      if (++*ticks > 200) t->stop();
    });
    t->start(50);
    form->activateWindow();
    probe::WaitUntil([&] { return form->isActiveWindow(); }, 10000);
    Click(cmp, QPoint(x, cmp->height() / 2));
    probe::WaitUntil([&] { return !menu->isVisible(); }, 10000);
    t->stop();
    t->deleteLater();
    return open;
  };
  bool down = false;
  const bool opened = dropDown(cmp->width() / 3, [&] {
    down = cmp->isDown();
    menu->grab().save(a.Picture(QStringLiteral("ridav-cmpmenu")));
    form->grab().save(a.Picture(QStringLiteral("ridav-toolbar")));
    probe::WaitUntil([&] { return menu->isActiveWindow() || QApplication::activePopupWidget() == menu; }, 5000);
    // The key goes to the menu's keyboard grab; sent again only while the
    // menu is still open (a loaded server may take the grab late).
    for (int i = 0; i < 3 && menu->isVisible(); ++i) {
      probe::XKey(QStringLiteral("Escape"));
      probe::WaitUntil([&] { return !menu->isVisible(); }, 3000);
    }
  });
  Note("cmpmenu", opened ? "1" : "0");
  Note("cmpdown", down ? "1" : "0");
  Note("cmpup", !cmp->isDown() && !menu->isVisible() ? "1" : "0");
  dropDown(cmp->width() / 4, [&] {
    for (QAction* a : menu->actions())
      if (a->objectName() == QLatin1String("CompareSConIDteren")) Click(menu, menu->actionGeometry(a).center());
  });
  probe::WaitUntil([&] { return form->Exchange().LastCompareSC().Identified > 0; }, 20000);
  Note("compare", QStringLiteral("%1/%2/%3")
                      .arg(form->Exchange().LastCompareSC().Identified)
                      .arg(form->Exchange().LastCompareSC().Unidentified)
                      .arg(form->Exchange().LastCompareSC().AnyDiffer ? 1 : 0));
}

// The folder typed into its field, then Enter: the default button.
void SplitStep(TFormRidAV* form, scprobe::TSCProbeArgs& a, const QString& target) {
  const bool made = SplitDialog(form, [&](TFormMakeMultiSC* box) {
    Note("dialog", box->windowTitle().replace(u' ', u'_'));
    box->grab().save(a.Picture(QStringLiteral("ridav-split")));
    const QStringList cut = CutControls(box);
    Note("cut", cut.isEmpty() ? QStringLiteral("none") : cut.join(u','));
    QLineEdit* edit = box->ButtonedEditCaleSaveSC;
    Click(edit, QPoint(edit->width() / 3, edit->height() / 2));
    probe::WaitKeys(edit, "a click");
    probe::XKeyFocused(box, QStringLiteral("ctrl+a"));
    probe::XdoNow({"type", "--delay", "20", target});
    probe::WaitUntil([&] { return edit->text() == target; }, 5000);
    Note("typed", edit->text() == target ? "1" : edit->text());
    probe::XKeyFocused(box, QStringLiteral("Return"));
  });
  Note("split", made ? "1" : "0");
  Note("files", QDir(target).entryList({"*.SCxml"}, QDir::Files, QDir::Name).join(u','));
}

// Again, shut with Escape: nothing more written.
void EscapeStep(TFormRidAV* form, const QString& target) {
  QDir(target).removeRecursively();
  QDir().mkpath(target);
  bool escaped = false;
  SplitDialog(form, [&](TFormMakeMultiSC* box) {
    probe::XKeyFocused(box, QStringLiteral("Escape"));
    probe::WaitUntil([box] { return !box->isVisible(); }, 6000);
    escaped = !box->isVisible();
  });
  Note("escape", escaped && QDir(target).isEmpty() ? "1" : "0");
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  scprobe::TSCProbeArgs a;
  if (!scprobe::StartProbe(argc, argv, "split_probe", 60000, a)) return 2;
  const QDir& work = a.work;
  TSCEditorFiles& files = a.files;
  // The territory register the check asks for.
  if (!WriteRegister(work)) return 4;
  // The sector file of four properties.
  const QString sector = work.filePath(QStringLiteral("S1.SCxml"));
  if (!WriteSector(sector)) return 4;
  const QString target = work.filePath(QStringLiteral("sectoare"));
  QDir().mkpath(target);
  TSCStart start;
  start.code = QStringLiteral("/SC");
  start.file = sector;
  TFormRidAV* form = scprobe::OpenSectorWindow(files, start);
  if (!form) return 3;
  Note("rows", QString::number(form->Editor().Rows().RowCount() - form->Editor().Rows().FixedRows()));
  // The comparison's drop-down on the table's tool bar.
  CompareStep(form, a, sector);
  // The split dialog filled in and confirmed.
  SplitStep(form, a, target);
  // The split dialog shut with Escape.
  EscapeStep(form, target);
  form->Editor().SetClean();
  form->close();
  QApplication::processEvents();
  scprobe::WriteResult();
  return 0;
}
