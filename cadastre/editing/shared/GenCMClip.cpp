#include "GenCMClip.h"

#include <QBuffer>

#include <algorithm>

#include "ModelStream.h"
#include "WorkRowStore.h"

namespace plovit::cadastre::editing {

void WriteClipOutline(TRecWriter& w, const TParcela* outline) {
  w.U8(outline ? 1 : 0);
  if (outline) outline->SaveToStream(w);
}

bool ReadClipBlockSize(TRecReader& r, int32_t& width, int32_t& height, QString& why) {
  if (!r.I32(width, "width") || !r.I32(height, "height")) {
    why = QStringLiteral("the clipboard data is shorter than its block size");
    return false;
  }
  if (width <= 0 || height <= 0) {
    why = QStringLiteral("the clipboard block has %1 columns and %2 rows").arg(width).arg(height);
    return false;
  }
  return true;
}

bool ReadClipOutline(TRecReader& r, qint64 cell, const char* markField, std::unique_ptr<TParcela>& outline,
                     QString& why) {
  outline.reset();
  uint8_t flag = 0;
  if (!r.U8(flag, markField)) {
    why = QStringLiteral("the clipboard data ends at cell %1").arg(cell + 1);
    return false;
  }
  if (flag > 1) {
    why = QStringLiteral("cell %1 of the clipboard block has the mark %2").arg(cell + 1).arg(flag);
    return false;
  }
  if (flag == 0) return true;
  auto read = std::make_unique<TParcela>();
  bool oom = false;
  QString reason;
  if (!read->LoadFromStream(&r.Device(), oom, &reason)) {
    why = QStringLiteral("the outline of cell %1 cannot be read: %2").arg(cell + 1).arg(reason);
    return false;
  }
  outline = std::move(read);
  return true;
}

QByteArray WriteCMClipPayload(int width, int height, const std::vector<const TParcela*>& cells) {
  QByteArray bytes;
  QBuffer dev(&bytes);
  dev.open(QIODevice::WriteOnly);
  TRecWriter w(dev);
  w.I32(width);
  w.I32(height);
  const size_t n = width > 0 && height > 0 ? size_t(width) * size_t(height) : 0;
  for (size_t i = 0; i < n; ++i) {
    WriteClipOutline(w, i < cells.size() ? cells[i] : nullptr);
  }
  return bytes;
}

bool ReadCMClipPayload(const QByteArray& bytes, TCMClipPayload& out, QString* why, bool withStamps) {
  out = TCMClipPayload{};
  auto refuse = [&](const QString& reason) {
    out = TCMClipPayload{};
    if (why) *why = reason;
    return false;
  };
  QByteArray copy = bytes;
  QBuffer dev(&copy);
  if (!dev.open(QIODevice::ReadOnly)) return refuse(QStringLiteral("the clipboard data cannot be read"));
  TRecReader r(dev);
  int32_t width = 0, height = 0;
  if (QString reason; !ReadClipBlockSize(r, width, height, reason)) return refuse(reason);
  // Every cell takes at least its flag byte.
  const qint64 cells = qint64(width) * qint64(height);
  if (cells > r.Left())
    return refuse(QStringLiteral("the clipboard block claims %1 cells but holds %2 bytes").arg(cells).arg(r.Left()));
  TCMClipPayload p;
  p.Width = width;
  p.Height = height;
  p.Cells.reserve(size_t(cells));
  for (qint64 i = 0; i < cells; ++i) {
    std::unique_ptr<TParcela> outline;
    if (QString reason; !ReadClipOutline(r, i, "flag", outline, reason)) return refuse(reason);
    p.Cells.push_back(std::move(outline));
    if (!withStamps) continue;
    uint8_t stamp = 0;
    double skipped = 0;  // 8 bytes
    if (!r.U8(stamp, "stamp flag") || (stamp != 0 && !r.F64(skipped, "stamp")))
      return refuse(QStringLiteral("the clipboard data ends at cell %1").arg(i + 1));
  }
  out = std::move(p);
  return true;
}

void PasteClipOutlines(TWorkRowStore& store, const TCMClipPayload& payload, int left, int top, int right, int bottom,
                       int handleCol, const std::vector<int>& keptRows) {
  for (int r = 0; r < payload.Height; ++r)
    for (int c = 0; c < payload.Width; ++c) {
      const int col = left + c, row = top + r;
      if (col != handleCol || col > right || row > bottom || row >= store.RowCount()) continue;
      if (std::find(keptRows.begin(), keptRows.end(), row) != keptRows.end()) continue;
      const TParcela* p = payload.At(c, r);
      std::unique_ptr<TParcela> copy;
      if (p) {
        copy = std::make_unique<TParcela>();
        copy->CopyFrom(p);
      }
      store.SetOutlineRecorded(row, std::move(copy));
    }
}

bool IsCadHandleText(const QString& text) {
  for (const QChar ch : text)
    if (!IsCadHandleChar(ch)) return false;
  return true;
}

bool IsCadHandleChar(QChar ch) {
  const char16_t u = ch.unicode();
  return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'F') || (u >= u'a' && u <= u'f');
}

QStringList HandleColTexts(const TWorkRowStore& store, int handleCol) {
  QStringList out;
  out.reserve(store.RowCount());
  for (int r = 0; r < store.RowCount(); ++r) out << store.Cell(handleCol, r);
  return out;
}

std::vector<int> KeepHandlesOfPaste(TWorkRowStore& store, int handleCol, const QStringList& before, int top,
                                    int bottom, bool recorded) {
  const auto put = [&](int r, const QString& text) {
    if (recorded)
      store.SetCellRecorded(handleCol, r, text);
    else
      store.SetCell(handleCol, r, text);
  };
  std::vector<int> kept;
  if (handleCol < 0 || handleCol >= store.ColCount()) return kept;
  top = std::max(top, store.FixedRows());
  bottom = std::min(bottom, store.RowCount() - 1);
  for (int r = top; r <= bottom; ++r) {
    const QString now = store.Cell(handleCol, r), old = before.value(r);
    if (now == old) continue;
    const QString trimmed = now.trimmed();
    if (IsCadHandleText(trimmed)) {
      if (trimmed != now) put(r, trimmed);
      continue;
    }
    put(r, old);
    kept.push_back(r);
  }
  return kept;
}

TCMPasteTexts TakePasteTexts(const TWorkRowStore& store) {
  TCMPasteTexts t;
  t.Rows = store.RowCount();
  t.Cols = store.ColCount();
  t.Cells.reserve(qsizetype(t.Rows) * t.Cols);
  for (int r = 0; r < t.Rows; ++r)
    for (int c = 0; c < t.Cols; ++c) t.Cells << store.Cell(c, r);
  return t;
}

void RecordPastedTexts(TWorkRowStore& store, const TCMPasteTexts& before) {
  struct TChange {
    int Col, Row;
    QString Old, Now;
  };
  const int rows = store.RowCount(), cols = std::min(store.ColCount(), before.Cols);
  std::vector<TChange> changes;
  for (int r = store.FixedRows(); r < rows; ++r)
    for (int c = store.FixedCols(); c < cols; ++c) {
      const QString old = r < before.Rows ? before.Cells.at(qsizetype(r) * before.Cols + c) : QString();
      QString now = store.Cell(c, r);
      if (now != old) changes.push_back({c, r, old, std::move(now)});
    }
  const int added = std::max(0, rows - std::max(before.Rows, store.FixedRows()));
  for (int i = 0; i < added; ++i) store.TakeRow(store.RowCount() - 1);
  for (const TChange& ch : changes)
    if (ch.Row < store.RowCount()) store.SetCell(ch.Col, ch.Row, ch.Old);
  for (int i = 0; i < added; ++i) store.InsertRowRecorded(store.RowCount());
  for (const TChange& ch : changes) store.SetCellRecorded(ch.Col, ch.Row, ch.Now);
}

}  // namespace plovit::cadastre::editing
