#include "GenCMDrawOut.h"

#include <QDir>
#include <QFileInfo>
#include <memory>

#include "FctStr.h"
#include "FileDocCad.h"
#include "GenCMRows.h"
#include "GenCMSync.h"
#include "Parcele.h"
#include "WorkRowStore.h"

namespace plovit::cadastre::editing {

bool CMIsShellDocument(const QString& fileName) {
  static const QStringList kinds{QStringLiteral("pdf"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                 QStringLiteral("png"), QStringLiteral("tif"), QStringLiteral("tiff"),
                                 QStringLiteral("bmp")};
  return kinds.contains(QFileInfo(fileName).suffix().toLower());
}

TCMShellAction CMShellActionFor(const QString& fileName) {
  if (fileName.trimmed().isEmpty() || !QFileInfo(fileName).isFile()) return csaNone;
  return CMIsShellDocument(fileName) ? csaOpen : csaShowFolder;
}

int CMFindRowByNrLucr(const TWorkRowStore& rows, const QString& text) {
  if (text.isEmpty()) return -1;
  for (int r = rows.FixedRows(); r < rows.RowCount(); ++r)
    if (rows.Cell(wcIdTeren, r) == text) return r;
  return -1;
}

quint32 CMZoomHandle(const QString& cellText) {
  const QString t = cellText.trimmed();
  if (t.isEmpty() || t.size() > 8) return 0;
  bool ok = false;
  const quint32 h = t.toUInt(&ok, 16);
  return ok ? h : 0;
}

QString CMProposedGEFile(const QString& tableFile, const QString& dwgFile, const QString& initialDir, bool nrPost) {
  QString base = tableFile.trimmed();
  if (base.isEmpty()) base = dwgFile.trimmed();
  if (base.isEmpty()) return nrPost ? QStringLiteral("NrPost.kmz") : QString();
  const QFileInfo fi(base);
  const QString name = fi.completeBaseName();
  QString file = name;
  if (nrPost) file = name.isEmpty() ? QStringLiteral("NrPost") : QStringLiteral("NrPost - ") + name;
  file += QStringLiteral(".kmz");
  if (!initialDir.isEmpty() && QDir(fi.absolutePath()) == QDir(initialDir)) return file;
  return QDir(fi.absolutePath()).filePath(file);
}

TCMPolyRequest MakePolyRequestCM(const TWorkRowStore& rows, int row) {
  TCMPolyRequest r;
  if (row < rows.FixedRows() || row >= rows.RowCount()) return r;
  r.row = row;
  r.handle = rows.Cell(wcHandle, row);
  r.nrLucr = rows.Cell(wcIdTeren, row);
  return r;
}

int FindPolyRequestRowCM(const TWorkRowStore& rows, const TCMPolyRequest& request) {
  if (!request.IsActive()) return -1;
  const auto same = [&](int r) {
    return rows.Cell(wcHandle, r) == request.handle && rows.Cell(wcIdTeren, r) == request.nrLucr;
  };
  if (request.row >= rows.FixedRows() && request.row < rows.RowCount() && same(request.row)) return request.row;
  int found = -1;
  for (int r = rows.FixedRows(); r < rows.RowCount(); ++r) {
    if (!same(r)) continue;
    if (found >= 0) return -1;
    found = r;
  }
  return found;
}

int ApplyPolySavedCM(TWorkRowStore& rows, const TCMPolyRequest& request, const QString& exchFile, QString* why) {
  const auto fail = [&](const QString& text) {
    if (why) *why = text;
    return -1;
  };
  if (!request.IsActive()) return fail(QStringLiteral("Niciun rând nu a cerut o polilinie din desen."));
  // The row first: an answer for a row that is gone leaves the file for a look.
  const int row = FindPolyRequestRowCM(rows, request);
  if (row < 0)
    return fail(QStringLiteral("Rândul %1 care a cerut polilinia nu mai este în tabel; polilinia nu a fost preluată.")
                    .arg(request.row));
  QString handle, reason;
  TParcela* raw = nullptr;
  const bool ok = LoadParcelaFromPolyFile(exchFile, false, handle, raw, &reason);
  std::unique_ptr<TParcela> outline(raw);
  if (!ok || !outline || outline->CountPoint() == 0)
    return fail(QStringLiteral("Fişierul de schimb „%1” nu conţine o polilinie: %2").arg(exchFile, reason));
  TCMUndoStep step(rows);
  const QString area = RealToStrGen(outline->Area());
  rows.SetCellRecorded(wcHandle, row, handle);
  rows.SetOutlineRecorded(row, std::move(outline));
  rows.SetCellRecorded(wcSupMas, row, area);
  UpdateDescFromRowCM(rows, row);
  return row;
}

int CMGroupSeparatorWidth(int col, double scale) {
  if (col != 10 && col != 13 && col != 16) return 0;
  return std::max(0, int(2 * scale + 0.5) - 1);
}

QRect GetSortBtnRect(int col, const QRect& cell, int imageSize, double scale) {
  if (col <= 0 || col > 16 || cell.isEmpty()) return {};
  const int sep = CMGroupSeparatorWidth(col, scale);
  const int w = imageSize + 4, h = imageSize + 6;
  const int top = cell.bottom() + 1 - h;
  if (cell.width() > w + 1) return QRect(cell.right() + 1 - sep - w, top, w, h);
  return QRect(cell.left() - sep, top, cell.width(), h);
}

QString CMSortImageName(int col, bool nextDescending) {
  const bool text = col == 5 || (col >= 10 && col <= 15);
  if (text) return nextDescending ? QStringLiteral("ItemSortZA") : QStringLiteral("ItemSortAZ");
  return nextDescending ? QStringLiteral("ItemSort90") : QStringLiteral("ItemSort09");
}

}  // namespace plovit::cadastre::editing
