#include "FileUAT.h"

#include "CodesVUD.h"
#include "FileDocCad.h"
#include "FisUtil.h"
#include "ModelSettings.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "Parcela.h"
#include "SafeSave.h"
#include "VudGlobals.h"
#include "WorkMigrate.h"
#include "WorkPathsVUD.h"

#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace plovit::cadastre {

namespace {

const QString kUatRoot = QStringLiteral("SectoareUAT");

bool UatYes(const QString& t) { return !t.isEmpty() && (t[0] == u'Y' || t[0] == u'y'); }

int32_t UatInt(const TXmlNode& n, const char* name, int32_t def) {
  bool ok = false;
  const int32_t v = WorkChildText(n, name).trimmed().toInt(&ok);
  return ok ? v : def;
}

void UatText(TXmlNode n, const char* name, const QString& t) { XmlAddChildText(n, QLatin1String(name), t); }

}  // namespace

TFileUAT::TFileUAT(TWorkRowStore* sectors, TWorkRowStore* limits, TWorkProgress* progress)
    : FSectors(sectors ? sectors : &FOwnSectors), FLimits(limits), FProgress(progress) {
  FOwnSectors.SetColCount(kUATSectorColCount);
  FOwnSectors.SetRowCount(1);
  FInfo.Clear();
  FOptUAT.Init();
}

TFileUAT::~TFileUAT() = default;

void TFileUAT::ReadInfo(const TXmlDoc& doc, const QString& fileName, TInfoUAT& info) const {
  info.Clear();
  const TXmlNode root = doc.document_element();
  WorkReadInfoHeader(root, info.PersAut, info.LucrNr, info.LucrData);
  const TXmlNode n = root.child("InfoUAT");
  if (!n) return;
  info.Siruta = UatInt(n, "Siruta", 0);
  info.OmitDblNrIE = WorkChildText(n, "OmitDblNrIE");
  info.OmitDblNrCad = WorkChildText(n, "OmitDblNrCad");
  info.OmitDblNrCF = WorkChildText(n, "OmitDblNrCF");
  const QString iz = WorkChildText(n, "AcceptIzolate");
  info.AcceptIzolate = UatYes(n.child("AcceptIzolate") ? iz : WorkChildText(n, "AccZoneNeacop"));
  info.AcceptGoluri = UatYes(WorkChildText(n, "AcceptGoluri"));
  // As in a sector file: rounded to the coordinate decimals when the file has none.
  info.FixNrZecCoo = UatInt(n, "FixNrZecCoo", cadastre::RoundCoo ? NrZecCoo : -1);
  info.CaleFisSC = WorkChildText(n, "CaleFisSC");
  info.CaleDocs = WorkChildText(n, "CaleDocs");
  info.MdbFile = WorkChildText(n, "NumeMdb");
  info.DwgFile = WorkChildText(n, "NumeDwg");
  info.HasValidGeom = UatYes(WorkChildText(n, "HasValidGeom"));
  info.SetCaleFisSC(fileName, WorkChildText(n, "CaleFisSCrel"));
  info.SetCaleDocs(fileName, WorkChildText(n, "CaleDocsRel"));
}

void TFileUAT::WriteInfo(TXmlNode root, const QString& fileName) const {
  FInfo.PersAut.SaveToXmlNode(root.append_child("InfoAutorizat"));
  TXmlNode l = root.append_child("InfoLucrare");
  UatText(l, "Numar", FInfo.LucrNr);
  UatText(l, "Data", FInfo.LucrData);
  TXmlNode n = root.append_child("InfoUAT");
  UatText(n, "Siruta", QString::number(FInfo.Siruta));
  UatText(n, "OmitDblNrIE", FInfo.OmitDblNrIE);
  UatText(n, "OmitDblNrCad", FInfo.OmitDblNrCad);
  UatText(n, "OmitDblNrCF", FInfo.OmitDblNrCF);
  if (FInfo.AcceptIzolate) UatText(n, "AcceptIzolate", QStringLiteral("yes"));
  if (FInfo.AcceptGoluri) UatText(n, "AcceptGoluri", QStringLiteral("yes"));
  UatText(n, "FixNrZecCoo", QString::number(FInfo.FixNrZecCoo));
  const QString base = DirWithSlash(QFileInfo(fileName).absolutePath());
  WorkWriteFolder(n, "CaleFisSC", "CaleFisSCrel", FInfo.CaleFisSC, base);
  WorkWriteFolder(n, "CaleDocs", "CaleDocsRel", FInfo.CaleDocs, base);
  UatText(n, "NumeMdb", FInfo.MdbFile);
  UatText(n, "NumeDwg", FInfo.DwgFile);
  if (FInfo.HasValidGeom) UatText(n, "HasValidGeom", QStringLiteral("yes"));
}

TReadResult TFileUAT::LoadFromXmlFile(const QString& fileName, int32_t& fileVerXml) {
  fileVerXml = 0;
  auto fail = [](int msgNo, const QString& why) { return TReadResult::Failed(msgNo, why); };
  struct TUatFinish {
    TWorkProgress* p;
    ~TUatFinish() {
      if (p) p->Finish();
    }
  } finish{FProgress};
  const uint8_t kind = GetWorkFileKind(fileName);
  if (kind != wfkUATxml && kind != wfkUATxmz)
    return fail(kMsgWorkRefused, QStringLiteral("\"%1\" is not a UAT work file.").arg(fileName));
  if (FProgress) FProgress->Start(0);
  TXmlDoc doc;
  const TWorkReadResult rr = WorkReadDocument(fileName, kind == wfkUATxmz, doc);
  if (!rr.Ok()) return WorkReadFailure(rr);
  if (!WorkCheckRoot(doc, kUatRoot, fileVerXml))
    return fail(kMsgWorkRefused, QStringLiteral("\"%1\" is not a UAT work file (root \"%2\" with a version and content "
                                  "expected).").arg(fileName, kUatRoot));
  if (fileVerXml > kWorkVersionCurrent) return fail(kErrWorkTooNew, GetMsgVUD(kErrWorkTooNew));
  try {
    TInfoUAT info;
    ReadInfo(doc, fileName, info);
    const TXmlNode root = doc.document_element();
    const TXmlNode sect = root.child("Sectoare"), lim = root.child("Limite");
    const int ns = WorkCountChildren(sect), nl = FLimits ? WorkCountChildren(lim) : 0;
    if (FProgress) FProgress->Start(ns + nl);
    TMemRowStore sectors(FSectors->ColCount(), ns + 1);
    WorkReadRows(sect, "Sector", sectors, cadastre::RoundCoo ? NrZecCoo : -1,
                 [&](const TXmlNode& c, int row) {
                   bool ok = false;
                   const int64_t dt = WorkChildText(c, "FileDT").trimmed().toLongLong(&ok);
                   if (ok) sectors.SetCellTag(kUATColFile, row, dt);
                 },
                 FProgress);
    TMemRowStore limits(FLimits ? FLimits->ColCount() : 0, nl + 1);
    if (FLimits) {
      WorkReadRows(lim, "Limita", limits, 8,
                   [&](const TXmlNode&, int row) {
                     const uint8_t k = GetLimitTypeIndex(limits.Cell(kUATLimitColKind, row));
                     limits.SetCell(kUATLimitColKind, row, k == 255 ? QString() : CodeText(ctLimitType, k, 0));
                   },
                   FProgress);
      if (fileVerXml <= kWorkVersionMigrate) UpgradeUATGridCsv(limits);
    }
    FSectors->BeginUpdate();
    FSectors->TakeRows(sectors);
    FSectors->EndUpdate();
    if (FLimits) FLimits->TakeRows(limits);
    FInfo = info;
  } catch (const std::bad_alloc&) {
    return fail(kErrWorkUnreadable, QStringLiteral("Not enough memory to load \"%1\"; the work was left as it was.").arg(fileName));
  }
  return {};
}

bool TFileUAT::SaveToXmlFile(const QString& fileName, bool saveOnlyObjMark, bool keepFileOpen, TFileHandle& fileHandle,
                             QString* reason) {
  const uint8_t kind = GetWorkFileKind(fileName);
  const QString backup = (kind == wfkUATxml || kind == wfkUATxmz) && FOptUAT.SaveFileBak
                             ? WorkBackupName(fileName, QStringLiteral(".UATbak"))
                             : QString();
  TWorkSaveResult r;
  // A cell the file could not hold is named by its row and column before
  // anything is built (the limits' rows after the sectors').
  TWorkBadCell bad = WorkFindBadCell(*FSectors, saveOnlyObjMark);
  if (!bad.Found() && FLimits) bad = WorkFindBadCell(*FLimits, false);
  if (bad.Found()) {
    r.Reason = WorkBadCellRefusal(bad, fileName);
    ShowErrSaveResult(fileName, TSaveResult::Failed(TSaveFault::Refused, r.Reason));
    if (reason) *reason = r.Reason;
    return false;
  }
  try {
    TXmlDoc doc;
    TXmlNode decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "utf-8";
    TXmlNode root = doc.append_child("SectoareUAT");
    root.append_attribute("version") = kWorkVersionText.toLatin1().constData();
    root.append_attribute("Format") = kWorkFormatText.toLatin1().constData();
    WriteInfo(root, fileName);
    const int decimals = WorkCoordDecimals();
    if (FProgress) FProgress->Start(FSectors->RowCount() - 1 + (FLimits ? FLimits->RowCount() - 1 : 0));
    TXmlNode sect = root.append_child("Sectoare");
    for (int r = FSectors->FixedRows(); r < FSectors->RowCount(); ++r) {
      if (FProgress) FProgress->Step();
      if (saveOnlyObjMark && FSectors->RowMark(r) != 1) continue;
      TXmlNode row = sect.append_child("Sector");
      WorkWriteOutline(row, FSectors->Outline(r), decimals);
      if (const int64_t dt = FSectors->CellTag(kUATColFile, r)) UatText(row, "FileDT", QString::number(dt));
      for (int c = FSectors->FixedCols(); c < FSectors->ColCount(); ++c)
        UatText(row, WorkColName(c), FSectors->Cell(c, r));
    }
    if (FLimits) {
      TXmlNode lim = root.append_child("Limite");
      for (int r = FLimits->FixedRows(); r < FLimits->RowCount(); ++r) {
        if (FProgress) FProgress->Step();
        const TParcela* p = FLimits->Outline(r);
        if (p && p->CountPoint() > 0) {
          const QString area = RealToStrGen(p->Area());
          if (FLimits->Cell(kUATLimitColArea, r) != area) FLimits->SetCell(kUATLimitColArea, r, area);
        }
        TXmlNode row = lim.append_child("Limita");
        WorkWriteOutline(row, p, 8);
        for (int c = FLimits->FixedCols(); c < FLimits->ColCount(); ++c)
          UatText(row, WorkColName(c), FLimits->Cell(c, r));
      }
    }
    r = WorkWriteDocument(doc, fileName, kind == wfkUATxmz, backup, keepFileOpen, fileHandle);
  } catch (const std::bad_alloc&) {
    r.Reason = QStringLiteral("Not enough memory to save \"%1\"; the file was left as it was.").arg(fileName);
    ShowErrSaveResult(fileName, TSaveResult::Failed(TSaveFault::Abandoned, r.Reason));
  }
  if (FProgress) FProgress->Finish();
  if (reason) *reason = r.Reason;
  if (r.Ok && !saveOnlyObjMark) {
    FSectors->SetModified(false);
    if (FLimits) FLimits->SetModified(false);
  }
  return r.Ok;
}

TReadResult TFileUAT::GetPropFromXmlFile(const QString& fileName, int32_t& rowCount) {
  rowCount = 0;
  TXmlDoc doc;
  const TWorkReadResult rr = WorkReadDocument(fileName, false, doc);
  int32_t ver = 0;
  // Only what the header tells: a file that cannot be read is refused
  // without a message of its own.
  if (!rr.Ok()) return TReadResult::Failed(kMsgWorkRefused, rr.Reason);
  if (!WorkCheckRoot(doc, kUatRoot, ver))
    return TReadResult::Failed(kMsgWorkRefused, QStringLiteral("\"%1\" is not a UAT work file.").arg(fileName));
  if (ver > kWorkVersionCurrent) return TReadResult::Failed(kErrWorkTooNew, GetMsgVUD(kErrWorkTooNew));
  TInfoUAT info;
  ReadInfo(doc, fileName, info);
  FInfo = info;
  rowCount = WorkCountChildren(doc.document_element().child("Sectoare"));
  return {};
}

QString TFileUAT::SectorFile(int row) const {
  const QString text = FSectors->Cell(kUATColFile, row);
  if (text.isEmpty()) return {};
  const QString full = ExpandSectorFileName(text);
  return QFileInfo(full).isFile() ? full : QString();
}

int TFileUAT::ImobCount() const {
  int n = 0;
  for (int r = FSectors->FixedRows(); r < FSectors->RowCount(); ++r) {
    const QString f = SectorFile(r);
    if (f.isEmpty()) continue;
    // The zipped sector files count as well: their header is read the same way.
    TFileDocCad sc(true);
    TXmlDoc doc;
    const TWorkReadResult rr = WorkReadDocument(f, IsZippedWorkKind(GetWorkFileKind(f)), doc);
    int32_t ver = 0;
    const uint8_t kind = GetWorkFileKind(f);
    if (!rr.Ok() || (kind != wfkSCxml && kind != wfkSCxmz) || !WorkCheckRoot(doc, sc.GetRootName(), ver) ||
        ver < kWorkVersionOldest || ver > kWorkVersionCurrent)
      continue;
    n += WorkCountChildren(doc.document_element().child("Imobile"));
  }
  return n;
}

// The counts are cells a user may edit: one below nought counts none, and
// the sum stops at the largest int rather than running over.
int TFileUAT::ImobCountFromGrid() const {
  int64_t n = 0;
  for (int r = FSectors->FixedRows(); r < FSectors->RowCount(); ++r)
    if (!SectorFile(r).isEmpty())
      n = std::min<int64_t>(n + std::max(0, StrToIntOr0(FSectors->Cell(kUATColImobCount, r))),
                            std::numeric_limits<int>::max());
  return int(n);
}

}  // namespace plovit::cadastre
