#include "GenCMFromFiles.h"

#include <QFileInfo>
#include <memory>

#include "AttribInterpret.h"
#include "CodesVUD.h"
#include "DeedList.h"
#include "FileNames.h"
#include "FctStr.h"
#include "FileDocCad.h"
#include "FisAncpiAll.h"
#include "FisUtil.h"
#include "GenCMLayout.h"
#include "GenCMRows.h"
#include "Imobile.h"
#include "InfoSuplLucr.h"
#include "ModelSettings.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "Parcela.h"
#include "PersonList.h"
#include "SirutaStatVUD.h"
#include "VudGlobals.h"
#include "WorkRecord.h"
#include "WorkRowStore.h"

namespace plovit::cadastre::editing {

namespace {

constexpr int kColInfoSupl = 13;
const QString kIndent = QStringLiteral("     ");


void SetIfDiffers(TWorkRowStore& rows, int col, int row, const QString& text, bool& changed) {
  if (rows.Cell(col, row) == text) return;
  rows.SetCellRecorded(col, row, text);
  changed = true;
}

}  // namespace

QString CMQuoted(const QString& t) { return QStringLiteral("„") + t + QStringLiteral("”"); }

QString CMNrLucrFromFileName(const QString& file, const TImobile& imobile, const TInfoSuplLucr& info,
                             const TPersAut& aut, const QString& optFile) {
  const TPersonList persons;
  const TDeedList deeds;
  TAttribInterpret ai(aut, &persons, &deeds, &imobile, QString(), QString(), QString(), imobile.FOperType,
                      info.DataLucr, false, false, false, false, 2, info);
  if (!optFile.isEmpty()) {
    ai.SetIniFileName(optFile);
    ai.LoadAllAtribFromIniFile();
  }
  return GetNrLucrFromFileName(ai, file);
}

void CMReportAdd(TCMReport& r, const QString& text, bool child, bool bold, int col, int row, int32_t idChkSum) {
  r.append(TCMReportLine{text, child, bold, col, row, idChkSum});
}

void CMDeedIdentLines(const TDeedList& deeds, int row, TCMReport& r) {
  if (!deeds.HasIdentErr()) return;
  for (int i = 0; i < deeds.Count(); ++i) {
    const TDeed d = deeds.GetDeed(i);
    if (d.IdentErr.isEmpty()) continue;
    CMReportAdd(r,
                QStringLiteral("- pentru actul numărul %1 nu a fost identificat tipul actului deoarece textul "
                               "%2 nu este recunoscut de program")
                    .arg(i + 1)
                    .arg(CMQuoted(d.IdentErr)),
                true, false, wcActe, row, d.GetIdChkSum());
  }
}

void CMReportTotals(TCMReport& r, const QStringList& counts, qint64 elapsedMs, bool stopped) {
  const QString line(60, u'_');
  if (stopped) {
    CMReportAdd(r, line);
    CMReportAdd(r, QStringLiteral("Oprire forţată. Aşteptaţi ..."), false, true);
    CMReportAdd(r, QString());
  }
  CMReportAdd(r, line);
  CMReportAdd(r, QStringLiteral("Indicatori finali"), false, true);
  for (const QString& c : counts) CMReportAdd(r, kIndent + c);
  CMReportAdd(r, kIndent + CMElapsedText(elapsedMs, QStringLiteral("Timp scurs: ")));
  CMReportAdd(r, QString());
}

QString CMFirstMissingFile(const QStringList& files) {
  for (const QString& f : files)
    if (!f.isEmpty() && !QFileInfo::exists(f)) return f;
  return QString();
}

namespace {

// The property list of the file into column 10 (the row's parcels kept
// unless the file's are taken; a list without an operation type takes the
// work's, and the result says so), its check, and the plain cells from its
// first property.
bool StoreFilePropertyCM(TWorkRowStore& rows, int row, TImobile& imobile, const TInfoSuplLucr& info,
                         bool takeFileParcels, bool rep, bool* invalid, bool* warned, uint8_t workOperType,
                         bool& changed, QString& difImob) {
  bool operSet = false;
  // A file without an operation type takes the one chosen for the work.
  if (imobile.FOperType < 0 && workOperType > 0 && workOperType != 255) {
    imobile.FOperType = int8_t(workOperType);
    operSet = true;
  }
  if (TWorkRecord::Text(imobile) != rows.Cell(wcImobil, row)) {
    // The row's list as it stands: used below before its cell is written.
    const TWorkRecord& oldRec = rows.Record(row);
    const TImobile& old = oldRec.Imobile;
    const bool oldLoads = oldRec.ImobileRead && old.Count() > 0;
    if (!takeFileParcels) {
      if (oldLoads) {
        for (int i = 0; i < std::min(imobile.Count(), old.Count()); ++i) {
          TImobil* n = imobile.GetImobil(i);
          const TImobil* o = old.GetImobil(i);
          for (int j = 0; j < std::min(n->Parcele.Count(), o->Parcele.Count()); ++j)
            n->GetParcela(j)->CopyFrom(o->GetParcela(j));
        }
      } else if (const TParcela* outline = rows.Outline(row)) {
        TImobil* p = imobile.GetImobil(0);
        if (TParcela* land = p->GetParcelaTeren()) {
          land->LoadFromParcela(outline);
        } else if (p->Parcele.Count() == 0) {
          auto* np = new TParcela;
          np->LoadFromParcela(outline);
          np->SetIsTeren(true);
          p->Parcele.Add(np);
        }
      }
    }
    if (rep && oldLoads) difImob = old.GetElemDifWith(&imobile);
    if (rows.SetPartRecorded(row, imobile)) changed = true;
  }
  TImobileErr e;
  const bool valid = (!invalid && !warned) || imobile.IsValidAll(e);
  if (invalid && !valid) *invalid = true;
  if (warned && valid) {
    // The warnings a check of the table would list for the row (those
    // that need the work's land destination are left to that check).
    bool any = false;
    imobile.AtentDateParcele(row, int8_t(-1), [&](int, int, int, int, int32_t, const QString&, const QString&) { any = true; });
    if (!any)
      imobile.AtentCoordParcele(row, [&](int, int, int, int, int, int, int32_t, const QString&, const QString&) { any = true; });
    *warned = any;
  }
  const TImobil* p = imobile.GetImobil(0);
  if (rows.Cell(wcIdTeren, row).isEmpty() && !info.NrLucr.isEmpty())
    SetIfDiffers(rows, wcIdTeren, row, info.NrLucr, changed);
  if (!rows.Outline(row) || rows.Outline(row)->CountPoint() == 0)
    SetIfDiffers(rows, wcSupMas, row, p->HasTeren() ? RealToStrGen(p->GetSmasTeren()) : QString(), changed);
  SetIfDiffers(rows, wcSupActe, row, p->FHasSlegTeren ? SupToStr(p->FSlegTeren) : QString(), changed);
  const bool intra = p->FAddress.IsIntravilan();
  SetIfDiffers(rows, wcStrada, row, intra ? p->FAddress.GetTextStrada() : QString(), changed);
  SetIfDiffers(rows, wcNrPostal, row, intra ? p->FAddress.GetTextNrPostal() : QString(), changed);
  SetIfDiffers(rows, wcTarla, row, p->GetExistingAllNrTarla(), changed);
  SetIfDiffers(rows, wcParcela, row, p->GetExistingAllNrParcela(), changed);
  SetIfDiffers(rows, wcNrTitlu, row, p->GetExistingAllTitluProp(), changed);
  return operSet;
}

// The persons and deeds of an exchange-XML file into columns 11 and 12; the
// deeds whose type is not recognised named in identLines.
void StorePersDeedsCM(TWorkRowStore& rows, int row, const QString& fileName, const TCMReport* report, bool rep,
                      bool& changed, QString& difPers, QString& difActe, TCMReport& identLines) {
  TPersonList persons;
  TDeedList deeds;
  const QString suffix = QFileInfo(fileName).suffix().toLower();
  if (suffix != QLatin1String("cp") && LoadPersDeedsFromXmlFile(fileName, &persons, &deeds) &&
      (persons.Count() > 0 || deeds.Count() > 0)) {
    persons.CheckPersType();
    // Deeds whose type the program does not recognise are named under the
    // row line whether the run compares or not.
    if (report) CMDeedIdentLines(deeds, row, identLines);
    if (TWorkRecord::Text(persons) != rows.Cell(wcPersoane, row)) {
      const TWorkRecord& old = rows.Record(row);
      if (rep && !rows.Cell(wcPersoane, row).isEmpty() && !old.Unread[TWorkRecord::rpPersons])
        difPers = old.Persons->GetElemDifWith(persons);
      if (rows.SetPartRecorded(row, persons)) changed = true;
    }
    if (TWorkRecord::Text(deeds) != rows.Cell(wcActe, row)) {
      const TWorkRecord& old = rows.Record(row);
      if (rep && !rows.Cell(wcActe, row).isEmpty() && !old.Unread[TWorkRecord::rpDeeds])
        difActe = old.Deeds->GetElemDifWith(deeds);
      if (rows.SetPartRecorded(row, deeds)) changed = true;
    }
  }
}

// The row's lines in the report: the file used, the deeds not recognised, and
// when comparing what changed, cell by cell (before: the cells as they were).
void ReportRowFromFileCM(const TWorkRowStore& rows, int row, const QString& fileName, const TImobile& imobile,
                         TCMReport* report, bool rep, const QStringList& before, bool changed, bool operSet,
                         const QString& difImob, const QString& difPers, const QString& difActe,
                         const QString& difInfo, const TCMReport& identLines) {
  if (rep || (report && !identLines.isEmpty())) {
    // An empty value leaves its placeholder as "...".
    CMReportAdd(*report,
                FillMsgArgs(QStringLiteral("Rândul: ..., Număr lucrare: ..., Fişier utilizat: „...”"),
                            {QString::number(row), rows.Cell(wcIdTeren, row), fileName}, false),
                false, false, -1, row);
    report->append(identLines);
  }
  if (rep) {
    int lines = 0;
    if (operSet) {
      CMReportAdd(*report,
                  QStringLiteral("- la descrierea imobilelor a fost schimbat tipul operaţiei cadastrale la ") +
                      CMQuoted(CodeText(ctOperType, imobile.FOperType, 0)),
                  true, false, -1, row);
      ++lines;
    }
    const auto cellLine = [&](int col, const QString& what) {
      if (before.value(col) == rows.Cell(col, row)) return;
      CMReportAdd(*report,
                  QStringLiteral("- în tabel a fost %1 de la %2 la %3")
                      .arg(what, CMQuoted(before.value(col)), CMQuoted(rows.Cell(col, row))),
                  true, false, col, row);
      ++lines;
    };
    cellLine(wcIdTeren, QStringLiteral("schimbat numărul lucrării"));
    cellLine(wcSupMas, QStringLiteral("schimbată suprafaţa măsurată"));
    cellLine(wcSupActe, QStringLiteral("schimbată suprafaţa din acte"));
    cellLine(wcStrada, QStringLiteral("schimbat numele străzii"));
    cellLine(wcNrPostal, QStringLiteral("schimbat numărul poştal"));
    cellLine(wcTarla, QStringLiteral("schimbată tarlaua"));
    cellLine(wcParcela, QStringLiteral("schimbată parcela"));
    cellLine(wcNrTitlu, QStringLiteral("schimbat numărul titlului de proprietate"));
    const auto recLine = [&](int col, const QString& added, const QString& modified, const QString& dif) {
      if (before.value(col) == rows.Cell(col, row)) return;
      if (before.value(col).isEmpty()) {
        CMReportAdd(*report, added, true, false, col, row);
        ++lines;
      } else if (!dif.isEmpty()) {
        CMReportAdd(*report, QStringLiteral("- ") + modified + QStringLiteral(" cu următoarele diferenţe pentru: ") + dif,
                    true, false, col, row);
        ++lines;
      }
    };
    recLine(wcImobil, QStringLiteral("- în tabel a fost adăugată descrierea imobilului"),
            QStringLiteral("imobile modificate"), difImob);
    recLine(wcPersoane, QStringLiteral("- în tabel au fost adăugate persoane"), QStringLiteral("persoane modificate"),
            difPers);
    recLine(wcActe, QStringLiteral("- în tabel au fost adăugate acte"), QStringLiteral("acte modificate"), difActe);
    recLine(kColInfoSupl, QStringLiteral("- în tabel au fost adăugate informaţii suplimentare"),
            QStringLiteral("informaţii suplimentare modificate"), difInfo);
    // A cell written in another form with no difference to name gives no
    // line, and is not reported as unchanged either.
    if (lines == 0 && !changed && !operSet)
      CMReportAdd(*report, QStringLiteral("- nu au fost făcute modificări la preluarea datelor din acest fişier"), true,
                  false, -1, row);
  }
}

}  // namespace

bool SetRowFromFileCM(TWorkRowStore& rows, int row, TImobile& imobile, const TInfoSuplLucr& info,
                      const QString& fileName, bool skipProperty, bool takeFileParcels, TCMReport* report,
                      bool* invalid, bool* warned, bool compare, uint8_t workOperType) {
  QStringList before;
  for (int c = 0; c < rows.ColCount(); ++c) before << rows.Cell(c, row);
  bool changed = false;
  if (invalid) *invalid = false;
  if (warned) *warned = false;
  QString difImob, difPers, difActe, difInfo;
  TCMReport identLines;
  const bool rep = report && compare;

  const bool operSet = !skipProperty && imobile.Count() > 0 &&
                       StoreFilePropertyCM(rows, row, imobile, info, takeFileParcels, rep, invalid, warned,
                                           workOperType, changed, difImob);
  StorePersDeedsCM(rows, row, fileName, report, rep, changed, difPers, difActe, identLines);

  if (TWorkRecord::Text(info) != rows.Cell(kColInfoSupl, row)) {
    if (rep && rows.Record(row).InfoSuplRead) difInfo = rows.Record(row).InfoSupl->GetElemDifWith(info, false);
    if (rows.SetPartRecorded(row, info)) changed = true;
  }

  ReportRowFromFileCM(rows, row, fileName, imobile, report, rep, before, changed, operSet, difImob, difPers, difActe,
                      difInfo, identLines);
  return changed;
}

void AddImportSettingsMsg(TCMReport& r) {
  CMReportAdd(r, QStringLiteral("Setări privind importul datelor din fişierele CGxml:"));
  const auto box = [](bool on) { return on ? QStringLiteral("[✔]") : QStringLiteral("[    ]"); };
  CMReportAdd(r, QStringLiteral("Se filtrează şi se corectează autoritatea din acte: ") + box(GFiltruAutCGxml), true);
  CMReportAdd(r, QStringLiteral("Se filtrează şi se extrage tipul actului din numărul actului: ") +
                     box(GFiltruNrActCGxml), true);
  CMReportAdd(r, QStringLiteral("Se caută şi se setează automat codul poştal: ") + box(GAutoCodPost), true);
  CMReportAdd(r, QStringLiteral("Se setează codul poştal ca necunoscut pentru persoane dacă codul poştal nu "
                                "poate fi identificat: ") + box(GPersCodPostNec), true);
  CMReportAdd(r, QString());
}

}  // namespace plovit::cadastre::editing
