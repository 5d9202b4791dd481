// The row of the sector table read and checked for its previews, and its
// test before Google Earth.
#include "SCRowPrev.h"

#include <QFileInfo>

#include <cstdio>

#include "Contested.h"
#include "DeedList.h"
#include "FileDocCad.h"
#include "GenCMRules.h"
#include "GenSCRules.h"
#include "FisaDateImob.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "RegCadAnx2.h"
#include "RegCadUI.h"
#include "SectorOutputsSC.h"
#include "Imobil.h"
#include "Parcela.h"
#include "PersonList.h"
#include "RegistrationList.h"
#include "WorkRecord.h"
#include "WorkRowStore.h"

namespace plovit::cadastre::editing {

namespace {

constexpr QChar kRowPrevCsv = u',';
// The operation kind the sector's checks validate with.
constexpr uint8_t kRowPrevSectorOper = 255;
// The scan of an attached file that does not exist (holders, deeds, contests).
bool RowPrevMissingScan(int msg) { return msg == 125 || msg == 126; }

TSCRowPrevCheck RowPrevFail(int msg, int col, const QString& a1 = {}, const QString& a2 = {},
                            const QString& a3 = {}) {
  TSCRowPrevCheck r;
  r.Error = TSCRowPrevMsg{msg, col, a1, a2, a3};
  return r;
}

}  // namespace

TSCRowPrevCheck CheckRowForPrev(const TWorkRowStore& rows, int row, bool validate, bool checkScans,
                                  bool omitMissingScans, int32_t sirsup, int8_t destTeren, TImobil& imob,
                                  TPersonList& persons, TDeedList& deeds, TRegistrationList& regs,
                                  TContestedList& contests) {
  TSCRowPrevCheck r;
  if (row < rows.FixedRows() || row >= rows.RowCount()) return r;
  const QString textImob = rows.Cell(wcImobil, row), textPers = rows.Cell(wcPersoane, row),
                textActe = rows.Cell(wcActe, row), textReg = rows.Cell(wcInscrieri, row),
                textCont = rows.Cell(wcContestatii, row);
  if (textImob.trimmed().isEmpty() || !rows.ReadProperty(row, imob)) return r;
  // The lists of the row's record; a blank cell leaves its list as it is.
  TWorkRecord rec;
  rows.ReadRecordParts(row, {TWorkRecord::rpPersons, TWorkRecord::rpDeeds, TWorkRecord::rpRegistrations}, rec);
  const auto reads = [&](const QString& text, TWorkRecord::TPart part, auto& list, auto& recPart) {
    if (text.trimmed().isEmpty()) return true;
    if (rec.Unread[size_t(part)]) return false;
    list = std::move(*recPart);
    return true;
  };
  if (!reads(textPers, TWorkRecord::rpPersons, persons, rec.Persons) ||
      !reads(textActe, TWorkRecord::rpDeeds, deeds, rec.Deeds) ||
      !reads(textReg, TWorkRecord::rpRegistrations, regs, rec.Registrations) ||
      (!textCont.trimmed().isEmpty() && !rows.ReadContested(row, contests)))
    return r;
  // The registrations' and contests' reference lists from the parts read
  // (none from a blank cell).
  regs.SetAllLists(&imob, textPers.trimmed().isEmpty() ? nullptr : &persons,
                   textActe.trimmed().isEmpty() ? nullptr : &deeds);
  contests.SetImobList(&imob);
  if (!validate) {
    r.Ok = true;
    return r;
  }
  const QString id = rows.Cell(wcIdTeren, row);
  TImobErr e;
  if (!imob.IsValidCoordParcele(kRowPrevSectorOper, id, e))
    return RowPrevFail(e.ErrNo, wcImobil, e.StrErr1, e.StrErr2, e.StrErr3);
  e.Reset();
  if (!imob.IsValidAll(kRowPrevSectorOper, true, sirsup, e) && !(omitMissingScans && RowPrevMissingScan(e.ErrNo))) {
    QString a1 = e.StrErr1, a2 = e.StrErr2, a3 = e.StrErr3;
    const int nr = e.ErrNo;
    if ((nr >= 212 && nr <= 219) || nr == 260 || nr == 2131) a1 = QString::number(e.IndexIU + 1), a2 = e.StrErr1, a3 = e.StrErr2;
    return RowPrevFail(nr, wcImobil, a1, a2, a3);
  }
  if (const TParcela* outline = rows.Outline(row); outline && outline->CountPoint() > 0) {
    const TParcela* land = imob.GetParcelaTeren();
    if (!land || !land->IsSamePoints(outline->LstPoint())) return RowPrevFail(249, wcImobil, id);
  }
  // The attention messages the row has not accepted: shown, not stopping.
  const QString accepted = rows.Cell(kSCColMsgAccept, row);
  TSCRowPrevMsg::TKind kind = TSCRowPrevMsg::DateImob;
  const auto warn = [&](int no, int col, const QString& a1, const QString& a2 = {}, const QString& a3 = {}) {
    if (!AcceptedMsgListHas(accepted, kRowPrevCsv, no)) r.Warnings.append(TSCRowPrevMsg{no, col, a1, a2, a3, kind});
  };
  imob.AtentDateParcele(kRowPrevSectorOper, true, row, 0, destTeren, imob.FNrTopo,
                        [&](int, int, int parc, int no, int32_t, const QString& t1, const QString& t2) {
                          if (no == 517)
                            warn(no, wcImobil, id, QString::number(parc), t1);
                          else if (no == 534)
                            warn(no, wcImobil, t1, id);
                          else
                            warn(no, wcImobil, id, t1, t2);
                        });
  kind = TSCRowPrevMsg::CooImob;
  imob.AtentCoordParcele(row, 0, [&](int, int, int, int, int, int no, int32_t, const QString& t1, const QString& t2) {
    warn(no, wcImobil, t1, t2);
  });
  {
    int i1 = -1, i2 = -1;
    int32_t no = 0, chk = 0;
    QString s1, s2;
    if (!persons.IsValidAll(checkScans, i1, i2, no, chk, s1, s2) && !(omitMissingScans && RowPrevMissingScan(no)))
      return RowPrevFail(no, wcPersoane, s1, s2);
  }
  {
    int i1 = -1, i2 = -1, errCol = -1;
    int32_t no = 0, chk = 0;
    QString s1, s2;
    if (!deeds.IsValidAll(kRowPrevSectorOper, checkScans, i1, i2, errCol, no, chk, s1, s2) &&
        !(omitMissingScans && RowPrevMissingScan(no)))
      return RowPrevFail(no, wcActe, s1, s2);
    kind = TSCRowPrevMsg::DateList;
    deeds.AtentDate(checkScans, wcActe, row, [&](int w, int col, int, int, int, int32_t, const QString& t) {
      warn(w, col, t);
    });
  }
  if (!textReg.trimmed().isEmpty()) {
    int i1 = -1, i2 = -1, no = 0;
    int32_t chk = 0;
    QString s1, s2;
    if (!regs.IsValidAll(i1, i2, no, chk, s1, s2)) return RowPrevFail(no, wcInscrieri, s1, s2);
    regs.AtentDate(wcInscrieri, row, [&](int w, int col, int, int, int, int32_t, const QString& t) { warn(w, col, t); });
  }
  if (!textCont.trimmed().isEmpty()) {
    int i1 = -1, i2 = -1, no = 0;
    int32_t chk = 0;
    QString s1, s2;
    if (!contests.IsValidAll(checkScans, i1, i2, no, chk, s1, s2) && !(omitMissingScans && RowPrevMissingScan(no)))
      return RowPrevFail(no, wcContestatii, s1, s2);
  }
  r.Ok = true;
  return r;
}

TSCRowPrevMsg CheckRowForGESC(const TFileDocCad& work, int row) {
  const TWorkRowStore& rows = work.Rows();
  if (row < rows.FixedRows() || row >= rows.RowCount() || rows.RowIsEmpty(row)) return {};
  const QString id = rows.Cell(wcIdTeren, row).trimmed();
  const QString rowText = QString::number(row);
  if (id.isEmpty()) return TSCRowPrevMsg{161, wcIdTeren, rowText, {}, {}};
  bool isInt = false;
  const qlonglong n = id.toLongLong(&isInt);
  if (!isInt || n < 1) return TSCRowPrevMsg{181, wcIdTeren, rowText, {}, {}};
  int points = 0;
  bool hasTeren = false;
  if (work.CheckTerenImobSC(row, points, hasTeren)) return {};
  if (rows.Cell(wcImobil, row).trimmed().isEmpty()) return TSCRowPrevMsg{78, wcImobil, rowText, {}, {}};
  if (!hasTeren) return TSCRowPrevMsg{36, wcImobil, id, {}, {}};
  return TSCRowPrevMsg{points == 0 ? 55 : 56, wcImobil, QStringLiteral("TEREN"), id, {}};
}

int WriteRowPrevDocsSC(const TFileDocCad& work, const TSCPrevDocsIn& in, TImobil& imob, TPersonList& persons,
                       TDeedList& deeds, TRegistrationList& regs, TContestedList& contests,
                       const std::function<int(const QString& pdf)>& open) {
  const QString id = imob.FIdTeren, sect = work.Info().SectNr;
  const auto target = [&](TPrevDocKind k, const QString& unit, const QString& building) {
    const QString wanted = in.Folder + PrevDocFileName(k, id, unit, sect, in.Uat, building);
    const QString pdf = MakeUniquePdfName(wanted);
    if (pdf.isEmpty()) ShowErrSaveFile(wanted);
    return pdf;
  };
  // The writers say which file they could not write; a file missing after
  // a writer's success is said here. One message for one failure.
  const auto failed = [](bool ok, const QString& pdf) {
    if (ok && QFileInfo(pdf).isFile()) return false;
    if (ok) ShowErrSaveFile(pdf);
    return true;
  };
  int opened = 0;
  if (in.Register) {
    TRegCadAnx2 reg;
    SetPropToRtfWriterAnx2(reg, work);
    InitRtfWriterAnx2(reg, work);
    AddPageToRtfWriterAnx2(reg, work, in.AddCategFol, in.AddAdrTarPar, in.AddAdrExtrav, in.AddAdrIntrav, persons, deeds,
                           regs, contests, imob);
    const QString pdf = target(TPrevDocKind::PagRegistru, QString(), QString());
    const bool ok = !pdf.isEmpty() && SaveRtfWriterAnx2(reg, work, false, true, false, QString(), pdf);
    DoneRtfWriterAnx2(reg);
    if (failed(ok, pdf)) return opened;
    opened += open(pdf);
    for (int k = 0; k < imob.Parcele.Count(); ++k) {
      const TParcela* p = imob.Parcele.GetParcela(k);
      if (!p || p->IsTeren() || p->ConstrInfo().LstIUinfo.isEmpty()) continue;
      const QString pdfUI = target(TPrevDocKind::RegistruUI, QString(), p->Nume());
      if (failed(!pdfUI.isEmpty() && SaveRegCadImobUI(reg, work, false, true, false, QString(), pdfUI, id, persons,
                                                      deeds, regs, contests, p),
                 pdfUI))
        return opened;
      opened += open(pdfUI);
    }
    return opened;
  }
  TDocCadOut out;
  SetPngHexLst(out, work);
  const auto sheet = [&](const QString& pdf, int ic, int iu) {
    int nrError = 0;
    QString m1, m2;
    const bool ok = !pdf.isEmpty() && SaveFisaDateImob(out, work, false, true, false, QString(), pdf, persons, deeds,
                                                       regs, contests, imob, ic, iu, nrError, m1, m2);
    for (const QString& w : out.Warnings) std::fprintf(stderr, "Plovit: %s\n", qPrintable(w));
    out.Warnings.clear();
    switch (nrError) {
      case 0: break;
      case 1: ShowMsgVUD(246); return false;
      case 2: ShowMsgVUD(2460, m1, m2); return false;
      case 5:
        if (!in.OmitScans) {
          ShowMsgVUD(2461, m1, m2);
          return false;
        }
        break;
      case 6: ShowMsgVUD(2462, m1, m2); return false;
      case 7: ShowMsgVUD(2463, m1); return false;
      default: ShowErrSaveFile(pdf); return false;
    }
    if (failed(ok, pdf)) return false;
    opened += open(pdf);
    return true;
  };
  if (!sheet(target(TPrevDocKind::FisaImob, QString(), QString()), -1, -1)) return opened;
  if (imob.Parcele.CountConstrTotalUI() <= 0 || (imob.FNrIE.isEmpty() && imob.FNrCF.isEmpty())) return opened;
  for (int ic = 0; ic < imob.Parcele.Count(); ++ic) {
    const TParcela* p = imob.Parcele.GetParcela(ic);
    if (!p || p->IsTeren()) continue;
    for (int iu = 0; iu < p->ConstrInfo().LstIUinfo.size(); ++iu) {
      TIUinfo u = p->ConstrInfo().LstIUinfo[iu];
      if (!u.IsValid(uint8_t(14))) continue;
      if (!sheet(target(TPrevDocKind::FisaUI, u.GetImobName(id), QString()), ic, iu)) return opened;
    }
  }
  return opened;
}

}  // namespace plovit::cadastre::editing
