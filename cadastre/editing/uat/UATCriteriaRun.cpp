#include "UATCriteriaRun.h"

#include "FileDocCad.h"
#include "FileUAT.h"
#include "FilterImob.h"
#include "MsgVUD.h"
#include "ProcessFlag.h"
#include "QuerySC.h"

namespace plovit::cadastre::editing {

TCriteriaResultUAT RunCriteriaSearchUAT(sc::TUATReportRun& run, TFileUAT& uat, const TFilterImob& filter,
                                        const TCriteriaRunUAT& opt, sc::TProcessButtonSC* button) {
  TCriteriaResultUAT res;
  if (filter.IsEmpty()) {
    if (filter.ClearMsgAnt) sc::ClearAllMsgSC();
    res.End = TCriteriaEndUAT::EmptyFilter;
    return res;
  }
  if (uat.ImobCount() == 0) {
    // The process starts and ends; nothing is written.
    if (filter.ClearMsgAnt) sc::ClearAllMsgSC();
    res.End = TCriteriaEndUAT::NoProperty;
    return res;
  }
  run.Begin(QStringLiteral("IMOBILE IDENTIFICATE"), button, filter.ClearMsgAnt);
  run.AddHeader(QString::fromUtf8("Număr total criterii de căutare: %1").arg(filter.CountFilter()));
  run.AddHeader(QString::fromUtf8("Condiţia logică: ") +
                (filter.LogConditAND ? QString::fromUtf8("ŞI") : QStringLiteral("SAU")));
  run.AddEmptyLine();
  sc::BeginUpdateMsgSC(false);
  for (int row = 1; row < uat.Sectors().RowCount(); ++row) {
    if (!run.Step()) break;
    if (uat.Sectors().RowIsEmpty(row)) continue;
    const QString written = uat.Sectors().Cell(kUATColFile, row);
    const QString file = uat.SectorFile(row);
    if (file.isEmpty()) {
      if (!written.isEmpty()) run.NoteUnreadFile(row, written, QString::fromUtf8("fişierul nu există"));
      continue;
    }
    TFileDocCad work(true);
    QString why;
    bool ok;
    if (opt.IsHeld && opt.IsHeld(file)) {
      ok = opt.ReadHeld && opt.ReadHeld(row, file, work, why);
      if (!ok && why.isEmpty()) why = QString::fromUtf8("fişierul este deschis într-un editor de sector");
    } else {
      int32_t ver = 0;
      const TReadResult read = work.LoadFromSCxmlFileToStrArray(file, false, ver);
      ok = bool(read);
      if (!ok) why = read.reason.isEmpty() ? GetMsgVUD(read.msgNo) : read.reason;
    }
    if (!ok) {
      run.NoteUnreadFile(row, written, why);
      continue;
    }
    BuildPropertyCriteria(uat.Sectors().Cell(2, row), &filter, nullptr, &work, uat.Progress(), {true, row, file},
                          res.Found, res.Examined, opt.ImobileSel, ProcessRunning);
    if (auto* v = sc::MsgListViewSC()) v->ProcessEvents();
  }
  sc::EndUpdateMsgSC(false, opt.ExpandAll);
  if (run.Stopped() || !run.Step()) {
    run.Finish({});
    res.End = TCriteriaEndUAT::Stopped;
    return res;
  }
  res.Summary = QString::fromUtf8("Număr imobile identificate: %1 din %2").arg(res.Found).arg(res.Examined);
  run.Finish({res.Summary}, opt.ExpandAll);
  return res;
}

}  // namespace plovit::cadastre::editing
