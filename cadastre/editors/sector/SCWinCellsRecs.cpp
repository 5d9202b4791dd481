// The sector window's commands over the holders, deeds and registrations of
// many rows (the model registration, the filtered deletion, addresses,
// the two person sorts, a deed for every row), the carry-over of an edited
// person to the other rows, and the contests window of a row. The work is
// the core's (SCBulkRecs, SCContestList); here are the menu items, the
// dialogs, the progress on the window's bar and the colour hint.
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QPointer>

#include "FiltersKit.h"
#include "FormFilterDelReg.h"
#include "FormIntDeed.h"
#include "FormIntReg.h"
#include "FormLstPers.h"
#include "FormLstReg.h"
#include "FrmIntAdr.h"
#include "FrmRidAV.h"
#include "SCWinStatus.h"
#include "SCWinOptions.h"
#include "SCWinChecks.h"
#include "SCWinRows.h"
#include "SCWinCells.h"
#include "SCWinHints.h"
#include "FrmRidAVContest.h"
#include "GenCMCommands.h"
#include "GenSCRules.h"
#include "GenValueOptVUD.h"
#include "HintWindows.h"
#include "MyIniFis.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "PersonList.h"
#include "SCBarRun.h"
#include "SCBulkRecs.h"
#include "WorkGridStore.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

void TSCWinCells::BuildRecsMenuSC(QMenu* menu) {
  menu->addSeparator();
  const auto item = [&](const char* name, int line, const char* ro, int hintLine, const char* hint,
                        std::function<void()> fn) {
    QAction* a = menu->addAction(SCText(line, ro), &FContext, std::move(fn));
    a->setObjectName(QLatin1String(name));
    a->setToolTip(SCText(hintLine, hint));
  };
  item("AddNewRegFromRows", 9800, "Adăugaţi noi înscrieri", 9801,
       "Adăugaţi înscrieri noi folosind datele de pe rândurile selectate", [this] { ToolButtonAddNewRegClick(); });
  item("DelRegs", 9802, "Ştergeţi înscrieri", 9803,
       "Ştergeţi filtrat înscrierile din căsuţele selectate din coloana \"ÎNSCRIERI\"", [this] { ToolButtonDelRegClick(); });
  item("AddAdrPers", 9804, "Adăugaţi adrese la persoane", 9805,
       "Adăugaţi adrese la persoanele selectate din coloana \"TITULARI / PERSOANE\" care nu au introdusă adresa",
       [this] { ToolButtonAddAdrPersClick(); });
  item("SortPersAZ", 9806, "Sortaţi alfabetic persoanele", 9807, "Sortaţi alfabetic persoanele căsuţelor selectate",
       [this] { SortPersRunSC(false); });
  item("SortPersCota", 9808, "Sortaţi după cota indiviză", 9809,
       "Sortaţi persoanele căsuţelor selectate după cota indiviză", [this] { SortPersRunSC(true); });
  item("AddDeed", 9810, "Adăugaţi un act la actele imobilelor", 9811,
       "Adăugaţi un act la actele imobilelor de pe rândurile selectate", [this] { ToolButtonAddDeedClick(); });
}

void TSCWinCells::ToolButtonAddNewRegClick() {
  if (!H.Rows().RowCommandPrologue()) return;
  if (!H.Table().HasRowsSelected()) return void(ShowMsgVUD(159));
  TRegistration model;
  if (!ShowFormIntRegModel(H.DialogParent(), SCModelRegParcNames(H.Options().DestTerenBox() && H.Options().DestTerenBox()->currentIndex() == 0),
                           model))
    return;
  const TGridRect s = H.Table().Selection();
  TSCBulkCounts n;
  {
    TSCBarRun bar(H.Status().ProgressBar(), s.Bottom - s.Top + 1);
    // Each row's registrations shown as it takes the model.
    n = AddModelRegSC(*H.WorkRows(), s.Top, s.Bottom, model, [this, &bar, top = s.Top](int done, int) {
      H.Table().SetCol(wcInscrieri);
      H.Table().SetRow(top + done);
      H.Table().repaint();
      bar.Step();
      return true;
    });
  }
  if (n.Rows > 0) {
    if (H.FormCheck()) H.FormCheck()->ClearAllMsg();
  }
  H.ShowTableHint(SCText(9813, "Număr înscrieri adăugate: ...").replace(QStringLiteral("..."), QString::number(n.Count)),
                    0, true, false, 0);
}

void TSCWinCells::ToolButtonDelRegClick() {
  if (!H.Rows().RowCommandPrologue()) return;
  bool any = false;
  for (int r = H.WorkRows()->FixedRows(); r < H.WorkRows()->RowCount() && !any; ++r) any = !H.WorkRows()->Cell(wcInscrieri, r).isEmpty();
  if (!any) return void(ShowMsgVUD(155, SCColCaptionLine(wcInscrieri)));
  TGridRect s = H.Table().Selection();
  if (s.Left > wcInscrieri || s.Right < wcInscrieri) s.Top = H.WorkRows()->FixedRows(), s.Bottom = H.WorkRows()->RowCount() - 1;
  H.Table().SetSelection(TGridRect{wcInscrieri, s.Top, wcInscrieri, s.Bottom});
  any = false;
  for (int r = s.Top; r <= s.Bottom && !any; ++r) any = !H.WorkRows()->Cell(wcInscrieri, r).isEmpty();
  if (!any) return void(ShowMsgVUD(247, SCColCaptionLine(wcInscrieri)));
  TIniFis ini(FiltersVudFile(), true);
  FFilterDelReg.ReadFromIniFile(&ini, QLatin1String(kSecFilterDelReg));
  if (!ShowFormFilterDelReg(H.DialogParent(), FFilterDelReg)) return;
  TSCBulkCounts n;
  {
    TSCBarRun bar(H.Status().ProgressBar(), s.Bottom - s.Top + 1);
    n = DelRegsFilteredSC(*H.WorkRows(), s.Top, s.Bottom, FFilterDelReg, bar.Hook());
  }
  QList<TCMReportLine> report;
  CMReportAdd(report, SCText(9815, "CURĂŢARE ÎNSCRIERI"), false, true);
  CMReportAdd(report, QStringLiteral("     ") + SCText(9816, "Număr înscrieri şterse: ...").replace(QStringLiteral("..."), QString::number(n.Count)));
  if (FFilterDelReg.DelRefAct)
    CMReportAdd(report, QStringLiteral("     ") + SCText(9817, "Număr acte şterse: ...").replace(QStringLiteral("..."), QString::number(n.Deeds)));
  CMReportAdd(report, QString());
  if (H.FormCheck()) H.Rows().ShowReportSC(report, false);
}

void TSCWinCells::ToolButtonAddAdrPersClick() {
  if (!H.Rows().RowCommandPrologue()) return;
  TGridRect g = H.Table().Selection();
  TCMSel s{wcPersoane, g.Top, g.Left <= wcPersoane && g.Right >= wcPersoane ? wcPersoane : g.Right, g.Bottom};
  if (g.Left > wcPersoane || g.Right < wcPersoane) s.left = g.Left;
  if (const int fault = CMPersSelFault(*H.WorkRows(), s))
    return void(ShowMsgVUD(fault, SCColCaptionLine(wcPersoane)));
  TAddress adr;
  if (!ShowFormIntAdr(H.DialogParent(), atPerson, QStringLiteral("Address person setting"),
                      SCText(9818, "Introduceţi adresa persoanelor fără adresă"), adr))
    return;
  int n = 0;
  {
    // The shared command has no per-row report: the bar runs to its end with it.
    TSCBarRun bar(H.Status().ProgressBar(), s.bottom - s.top + 1);
    n = AddAdrPersCM(*H.WorkRows(), s.top, s.bottom, adr);
  }
  if (n > 0) {
    if (H.FormCheck()) H.FormCheck()->ClearAllMsg();
  }
  H.ShowTableHint(SCText(9819, "Număr adrese adăugate: ...").replace(QStringLiteral("..."), QString::number(n)), 0,
                    true, false, 0);
}



void TSCWinCells::SortPersRunSC(bool byShare) {
  if (!H.Rows().RowCommandPrologue()) return;
  const TGridRect g = H.Table().Selection();
  TCMSel s{wcPersoane, g.Top, wcPersoane, g.Bottom};
  if (g.Left > wcPersoane || g.Right < wcPersoane) s.left = s.right = g.Left;
  const int fault = CMPersSelFault(*H.WorkRows(), s);
  // An empty persons column is told first; by share, an empty registrations
  // column next, before the selection is looked at.
  if (fault == 155) return void(ShowMsgVUD(fault, SCColCaptionLine(wcPersoane)));
  if (byShare) {
    bool any = false;
    for (int r = H.WorkRows()->FixedRows(); r < H.WorkRows()->RowCount() && !any; ++r) any = !H.WorkRows()->Cell(wcInscrieri, r).isEmpty();
    if (!any) return void(ShowMsgVUD(155, SCColCaptionLine(wcInscrieri)));
  }
  if (fault) return void(ShowMsgVUD(fault, SCColCaptionLine(wcPersoane)));
  TSCBulkCounts n;
  {
    TSCBarRun bar(H.Status().ProgressBar(), s.bottom - s.top + 1);
    n = SortPersSC(*H.WorkRows(), s.top, s.bottom, byShare, bar.Hook());
  }
  for (int r : n.ChangedRows) {
    // The open list windows of a sorted row take its new persons (and the
    // registrations pointing at them) from the row's record.
    if (TFormLstReg* w = FindFormLstReg(&H.Table(), r)) w->SetRecord(w->RowRecord());
    if (TFormLstPers* w = FindFormLstPers(&H.Table(), r)) w->ReloadFromGrid();
    if (TFormLstContest* w = FindFormLstContest(&H.Table(), r)) w->ReloadPersons();
  }
  if (n.Rows > 0) {
    if (H.FormCheck()) H.FormCheck()->ClearAllMsg();
  }
  H.ShowTableHint(SCText(9821, "Număr imobile pentru care au fost sortate persoanele: ... din ...")
                        .replace(QStringLiteral("... din ..."), QStringLiteral("%1 din %2").arg(n.Count).arg(n.Selected)),
                    0, true, false, 0);
}

void TSCWinCells::ToolButtonAddDeedClick() {
  if (!H.Rows().RowCommandPrologue()) return;
  if (!H.Table().HasRowsSelected()) return void(ShowMsgVUD(1590));
  H.Checks().GuardsSC().SetAttachBaseDirs(H.Checks().WorkDataSC(), true);
  TDeed deed;
  bool accNoData = false, modified = false;
  if (!ShowFormIntDeed(H.DialogParent(), H.Options().JudBox()->currentText(), true, deed, accNoData, modified)) return;
  const TGridRect s = H.Table().Selection();
  int n = 0;
  {
    TSCBarRun bar(H.Status().ProgressBar(), s.Bottom - s.Top + 1);
    // Each row's deeds shown as it takes the deed.
    n = AddDeedCM(*H.WorkRows(), s.Top, s.Bottom, deed, accNoData, [this, &bar](int r) {
      H.Table().SetCol(wcActe);
      H.Table().SetRow(r);
      H.Table().repaint();
      bar.Step();
    });
  }
  if (n > 0) {
    if (H.FormCheck()) H.FormCheck()->ClearAllMsg();
  }
  H.ShowTableHint(SCText(9822, "Număr acte adăugate: ...").replace(QStringLiteral("..."), QString::number(s.Bottom - s.Top + 1)),
                    0, true, false, 0);
}

void TSCWinCells::CarryPersonsSC(int row, const QString& persons) {
  TPersonList l;
  if (persons.isEmpty() || !l.LoadFromCsvString(persons, u',')) return;
  TSCCarryCounts total;
  TSCCarryState state;  // an answer for all holds for every person of the list
  bool any = false;
  bool asked = false;  // the first question centred, the next where the last stood
  for (int i = 0; i < l.Count() && !total.Cancelled; ++i) {
    const auto ask = [this, &asked](int q, int r, const QString& name, const QString& cnp, bool& all) {
      H.Table().SetCol(wcPersoane);
      H.Table().SetRow(r);
      const QString text = q == 316 ? GetQuestionVUD(316, QString::number(r), name)
                                     : GetQuestionVUD(317, QString::number(r), name, cnp);
      const int answer = MsgSink().ShowMsgCont(asked, true, text, true, all);
      asked = true;
      return answer;
    };
    TSCCarryWindows windows;
    windows.RegsChanged = [this](int r, const QString& pers, const QString& regs) {
      if (TFormLstReg* w = FindFormLstReg(&H.Table(), r)) {
        w->raise();
        if (AskQuestionVUD(3811) == mrYes) {
          w->SetStrPers(pers);
          w->SetStrReg(regs);
          w->SetRegsToGrids(regs);
          w->SetModified(false);
        }
      }
    };
    windows.PersChanged = [this](int r, const QString&) {
      if (TFormLstPers* w = FindFormLstPers(&H.Table(), r)) {
        w->raise();
        if (AskQuestionVUD(3810) == mrYes) w->ReloadFromGrid();
      }
    };
    const TSCCarryCounts c = ReplacePersInOtherRows(*H.WorkRows(), l.GetPerson(i), row,
                                                      GenValueOptVUD.OptSectCad.SchCnfNumePers, ask, windows, &state);
    total.Replaced += c.Replaced, total.Rectified += c.Rectified, total.Cancelled = c.Cancelled;
    any = any || c.Asked > 0;
  }
  if (any)
    H.ShowTableHint(SCText(9823, "Număr persoane înlocuite: ...").replace(QStringLiteral("..."), QString::number(total.Replaced)) +
                          u'\n' +
                          SCText(9824, "Număr înscrieri rectificate: ...").replace(QStringLiteral("..."), QString::number(total.Rectified)),
                      0, true, false, 0);
}

QWidget* TSCWinCells::OpenContestsSC(int row) {
  if (H.IsProcessBusy() || !H.Editor().IsDataRow(row)) return nullptr;
  HideHintsSC();
  TSCContestOpen o;
  o.NrSect = H.Options().Panel().NrSectCad;
  o.IdTeren = H.WorkRows()->Cell(wcIdTeren, row);
  o.PersAut = H.Options().PanelPersAut().GetNumePrenume(false);
  o.IdxJud = H.Address().Jud();
  o.Siruta = H.Address().SelSiruta();
  o.Opt = GenValueOptVUD.OptSectCad.OptContest;
  o.Marker = GenValueOptVUD.ChMarc;
  o.SectorFile = H.Editor().CurFileSC();
  // The window reads the row's property, persons and contests from the
  // work's document.
  return OpenFormLstContest(
      &H.Table(), row, o, [this](QWidget* w, int r, const TRowPart& contests) { OnContestSaved(w, r, contests); },
      RowDocumentSC());
}

void TSCWinCells::OnContestSaved(QWidget*, int row, const TRowPart& contests) {
  // Through the row's record: one command, none when the cell already holds
  // what the contests write.
  if (!WriteRowPartRecorded(*H.WorkRows(), row, contests)) return;
  H.ForgetCellHints(wcContestatii);
}

}  // namespace plovit::cadastre::gui
