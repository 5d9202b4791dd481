#include "UATWorkSteps.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTime>
#include <algorithm>
#include <cmath>

#include "GenUATEditor.h"
#include "GenSCRules.h"
#include "MyIniFis.h"
#include "Parcela.h"
#include "GenUATRules.h"
#include "UATWorkPaths.h"
#include "WorkRowStore.h"

namespace plovit::cadastre::editing {

TUATStart UATStartOf(const QString& code, const QString& file, const QString& dwgFile, const QStringList& args) {
  TUATStart start;
  start.code = code.toUpper();
  start.file = file;
  start.dwgFile = dwgFile;
  if (start.code != QStringLiteral("GUA")) return start;
  start.cadWindow = args.value(2).trimmed().toULongLong();
  start.fontDir = args.value(3).trimmed();
  bool ok = false;
  const int kind = args.value(5).trimmed().toInt(&ok);
  start.cadKind = ok && kind >= 0 && kind <= 4 ? kind : 4;
  start.cadVersion = args.value(6).trimmed().toInt();
  start.sectCount = args.value(7).trimmed().toInt();
  start.wholeWork = args.value(8).trimmed().toUpper() == QStringLiteral("T");
  return start;
}

TUATDropped UATDroppedFiles(const QStringList& paths) {
  TUATDropped d;
  for (const QString& p : paths) {
    const QFileInfo fi(p);
    if (fi.isDir()) {
      QDirIterator it(p, {QStringLiteral("*.UATxml"), QStringLiteral("*.UATxmz")}, QDir::Files,
                      QDirIterator::Subdirectories);
      while (it.hasNext()) d.Works << it.next();
    } else if (fi.isFile() && TUATEditor::IsUATFileName(p)) {
      d.Works << fi.absoluteFilePath();
    }
  }
  if (!d.Works.isEmpty()) return d;
  // No work file among them: the sector files become rows.
  for (const QString& p : paths) {
    const QFileInfo fi(p);
    const QString up = p.toUpper();
    if (fi.isFile() && (up.endsWith(QStringLiteral(".SCXML")) || up.endsWith(QStringLiteral(".SCXMZ"))))
      d.Sectors << fi.absoluteFilePath();
  }
  return d;
}

TUATPanelFail UATCheckSectorFolder(const QString& text, const QString& uatFile) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return {};
  const QString dir = ResolveWorkPath(t, uatFile);
  if (QFileInfo(dir).isDir()) return {};
  return {1621, dir};
}

TUATPanelFail UATCheckMdbFile(const QString& text, const QString& uatFile, bool optional) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return optional ? TUATPanelFail{} : TUATPanelFail{285, QString()};
  const QString f = ResolveWorkPath(t, uatFile);
  if (QFileInfo(f).isFile()) return {};
  return {286, f};
}

TUATPanelFail UATCheckSignFile(const QString& text, bool addSemn) {
  if (!addSemn) return {};
  const QString t = LocalWorkPath(text);
  if (!t.isEmpty() && QFileInfo(t).isFile()) return {};
  return t.isEmpty() ? TUATPanelFail{1290, QString()} : TUATPanelFail{129, t};
}

TUATDocsRefusal UATDocsRunRefusal(const TGenValueOptVUD& opt, bool rectif, bool excel) {
  const TOptSectCad& sc = opt.OptSectCad;
  // A rectification writes exchange files and data sheets only: the other
  // outputs of the options do not make it worth running.
  if (rectif ? !sc.SaveCGxml && !sc.SaveFiseDate
             : !sc.SaveCGxml && !sc.SaveFiseDate && !sc.SaveOpis && !sc.SaveRegCad && !sc.SaveShp && !opt.OptUAT.SaveShp)
    return {242, QString(), QString()};
  const QString kind = QString::fromUtf8("Sector cadastral");
  if (rectif && !sc.SaveCGxml && !sc.SaveRTF && !sc.SavePDF) return {243, kind, QStringLiteral("CGxml, RTF sau PDF")};
  if (!rectif && !sc.SaveCGxml && !sc.SaveRTF && !sc.SavePDF && !(sc.SaveOpis && sc.SaveOpisXLS && excel))
    return {243, kind, QStringLiteral("CGxml, RTF, PDF sau XLS")};
  return {};
}

TUATDocsRefusal UATOpisRunRefusal(const TOptSectCad& sc, bool excel) {
  if (sc.SaveRTF || sc.SavePDF || (sc.SaveOpisXLS && excel)) return {};
  return {243, QString::fromUtf8("Sector cadastral"), QStringLiteral("RTF, PDF sau XLS")};
}

TDeliveryUATWork UATDeliveryWorkOf(const TGenValueOptVUD& opt, const QString& folder, const QString& uat,
                                   const QString& county, int32_t siruta, const TPersAut& person, bool rectif) {
  TDeliveryUATWork w;
  w.Folder = folder;
  w.TeritAdm = uat;
  w.Jud = county;
  w.Siruta = w.Sirsup = siruta;
  w.PersAut = person;
  w.OptNrPost = opt.OptNrPost;
  w.OptSectCad = opt.OptSectCad;
  w.OptUAT = opt.OptUAT;
  w.AddCategFol = opt.AddCategFolSC;
  w.AddAdrTarPar = opt.AddAdrTarPar;
  w.AddAdrExtrav = opt.AddAdrExtrav;
  w.AddAdrIntrav = opt.AddAdrIntrav;
  w.Rectif = rectif;
  return w;
}

TOpisUATWork UATIndexWorkOf(const TGenValueOptVUD& opt, const QString& folder, const QString& uat,
                            const QString& county, int32_t siruta, const QDate& date) {
  TOpisUATWork w;
  w.Folder = folder;
  w.TeritAdm = uat;
  w.Jud = county;
  w.Siruta = siruta;
  w.DataLucr = date;
  w.OptSectCad = opt.OptSectCad;
  w.AddCategFol = opt.AddCategFolSC;
  w.AddAdrTarPar = opt.AddAdrTarPar;
  w.AddAdrExtrav = opt.AddAdrExtrav;
  w.AddAdrIntrav = opt.AddAdrIntrav;
  return w;
}

std::map<int, std::vector<int>> UATRectifRows(const std::vector<std::pair<int, int>>& items) {
  std::map<int, std::vector<int>> rows;
  for (const auto& [row, rowSC] : items) {
    std::vector<int>& props = rows[row];
    if (std::find(props.begin(), props.end(), rowSC) == props.end()) props.push_back(rowSC);
  }
  return rows;
}

std::vector<TDeliveryUATSector> UATIndexSectors(const TWorkRowStore& rows,
                                                const std::function<QString(int row)>& fileOf) {
  std::vector<TDeliveryUATSector> sectors;
  for (int row = rows.FixedRows(); row < rows.RowCount(); ++row) {
    if (rows.RowIsEmpty(row)) continue;
    TDeliveryUATSector s;
    s.Row = row;
    s.SectNr = rows.Cell(kUATColSectNr, row).trimmed();
    s.File = fileOf(row);
    s.ImobCount = rows.Cell(kUATColImobCount, row).toInt();
    sectors.push_back(std::move(s));
  }
  return sectors;
}

std::vector<TUATReportSector> UATReportSectors(const TWorkRowStore& rows,
                                               const std::function<QString(int row)>& fileOf) {
  std::vector<TUATReportSector> sectors;
  for (int r = rows.FixedRows(); r < rows.RowCount(); ++r)
    if (!rows.RowIsEmpty(r)) sectors.push_back({fileOf(r), r});
  return sectors;
}

QStringList UATSelectedRowFiles(const TWorkRowStore& rows, int top, int bottom,
                                const std::function<QString(int row)>& fileOf) {
  QStringList files;
  for (int r = top; r <= bottom; ++r)
    if (!rows.RowIsEmpty(r) && !rows.Cell(kUATColFile, r).trimmed().isEmpty()) files << fileOf(r);
  return files;
}

std::vector<TUATRunReportLine> UATUpdateSummaryLines(const TUATUpdateAll& r, const QString& countText,
                                                     const QString& leftFormat, qint64 elapsedMs) {
  std::vector<TUATRunReportLine> lines;
  lines.push_back({QStringLiteral("____________________________________________________________")});
  lines.push_back({QStringLiteral("Indicatori finali"), true});
  lines.push_back({QStringLiteral("     ") + countText});
  if (!r.Held.isEmpty() || !r.Unreadable.isEmpty())
    lines.push_back({QStringLiteral("     ") + leftFormat.arg(r.Held.size() + r.Unreadable.size())});
  lines.push_back({QStringLiteral("Timp scurs: ") +
                   QTime::fromMSecsSinceStartOfDay(int(elapsedMs)).toString(QStringLiteral("hh:mm:ss.zzz"))});
  lines.push_back({});
  return lines;
}

TCMReport UATCGxmlReport(const TUATCGxmlRun& run, const QString& elapsed) {
  TCMReport rep;
  for (const QString& f : run.Failed) CMReportAdd(rep, f, false);
  for (const QString& f : run.BadIds) CMReportAdd(rep, f, false);
  const QStringList summary = UATCGxmlSummary(run);
  for (int i = 0; i < summary.size(); ++i) CMReportAdd(rep, summary[i], false, i == 1);
  if (!run.Stopped) CMReportAdd(rep, QStringLiteral("Timp scurs: ") + elapsed);
  CMReportAdd(rep, QString());
  return rep;
}

TGenValueOptVUD UATReadOptVUD(const QString& optFile) {
  TGenValueOptVUD opt;
  opt.ReadFromIniFile(optFile);
  return opt;
}

frame::TPlovCfgFile UATReadCfgFile(const QString& progDir, const QString& cfgFile) {
  frame::TPlovCfgFile cfg(progDir);
  if (QFileInfo::exists(cfgFile)) cfg.ReadCfgFromFile(cfgFile);
  return cfg;
}

bool UATPointsFlagsToCfg(frame::TPlovCfgFile& cfg, const TGenValueOptVUD& opt, bool checkMultiPts) {
  const bool cm = cfg.Bool("CfgFile", "WorkWithPtsCM"), sct = cfg.Bool("CfgFile", "WorkWithPtsSC"),
             uat = cfg.Bool("CfgFile", "WorkWithPtsUAT");
  if (!((checkMultiPts && cm != opt.OptCadMulti.WorkWithPts) || sct != opt.OptSectCad.WorkWithPts ||
        uat != opt.OptUAT.WorkWithPts))
    return false;
  cfg.SetBool("CfgFile", "WorkWithPtsCM", opt.OptCadMulti.WorkWithPts);
  cfg.SetBool("CfgFile", "WorkWithPtsSC", opt.OptSectCad.WorkWithPts);
  cfg.SetBool("CfgFile", "WorkWithPtsUAT", opt.OptUAT.WorkWithPts);
  return true;
}

QString UATCsvSuggestedPath(bool renns, const QString& dir, const QString& openFile) {
  const QString name = renns || openFile.isEmpty()
                           ? QString()
                           : QFileInfo(openFile).completeBaseName() + QStringLiteral("_contestatii.csv");
  return name.isEmpty() ? dir : QDir(dir).filePath(name);
}

QString UATCooViewTitle(const QString& uat, const QString& county, const QString& chEnum) {
  const QString sep = chEnum == QStringLiteral(" ") ? chEnum : chEnum + u' ';
  return QStringLiteral("UAT ") + uat + sep + QStringLiteral(" Jud. ") + county;
}

QList<int> UATDockSplitSizes(QList<int> sizes, const std::vector<bool>& shown, int idx, int stored, int otherSize,
                             int client) {
  int total = 0;
  for (int s : sizes) total += s;
  const int want = stored > 0 && stored < total * 2 / 3 ? stored : SCDockPanelSize(true, otherSize, client);
  const auto isShown = [&](int i) { return size_t(i) < shown.size() && shown[size_t(i)]; };
  int others = 0;
  for (int i = 0; i < sizes.size(); ++i)
    if (i != idx && isShown(i)) ++others;
  for (int i = 0; i < sizes.size(); ++i) {
    if (i == idx) sizes[i] = want;
    else if (isShown(i)) sizes[i] = std::max(50, (total - want) / std::max(1, others));
  }
  return sizes;
}

TUATDockState UATReadDockState(const TIniFis& ini, const QString& section, const TUATDockKeys& keys, int index) {
  const QString tail = QLatin1String(keys.Tail);
  TUATDockState st;
  st.Visible = ini.ReadBool(section, QLatin1String(keys.Visible), true);
  st.Docked = ini.ReadBool(section, QStringLiteral("WinIsDocked") + tail, keys.DockedFollowsVisible ? st.Visible : true);
  st.Index = ini.ReadInteger(section, QStringLiteral("DockingIndex") + tail, index);
  st.Rect = QSize(ini.ReadInteger(section, QStringLiteral("DockingWidth") + tail, 0),
                  ini.ReadInteger(section, QStringLiteral("DockingHeight") + tail, 0));
  if (st.Rect.width() <= 0 || st.Rect.height() <= 0) st.Rect = QSize();
  return st;
}

void UATWriteDockState(TIniFis& ini, const QString& section, const TUATDockKeys& keys, const TUATDockState& state) {
  const QString tail = QLatin1String(keys.Tail);
  ini.WriteBool(section, QLatin1String(keys.Visible), state.Visible);
  ini.WriteBool(section, QStringLiteral("WinIsDocked") + tail, state.Docked);
  ini.WriteInteger(section, QStringLiteral("DockingIndex") + tail, state.Index);
  ini.WriteInteger(section, QStringLiteral("DockingWidth") + tail, state.Rect.width());
  ini.WriteInteger(section, QStringLiteral("DockingHeight") + tail, state.Rect.height());
}

std::vector<TFileUAT::TFileRowIdx> UATNamedProps(const std::vector<std::pair<int, int>>& items,
                                                 const std::function<QString(int row)>& fileOf) {
  std::vector<TFileUAT::TFileRowIdx> props;
  for (const auto& [row, rowSC] : items) {
    const QString f = fileOf(row);
    if (!f.isEmpty()) props.push_back({f, rowSC});
  }
  return props;
}

bool UATAnyRowMarked(const TWorkRowStore& rows) {
  for (int r = rows.FixedRows(); r < rows.RowCount(); ++r)
    if (rows.RowMark(r) == 1) return true;
  return false;
}

void UATSetRowOutline(TWorkRowStore& rows, int row, std::unique_ptr<TParcela> outline) {
  const QString area = QString::number(std::fabs(outline->Area()), 'g', 16);
  rows.BeginUndoStep();
  rows.SetOutlineRecorded(row, std::move(outline));
  if (rows.Cell(kUATColArea, row) != area) rows.SetCellRecorded(kUATColArea, row, area);
  rows.EndUndoStep();
}

void UATClearTable(TWorkRowStore& rows) {
  for (int r = rows.FixedRows(); r < rows.RowCount(); ++r)
    for (int c = rows.FixedCols(); c < rows.ColCount(); ++c)
      if (!rows.Cell(c, r).isEmpty()) rows.SetCellRecorded(c, r, QString());
}

void UATClearCells(TWorkRowStore& rows, int left, int top, int right, int bottom) {
  for (int r = top; r <= bottom && r < rows.RowCount(); ++r)
    for (int c = left; c <= right && c < rows.ColCount(); ++c) {
      if (!rows.ColEditable(c) && c != kUATColHandle) continue;
      if (!rows.Cell(c, r).isEmpty()) rows.SetCellRecorded(c, r, QString());
      if (c == kUATColHandle && rows.Outline(r)) rows.SetOutlineRecorded(r, nullptr);
    }
}

}  // namespace plovit::cadastre::editing
