#include "SCDrawOut.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <memory>
#include <vector>

#include "CfgTabVUD.h"
#include "GenSCRows.h"
#include "FileDocCad.h"
#include "Imobil.h"
#include "PlovCfgFile.h"
#include "WorkOutputsGE.h"
#include "ModelStream.h"
#include "Parcela.h"
#include "VudGlobals.h"
#include "WorkRowStore.h"

namespace plovit::cadastre::editing {

TSCTabNCALines SCTabNCALines(const TWorkRowStore& rows, const TCfgTabNCA& tab) {
  TSCTabNCALines out;
  int subparcels = 0;
  std::vector<std::unique_ptr<TImobil>> props(size_t(std::max(0, rows.RowCount())));
  for (int r = rows.FixedRows(); r < rows.RowCount(); ++r) {
    const QString desc = GetDescImobSC(rows, r, true);
    if (desc.trimmed().isEmpty()) {
      out.msg = 78, out.row = r;
      return out;
    }
    auto im = std::make_unique<TImobil>();
    TCsvFault fault;
    if (!im->LoadFromCsvString(desc, u',', nullptr, &fault)) {
      out.msg = 77, out.row = r, out.why = fault.Text;
      return out;
    }
    if (const TParcela* land = im->GetParcelaTeren()) subparcels += land->SubParceleList.Count();
    props[size_t(r)] = std::move(im);
  }
  if (subparcels == 0) {
    out.msg = 729;
    return out;
  }
  const auto value = [&](TColDataType kind, int r, const TImobil& im) {
    switch (kind) {
      case cdtNrCrt: return QString::number(r);
      case cdtNrCadIe: return !im.FNrIE.isEmpty() ? im.FNrIE : im.FNrCad;
      case cdtIdTeren: return rows.Cell(wcIdTeren, r);
    }
    return QString();
  };
  for (int r = rows.FixedRows(); r < rows.RowCount(); ++r) {
    const TImobil& im = *props[size_t(r)];
    const TParcela* land = im.GetParcelaTeren();
    if (!land || land->SubParceleList.Count() == 0) continue;
    out.lines << value(tab.ColData1, r, im) + QChar(ChSepBullet) + value(tab.ColData2, r, im) + QChar(ChSepBullet);
  }
  return out;
}

int SCRowNotForGE(const TWorkRowStore& rows, int* col) {
  for (int r = rows.FixedRows(); r < rows.RowCount(); ++r) {
    if (rows.RowIsEmpty(r)) continue;
    const bool noId = rows.Cell(wcIdTeren, r).trimmed().isEmpty();
    const TParcela* o = rows.Outline(r);
    if (noId || !o || o->CountPoint() < 3) {
      if (col) *col = noId ? wcIdTeren : wcHandle;
      return r;
    }
  }
  return -1;
}

QString SCProposedGEFile(const QString& sectorFile, const QString& dwgFile, const QString& initialDir, bool nrPost) {
  QString base = sectorFile;
  if (base.isEmpty()) base = dwgFile.trimmed();
  if (base.isEmpty()) return nrPost ? QStringLiteral("NrPost.kmz") : QString();
  const QFileInfo fi(base);
  const QString name = fi.completeBaseName();
  const QString file = (nrPost ? (name.isEmpty() ? QStringLiteral("NrPost") : QStringLiteral("NrPost - ") + name) : name) +
                       QStringLiteral(".kmz");
  const QString dir = fi.absolutePath();
  return initialDir.isEmpty() || dir == QDir(initialDir).absolutePath() ? file : QDir(dir).filePath(file);
}

TGEModelArgs SCGEModelArgs(const frame::TPlovCfgFile& cfg, const QString& programDir) {
  TGEModelArgs model;
  model.ModelFileName = cfg.Text("CfgInstrTran", "MtrFileDGE");
  model.ModelIndex = cfg.Int("CfgInstrTran", "MtrIndexDGE");
  model.UseReversed = cfg.Bool("CfgInstrTran", "UseReversedDGE");
  model.GridFilesPath = QDir(programDir).filePath(QStringLiteral("Transformations/Grids"));
  return model;
}

}  // namespace plovit::cadastre::editing
