// The cadastral renumbering dialog under a real X server, used as a new user
// would: a "/SC" start on a sector of twelve properties in three rows of
// four, listed out of order, each with its data sheet; Ctrl+R opens
// "Renumerotare cadastrală imobile" (a picture at its default size, every
// control inside it); Alt+B and "35" set the band width, Enter renumbers
// and asks the start number, "1" and Enter number the properties, Alt+S
// saves: the table comes back sorted with the new identifiers and the data
// sheets renamed after them.
//   rencad_probe WORKDIR OUTDIR SUFFIX RESULT.txt [LANGFILE]
// RESULT.txt: one "key value" line per step.
#include <QApplication>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

#include "FileDocCad.h"
#include "FisUtil.h"
#include "FrmRenCadSC.h"
#include "FrmRidAV.h"
#include "Imobil.h"
#include "LangFile.h"
#include "LangTexts.h"
#include "MsgBoxSink.h"
#include "Parcela.h"
#include "SCProbeStart.h"
#include "XStringGrid.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;
namespace probe = plovit::test::probe;

namespace {

using scprobe::Note;

std::unique_ptr<TParcela> Square(double x, double y) {
  auto p = std::make_unique<TParcela>();
  const double xs[] = {x, x + 20, x + 20, x}, ys[] = {y, y, y + 20, y + 20};
  for (int i = 0; i < 4; ++i) {
    TParcPoint pt;
    pt.SetNoPt(QString::number(i + 1));
    pt.X = xs[i];
    pt.Y = ys[i];
    p->AddPoint(pt);
  }
  return p;
}

// A key to the window once it holds the focus; on once its events are handled.
void Key(QWidget* w, const char* key) { probe::XKeyFocused(w, QLatin1String(key)); }
// Text typed into the window once it holds the focus.
void Type(QWidget* w, const char* text) {
  probe::WaitActiveForKeys({QStringLiteral("key"), QStringLiteral("--window"), QString::number(w->winId())});
  probe::XdoNow({QStringLiteral("type"), QLatin1String(text)});
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  scprobe::TSCProbeArgs a;
  if (!scprobe::StartProbe(argc, argv, "rencad_probe", 60000, a)) return 2;
  const QDir& work = a.work;
  TSCEditorFiles& files = a.files;
  const QString sector = work.filePath(QStringLiteral("S1.SCxml"));
  const QString acte = work.filePath(QStringLiteral("acte"));
  QDir().mkpath(acte);
  {
    TFileDocCad w(true);
    w.SetStringsGridColsSize(kSectorColCount);
    w.SetStringsGridRowsSize(13);
    // Row r holds the property at grid place (r * 5) % 12: out of order.
    for (int r = 1; r <= 12; ++r) {
      const int place = (r * 5) % 12;
      const double x = 500000 + 40 * (place % 4), y = 400000 - 40 * (place / 4);
      const QString id = QStringLiteral("P%1").arg(place);
      TImobil im;
      im.FIdTeren = id;
      im.FScanFileFisaDate = QStringLiteral("FD %1.pdf").arg(id);
      QFile f(acte + u'/' + im.FScanFileFisaDate);
      if (f.open(QIODevice::WriteOnly)) f.write(QString::number(place).toUtf8());
      auto land = Square(x, y);
      land->SetIsTeren(true);
      im.Parcele.Add(land.release());
      w.Rows().SetCell(wcIdTeren, r, id);
      w.Rows().SetCell(wcImobil, r, im.SaveToCsvString(u','));
      w.Rows().SetOutline(r, Square(x, y));
    }
    w.Info().CaleActe = acte;
    TFileHandle h;
    if (!w.SaveToXmlFile(sector, false, false, h)) return 4;
    ReleaseFileLock(h);
  }
  TSCStart start;
  start.code = QStringLiteral("/SC");
  start.file = sector;
  TFormRidAV* form = scprobe::OpenSectorWindow(files, start);
  if (!form) return 3;
  form->Editor().RenFilesFise = true;

  // The steps run from a timer: the dialog and its question run their own
  // event loops inside the shortcut's handler.
  int step = 0;
  TFormRenCadSC* dlg = nullptr;
  QWidget* question = nullptr;
  auto* t = new QTimer;
  QObject::connect(t, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (step == 0) {
      dlg = dynamic_cast<TFormRenCadSC*>(modal);
      if (!dlg || !probe::Framed(dlg)) return;
      t->stop();
      step = 1;
      probe::WaitReady(dlg);
      dlg->grab().save(a.Picture(QStringLiteral("rencad")));
      Note("title", dlg->windowTitle().replace(u' ', u'_'));
      Note("renum", dlg->ButtonRenum->text().replace(u' ', u'_'));
      const QStringList cut = probe::CutChildren(dlg);
      Note("cut", cut.isEmpty() ? QStringLiteral("none") : cut.join(u','));
      Note("count", QString::number(dlg->Model().Count()));
      Key(dlg, "alt+b");
      Key(dlg, "ctrl+a");
      Type(dlg, "35");
      Key(dlg, "Tab");
      probe::WaitUntil([&] { return dlg->SpinEditRealLbnd->value() == 35; }, 3000);
      Note("width", QString::number(dlg->SpinEditRealLbnd->value()));
      // The default button asks the start number in an event loop of its
      // own: pressed from outside this timer, which goes on meanwhile.
      t->start(100);
      QTimer::singleShot(0, [&] { Key(dlg, "Return"); });
      return;
    }
    if (step == 1) {
      static QWidget* seen = nullptr;
      if (modal != seen) {
        seen = modal;
        std::fprintf(stderr, "modal now %s framed %d focus %s\n", modal ? modal->metaObject()->className() : "none",
                     modal ? int(probe::Framed(modal)) : 0,
                     QApplication::focusWidget() ? qPrintable(QApplication::focusWidget()->objectName()) : "none");
      }
      if (!modal || modal == dlg || !probe::Framed(modal)) return;
      t->stop();
      question = modal;
      step = 2;
      probe::WaitReady(question);
      Type(question, "1");
      Key(question, "Return");
      t->start(100);
      return;
    }
    if (step == 2) {
      if (!dlg || QApplication::activeModalWidget() != dlg || !dlg->ButtonSave->isEnabled()) return;
      t->stop();
      step = 3;
      Note("numbered", "1");
      Key(dlg, "alt+s");
    }
  });
  t->start(100);
  form->activateWindow();
  probe::WaitUntil([form] { return form->isActiveWindow(); }, 5000);
  Key(form, "ctrl+r");
  probe::WaitUntil([&] { return step == 3 && !QApplication::activeModalWidget(); }, 30000);
  t->stop();
  if (step < 3) Note("stuck-at", QString::number(step));
  TWorkRowStore& rows = form->Editor().Rows();
  QStringList ids, sheets;
  for (int r = 1; r <= 12; ++r) {
    ids << rows.Cell(wcIdTeren, r);
    TImobil im;
    if (im.LoadFromCsvString(rows.Cell(wcImobil, r), u',')) {
      QFile f(acte + u'/' + QFileInfo(im.FScanFileFisaDate).fileName());
      sheets << (f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("?"));
    }
  }
  Note("ids", ids.join(u','));
  Note("sheets", sheets.join(u','));
  Note("current", QString::number(form->Grid()->Row()));
  form->Editor().SetClean();
  form->close();
  QApplication::processEvents();
  scprobe::WriteResult();
  return 0;
}
