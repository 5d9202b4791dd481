// The outputs of a UAT work gathered from its sector files: one sector file
// of chosen properties or of all of them, and the contestations of all
// sectors as CSV and as register lines. Each sector file is read into a
// short-lived work object; a file that is missing or does not read gives
// nothing. Every file is written beside the target and renamed, so a failed
// write leaves the old file as it was.
#include "FileUAT.h"

#include "AnsiCodec.h"
#include "DdaptConst.h"
#include "FctStr.h"
#include "FileDocCad.h"
#include "FisUtil.h"
#include "Imobil.h"
#include "ModelSettings.h"
#include "MsgVUD.h"
#include "ProcessFlag.h"
#include "WorkReadShow.h"
#include "SafeSave.h"
#include "StrList.h"
#include "TextNormVUD.h"
#include "UtilLstStr.h"
#include "UtilStream.h"
#include "VudGlobals.h"

#include <QDate>
#include <QFileInfo>

#include <algorithm>
#include <set>

namespace plovit::cadastre {

namespace {

// A sector file read into reader (emptied first); true on success.
bool WorkOutUatRead(const QString& file, bool readToParc, TFileDocCad& reader) {
  reader.Info().Clear();
  reader.ClearStringsGrid();
  int32_t ver = 0;
  const TReadResult r = reader.LoadFromSCxmlFileToStrArray(file, readToParc, ver);
  ShowWorkUnreadable(file, r);
  return r.Ok();
}

// The land destination of rec becomes mixed when another file's differs.
void WorkOutUatMergeDest(TInfo& rec, const TInfo& file) {
  if (rec.DestTerenType != file.DestTerenType && rec.DestTerenType != 2) rec.SetDestTerenMixt();
}

// The record of a file gathered from the properties of several sector files.
void WorkOutUatSeveralFiles(TInfo& rec, const TInfoUAT& uat) {
  rec.ImobImprej.clear();
  rec.CategFol.clear();
  rec.MentTeren.clear();
  rec.DwgFile.clear();
  rec.LucrNr.clear();
  rec.OmitDblNrIE = uat.OmitDblNrIE;
  rec.OmitDblNrCad = uat.OmitDblNrCad;
  rec.OmitDblNrCF = uat.OmitDblNrCF;
  rec.SetAcceptGoluri(false);
  rec.SetDataLucr(QDate::currentDate());
}

void WorkOutUatSetReason(QString* reason, const QString& text) {
  if (reason) *reason = text;
}

// Text in the ANSI code page: the comma-below letters become their cedilla
// forms, and the double prime the records keep for a quote the closing
// double quote the code page holds; what it still cannot hold is listed in
// missing.
QByteArray WorkOutUatAnsi(QString text, QString& missing) {
  text.replace(QChar(0x0219), QChar(0x015F)).replace(QChar(0x0218), QChar(0x015E));
  text.replace(QChar(0x021B), QChar(0x0163)).replace(QChar(0x021A), QChar(0x0162));
  text.replace(QChar(0x2033), QChar(0x201D));
  bool lossless = true;
  QByteArray bytes = AnsiEncode(text, &lossless);
  if (!lossless) {
    std::set<char32_t> seen;
    for (char32_t c : text.toUcs4()) {
      if (seen.count(c)) continue;
      seen.insert(c);
      bool ok = true;
      const QString one = QString::fromUcs4(&c, 1);
      AnsiEncode(one, &ok);
      if (!ok) missing += one;
    }
  }
  return bytes;
}

}  // namespace

bool TFileUAT::SaveSelectedToSCxmlFile(const QString& fileName, const std::vector<TFileRowIdx>& items,
                                       QString* reason) {
  if (items.empty()) {
    WorkOutUatSetReason(reason, QStringLiteral("No property was chosen."));
    return false;
  }
  bool oneFile = true;
  for (const TFileRowIdx& it : items) oneFile = oneFile && it.File == items.front().File;
  TInfo rec;
  rec.Clear();
  TWorkProgressRun run(FProgress, int(items.size()));
  TFileDocCad out(true), reader(true);
  out.SetStringsGridColsSize(kSectorColCount);
  out.SetStringsGridRowsSize(1);
  QString prevFile, sectText;
  QStringList sectNrs;
  bool readOne = false;
  for (size_t i = 0; i < items.size(); ++i) {
    if (!ProcessRunning.load()) {
      WorkOutUatSetReason(reason, QStringLiteral("Stopped; nothing was written."));
      return false;
    }
    if (FProgress) FProgress->Step();
    const TFileRowIdx& it = items[i];
    if (i == 0 || it.File != prevFile) {
      // A file that is missing or does not read leaves the reader empty, so
      // its items copy nothing (and never a row of the previous file).
      if (QFileInfo(it.File).isFile() && WorkOutUatRead(it.File, true, reader)) {
        if (!readOne) {
          rec = reader.Info();
          sectText = oneFile ? QString() : reader.Info().SectNr;
          readOne = true;
        } else if (!oneFile) {
          sectText = reader.Info().SectNr;
          WorkOutUatMergeDest(rec, reader.Info());
        }
        sectNrs.append(reader.Info().SectNr);
      } else {
        reader.Info().Clear();
        reader.ClearStringsGrid();
      }
      prevFile = it.File;
    }
    reader.AddImobileTo(it.Row, sectText, out);
  }
  // A stop asked for while the last property was copied still counts.
  if (!ProcessRunning.load()) {
    WorkOutUatSetReason(reason, QStringLiteral("Stopped; nothing was written."));
    return false;
  }
  if (out.CountImobile() < 1) {
    WorkOutUatSetReason(reason, QStringLiteral("None of the chosen properties could be read."));
    return false;
  }
  rec.SetPersAut(FInfo.PersAut);
  if (!oneFile) {
    WorkOutUatSeveralFiles(rec, FInfo);
    rec.SectNr = sectNrs.join(QChar(cadastre::ChSepComma));
  }
  out.Info() = rec;
  return out.SaveToSCxmlFileFromStrArray(fileName, false, reason);
}

bool TFileUAT::SaveAllToFileSC(TFileDocCad* fileSC) {
  if (!fileSC) return false;
  if (FProgress) FProgress->Start(ImobCountFromGrid());
  fileSC->SetStringsGridColsSize(kSectorColCount);
  fileSC->SetStringsGridRowsSize(1);
  const bool several = FSectors->RowCount() - 1 > 1;
  TInfo rec;
  rec.Clear();
  // The record is that of the first sector file read: a first row whose file
  // is missing or unreadable gives no record of its own, and the work would
  // otherwise name no administrative unit (and a mixed land of a cleared one).
  bool haveRec = false;
  for (int row = 1; row < FSectors->RowCount(); ++row) {
    if (!ProcessRunning.load()) return false;
    if (FSectors->RowIsEmpty(row)) continue;
    // the table shows the sector whose file is read
    FSectors->SelectCell(kUATColFile, row);
    const QString file = SectorFile(row);
    if (file.isEmpty()) continue;
    TFileDocCad reader(true);
    if (!WorkOutUatRead(file, true, reader) || reader.CountImobile() < 1) continue;
    if (!haveRec) {
      rec = reader.Info();
      haveRec = true;
    } else if (several) {
      WorkOutUatMergeDest(rec, reader.Info());
      rec.SectNr = QStringLiteral("UAT");
    }
    for (int r = reader.GetFirstRow(); r <= reader.GetLastRow(); ++r) {
      if (!ProcessRunning.load()) return false;
      if (FProgress) FProgress->Step();
      reader.AddImobileTo(r, reader.Info().SectNr, *fileSC);
    }
  }
  if (fileSC->CountImobile() < 1 || !ProcessRunning.load()) return false;
  rec.SetPersAut(FInfo.PersAut);
  if (several) WorkOutUatSeveralFiles(rec, FInfo);
  fileSC->Info() = rec;
  return true;
}

bool TFileUAT::SaveAllToSCxmlFile(const QString& fileName, QString* reason) {
  TWorkProgressRun run(FProgress, 0);
  TFileDocCad out(true);
  if (!SaveAllToFileSC(&out)) {
    WorkOutUatSetReason(reason, ProcessRunning.load() ? QStringLiteral("The sector files hold no property.")
                                                      : QStringLiteral("Stopped; nothing was written."));
    return false;
  }
  return out.SaveToSCxmlFileFromStrArray(fileName, false, reason);
}

bool TFileUAT::SaveContestToCsv(const QString& fileName, QChar chCsv, const cadastre::TOptContest& optContest,
                                QString* reason) {
  TWorkProgressRun run(FProgress, ImobCountFromGrid());
  QStringList lines;
  int index = 1;
  for (int row = 1; row < FSectors->RowCount(); ++row) {
    if (!ProcessRunning.load()) break;
    const QString file = SectorFile(row);
    if (file.isEmpty()) continue;
    TFileDocCad reader(true, nullptr, FProgress);
    if (WorkOutUatRead(file, false, reader))
      reader.AddContestToCsvList(chCsv, optContest.ElimDiaStari, lines, index);
  }
  if (!ProcessRunning.load()) {
    WorkOutUatSetReason(reason, QStringLiteral("Stopped; nothing was written."));
    return false;
  }
  if (lines.isEmpty()) {
    // Told here: no reason is left for the caller to tell again.
    WorkOutUatSetReason(reason, QString());
    ShowMsgVUD(736);
    return false;
  }
  WorkSortLogical(lines);
  const QString e;
  lines.prepend(JoinCsvFieldsOpenArray(
      chCsv, {QStringLiteral("Nr. Crt"), QStringLiteral("Data Doc Inregistrare"), QStringLiteral("Nr Doc Solutionare"),
              QStringLiteral("Data Doc Solutionare"), QStringLiteral("CNP Contestatar"),
              QStringLiteral("Nume Contestatar"), QStringLiteral("Prenume Contestatar"),
              QStringLiteral("Cadgen Number Imobil"), QStringLiteral("Stare Contestatie"),
              QStringLiteral("Contestatii")}));
  lines.prepend(JoinCsvFieldsOpenArray(chCsv, {QStringLiteral("sep"), QStringLiteral("here"), e, e, e, e, e, e, e, e}));
  if (!CheckFileWritable(fileName, 0, false)) {
    WorkOutUatSetReason(reason, QStringLiteral("\"%1\" is in use; it was not written.").arg(fileName));
    return false;
  }
  QString missing;
  const QByteArray bytes = WorkOutUatAnsi(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"), missing);
  bool createFailed = false;
  TSaveResult res;
  if (!WriteFileSafely(fileName, bytes, createFailed, &res)) {
    WorkOutUatSetReason(reason, res.Reason.isEmpty() ? QStringLiteral("\"%1\" could not be written.").arg(fileName)
                                                     : res.Reason);
    return false;
  }
  WorkOutUatSetReason(reason, missing.isEmpty()
                                  ? QString()
                                  : QStringLiteral("The code page of the file has no \"%1\"; written as \"?\".")
                                        .arg(missing));
  return true;
}

bool TFileUAT::SaveContestToLst(QChar chCsv, const cadastre::TOptContest& optContest, QStringList* lstStr,
                                QString& allNrSect) {
  (void)optContest;
  allNrSect.clear();
  if (!lstStr) return false;
  TWorkProgressRun run(FProgress, ImobCountFromGrid());
  TStringList sects;
  for (int row = 1; row < FSectors->RowCount(); ++row) {
    if (!ProcessRunning.load()) return false;
    const QString file = SectorFile(row);
    if (file.isEmpty()) continue;
    TFileDocCad reader(true, nullptr, FProgress);
    if (WorkOutUatRead(file, false, reader) && reader.AddContestToRegList(chCsv, lstStr))
      ListAddStr(reader.Info().SectNr, &sects, false, false);
  }
  QStringList nrs;
  for (int i = 0; i < sects.Count(); ++i) nrs.append(sects.Strings(i));
  WorkSortLogical(nrs);
  TStringList sorted(nrs);
  ListJoinNumberRuns(&sorted, QStringLiteral("-"));
  allNrSect = ListJoinText(cadastre::SepEnum, cadastre::SepFinEnum, &sorted);
  WorkSortLogical(*lstStr);
  return true;
}

void TFileUAT::GetInfoTitleParcList(TInfoTitleParcList* infoTitleParcList, const TInfoTitleList* infoTitleList,
                                    const bool& continueExec, const TUnreadFile& unread) {
  if (!infoTitleParcList || !infoTitleList || FSectors->IsEmpty()) return;
  infoTitleParcList->Clear();
  // A property gives one link mostly: room for them all at once (the count is
  // the table's, which a hand may have changed: a room never filled takes
  // address space only, and no more than a million links' worth).
  infoTitleParcList->Reserve(std::min(ImobCountFromGrid(), 1 << 20));
  for (int row = 1; row < FSectors->RowCount() && continueExec; ++row) {
    if (FSectors->RowIsEmpty(row)) continue;
    const QString file = SectorFile(row);
    if (file.isEmpty()) {
      const QString written = FSectors->Cell(kUATColFile, row);
      if (unread && !written.isEmpty()) unread(row, written, QString::fromUtf8("fişierul nu există"));
      continue;
    }
    TFileDocCad reader(true);
    QStringList idTeren, supMas, tarla, parcela, nrTitlu, descImob;
    int32_t count = 0;
    const TReadResult read =
        reader.LoadColsFromSCxmlFile(file,
                                     {.IdTeren = &idTeren, .SupMas = &supMas, .Tarla = &tarla, .Parcela = &parcela,
                                      .NrTitlu = &nrTitlu, .DescImob = &descImob},
                                     count);
    if (!read) {
      if (unread) unread(row, FSectors->Cell(kUATColFile, row), read.reason.isEmpty() ? GetMsgVUD(read.msgNo) : read.reason);
      continue;
    }
    for (int n = 0; n < count && continueExec; ++n) {
      if (FProgress) FProgress->Step();
      const QString titles = nrTitlu.value(n);
      if (titles.isEmpty()) continue;
      TStringList lst;
      SplitListToStrings(titles, &lst, true);
      const QString desc = descImob.value(n);
      if (lst.Count() == 1 && desc.isEmpty()) {
        infoTitleParcList->AddFrom(idTeren.value(n), lst.Strings(0), tarla.value(n), parcela.value(n), n + 1, row,
                                   StrToRealOr0(StrSupToStr(supMas.value(n))));
      } else if (lst.Count() >= 1 && !desc.isEmpty()) {
        TImobil imob;
        if (!imob.LoadFromCsvString(desc, ChCsvGrid)) continue;
        const TParcela* land = imob.GetParcelaTeren();
        if (!land) continue;
        const TMinMaxRec lim = imob.LimImob();
        for (int k = 0; k < land->SubParceleList.Count(); ++k) {
          const TSubParcela sp = land->GetSubParcela(k);
          TStringsArray sTitlu, sTarla, sParc;
          if (SplitListToArray(sp.FTitluProp, sTitlu) < 1) continue;
          SplitListToArray(sp.FNrTarla, sTarla);
          SplitListToArray(sp.FNrParcela, sParc);
          infoTitleParcList->AddFrom(sTitlu, sTarla, sParc, idTeren.value(n), n + 1, row, sp.Smas, lim,
                                     infoTitleList);
        }
      }
    }
  }
}

}  // namespace plovit::cadastre
