#include "GenCMBatch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QUuid>
#include <cstdio>
#include <memory>

#include "AncpiXml.h"
#include "AttribInterpret.h"
#include "CodesVUD.h"
#include "Imobil.h"
#include "FileDocCad.h"
#include "FileNames.h"
#include "FisUtil.h"
#include "GenCMAttach.h"
#include "GenCMLayout.h"
#include "MsgSink.h"
#include "Parcela.h"
#include "PersAutVUD.h"
#include "SafeSave.h"
#include "WorkRecord.h"
#include "WorkRowStore.h"

namespace plovit::cadastre::editing {

namespace {

constexpr QChar kBatchCsv = u',';

bool BatchOmittedScanErr(int errNo, const TLstOmitErr& omit) {
  if ((errNo == 125 || errNo == 126) && omit[oetNoScanFile]) return true;
  if ((errNo == 127 || errNo == 128) && omit[oetDblScanFile]) return true;
  return false;
}

bool BatchFail(TCMRowFault* fault, int msg, int col, const QString& t1 = {}, const QString& t2 = {},
          const QString& t3 = {}) {
  if (fault) *fault = TCMRowFault{msg, col, t1, t2, t3};
  return false;
}

// The row's holders as the batch takes them: an empty cell or one its reader
// refused is no holder list.
bool BatchRowPersons(const TWorkRowStore& rows, int row, const TWorkRecord& rec) {
  return !rows.Cell(wcPersoane, row).isEmpty() && !rec.Unread[TWorkRecord::rpPersons];
}

}  // namespace

void LoadRowWorkInfo(const TWorkRowStore& rows, int row, double dataLucr, TInfoSuplLucr& info) {
  // Column 13 as the row's record read it (an empty cell: cleared).
  info = *rows.Record(row).InfoSupl;
  info.NrLucr = rows.Cell(wcIdTeren, row);
  info.DataLucr = dataLucr;
}

bool LoadRowData(const TWorkRowStore& rows, int row, bool check, bool checkScan, const TLstOmitErr& omit,
                   double dataLucr, TCMRowData& d, TCMRowFault* fault) {
  if (fault) *fault = {};
  QString why;
  if (!rows.ReadPropertyList(row, d.Imobile, &why))
    return BatchFail(fault, 77, wcImobil, rows.Cell(wcIdTeren, row), why);
  const TWorkRecord& rec = rows.Record(row);
  d.Persons = rec.Persons;
  if (!BatchRowPersons(rows, row, rec)) return BatchFail(fault, 77, wcPersoane, rows.Cell(wcIdTeren, row));
  d.Deeds = rec.Deeds;
  LoadRowWorkInfo(rows, row, dataLucr, d.InfoSupl);
  if (!check) return true;
  const TParcela* outline = rows.Outline(row);
  {
    TImobileErr e;
    if (!d.Imobile.IsValidCoordParcele(e)) return BatchFail(fault, e.ErrNo, wcImobil, e.StrErr1, e.StrErr2, e.StrErr3);
  }
  {
    TImobileErr e;
    if (!d.Imobile.IsValidAll(e))
      return BatchFail(fault, e.ErrNo, wcImobil, rows.Cell(wcIdTeren, row), e.StrErr1, e.StrErr2);
  }
  if (outline && outline->CountPoint() > 0 && d.Imobile.Count() > 0) {
    const TImobil* first = d.Imobile.GetImobil(0);
    const TParcela* land = first ? first->GetParcelaTeren() : nullptr;
    if (!land || !land->IsSamePoints(outline->LstPoint()))
      return BatchFail(fault, kCMMsgOutlineDiffers, wcImobil, rows.Cell(wcIdTeren, row));
  }
  {
    int i1 = -1, i2 = -1;
    int32_t errNo = 0, chk = 0;
    QString s1, s2;
    if (!d.Persons.IsValidAll(checkScan, i1, i2, errNo, chk, s1, s2) && !BatchOmittedScanErr(errNo, omit))
      return BatchFail(fault, errNo, wcPersoane, s1, s2);
  }
  {
    int i1 = -1, i2 = -1, errCol = -1;
    int32_t errNo = 0, chk = 0;
    QString s1, s2;
    if (!d.Deeds.IsValidAll(uint8_t(d.Imobile.FOperType), checkScan, i1, i2, errCol, errNo, chk, s1, s2) &&
        !BatchOmittedScanErr(errNo, omit))
      return BatchFail(fault, errNo, wcActe, s1, s2);
  }
  return true;
}

TCMCPxmlSave SaveRowsToCPxmlCM(const TWorkRowStore& rows, int top, int bottom, const TPersAut& aut,
                               double dataLucr, const QString& infoSuplPP, const QString& fileName,
                               const std::function<bool(int)>& poll) {
  TCMCPxmlSave r;
  TImobile all;
  TPersonList persons;
  TDeedList deeds;
  TInfoSuplLucr info;
  int count = 0;
  bool first = true;
  top = std::max(top, 1);
  bottom = std::min(bottom, rows.RowCount() - 1);
  for (int row = top; row <= bottom; ++row) {
    if (poll && !poll(row)) {
      r.Stopped = true;
      r.Why = QStringLiteral("Operaţia a fost oprită; fişierul nu a fost scris.");
      return r;
    }
    const TWorkRecord& rec = rows.Record(row);
    if (!rec.ImobileRead) continue;
    const TImobile& im = rec.Imobile;
    TPersonList pl = rec.Persons;
    TDeedList dl = rec.Deeds;
    if (first) {
      all.FOperType = im.FOperType;
      LoadRowWorkInfo(rows, row, dataLucr, info);
      first = false;
    }
    all.Add(&im);
    persons.Add(&pl, true);
    deeds.Add(&dl, true);
    count += im.Count();
    ++r.Rows;
  }
  if (!infoSuplPP.isEmpty()) info.LoadFromCsvString(infoSuplPP, kBatchCsv, true);
  TAncpiXmlFile xml;
  if (!xml.SetAllData(fileName, aut, &persons, &deeds, nullptr, nullptr, &all, &info)) {
    r.Why = xml.BuildError();
    return r;
  }
  QString why;
  TFileHandle lock;
  if (!xml.SaveToFile(fileName, false, lock, &why)) {
    r.Why = why;
    return r;
  }
  r.Written = true;
  r.Imobile = count;
  return r;
}

namespace {

// The key of a made name among the run's names.
QString CpxmlNameKey(const QString& file) { return QDir::cleanPath(file); }

// The first "name (n).cpxml", n from 2, that the run has not made, cut to
// the 255 bytes a name may hold as the first name was; empty when none is.
QString CpxmlNumberedName(const QString& file, const QHash<QString, int>& taken) {
  const QFileInfo fi(file);
  const QString base = fi.completeBaseName(), ext = u'.' + fi.suffix();
  for (int n = 2; n < 100000; ++n) {
    const QString tail = QStringLiteral(" (%1)").arg(n) + ext;
    QString head = base;
    while (!head.isEmpty() && QFile::encodeName(head + tail).size() > 255) head.chop(head.back().isLowSurrogate() ? 2 : 1);
    if (head.trimmed().isEmpty()) return {};
    const QString c = fi.dir().filePath(head + tail);
    if (!taken.contains(CpxmlNameKey(c))) return c;
  }
  return {};
}

}  // namespace

TCMCPxmlEach SaveRowsEachToCPxmlCM(const TWorkRowStore& rows, int top, int bottom, const TPersAut& aut,
                                   double dataLucr, const QString& folder, const std::function<bool(int)>& poll,
                                   const QString& optFile) {
  TCMCPxmlEach r;
  top = std::max(top, 1);
  bottom = std::min(bottom, rows.RowCount() - 1);
  ResetOverwriteAll();
  // The surveyor's CPXML name format, read once; the rows are given to it in turn.
  const TPersonList noPersons;
  const TDeedList noDeeds;
  const TImobile noImobile;
  std::unique_ptr<TAttribInterpret> names;
  if (!optFile.isEmpty()) {
    names = std::make_unique<TAttribInterpret>(aut, &noPersons, &noDeeds, &noImobile, QString(), QString(), QString(),
                                               int8_t(-1), dataLucr, false, false, false, false, 2, TInfoSuplLucr());
    names->SetIniFileName(optFile);
    names->LoadAllAtribFromIniFile();
    if (names->FormatCPxml().trimmed().isEmpty()) names.reset();
  }
  QHash<QString, int> taken;  // the names this run made, with the row that made each
  const auto stopAt = [&](int row) {
    r.Stopped = true;
    for (int k = row; k <= bottom; ++k) r.NotDone << k;
  };
  for (int row = top; row <= bottom; ++row) {
    if (poll && !poll(row)) {
      stopAt(row);
      break;
    }
    const TWorkRecord& rec = rows.Record(row);
    // A row without a property or persons that read makes no file: it is
    // named in the report, never passed over without a word.
    if (!rec.ImobileRead || !BatchRowPersons(rows, row, rec)) {
      r.Unread << row;
      continue;
    }
    const TImobile& im = rec.Imobile;
    TPersonList pl = rec.Persons;
    QString name = rows.Cell(wcIdTeren, row);
    if (names) {
      TDeedList deeds = rec.Deeds;
      TInfoSuplLucr info;
      LoadRowWorkInfo(rows, row, dataLucr, info);
      names->SetPropValues(&pl, &deeds, &im, name, im.FOperType, info);
      name = GetFilteredFileName(*names, QString(), names->FormatCPxml());
      names->SetPropValues(&noPersons, &noDeeds, &noImobile, QString(), int8_t(-1), TInfoSuplLucr());
    }
    QString file = CMRowCpxmlFileName(folder, name);
    if (file.isEmpty()) {
      r.BadNames << row;
      continue;
    }
    // A name this run made already: the row's file is numbered after it
    // ("name (2).cpxml"), never written over the file a row before wrote.
    const auto firstTaker = taken.constFind(CpxmlNameKey(file));
    if (firstTaker != taken.cend()) {
      const int firstRow = firstTaker.value();
      file = CpxmlNumberedName(file, taken);
      if (file.isEmpty()) {
        r.BadNames << row;
        continue;
      }
      r.Renamed.append({row, firstRow, file});
    }
    taken.insert(CpxmlNameKey(file), row);
    const int a = AskOverwriteFile(file, true, true);
    if (a == mrCancel) {
      stopAt(row);
      break;
    }
    if (a != mrYes) {
      r.Skipped << file;
      continue;
    }
    const TCMCPxmlSave s = SaveRowsToCPxmlCM(rows, row, row, aut, dataLucr, QString(), file);
    if (s.Written)
      r.Saved << file;
    else
      r.Failed << QStringLiteral("%1: %2").arg(row).arg(s.Why);
  }
  return r;
}

QString CPxmlSavedTextCM(const TCMCPxmlEach& each) {
  return QStringLiteral("Număr fişiere salvate: %1").arg(each.Saved.size());
}

TCMReport CPxmlEachReportCM(const TCMCPxmlEach& each, const QString& title, qint64 elapsedMs) {
  TCMReport rep;
  CMReportAdd(rep, title, false, true);
  for (const QString& f : each.Saved) CMReportAdd(rep, QStringLiteral("- ") + f, false);
  for (const QString& f : each.Skipped) CMReportAdd(rep, QStringLiteral("- nu a fost rescris: ") + f, false);
  for (const TCMCPxmlEach::TRenamed& n : each.Renamed)
    CMReportAdd(rep,
                QStringLiteral("- rândul %1 face acelaşi nume de fişier ca rândul %2; salvat ca %3")
                    .arg(n.Row)
                    .arg(n.FirstRow)
                    .arg(QFileInfo(n.File).fileName()),
                false, false, wcIdTeren, n.Row);
  for (int r : each.BadNames)
    CMReportAdd(rep, QStringLiteral("- rândul %1: numărul lucrării nu dă un nume de fişier").arg(r), false, false,
                wcIdTeren, r);
  for (int r : each.Unread)
    CMReportAdd(rep,
                QStringLiteral("- rândul %1 nu a fost salvat: imobilul sau persoanele rândului nu au putut fi citite")
                    .arg(r),
                false, false, wcIdTeren, r);
  for (const QString& f : each.Failed) CMReportAdd(rep, QStringLiteral("- ") + f, false);
  for (int r : each.NotDone)
    CMReportAdd(rep, QStringLiteral("- rândul %1 nu a fost salvat").arg(r), false, false, wcIdTeren, r);
  CMReportAdd(rep, QString(60, u'_'));
  if (each.Stopped) {
    // What was written stays; no indicators follow a stop.
    CMReportAdd(rep, QStringLiteral("Oprire forţată. Aşteptaţi ..."), false, true);
    return rep;
  }
  CMReportAdd(rep, QStringLiteral("Salvare finalizată"), false, true);
  CMReportAdd(rep, QStringLiteral("     ") + CPxmlSavedTextCM(each));
  CMReportAdd(rep, QStringLiteral("     ") + CMElapsedText(elapsedMs, QStringLiteral("Timp scurs: ")));
  return rep;
}

namespace {

QString BatchDirSlash(const QString& d) {
  QString c = QDir::cleanPath(d);
  if (!c.endsWith(QLatin1Char('/'))) c += QLatin1Char('/');
  return c;
}

}  // namespace

std::vector<TCMPlanRow> MakeBatchPlanCM(const TWorkRowStore& rows, int top, int bottom, const TCMPlanIn& in) {
  std::vector<TCMPlanRow> plan;
  const QString works = BatchDirSlash(in.CaleLucr);
  top = std::max(top, 1);
  bottom = std::min(bottom, rows.RowCount() - 1);
  for (int r = top; r <= bottom; ++r) {
    const TWorkRecord& rec = rows.Record(r);
    const TImobile& im = rec.Imobile;
    if (!rec.ImobileRead || im.Count() == 0) continue;
    TCMPlanRow p;
    p.Row = r;
    p.NrLucr = rows.Cell(wcIdTeren, r).trimmed();
    const QString name = in.Opt.GetDirNameImob(in.SirSup, in.Siruta, QStringLiteral("UAT ") + in.NumeUAT, p.NrLucr,
                                               im.GetStrTotNrIE(), im.GetStrNrTotParc(true, in.AddCategFol),
                                               im.GetNrBlocApart(), rows.Cell(wcPlansa, r), in.DataLucr);
    p.Folder = name.trimmed().isEmpty() ? works : BatchDirSlash(works + name);
    // A name of dots or one that climbs out still lands in the works folder.
    p.OwnFolder = p.Folder != works && p.Folder.startsWith(works);
    if (!p.OwnFolder) p.Folder = works;
    const QString base = BlankBadNameChars(p.NrLucr);
    for (const QString& suffix : in.Suffixes) p.Files << p.Folder + base + suffix;
    plan.push_back(p);
  }
  return plan;
}

int ClearPlannedFilesCM(const std::vector<TCMPlanRow>& plan) {
  int removed = 0;
  for (const TCMPlanRow& p : plan) {
    if (!p.OwnFolder) continue;
    for (const QString& f : p.Files) {
      const QFileInfo fi(f);
      if (BatchDirSlash(fi.absolutePath()) != p.Folder) continue;
      if (fi.isFile() && !fi.isSymLink() && QFile::remove(f)) ++removed;
    }
  }
  return removed;
}

QList<int> CollectParcelsForZipCM(const TWorkRowStore& rows, int top, int bottom, TImobile& all) {
  QList<int> used;
  all.Clear();
  all.FOperType = int8_t(-1);  // 255: no operation of its own
  top = std::max(top, rows.FixedRows());
  bottom = std::min(bottom, rows.RowCount() - 1);
  for (int r = top; r <= bottom; ++r) {
    const TWorkRecord& rec = rows.Record(r);
    const TImobile& im = rec.Imobile;
    if (rec.ImobileRead && im.Count() > 0) {
      if (im.FOperType < 0 || !IsOperTypeImob(uint8_t(im.FOperType))) continue;
      for (int i = 0; i < im.Count(); ++i) all.AddNew(im.GetImobil(i));
      used << r;
      continue;
    }
    const TParcela* outline = rows.Outline(r);
    if (!outline || outline->CountPoint() < 3) continue;
    auto* land = new TParcela;
    land->LoadFromLstPoint(outline->LstPoint(), true, 0, 0);
    land->SetMinMaxForAllPoints();
    auto* prop = new TImobil;
    prop->Parcele.Add(land);
    all.Add(prop);
    used << r;
  }
  return used;
}

TCMRowDrawing::~TCMRowDrawing() { Discard(); }

bool TCMRowDrawing::Prepare(const QString& templateFile, const QString& target) {
  Discard();
  FWhy.clear();
  QFile in(templateFile);
  if (!in.open(QIODevice::ReadOnly)) {
    FWhy = QStringLiteral("Şablonul \"%1\" nu poate fi citit.").arg(templateFile);
    return false;
  }
  const QByteArray bytes = in.readAll();
  const QFileInfo t(target);
  const QString work = t.absolutePath() + QStringLiteral("/") + t.completeBaseName() + QStringLiteral(".plvnew-") +
                       QUuid::createUuid().toString(QUuid::Id128).left(8) + QStringLiteral(".") + t.suffix();
  const TSaveResult r = SaveFileSafely(work, bytes);
  if (!r) {
    FWhy = r.Reason;
    return false;
  }
  FTarget = t.absoluteFilePath();
  FWork = work;
  const QFileInfo w(work);
  FSize = w.size();
  FTime = w.lastModified();
  return true;
}

bool TCMRowDrawing::Changed() const {
  if (FWork.isEmpty()) return false;
  const QFileInfo w(FWork);
  return w.exists() && (w.size() != FSize || w.lastModified() != FTime);
}

bool TCMRowDrawing::Commit() {
  if (FWork.isEmpty()) return false;
  if (QFileInfo::exists(FTarget)) {
    const QString keep = FTarget + QStringLiteral(".tmp");
    QFile::remove(keep);
    if (!QFile::copy(FTarget, keep)) {
      FWhy = QStringLiteral("Desenul anterior nu a putut fi păstrat ca \"%1\".").arg(keep);
      return false;
    }
  }
  // rename() replaces the drawing in one step: it is the old or the new one.
  if (std::rename(QFile::encodeName(FWork).constData(), QFile::encodeName(FTarget).constData()) != 0) {
    FWhy = QStringLiteral("Desenul \"%1\" nu a putut fi înlocuit.").arg(FTarget);
    return false;
  }
  FWork.clear();
  return true;
}

void TCMRowDrawing::Discard() {
  if (!FWork.isEmpty()) QFile::remove(FWork);
  FWork.clear();
}

}  // namespace plovit::cadastre::editing
