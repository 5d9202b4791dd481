#include "SectorGuards.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include "FctStr.h"
#include "FileDocCad.h"
#include "FisUtil.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "MyIniFis.h"
#include "OptWorkVUD.h"
#include "WorkPathsVUD.h"
#include "WorkRowStore.h"

namespace plovit::cadastre::editing {

namespace {

const QString kShowMsg = QStringLiteral("ShowMsg");

bool IsFile(const QString& f) { return !f.isEmpty() && QFileInfo(f).isFile(); }
bool IsDir(const QString& f) { return !f.isEmpty() && QFileInfo(f).isDir(); }

// The first pair of data rows with the same text in col (empty cells left
// out); false when all differ.
bool FirstDuplicate(const TWorkRowStore& rows, int col, int& first, int& second) {
  QHash<QString, int> seen;
  for (int r = rows.FixedRows(); r < rows.RowCount(); ++r) {
    const QString t = rows.Cell(col, r).trimmed();
    if (t.isEmpty()) continue;
    if (const auto it = seen.constFind(t); it != seen.cend()) {
      first = it.value(), second = r;
      return true;
    }
    seen.insert(t, r);
  }
  return false;
}

// A land identifier the numeric check accepts: an integer 1 .. 2^63-1.
bool IsNumericIdTeren(const QString& t) {
  if (t.isEmpty()) return false;
  for (QChar c : t)
    if (!c.isDigit() || c.unicode() > 127) return false;
  bool ok = false;
  const qlonglong v = t.toLongLong(&ok);
  return ok && v > 0;
}

}  // namespace

TSCTabCheckFlags SCTabCheckFlags(TSCTabCheckCaller caller, bool requireGeom) {
  switch (caller) {
    case TSCTabCheckCaller::SaveDocs:
    case TSCTabCheckCaller::RectifFromMsg:
    case TSCTabCheckCaller::DocsPlanParc: return {true, true, true, true, true, true, true};
    case TSCTabCheckCaller::SaveMultiSC: return {false, true, true, false, true, false, false};
    case TSCTabCheckCaller::SaveDraw:
    case TSCTabCheckCaller::DrawNrCrt:
    case TSCTabCheckCaller::DrawNrPost: return {false, false, false, false, false, false, true};
    case TSCTabCheckCaller::OtherDraw: return {false, true, false, false, false, false, requireGeom};
    case TSCTabCheckCaller::SelRowsToCGxml: return {false, true, true, true, false, false, false};
  }
  return {};
}

TSCGuards::TSCGuards(QString optFile) : FOptFile(std::move(optFile)) {}

void TSCGuards::ReadSwitches() {
  if (FOptFile.isEmpty() || !QFileInfo::exists(FOptFile)) return;
  const TIniFis opt(FOptFile, true);
  ShowMsgAtentNrLucrSC = opt.ReadBool(kShowMsg, QStringLiteral("ShowMsgAtentNrLucrSC"), true);
  ShowMsgAtentCaleActeSC = opt.ReadBool(kShowMsg, QStringLiteral("ShowMsgAtentCaleActeSC"), true);
}

bool TSCGuards::Fault(TSCWorkCtl ctl, bool openPane, int msg, const QString& arg) {
  LastCtl = ctl;
  if (OpenPaneOn) OpenPaneOn(ctl, openPane);
  ShowMsgVUD(msg, arg);
  return false;
}

bool TSCGuards::CellFault(int col, int row, int msg, const QString& a1, const QString& a2) {
  LastCol = col, LastRow = row;
  if (SelectCell) SelectCell(col, row);
  ShowMsgVUD(msg, a1, a2);
  return false;
}

bool TSCGuards::Silenced(bool& sw, const char* key, const QString& text) {
  bool silence = false;
  const int r = MsgSink().ShowMsgCont(false, false, text, false, silence);
  // Only OK with the box ticked silences; Cancel leaves the warning on.
  if ((r == mrOk || r == mrYes) && silence) {
    sw = false;
    if (!FOptFile.isEmpty()) IniWriteValue(FOptFile, kShowMsg, QString::fromLatin1(key), false);
    return true;
  }
  return false;
}

bool TSCGuards::CheckFisSemnAut(const TSCWorkData& d) {
  Reset();
  if (!d.AddSemn) return true;
  const QString f = d.FisSemnAut.trimmed();
  if (f.isEmpty()) return Fault(TSCWorkCtl::ButtonSelFisSemnAut, true, 1290);
  if (IsFile(f)) return true;
  return Fault(TSCWorkCtl::ButtonedEditFisSemnAut, true, 129, f);
}

bool TSCGuards::CheckDateLucr(const TSCWorkData& d, bool checkSectNr) {
  Reset();
  if (d.NumePrenumeAut.trimmed().isEmpty()) return Fault(TSCWorkCtl::ToolButtonOptVUD, false, 7);
  if (d.SerNrAut.trimmed().isEmpty()) return Fault(TSCWorkCtl::ToolButtonOptVUD, false, 8);
  if (checkSectNr && d.NrSectCad.trimmed().isEmpty()) return Fault(TSCWorkCtl::EditNrSectCad, true, 140);
  // The missing work number is only a warning: nothing stops.
  if (d.NrLucr.trimmed().isEmpty() && ShowMsgAtentNrLucrSC)
    Silenced(ShowMsgAtentNrLucrSC, "ShowMsgAtentNrLucrSC", GetWarningVUD(523));
  return true;
}

bool TSCGuards::CheckTeritAdm(const TSCWorkData& d) {
  Reset();
  if (d.Jud < 0) return Fault(TSCWorkCtl::ComboBoxJud, true, 81);
  if (d.TeritAdm < 0) return Fault(TSCWorkCtl::ComboBoxTeritAdm, true, 82);
  if (d.DestTeren < 0) return Fault(TSCWorkCtl::ComboBoxDestTeren, true, 83);
  if (d.DestTeren == 1 && d.Loc < 0) return Fault(TSCWorkCtl::ComboBoxLoc, true, 84);
  return true;
}

bool TSCGuards::CheckCaleActe(const TSCWorkData& d) {
  Reset();
  if (d.CaleActe.trimmed().isEmpty()) return true;
  const QString dir = GetCaleActeSC(d);
  if (IsDir(dir)) return true;
  return Fault(TSCWorkCtl::ButtonedEditCaleActe, true, 162, dir);
}

bool TSCGuards::CheckFisMdb(const TSCWorkData& d, bool allowEmpty) {
  Reset();
  const QString t = d.FisMdb.trimmed();
  if (t.isEmpty()) return allowEmpty ? true : Fault(TSCWorkCtl::ButtonedEditFisMdb, true, 285);
  const QString path = PrependIfNoDrive(ExtractFilePath(d.FileNameSC), t);
  if (QFileInfo::exists(path)) return true;
  return Fault(TSCWorkCtl::ButtonedEditFisMdb, true, 286, path);
}

QString TSCGuards::GetFileXmlOrSC(const TSCWorkData& d) {
  if (IsFile(d.XmlFromXrec) || !IsFile(d.FileNameSC)) return d.XmlFromXrec;
  return d.FileNameSC;
}

QString TSCGuards::GetCaleActeSC(const TSCWorkData& d) {
  const QString ref = d.FileNameSC.isEmpty() ? GetFileXmlOrSC(d) : d.FileNameSC;
  const QString dir = GetWorkRelativePath(0, d.CaleActe.trimmed(), ref, d.FisDwg);
  return dir.isEmpty() ? dir : DirWithSlash(dir);
}

QString TSCGuards::GetCaleActeSCWarn(const TSCWorkData& d) {
  const QString dir = GetCaleActeSC(d);
  if (d.CaleActe.trimmed().isEmpty() || IsDir(dir)) return dir;
  if (ShowMsgAtentCaleActeSC)
    Silenced(ShowMsgAtentCaleActeSC, "ShowMsgAtentCaleActeSC", GetWarningVUD(524, ExcludeTrailingSlash(dir)));
  return {};
}

void TSCGuards::SetAttachBaseDirs(const TSCWorkData& d, bool warnMissing) {
  BaseDirAttach1 = warnMissing ? GetCaleActeSCWarn(d) : GetCaleActeSC(d);
  BaseDirAttach2.clear();
  // A relative deeds folder lies under the work's folder: no second base.
  if (!PathHasDrive(d.CaleActe.trimmed())) return;
  for (const QString& f : {d.FileNameSC, d.XmlFromXrec, d.FisDwg})
    if (IsFile(f)) {
      BaseDirAttach2 = DirWithSlash(ExtractFilePath(f));
      return;
    }
}

bool TSCGuards::CheckTabBeforeSave(const TSCWorkData& d, const TFileDocCad& work, const TSCTabCheckFlags& f) {
  Reset();
  if (HideHints) HideHints();
  const TWorkRowStore& rows = work.Rows();
  if (rows.IsEmpty()) {
    ShowMsgVUD(30);
    return false;
  }
  if (HasOpenEditForms && HasOpenEditForms()) {
    ShowMsgVUD(269);
    return false;
  }
  if (!CheckDateLucr(d, f.CheckSectNr)) return false;
  if (f.CheckTerit && !CheckTeritAdm(d)) return false;
  if (f.CheckCaleActe && !CheckCaleActe(d)) return false;
  // The busy cursor from here to every way out.
  struct TBusy {
    const std::function<void(bool)>& f;
    explicit TBusy(const std::function<void(bool)>& h) : f(h) { if (f) f(true); }
    ~TBusy() { if (f) f(false); }
  } busy(BusyCursor);
  int first = -1, second = -1;
  if (f.CheckDupEnt && FirstDuplicate(rows, wcHandle, first, second)) {
    if (SelectCell) SelectCell(wcHandle, first);
    return CellFault(wcHandle, second, 149, QString::number(first), QString::number(second));
  }
  for (int r = rows.FixedRows(); r < rows.RowCount(); ++r) {
    if (rows.RowIsEmpty(r)) continue;
    const QString id = rows.Cell(wcIdTeren, r).trimmed();
    if (f.CheckIdTerenSet && id.isEmpty()) return CellFault(wcIdTeren, r, 161, QString::number(r));
    if (f.CheckIdTerenNumeric && !IsNumericIdTeren(id)) return CellFault(wcIdTeren, r, 181, QString::number(r));
  }
  if (FirstDuplicate(rows, wcIdTeren, first, second)) {
    if (SelectCell) SelectCell(wcIdTeren, first);
    return CellFault(wcIdTeren, second, 166, QString::number(first), QString::number(second));
  }
  // Every row is looked at: a land parcel without points, allowed when no
  // geometry is required, does not end the check of the rows after it.
  for (int r = rows.FixedRows(); r < rows.RowCount(); ++r) {
    if (rows.RowIsEmpty(r)) continue;
    const QString id = rows.Cell(wcIdTeren, r).trimmed();
    if (rows.Cell(wcImobil, r).isEmpty()) return CellFault(wcImobil, r, 78, QString::number(r));
    int count = 0;
    bool hasTeren = false;
    if (work.CheckTerenImobSC(r, count, hasTeren)) continue;
    if (!hasTeren) return CellFault(wcImobil, r, 36, id);
    if (!f.RequireGeom) continue;
    return CellFault(wcImobil, r, count == 0 ? 55 : 56, QStringLiteral("TEREN"), id);
  }
  return true;
}

int SaveDocsOutputsFaultSC(const TOptSectCad& o, bool rectif, bool excelInstalled) {
  if (rectif ? !o.SaveCGxml && !o.SaveFiseDate
             : !o.SaveCGxml && !o.SaveFiseDate && !o.SaveOpis && !o.SaveRegCad && !o.SaveShp)
    return 242;
  const bool xls = o.SaveOpis && o.SaveOpisXLS && excelInstalled;
  if (!o.SaveCGxml && !o.SaveRTF && !o.SavePDF && (rectif || !xls)) return 243;
  return 0;
}

}  // namespace plovit::cadastre::editing
