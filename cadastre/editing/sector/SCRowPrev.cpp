// The row of the sector table read and checked for its previews, and its
// test before Google Earth.
#include "SCRowPrev.h"

#include "Contested.h"
#include "DeedList.h"
#include "FileDocCad.h"
#include "GenCMRules.h"
#include "GenSCRules.h"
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
  if (id.isEmpty()) return TSCRowPrevMsg{161, wcIdTeren, rowText};
  bool isInt = false;
  const qlonglong n = id.toLongLong(&isInt);
  if (!isInt || n < 1) return TSCRowPrevMsg{181, wcIdTeren, rowText};
  int points = 0;
  bool hasTeren = false;
  if (work.CheckTerenImobSC(row, points, hasTeren)) return {};
  if (rows.Cell(wcImobil, row).trimmed().isEmpty()) return TSCRowPrevMsg{78, wcImobil, rowText};
  if (!hasTeren) return TSCRowPrevMsg{36, wcImobil, id};
  return TSCRowPrevMsg{points == 0 ? 55 : 56, wcImobil, QStringLiteral("TEREN"), id};
}

}  // namespace plovit::cadastre::editing
