#include "CfgLevels.h"

#include <QFile>

#include <algorithm>

#include "FisLay.h"
#include "SafeSave.h"

namespace plovit::config {

QByteArray ParsePalText(const QByteArray& b) {
  QString text;
  if (b.startsWith("\xFF\xFE")) {
    text = QString::fromUtf16(reinterpret_cast<const char16_t*>(b.constData() + 2), (b.size() - 2) / 2);
  } else if (b.startsWith("\xFE\xFF")) {
    QByteArray swapped = b.mid(2);
    for (qsizetype i = 0; i + 1 < swapped.size(); i += 2) std::swap(swapped[i], swapped[i + 1]);
    text = QString::fromUtf16(reinterpret_cast<const char16_t*>(swapped.constData()), swapped.size() / 2);
  } else if (b.startsWith("\xEF\xBB\xBF")) {
    text = QString::fromUtf8(b.mid(3));
  } else {
    text = QString::fromLocal8Bit(b);
  }
  QByteArray levels;
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    const QString t = line.trimmed();
    if (t.isEmpty()) continue;
    bool ok = false;
    const int v = t.toInt(&ok, 10);
    if (ok && v >= 1 && v <= 255 && !t.startsWith(QLatin1Char('+'))) levels.append(char(v));
  }
  return levels;
}

QByteArray PalFileBytes(const QByteArray& levels) {
  QString text;
  for (char c : levels) text += QString::number(quint8(c)) + QStringLiteral("\r\n");
  QByteArray out("\xFF\xFE", 2);
  for (QChar c : text) {
    const char16_t u = c.unicode();
    out.append(char(u & 0xFF)).append(char(u >> 8));
  }
  return out;
}

std::optional<QByteArray> ReadPalFile(const QString& file) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  return ParsePalText(f.readAll());
}

QString WritePalFile(const QString& file, const QByteArray& levels) {
  const TSaveResult r = SaveFileSafely(file, PalFileBytes(levels));
  return r.Ok() ? QString() : r.Reason;
}

const QStringList& LevelColorNames() {
  static const QStringList names = [] {
    QStringList l;
    for (int k = 1; k <= 255; ++k) l << CadColorName(k);
    return l;
  }();
  return names;
}

int LevelOfName(const QString& text) { return int(LevelColorNames().indexOf(text)) + 1; }

void TLevelRows::Clear() {
  FRows.clear();
  for (int i = 0; i < kInitialRows; ++i) FRows.append(QString());
}

void TLevelRows::SetLevels(const QByteArray& levels) {
  Clear();
  LoadAt(1, levels);
}

QByteArray TLevelRows::Levels() const {
  QByteArray out;
  for (const QString& t : FRows)
    if (const int k = LevelOfName(t)) out.append(char(k));
  return out;
}

void TLevelRows::LoadAt(int row, const QByteArray& levels) {
  if (row < 1) row = 1;
  if (row > Count() + 1) row = Count() + 1;
  for (qsizetype i = 0; i < levels.size(); ++i) {
    const int r = row + int(i);
    if (r > Count()) FRows.append(QString());
    FRows[r - 1] = LevelColorNames().value(quint8(levels[i]) - 1);
  }
}

void TLevelRows::Reverse() { std::reverse(FRows.begin(), FRows.end()); }

void TLevelRows::InsertRow(int row) {
  if (row >= 1 && row <= Count() + 1) FRows.insert(row - 1, QString());
}

void TLevelRows::DeleteRow(int row) {
  if (row >= 1 && row <= Count() && Count() > 1) FRows.removeAt(row - 1);
}

void TLevelRows::Swap(int a, int b) {
  if (a >= 1 && b >= 1 && a <= Count() && b <= Count()) FRows.swapItemsAt(a - 1, b - 1);
}

}  // namespace plovit::config
