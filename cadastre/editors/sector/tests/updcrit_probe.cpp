// The update of sector rows from exchange files under a real X server, used
// as a new user would: two CGxml files added to an empty sector, then the
// same files loaded again in the update mode: the criteria dialog
// "Introduceţi criteriile privind actualizarea datelor imobilelor" looked at
// (every control inside it), a box ticked with the mouse and Enter pressed
// (the rows are identified and updated in one undo step); a second time
// Escape cancels it and nothing changes. Pictures at the default size.
//   updcrit_probe WORKDIR OUTDIR SUFFIX RESULT.txt
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

#include "DeedList.h"
#include "FileDocCad.h"
#include "FisUtil.h"
#include "FormFilterVUD.h"
#include "FrmRidAV.h"
#include "SCWinExchange.h"
#include "Imobil.h"
#include "MsgSink.h"
#include "Parcela.h"
#include "PersonList.h"
#include "RegistrationList.h"
#include "SCExchange.h"
#include "VudGlobals.h"
#include "SCProbeStart.h"
#include "WorkRowStore.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;
namespace probe = plovit::test::probe;

namespace {

// The messages after a load (the fixture's properties lack data) recorded,
// not shown: only the criteria dialog stands in the user's way.
class TRecordSink : public TMsgSink {
 public:
  QStringList shown;
  void ShowErrMsg(const QString& t, bool, bool, bool) override { shown << t; }
  void ShowAtentMsg(const QString& t, bool, bool) override { shown << t; }
  void ShowInfoMsg(const QString& t, bool, bool, bool) override { shown << t; }
  int ShowConfirmMsg(const QString& t, bool, bool, bool, bool) override { return shown << t, mrYes; }
  int ShowMsgCont(bool, bool, const QString& t, bool, bool& checked) override {
    checked = false;
    return shown << t, mrYes;
  }
} gSink;
using scprobe::Note;

TParcPoint Pt(const QString& name, double x, double y) {
  TParcPoint p;
  p.SetNoPt(name);
  p.X = x, p.Y = y;
  return p;
}

void FillRow(TWorkRowStore& rows, int r) {
  TImobil im;
  im.FImobilType = kImobCadGen;
  im.FIdTeren = QString::number(100 + r);
  auto* land = new TParcela;
  land->SetIsTeren(true);
  const double x = 500000 + r * 20, y = 400000;
  land->AddPoint(Pt(QStringLiteral("1"), x, y));
  land->AddPoint(Pt(QStringLiteral("2"), x, y + 10));
  land->AddPoint(Pt(QStringLiteral("3"), x + 10, y + 10));
  land->AddPoint(Pt(QStringLiteral("4"), x + 10, y));
  land->SetMinMaxForAllPoints();
  TSubParcela s;
  s.SetNrParcela(QString::number(r));
  land->SubParceleList.Add(s);
  im.Parcele.Add(land);
  TPersonList persons;
  TPerson p;
  p.PersType = 0;
  p.SetLastName(QStringLiteral("Popescu"));
  p.SetFirstName(QStringLiteral("Ion"));
  persons.Add(p);
  TDeedList deeds;
  TDeed d;
  d.FDeedType = 2;
  d.Number = QString::number(1000 + r);
  d.Data = 45000;
  d.Authority = QStringLiteral("BNP Pop");
  deeds.Add(d, false);
  TRegistrationList regs;
  TRegistration g;
  g.LBPartType = 2, g.RegType = kRegIntab, g.RightIndex = 3, g.TitleType = 3, g.Position = 1;
  g.AddRefParc(QStringLiteral("TEREN"));
  g.RefDeedIndex = 0, g.RefDeedChkSum = deeds.GetDeed(0).GetIdChkSum();
  g.AddRefPers(0, persons.GetPerson(0).GetIdChkSum());
  regs.Add(g);
  rows.SetCell(wcIdTeren, r, im.FIdTeren);
  rows.SetCell(wcImobil, r, im.SaveToCsvString(u','));
  rows.SetCell(wcPersoane, r, persons.SaveToCsvString(u','));
  rows.SetCell(wcActe, r, deeds.SaveToCsvString(u','));
  rows.SetCell(wcInscrieri, r, regs.SaveToCsvString(u','));
}

// Once the criteria dialog is framed, hands it to act; bounded throughout.
void WhenCriteriaShown(const std::function<void(QDialog*)>& act, bool& seen) {
  auto* t = new QTimer;
  auto ticks = std::make_shared<int>(0);
  QObject::connect(t, &QTimer::timeout, [&seen, act, t, ticks] {
    auto* box = dynamic_cast<TFormFilterUpdImob*>(QApplication::activeModalWidget());
    if (box && probe::Framed(box)) {
      t->stop();
      t->deleteLater();
      seen = true;
      probe::WaitReady(box);
      act(box);
      return;
    }
    if (++*ticks > 300) {
      t->stop();
      t->deleteLater();
      if (QWidget* other = QApplication::activeModalWidget()) other->close();
      std::fprintf(stderr, "no criteria dialog to look at\n");
    }
  });
  t->start(50);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  scprobe::TSCProbeArgs a;
  if (!scprobe::StartProbe(argc, argv, "updcrit_probe", 60000, a)) return 2;
  const QDir& work = a.work;
  TSCEditorFiles& files = a.files;
  SetMsgSink(&gSink);
  IsSystematicMode = true;
  // Two property files made by the export.
  const QString cg = work.filePath(QStringLiteral("cg"));
  QDir().mkpath(cg);
  {
    TMemRowStore src(kSectorColCount, 3);
    FillRow(src, 1);
    FillRow(src, 2);
    TSCCGxmlIn in;
    in.folder = cg;
    in.nrSectCad = QStringLiteral("3");
    in.aut.Nume = QStringLiteral("Pop"), in.aut.Prenume = QStringLiteral("Ion");
    if (SaveSelRowsToCGxml(src, 1, 2, in).Saved != 2) return 4;
  }
  const QStringList chosen = {cg + QStringLiteral("/101.CGxml"), cg + QStringLiteral("/102.CGxml")};
  TFormRidAV* form = scprobe::OpenSectorWindow(files, TSCStart{});
  if (!form) return 3;
  int mode = 0;
  form->Exchange().Dialogs.AncpiFiles = [&](const QString&, const QString&, bool) { return chosen; };
  form->Exchange().Dialogs.LoadMode = [&](bool) { return mode; };
  form->Exchange().ToolButtonRowsLoadFilesClick();
  TWorkRowStore& rows = form->Editor().Rows();
  Note("added", rows.Cell(wcIdTeren, 1) + u',' + rows.Cell(wcIdTeren, 2));
  rows.SetCell(wcPersoane, 1, QStringLiteral("vechi"));
  const int undoBefore = rows.UndoStack() ? rows.UndoStack()->Index() : -1;

  // Update: the criteria dialog, a box ticked with the mouse, Enter.
  mode = 1;
  bool seen = false;
  WhenCriteriaShown(
      [&](QDialog* box) {
        Note("dialog", box->windowTitle().replace(u' ', u'_'));
        box->grab().save(a.Picture(QStringLiteral("updcrit")));
        const QStringList cut = probe::CutChildren(box);
        Note("cut", cut.isEmpty() ? QStringLiteral("none") : cut.join(u','));
        if (auto* keep = box->findChild<QCheckBox*>(QStringLiteral("CheckBoxUseCnpCui"))) {
          const bool was = keep->isChecked();
          probe::XClickIn(keep, QPoint(8, keep->height() / 2));
          probe::WaitUntil([&] { return keep->isChecked() != was; }, 15000);
          Note("ticked", keep->isChecked() != was ? "1" : "0");
        }
        probe::XKeyFocused(box, QStringLiteral("Return"));
      },
      seen);
  form->Exchange().ToolButtonRowsLoadFilesClick();
  Note("criteria", seen ? "1" : "0");
  Note("updated", rows.Cell(wcPersoane, 1) != QStringLiteral("vechi") ? "1" : "0");
  Note("steps", rows.UndoStack() ? QString::number(rows.UndoStack()->Index() - undoBefore) : "-");

  // Again: Escape cancels, nothing changes.
  rows.SetCell(wcPersoane, 1, QStringLiteral("vechi"));
  seen = false;
  WhenCriteriaShown([&](QDialog* box) { probe::XKeyFocused(box, QStringLiteral("Escape")); },
                    seen);
  form->Exchange().ToolButtonRowsLoadFilesClick();
  Note("escape", seen && rows.Cell(wcPersoane, 1) == QStringLiteral("vechi") ? "1" : "0");
  Note("escape-seen", QString::number(seen) + u' ' + rows.Cell(wcPersoane, 1).left(10));
  Note("warnings", QString::number(gSink.shown.size()));
  form->Editor().SetClean();
  form->close();
  QApplication::processEvents();
  scprobe::WriteResult();
  return 0;
}
