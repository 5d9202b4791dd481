#include "GenCMChecks.h"

#include <QDir>
#include <QFileInfo>
#include <cstdio>

#include "FctStr.h"
#include "FileDocCad.h"
#include "FisUtil.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "MyIniFis.h"
#include "WorkPathsVUD.h"
#include "WorkRowStore.h"

namespace plovit::cadastre::editing {
namespace {

bool Fail(TCMFault* fault, int msg, TCMControl control, bool openPanel, const QString& a1 = {}, const QString& a2 = {},
          const QString& a3 = {}) {
  ShowMsgVUD(msg, a1, a2, a3);
  if (fault) {
    *fault = TCMFault{};
    fault->Msg = msg;
    fault->Control = control;
    fault->OpenPanel = openPanel;
  }
  return false;
}

bool FailAtCell(TCMFault* fault, int msg, int col, int row, int selCol, int selRow, const QString& a1 = {},
                const QString& a2 = {}) {
  Fail(fault, msg, ccCell, false, a1, a2);
  if (fault) fault->Col = col, fault->Row = row, fault->SelCol = selCol, fault->SelRow = selRow;
  return false;
}

QString FolderOfFile(const QString& file) {
  if (file.isEmpty()) return {};
  return DirWithSlash(QFileInfo(file).absolutePath());
}

bool FileExists(const QString& file) { return !file.isEmpty() && QFileInfo(file).isFile(); }
bool DirExists(const QString& dir) { return !dir.isEmpty() && QFileInfo(dir).isDir(); }

// The first pair of data rows (from the top) holding the same non-empty text
// in the column; false when there is none.
bool FindDoubleOnCol(const TWorkRowStore& rows, int col, int& first, int& second) {
  for (int r = rows.FixedRows(); r < rows.RowCount(); ++r) {
    const QString v = rows.Cell(col, r).trimmed();
    if (v.isEmpty()) continue;
    for (int k = r + 1; k < rows.RowCount(); ++k)
      if (rows.Cell(col, k).trimmed() == v) {
        first = r, second = k;
        return true;
      }
  }
  return false;
}

}  // namespace

bool CheckPersAutCM(const TCMPanel& p, TCMFault* fault) {
  if (p.NumePrenumeAut.trimmed().isEmpty()) return Fail(fault, 7, ccOptVUD, false);
  if (p.SerNrAut.trimmed().isEmpty()) return Fail(fault, 8, ccOptVUD, false);
  return true;
}

bool CheckAdrCompleteCM(const TCMPanel& p, TCMFault* fault) {
  if (p.Jud < 0) return Fail(fault, 81, ccJud, true);
  if (p.TeritAdm < 0) return Fail(fault, 82, ccTeritAdm, true);
  if (p.DestTeren < 0) return Fail(fault, 83, ccDestTeren, true);
  if (p.DestTeren == 1 && p.Loc < 0) return Fail(fault, 84, ccLoc, true);
  return true;
}

QString GetRefFileCM(const TCMPanel& p) {
  if (FileExists(p.XmlFromXrec) || !FileExists(p.FileCM)) return p.XmlFromXrec;
  return p.FileCM;
}

QString ResolveFolderCM(const TCMPanel& p, const QString& text) {
  const QString t = text.trimmed();
  if (!t.isEmpty() && PathHasDrive(t)) return DirWithSlash(QDir::cleanPath(t));
  QString base = FolderOfFile(p.FileCM);
  if (base.isEmpty()) base = FolderOfFile(GetRefFileCM(p));
  if (base.isEmpty()) base = FolderOfFile(p.FisDwg);
  if (base.isEmpty()) return t.isEmpty() ? QString() : DirWithSlash(t);
  if (t.isEmpty()) return base;
  return DirWithSlash(QDir::cleanPath(base + t));
}

QString GetCaleLucrCM(const TCMPanel& p) { return ResolveFolderCM(p, p.CaleLucr); }
QString GetCaleActeCM(const TCMPanel& p) { return ResolveFolderCM(p, p.CaleActe); }

QString GetCaleActeVerifCM(const TCMPanel& p, bool warn) {
  const QString dir = GetCaleActeCM(p);
  if (p.CaleActe.trimmed().isEmpty() || DirExists(dir)) return dir;
  if (!warn) return {};
  // The warning can be silenced: Yes with its box ticked turns it off in
  // the options file.
  const QString section = QStringLiteral("ShowMsg"), key = QStringLiteral("ShowMsgAtentCaleActeCM");
  const bool haveOpt = !p.OptFile.isEmpty() && QFileInfo(p.OptFile).isFile();
  if (haveOpt && !IniReadValue(p.OptFile, section, key, true).toBool()) return {};
  bool silence = false;
  const int r = MsgSink().ShowMsgCont(false, false, GetWarningVUD(524, dir), false, silence);
  if ((r == mrYes || r == mrOk) && silence && haveOpt) IniWriteValue(p.OptFile, section, key, false);
  return {};
}

bool CheckCaleLucrCM(const TCMPanel& p, TCMFault* fault) {
  if (p.CaleLucr.trimmed().isEmpty() || DirExists(GetCaleLucrCM(p))) return true;
  return Fail(fault, 1620, ccCaleLucr, true, GetCaleLucrCM(p));
}

QString CheckedCaleLucrCM(const TCMPanel& p) {
  const QString works = GetCaleLucrCM(p);
  return works.isEmpty() || !CheckCaleLucrCM(p) ? QString() : works;
}

void TellErrorCM(const QString& why) {
  MsgSink().ShowErrMsg(why, true, false, true);
  std::fprintf(stderr, "%s\n", qPrintable(why));
}

bool CheckCaleActeCM(const TCMPanel& p, TCMFault* fault) {
  if (p.CaleActe.trimmed().isEmpty() || DirExists(GetCaleActeCM(p))) return true;
  return Fail(fault, 162, ccCaleActe, true, GetCaleActeCM(p));
}

bool CheckMdbFileCM(const TCMPanel& p, bool allowEmpty, TCMFault* fault) {
  const QString text = p.FisMdb.trimmed();
  if (text.isEmpty()) return allowEmpty ? true : Fail(fault, 285, ccFisMdb, true);
  const QString full = PrependIfNoDrive(FolderOfFile(p.FileCM), text);
  if (!FileExists(full)) return Fail(fault, 286, ccFisMdb, true, full);
  return true;
}

TCMScanFolders SetScanFoldersCM(const TCMPanel& p, bool withWarning) {
  TCMScanFolders f;
  f.First = withWarning ? GetCaleActeVerifCM(p, true) : GetCaleActeCM(p);
  const QString t = p.CaleActe.trimmed();
  if (!t.isEmpty() && PathHasDrive(t)) {
    for (const QString& file : {p.FileCM, p.XmlFromXrec, p.FisDwg})
      if (FileExists(file)) {
        f.Second = FolderOfFile(file);
        break;
      }
  }
  // The program-wide bases against which the records' attached names are
  // resolved and made relative (the persons', deeds' and supplementary
  // information's windows pick their files against them).
  BaseDirAttach1 = f.First;
  BaseDirAttach2 = f.Second;
  return f;
}

bool CheckBeforeDocsCM(TFileDocCad& work, const TCMPanel& p, const TCMDocsCheck& c, bool rowWindowOpen,
                       TCMFault* fault) {
  const TWorkRowStore& rows = work.Rows();
  if (rows.IsEmpty()) return Fail(fault, 30, ccNone, false);
  if (rowWindowOpen) return Fail(fault, 269, ccNone, false);
  if (!CheckPersAutCM(p, fault)) return false;
  if (c.CheckAdr && !CheckAdrCompleteCM(p, fault)) return false;
  if (c.CheckCaleLucr && !CheckCaleLucrCM(p, fault)) return false;
  if (c.CheckCaleActe && !CheckCaleActeCM(p, fault)) return false;
  int a = -1, b = -1;
  if (c.CheckDupEnt && FindDoubleOnCol(rows, wcHandle, a, b))
    return FailAtCell(fault, 149, wcHandle, a, wcHandle, b, QString::number(a), QString::number(b));
  if (c.CheckNrLucr)
    for (int r = rows.FixedRows(); r < rows.RowCount(); ++r) {
      if (rows.RowIsEmpty(r)) continue;
      const QString nr = rows.Cell(wcIdTeren, r).trimmed();
      if (nr.isEmpty()) return FailAtCell(fault, 1610, wcIdTeren, r, wcIdTeren, r, QString::number(r));
      if (c.CheckNrLucrInt && !IsInt64InRange(nr, 1, INT64_MAX, true))
        return FailAtCell(fault, 1810, wcIdTeren, r, wcIdTeren, r, QString::number(r));
    }
  if (FindDoubleOnCol(rows, wcIdTeren, a, b))
    return FailAtCell(fault, 1660, wcIdTeren, a, wcIdTeren, b, QString::number(a), QString::number(b));
  int errRow = -1, points = 0;
  bool hasTeren = false;
  if (work.CheckTerenCM(errRow, points, hasTeren) || errRow < rows.FixedRows()) return true;
  const QString nr = rows.Cell(wcIdTeren, errRow);
  if (rows.Cell(wcImobil, errRow).trimmed().isEmpty())
    return FailAtCell(fault, 78, wcImobil, errRow, wcImobil, errRow, QString::number(errRow));
  if (!hasTeren) return FailAtCell(fault, 36, wcImobil, errRow, wcImobil, errRow, nr);
  if (!c.ReportTerenPoints) return true;
  return FailAtCell(fault, points == 0 ? 55 : 56, wcImobil, errRow, wcImobil, errRow, QStringLiteral("TEREN"),
                    (points == 0 ? QStringLiteral("lucrării nr. ") : QString()) + nr);
}

}  // namespace plovit::cadastre::editing
