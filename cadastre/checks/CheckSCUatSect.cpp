// Groups 7 and 8 of a UAT run, on the user-interface thread: what the unit
// table and its sector files hold twice (sector rows, the properties inside
// one sector file and across two, the contours' point names), and the check
// of every sector file by a sector checker of its own, summed up in one line
// per sector with the counts of its messages. A sector whose run ended
// complete and without error is stamped as passed (column 4's tag made
// negative); a stopped or failed run stamps nothing.
#include <QCoreApplication>
#include <QFileInfo>

#include "CheckGridSC.h"
#include "CheckSCRowCmds.h"
#include "FctStr.h"
#include "FileDocCad.h"
#include "MsgSink.h"
#include "Parcela.h"
#include "VudGlobals.h"
#include "WorkPathsVUD.h"
#include "WorkRowStore.h"

namespace plovit::cadastre::sc {

namespace {

// The value, or one of its comma-separated parts, is in the list.
bool IsAccepted(const QString& value, const QStringList& list) {
  if (list.isEmpty()) return false;
  if (list.contains(value)) return true;
  for (const QString& part : value.split(QLatin1Char(',')))
    if (list.contains(part.trimmed())) return true;
  return false;
}

void AddFields(QStringList& list, const QString& text) {
  for (const QString& f : text.split(QLatin1Char(',')))
    if (!f.isEmpty() && !list.contains(f)) list << f;
}

// What one sector file holds of its properties (in file order).
struct TSectProps {
  bool Loaded = false;
  QString File;
  QStringList IdTer, NrIE, NrCF, NrCad;
  std::vector<TMinMaxRec> Lim;
  int Count() const { return int(IdTer.size()); }
};

// The program-wide values a sector run reads, put back on every path.
struct TSectGlobalsGuard {
  bool WorkWithPts = GWorkWithPts;
  QString WorkFileSC = GWorkFileSC, DirScanDocs1 = BaseDirAttach1;
  ~TSectGlobalsGuard() {
    GWorkWithPts = WorkWithPts;
    GWorkFileSC = WorkFileSC;
    BaseDirAttach1 = DirScanDocs1;
  }
};

// The values each kind of number may hold twice.
struct TOmitDbl {
  const QStringList &NrIE, &NrCF, &NrCad;
};

// One sector file's properties into p, the values it lets stand twice added
// to the lists. False when the file could not be read (p then empty).
bool LoadSectProps(const QString& file, TSectProps& p, QStringList& omitIE, QStringList& omitCad,
                   QStringList& omitCF) {
  TFileDocCad doc(true);
  int32_t count = 0;
  if (!doc.LoadColFromSCxmlFile(file, p.IdTer, p.NrIE, p.NrCF, p.NrCad, p.Lim, count)) {
    p = TSectProps{};
    return false;
  }
  p.Loaded = true;
  p.File = file;
  AddFields(omitIE, doc.Info().OmitDblNrIE);
  AddFields(omitCad, doc.Info().OmitDblNrCad);
  AddFields(omitCF, doc.Info().OmitDblNrCF);
  return true;
}

// Properties a and b of one sector file, on pass 0 to 3 (land identifiers,
// IE, CF with the cadastral number, cadastral numbers): the message's number
// when they hold the same (0 when not) and its values.
int SameInsideFile(int pass, const TSectProps& p, int a, int b, const TOmitDbl& omit, QString& v1, QString& v2) {
  int nr = 0;
  switch (pass) {
    case 0:
      if (!p.IdTer[a].isEmpty() && p.IdTer[a] == p.IdTer[b]) nr = 2851, v1 = p.IdTer[a];
      break;
    case 1:
      if (!p.NrIE[a].isEmpty() && p.NrIE[a] == p.NrIE[b] && !IsAccepted(p.NrIE[a], omit.NrIE))
        nr = 2852, v1 = p.NrIE[a];
      break;
    case 2:
      if (!p.NrCF[a].isEmpty() && p.NrCF[a] == p.NrCF[b] && p.NrCad[a] == p.NrCad[b] &&
          !IsAccepted(p.NrCF[a], omit.NrCF))
        nr = p.NrCad[a].isEmpty() ? 2854 : 2853, v1 = p.NrCF[a], v2 = p.NrCad[a];
      break;
    default:
      if (!p.NrCad[a].isEmpty() && p.NrCad[a] == p.NrCad[b] && !IsAccepted(p.NrCad[a], omit.NrCad))
        nr = 2855, v1 = p.NrCad[a];
      break;
  }
  return nr;
}

// Property a of one sector file and b of another, on the same passes.
int SameAcrossFiles(int pass, const TSectProps& p, int a, const TSectProps& q, int b, const TOmitDbl& omit, QString& v,
                    QString& v2) {
  int nr = 0;
  switch (pass) {
    case 0:
      if (!p.IdTer[a].isEmpty() && p.IdTer[a] == q.IdTer[b]) nr = 2846, v = p.IdTer[a];
      break;
    case 1:
      if (!p.NrIE[a].isEmpty() && p.NrIE[a] == q.NrIE[b] && !IsAccepted(p.NrIE[a], omit.NrIE))
        nr = 2847, v = p.NrIE[a];
      break;
    case 2:
      if (!p.NrCF[a].isEmpty() && p.NrCF[a] == q.NrCF[b] && p.NrCad[a] == q.NrCad[b] &&
          !IsAccepted(p.NrCF[a], omit.NrCF))
        nr = q.NrCad[b].isEmpty() ? 2849 : 2848, v = p.NrCF[a], v2 = q.NrCad[b];
      break;
    default:
      if (!p.NrCad[a].isEmpty() && p.NrCad[a] == q.NrCad[b] && !IsAccepted(p.NrCad[a], omit.NrCad))
        nr = 2850, v = p.NrCad[a];
      break;
  }
  return nr;
}

}  // namespace

void TCheckGridSC::CheckDateDubleUAT() {
  if (!MayRun() || FModeVUD != tmUAT) return;
  const TPrincNodeType g = pntDateDuble;
  const auto stop = [&] {
    if (Poll(g, 7)) return false;
    EndGroup(g, false);
    return true;
  };
  // An error while the first error is to stop the run ends the test.
  const auto stopAtError = [&] {
    if (!StopAtFirstError()) return false;
    Stop();
    EndGroup(g, false);
    return true;
  };
  if (FToRow <= FFromRow) {
    EndGroup(g, true);
    return;
  }
  // 1. The sector rows: entities, numbers, files.
  const bool sameEntity = CheckDblOnCol(mtError, colIdEnt, 1650, {QStringLiteral("0")});
  if (stop() || (sameEntity && stopAtError())) return;
  {
    bool same = true;
    const QString first = FTable.Cell(colUatNrSect, FFromRow);
    for (int r = FFromRow + 1; r <= FToRow && same; ++r) same = FTable.Cell(colUatNrSect, r) == first;
    if (same) {
      const QString cap = FColCaptions.size() > size_t(colUatNrSect) && !FColCaptions[colUatNrSect].isEmpty()
                              ? FColCaptions[colUatNrSect]
                              : QStringLiteral("Nr. sector cadastral");
      AddMsg(g, mtError, colUatNrSect, 0, 1, 0, 0, 186, 0, cap);
      if (stopAtError()) return;
    } else if (CheckDblOnCol(mtError, colUatNrSect, 1661) && stopAtError()) {
      return;
    }
  }
  if (stop()) return;
  if (CheckDblOnCol(mtError, colUatFile, 1662) && stopAtError()) return;
  if (stop()) return;

  // 2. The properties of each sector file.
  std::vector<TSectProps> props(size_t(FTable.RowCount));
  int loaded = 0;
  for (int r = FFromRow; r <= FToRow; ++r) {
    if (stop()) return;
    const QString f = FTable.Cell(colUatFile, r);
    if (FTable.RowIsEmpty(r) || f.isEmpty()) continue;
    const QString file = ExpandSectorFileName(f);
    if (!QFileInfo(file).isFile()) continue;
    if (!LoadSectProps(file, props[size_t(r)], FLstOmitNrIEDbl, FLstOmitNrCadDbl, FLstOmitNrCFDbl)) continue;
    ++loaded;
    QCoreApplication::processEvents();
  }
  // The two lines under a message that name its properties (tree mode only).
  const auto childLines = [&](int r, int a, int s, int b, int sectCol) {
    if (!View()) return;
    for (const auto& [row, k] : {std::pair{r, a}, std::pair{s, b}}) {
      const TSectProps& p = props[size_t(row)];
      auto item = std::make_unique<TMsgItem>(g, mtCustom, 0, colUatNrSect, row, 1, row, 0, 0, true, sectCol, k + 1,
                                             p.File);
      item->IsChildLine = true;
      item->HasLimImob = true;
      item->LimImob = p.Lim[size_t(k)];
      AddLine(std::move(item), FillDots(TextSC(tscChildImob), {p.IdTer[k], FTable.Cell(colUatNrSect, row)}));
    }
  };

  const TOmitDbl omit{FLstOmitNrIEDbl, FLstOmitNrCFDbl, FLstOmitNrCadDbl};
  // 3. Inside one sector file: four passes, land identifiers, IE, CF with
  // the cadastral number, cadastral numbers.
  for (int pass = 0; pass < 4; ++pass) {
    for (int r = FFromRow; r <= FToRow; ++r) {
      const TSectProps& p = props[size_t(r)];
      if (!p.Loaded || p.Count() < 2) continue;
      for (int a = 0; a + 1 < p.Count(); ++a) {
        if (stop()) return;
        for (int b = a + 1; b < p.Count(); ++b) {
          QString v1, v2;
          const int nr = SameInsideFile(pass, p, a, b, omit, v1, v2);
          if (nr == 0) continue;
          if (nr == 2854) v2.clear();
          AddMsg(g, mtError, colUatNrSect, r, 1, -1, 0, nr, 0, RowText(r), v1, v2);
          childLines(r, a, r, b, pass == 0 ? colIdTeren : colImobil);
          if (stopAtError()) return;
        }
      }
    }
  }

  // 4. Between two sector files.
  if (loaded > 1) {
    for (int pass = 0; pass < 4; ++pass) {
      for (int r = FFromRow; r < FToRow; ++r) {
        const TSectProps& p = props[size_t(r)];
        if (!p.Loaded || p.Count() == 0) continue;
        for (int s = r + 1; s <= FToRow; ++s) {
          const TSectProps& q = props[size_t(s)];
          if (!q.Loaded || q.Count() == 0) continue;
          for (int a = 0; a < p.Count(); ++a) {
            if (stop()) return;
            for (int b = 0; b < q.Count(); ++b) {
              QString v;
              QString v2;
              const int nr = SameAcrossFiles(pass, p, a, q, b, omit, v, v2);
              if (nr == 0) continue;
              AddMsg(g, mtError, colUatNrSect, r, 1, s, 0, nr, 0, RowText(r), RowText(s), v,
                     nr == 2848 ? v2 : QString());
              childLines(r, a, s, b, pass == 0 ? colIdTeren : colImobil);
              if (stopAtError()) return;
            }
          }
        }
      }
    }
  }

  // 5. The contours' point names.
  if (FWorkWithPts && !FLstParc.empty()) {
    TMsgDlgType kind = mtError;
    const bool pairs = AcceptedKind(oetDblNmPts, kind);
    for (int r = FFromRow; r <= FToRow; ++r) {
      if (stop()) return;
      const TParcela* p = FLstParc[size_t(Slot(r))].get();
      if (!p) continue;
      int a = -1, b = -1;
      if (p->VerifNumeComune(a, b)) {
        AddMsg(g, mtError, colIdEnt, r, 1, r, 0, 1770, 0, p->GetPoint(a).GetStrNoPt(), RowText(r));
        if (stopAtError()) return;
      }
      if (!pairs) continue;
      for (int s = r + 1; s <= FToRow; ++s) {
        const TParcela* q = FLstParc[size_t(Slot(s))].get();
        if (!q) continue;
        int i1 = -1, i2 = -1;
        if (!p->VerifNumeComune(q, i1, i2)) continue;
        AddMsg(g, kind, colIdEnt, r, 1, s, 0, 1781, 0, RowText(r), RowText(s), p->GetPoint(i1).GetStrNoPt());
        if (kind == mtError && stopAtError()) return;
        break;
      }
    }
  }
  EndGroup(g, true);
}

void TCheckGridSC::CheckSectCadUAT(bool onlyGeometry, bool useSelectRow) {
  (void)useSelectRow;  // selecting the unit's row is the window's; the table has no selection
  if (!MayRun() || FModeVUD != tmUAT) return;
  const TPrincNodeType g = pntSectCad;
  TSectGlobalsGuard globals;
  if (FSectWorkWithPts) GWorkWithPts = *FSectWorkWithPts;
  const bool listMode = View() == nullptr;
  bool stopped = false;
  // Sector files missing or unreadable: each named once (by the data tests
  // when they ran), counted at the end.
  int notChecked = 0;
  for (int r = FFromRow; r <= FToRow; ++r) {
    const QString f = FTable.Cell(colUatFile, r);
    if (FTable.RowIsEmpty(r) || f.isEmpty()) continue;
    if (!Poll(g, 8)) {
      stopped = true;
      break;
    }
    const int64_t stamp = FUnitTable ? FUnitTable->CellTag(colUatFile, r) : 0;
    // The editors' silent checks leave out the sectors passed since their stamp.
    if (listMode && stamp < 0) continue;
    const QString file = ExpandSectorFileName(f);
    if (!QFileInfo(file).isFile()) {
      ++notChecked;
      if (onlyGeometry) AddSectFileFault(g, r, file, nullptr);
      continue;
    }
    const QString sectNr = FTable.Cell(colUatNrSect, r);
    auto summary = [&] {
      auto item = std::make_unique<TMsgItem>(g, mtCustom, 0, colUatNrSect, r, 1, r, 0, 0);
      item->IsMidNode = true;
      return item;
    };
    const QString caption = FillDots(TextSC(tscSector), {sectNr});
    TFileDocCad doc(true);
    int32_t ver = 0;
    if (const TReadResult read = doc.LoadFromXmlFile(file, ver); !read) {
      // The node without its mark tells that the sector was not examined.
      AddLine(summary(), caption);
      ++notChecked;
      if (onlyGeometry) AddSectFileFault(g, r, file, &read);
      continue;
    }
    if (!MayRun()) {
      AddLine(summary(), caption);
      stopped = true;
      break;
    }
    doc.SetDestTerenTypeToGrid();
    GWorkFileSC = file;
    BaseDirAttach1 = doc.Info().CaleActe;

    TCheckGridSC sector(tmSC);
    QStringList ie = FLstOmitNrIEDbl, cad = FLstOmitNrCadDbl, cf = FLstOmitNrCFDbl;
    AddFields(ie, doc.Info().OmitDblNrIE);
    AddFields(cad, doc.Info().OmitDblNrCad);
    AddFields(cf, doc.Info().OmitDblNrCF);
    sector.SetValues(doc.Info().Siruta, FSiruta, doc.Info().DestTerenType, ie.join(QLatin1Char(',')),
                     cad.join(QLatin1Char(',')), cf.join(QLatin1Char(',')));
    sector.SetAcceptGoluri(doc.Info().AcceptGoluri);
    sector.SetAcceptIzolate(false);
    sector.SetStopAtFirstError(false);
    sector.SetCounterVisible(false);
    TWorkRowStore& rows = doc.Rows();
    // A stop of the unit run reaches the sector run at its next poll.
    sector.SetParentRun(this);
    sector.PollHook = PollHook;
    bool sectorDone = false;
    sector.StartCheckAll(rows, rows.FixedRows(), rows.RowCount() - 1, int(FPriorityChkSC), false, !onlyGeometry,
                         true, false, Running(), false, [&](TCheckEngine*) { sectorDone = true; });
    sector.WaitForWorkers();
    QCoreApplication::processEvents();
    for (int i = 0; i < 100 && !sectorDone && sector.InRun(); ++i) QCoreApplication::processEvents();

    // Only a run that ended complete and without error earns the mark.
    const bool passed = sector.AllDone() && !sector.HasMessagesErr();
    AddLine(summary(), passed ? caption + QStringLiteral(": [\u2714]") : caption);
    if (passed && stamp > 0 && FUnitTable) {
      FUnitTable->SetCellTag(colUatFile, r, -stamp);
      FUnitTable->SetModified(true);
    }
    AddCounts(g, sector);
    UpdatePntNodeLocked(g, false, false);
    const auto countLine = [&](int count, TMsgDlgType kind, TTextSC id, bool bold) {
      if (count <= 0) return;
      // The count's place: the text up to its "...", the rest after the number.
      const QString full = TextSC(id);
      const int dots = full.indexOf(QStringLiteral("..."));
      const QString text = dots < 0 ? full : full.left(dots);
      const QString tail = dots < 0 ? QString() : full.mid(dots + 3);
      auto item = std::make_unique<TMsgItem>(g, kind, 0, colUatNrSect, r, 1, r, 0, 0, true, 0, 0, file);
      item->IsTriNode = true;
      if (bold) {
        item->IsPartBold = true;
        item->StrPartBold = text + QStringLiteral("<b>") + QString::number(count) + QStringLiteral("</b>") + tail;
      }
      AddLine(std::move(item), text + QString::number(count) + tail);
    };
    countLine(sector.CountMsgErr(), mtError, tscCountErr, true);
    countLine(sector.CountMsgErrAccept(), mtInformation, tscCountErrAccept, false);
    countLine(sector.CountMsgConfirm(), mtInformation, tscCountConfirm, false);
    countLine(sector.CountMsgAtent(), mtInformation, tscCountAtent, false);
    countLine(sector.CountMsgAtentAccept(), mtInformation, tscCountAtentAccept, false);
    if (!sector.AllDone() && !Running()) {
      stopped = true;
      break;
    }
    if (HasMessagesErr() && StopAtFirstError()) {
      Stop();
      stopped = true;
      break;
    }
  }
  if (notChecked > 0) {
    auto item = std::make_unique<TMsgItem>(g, mtCustom, 0, colUatFile, 0, 1, 0, 0, 0);
    AddLine(std::move(item), FillDots(TextSC(tscNotChecked), {QString::number(notChecked)}));
  }
  UpdatePntNodeLocked(g, false, false);
  if (!stopped) UpdatePntNodeLocked(g, false, true);
}

}  // namespace plovit::cadastre::sc
