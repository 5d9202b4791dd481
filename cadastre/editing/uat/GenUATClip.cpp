#include "GenUATClip.h"

#include <QBuffer>
#include <QStringList>
#include <QtEndian>

#include "FileUAT.h"
#include "GenCMClip.h"
#include "GenUATRules.h"
#include "ModelStream.h"

namespace plovit::cadastre::editing {

namespace {
constexpr int kStampBytes = 8;
}

QByteArray WriteUATClipPayload(int firstCol, int width, int height, const std::vector<TUATClipSource>& cells) {
  QByteArray bytes;
  QBuffer dev(&bytes);
  dev.open(QIODevice::WriteOnly);
  TRecWriter w(dev);
  w.I32(width);
  w.I32(height);
  if (width <= 0 || height <= 0) return bytes;
  for (int row = 0; row < height; ++row)
    for (int c = 0; c < width; ++c) {
      const size_t i = size_t(row) * size_t(width) + size_t(c);
      const TUATClipSource src = i < cells.size() ? cells[i] : TUATClipSource{};
      const int col = firstCol + c;
      WriteClipOutline(w, col == kUATColHandle ? src.Outline : nullptr);
      const bool stamp = col == kUATColFile && src.Stamp != 0;
      w.U8(stamp ? 1 : 0);
      if (stamp) {
        char raw[kStampBytes];
        qToLittleEndian<qint64>(src.Stamp, raw);
        dev.write(raw, kStampBytes);
      }
    }
  return bytes;
}

void UATClipTextArea(const QString& text, int& cols, int& rows) {
  cols = rows = 0;
  if (text.isEmpty()) return;
  QString t = text;
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  if (t.endsWith(QLatin1Char('\n'))) t.chop(1);
  const QStringList lines = t.split(QLatin1Char('\n'));
  rows = int(lines.size());
  for (const QString& line : lines) cols = std::max(cols, int(line.count(QLatin1Char('\t'))) + 1);
}

bool ReadUATClipPayload(TClipMemType kind, const QByteArray& bytes, int textCols, int textRows, TUATClipPayload& out,
                        QString* why) {
  out = TUATClipPayload{};
  auto refuse = [&](const QString& reason) {
    out = TUATClipPayload{};
    if (why) *why = reason;
    return false;
  };
  if (kind == cmtNone) return refuse(QStringLiteral("the clipboard holds no table rows"));
  const bool withStamp = kind == cmtUAT;
  QByteArray copy = bytes;
  QBuffer dev(&copy);
  if (!dev.open(QIODevice::ReadOnly)) return refuse(QStringLiteral("the clipboard data cannot be read"));
  TRecReader r(dev);
  int32_t width = 0, height = 0;
  if (QString reason; !ReadClipBlockSize(r, width, height, reason)) return refuse(reason);
  if (width > textCols || height > textRows)
    return refuse(QStringLiteral("the clipboard block of %1 x %2 cells is larger than its text of %3 x %4")
                      .arg(width)
                      .arg(height)
                      .arg(textCols)
                      .arg(textRows));
  // Every cell takes at least its flag bytes.
  const qint64 cells = qint64(width) * qint64(height);
  const qint64 minBytes = withStamp ? 2 : 1;
  if (cells * minBytes > r.Left())
    return refuse(QStringLiteral("the clipboard block claims %1 cells but holds %2 bytes").arg(cells).arg(r.Left()));
  TUATClipPayload p;
  p.Width = width;
  p.Height = height;
  p.Cells.resize(size_t(cells));
  for (qint64 i = 0; i < cells; ++i) {
    TUATClipCell& cell = p.Cells[size_t(i)];
    if (QString reason; !ReadClipOutline(r, i, "outline mark", cell.Outline, reason)) return refuse(reason);
    if (!withStamp) continue;
    uint8_t flag = 0;
    if (!r.U8(flag, "stamp mark")) return refuse(QStringLiteral("the clipboard data ends at cell %1").arg(i + 1));
    if (flag > 1)
      return refuse(QStringLiteral("cell %1 of the clipboard block has the stamp mark %2").arg(i + 1).arg(flag));
    if (flag == 1) {
      char raw[kStampBytes];
      if (dev.read(raw, kStampBytes) != kStampBytes)
        return refuse(QStringLiteral("the file stamp of cell %1 is cut short").arg(i + 1));
      cell.Stamp = qFromLittleEndian<qint64>(raw);
    }
  }
  out = std::move(p);
  return true;
}

TUATClipBlock CopyUATBlock(const TWorkRowStore& rows, int left, int top, int right, int bottom) {
  TUATClipBlock b;
  if (left > right || top > bottom) return b;
  std::vector<TUATClipSource> cells;
  QStringList lines;
  for (int r = top; r <= bottom; ++r) {
    QStringList line;
    for (int c = left; c <= right; ++c) {
      line << rows.Cell(c, r);
      cells.push_back({c == kUATColHandle ? rows.Outline(r) : nullptr, c == kUATColFile ? rows.CellTag(c, r) : 0});
    }
    lines << line.join(QLatin1Char('\t'));
  }
  b.Text = lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
  b.Payload = WriteUATClipPayload(left, right - left + 1, bottom - top + 1, cells);
  return b;
}

bool PasteUATBlock(TWorkRowStore& rows, int col, int row, const QString& text, TClipMemType kind,
                   const QByteArray& payload, QString* why) {
  int cols = 0, nrows = 0;
  UATClipTextArea(text, cols, nrows);
  TUATClipPayload objects;
  if (kind != cmtNone && !ReadUATClipPayload(kind, payload, cols, nrows, objects, why)) return false;
  QString t = text;
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  if (t.endsWith(QLatin1Char('\n'))) t.chop(1);
  const QStringList lines = t.split(QLatin1Char('\n'));
  rows.BeginUndoStep();
  for (int i = 0; i < nrows; ++i) {
    const int r = row + i;
    if (r < 1 || r >= rows.RowCount()) continue;
    const QStringList cells = lines[i].split(QLatin1Char('\t'));
    for (int j = 0; j < cols; ++j) {
      const int c = col + j;
      if (c < 1 || c >= rows.ColCount()) continue;
      const QString cell = j < cells.size() ? cells[j] : QString();
      if (rows.Cell(c, r) != cell) rows.SetCellRecorded(c, r, cell);
      if (j >= objects.Width || i >= objects.Height) continue;
      TUATClipCell& o = objects.Cells[size_t(i) * size_t(objects.Width) + size_t(j)];
      if (c == kUATColHandle && o.Outline) rows.SetOutlineRecorded(r, std::move(o.Outline));
      if (c == kUATColFile) rows.SetCellTag(c, r, o.Stamp);
    }
  }
  rows.EndUndoStep();
  return true;
}

}  // namespace plovit::cadastre::editing
