// The sector editor's documents run under a real X server, used as a new
// user would: a table of two properties without holders or deeds, the documents
// menu opened on its arrow with the mouse, "Salvează documente" clicked;
// the check runs in the message window, finds the missing data and no
// folder is asked for. Pictures of the menu and of the message window.
//   delivery_probe WORKDIR OUTDIR SUFFIX RESULT.txt
// RESULT.txt: one "key value" line per step.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "FormCheckTabSC.h"
#include "FrmRidAV.h"
#include "SCWinChecks.h"
#include "SCWinBatches.h"
#include "GenCMAddress.h"
#include "Imobil.h"
#include "MsgBoxSink.h"
#include "Parcela.h"
#include "SirutaVUD.h"
#include "SCProbeStart.h"
#include "XStringGrid.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;
namespace probe = plovit::test::probe;

namespace {

using scprobe::Note;

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  scprobe::TSCProbeArgs a;
  if (!scprobe::StartProbe(argc, argv, "delivery_probe", 60000, a)) return 2;
  const QDir& work = a.work;
  TSCEditorFiles& files = a.files;
  {
    QFile s(work.filePath(QStringLiteral("Siruta.csv")));
    if (!s.open(QIODevice::WriteOnly)) return 4;
    s.write("\xEF\xBB\xBF"
            "SIRUTA;SIRSUP;TIP;DENLOC;JUD;BCPI;CUI\n"
            "10;1;40;Cluj;12;;\n"
            "200;10;3;Floreşti;12;Cluj-Napoca;2\n"
            "201;200;22;Floreşti;12;;\n"
            "202;200;23;Luna de Sus;12;;\n");
  }
  if (!ObjSiruta().LoadFromFile(work.filePath(QStringLiteral("Siruta.csv")), u';')) return 4;
  TSCStart start;
  start.code = QStringLiteral("GSC");
  TFormRidAV* form = scprobe::OpenSectorWindow(files, start);
  if (!form) return 3;
  form->Editor().Document().WorkFile().OptSectCad().AddSemn = false;
  Note("address", form->Address().SetAddrFromSiruta(202) ? "1" : "0");
  for (const auto& [name, text] : {std::pair{"EditNumePrenumeAut", "Popescu Dan"}, {"EditSerNrAut", "RO-B-F 1"},
                                   {"EditNrSectCad", "7"}, {"EditNrLucr", "12"}})
    if (auto* e = form->findChild<QLineEdit*>(QString::fromLatin1(name))) e->setText(QString::fromLatin1(text));
  TXStringGrid* g = form->Grid();
  g->SetRowCount(3);
  for (int r = 1; r <= 2; ++r) {
    TImobil im;
    im.FImobilType = kImobCadGen;
    im.FAddress.SetAddressSiruta(202);
    auto* land = new TParcela;
    land->SetIsTeren(true);
    for (auto [x, y] : {std::pair{0.0, 0.0}, {40.0, 0.0}, {40.0, 25.0}, {0.0, 25.0}})
      land->AddPoint(500000 + 40 * r + x, 400000 + y);
    land->SubParceleList.Add();
    im.Parcele.Add(land);
    g->SetCells(wcIdTeren, r, QString::number(r));
    g->SetCells(wcImobil, r, im.SaveToCsvString(u','));
  }
  int folderAsked = 0;
  form->Batches().Dialogs.SaveDocsFolder = [&](const QString&) {
    ++folderAsked;
    return QString();
  };

  QToolButton* save = form->Batches().DocsButton();
  QMenu* menu = save->menu();
  form->activateWindow();
  probe::WaitUntil([form] { return form->isActiveWindow(); }, 5000);
  bool menuSeen = false;
  auto* m = new QTimer;
  auto mticks = std::make_shared<int>(0);
  QObject::connect(m, &QTimer::timeout, [&, m, mticks] {
    if (menu->isVisible()) {
      m->stop();
      menuSeen = true;
      probe::WaitUntil([menu] { return menu->windowHandle() && menu->windowHandle()->isExposed(); }, 5000);
      probe::SyncX();
      menu->grab().save(a.Picture(QStringLiteral("ridav-docsmenu")));
      QAction* item = menu->findChild<QAction*>(QStringLiteral("SaveDocsCG"));
      Note("item", item ? item->text().replace(u' ', u'_') : QStringLiteral("none"));
      if (item) probe::XClickIn(menu, menu->actionGeometry(item).center());
      else menu->close();
      return;
    }
    if (++*mticks > 200) {
      m->stop();
      std::fprintf(stderr, "the documents menu did not open\n");
    }
  });
  auto* boxes = new QTimer;
  QObject::connect(boxes, &QTimer::timeout, [] {
    if (QWidget* w = QApplication::activeModalWidget(); w && probe::Framed(w)) {
      Note("modal", w->windowTitle().replace(u' ', u'_'));
      w->close();
    }
  });
  boxes->start(200);
  m->start(50);
  probe::XClickIn(save, QPoint(save->width() - 4, save->height() / 2));
  const bool started = probe::WaitUntil([&] { return form->FormCheck() && form->FormCheck()->isVisible(); }, 10000);
  m->stop();
  Note("menu", menuSeen ? "1" : "0");
  Note("window", started ? "1" : "0");
  const bool ended = started && probe::WaitUntil([&] {
    if (form->Checks().CheckRunning()) return false;
    for (QTreeWidgetItemIterator it(form->FormCheck()->Tree()); *it; ++it)
      if ((*it)->text(0) == QString::fromUtf8("Date invalide")) return true;
    return false;
  }, 20000);
  probe::SyncX();
  Note("checked", ended ? "1" : "0");
  Note("folder", QString::number(folderAsked));
  if (started) {
    TFormCheckTabSC* w = form->FormCheck();
    w->grab().save(a.Picture(QStringLiteral("ridav-docscheck")));
    const QStringList cut = probe::CutChildren(w);
    Note("cut", cut.isEmpty() ? QStringLiteral("none") : cut.join(u','));
  }
  Note("busy", form->IsProcessBusy() ? "1" : "0");
  scprobe::WriteResult();
  delete form;
  return ended && folderAsked == 0 ? 0 : 1;
}
