#include "TranImgDoc.h"

#include "LispText.h"
#include "PlovCfgFile.h"
#include "SafeSave.h"
#include "UtilStream.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace plovit::imagery::gui {

bool ReadImageRecords(const QString& file, QList<QStringList>& records) {
  records.clear();
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return false;
  TEncodingType enc;
  const QString text = DecodeFileBytes(f.readAll(), enc);
  const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
  for (const QString& l : lines) {
    if (l == QLatin1String("OBJ_IMAGE")) {
      records.append(QStringList{l});
      continue;
    }
    if (records.isEmpty() || l.trimmed().isEmpty()) continue;
    records.last().append(l);
  }
  return !records.isEmpty();
}

bool WriteImageRecords(const QString& file, const QList<QStringList>& records) {
  QString all;
  for (const QStringList& r : records)
    for (const QString& l : r) all += l + QStringLiteral("\r\n");
  QByteArray bytes("\xFF\xFE", 2);
  bytes.append(reinterpret_cast<const char*>(all.utf16()), all.size() * 2);
  return SaveFileSafely(file, bytes).Ok();
}

bool AppendRecordLines(const QString& file, const QList<QStringList>& records) {
  QString all;
  QFile f(file);
  if (f.exists()) {
    if (!f.open(QIODevice::ReadOnly)) return false;
    TEncodingType enc;
    QStringList lines = DecodeFileBytes(f.readAll(), enc).split(QLatin1Char('\n'));
    for (QString& l : lines)
      if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    for (const QString& l : lines) all += l + QStringLiteral("\r\n");
  }
  for (const QStringList& r : records)
    for (const QString& l : r) all += l + QStringLiteral("\r\n");
  QByteArray bytes("\xFF\xFE", 2);
  bytes.append(reinterpret_cast<const char*>(all.utf16()), all.size() * 2);
  return SaveFileSafely(file, bytes).Ok();
}

TTranImgCfg TranImgCfgOf(const frame::TPlovCfgFile& cfg) {
  TTranImgCfg c;
  static const char* const exts[6] = {".bmp", ".jpg", ".pcx", ".png", ".tga", ".tif"};
  const int tipext = cfg.Int("CfgImg", "tipext");
  if (cfg.Int("CfgImg", "codSchExt") && tipext >= 0 && tipext < 6) c.ExtOut = QLatin1String(exts[tipext]);
  const int tippal = cfg.Int("CfgImg", "tippal");
  if (cfg.Int("CfgImg", "codSchPal")) {
    static const TPixelFormat pf[8] = {pf1bit, pf4bit, pf4bit, pf8bit, pf8bit, pf16bit, pf24bit, pf32bit};
    c.PixelFormatOut = tippal >= 0 && tippal < 8 ? pf[tippal] : pfCustom;
    c.GrayScaleOut = tippal == 2 || tippal == 4;
  }
  // Colour values with red in the low byte.
  static const TColor colours[15] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000,
                                     0x800080, 0x808000, 0x808080, 0xC0C0C0, 0x0000FF,
                                     0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00};
  const int fund = cfg.Int("CfgImg", "tipculfund");
  c.OutsideColor = fund >= 0 && fund < 15 ? colours[fund] : 0xFFFFFF;
  if (!cfg.Int("CfgImg", "codTaie")) c.DistTaiere = -1;
  else if (cfg.Int("CfgImg", "tiptaie") != 1) c.DistTaiere = 0;
  else c.DistTaiere = cfg.Real("CfgImg", "Dcontur") * cfg.mmpl();
  c.TipTransf = cfg.Int("CfgImg", "tiptransf");
  if (c.TipTransf < 0 || c.TipTransf > 5) c.TipTransf = 1;
  c.InvCul = cfg.Int("CfgImg", "codInvCul") != 0;
  c.Clip = cfg.Int("CfgImg", "codClip") != 0;
  c.Comprima = cfg.Int("CfgImg", "codComprima") != 0;
  c.TipClip = cfg.Int("CfgImg", "tipclip");
  c.CooDecimals = cfg.Int("CfgUnits", "nrzeccoo");
  const int ch = cfg.Int("CfgFile", "BChCsv");
  c.CsvSep = ch > 0 ? QChar(ch) : QLatin1Char(';');
  return c;
}

TJobOptions TranImgJobOptions(const TTranImgCfg& c) {
  TJobOptions o;
  o.PixelFormatOut = c.PixelFormatOut;
  o.OutsideColor = c.OutsideColor;
  o.BkPrevColor = 0;
  o.ExtOut = c.ExtOut;
  o.TipOperatie = toTransform;
  o.GrayScaleOut = c.GrayScaleOut;
  o.InvertColorOut = c.InvCul;
  o.MakeImageClip = c.Clip;
  o.CompressTiff = c.Comprima;
  o.TipImageClip = c.TipClip;
  o.DistToCut = c.DistTaiere;
  return o;
}

void TTranImgDoc::Load(const QList<QStringList>& records) {
  ImgRecords = records;
  FItems.clear();
  FActivated = false;
  for (const QStringList& r : records) {
    TImgItem it;
    it.Checked = r.size() > 3 && r[3].toUpper() == QLatin1String("T");
    FItems.append(it);
  }
}

namespace {

QString FileOf(int i) { return ImgRecords[i].size() > 1 ? ImgRecords[i][1] : QString(); }

}  // namespace

QList<TImgMsg> TTranImgDoc::ActivationChecks() {
  QList<TImgMsg> out;
  if (FActivated) return out;
  FActivated = true;
  const int n = Count();
  for (int i = 0; i < n; ++i) {
    const QString file = FileOf(i);
    if (!QFileInfo(file).isFile()) {
      out.append({0, 121, file});
      FItems[i].Checked = false;
      FItems[i].Enabled = false;
      SetChecked(i, false);
    }
    for (int j = i + 1; j < n; ++j) {
      if (!FItems[j].Enabled || FileOf(j) != file) continue;
      out.append({1, 705, QFileInfo(file).fileName()});
      FItems[j].Enabled = false;
      SetChecked(j, false);
    }
  }
  return out;
}

int TTranImgDoc::FirstChecked() const {
  for (int i = 0; i < Count(); ++i)
    if (FItems[i].Checked && FItems[i].Enabled) return i;
  return -1;
}

bool TTranImgDoc::Usable(int index) const {
  return index >= 0 && index < Count() && FItems[index].Checked && FItems[index].Enabled;
}

void TTranImgDoc::SetChecked(int index, bool checked) {
  if (index < 0 || index >= Count()) return;
  FItems[index].Checked = checked;
  QStringList& r = ImgRecords[index];
  if (r.size() > 3) r[3] = checked ? QStringLiteral("T") : QStringLiteral("F");
}

void TTranImgDoc::SetPointUsed(int index, int point, bool used) {
  if (index < 0 || index >= Count()) return;
  QStringList& r = ImgRecords[index];
  if (r.size() <= 18) return;
  // The clip section holds as many lines as its count line says (two lines
  // stand for a rectangle of four corners in the job record).
  const int nc = r[16].trimmed().toInt();
  const int line = 19 + nc + point;
  if (nc < 0 || line >= r.size() || r[line].isEmpty()) return;
  r[line][0] = used ? QLatin1Char('T') : QLatin1Char('F');
}

void TTranImgDoc::SetRecord(int index, const QStringList& record) {
  if (index >= 0 && index < Count()) ImgRecords[index] = record;
}

QString TTranImgDoc::Remove(int index) {
  if (index < 0 || index >= Count()) return {};
  const QStringList rec = ImgRecords[index];
  const QString lisp = FItems[index].Enabled && rec.size() > 4 ? ReloadImageLisp(rec[4]) : QString();
  FItems.removeAt(index);
  ImgRecords.removeAt(index);
  const QString file = rec.size() > 1 ? rec[1] : QString();
  for (int i = 0; i < Count(); ++i)
    if (FileOf(i) == file) {
      if (!FItems[i].Enabled && QFileInfo(file).isFile()) {
        FItems[i].Enabled = true;
        SetChecked(i, true);
      }
      break;
    }
  return lisp;
}

bool TTranImgDoc::Move(int index, int delta) {
  const int to = index + delta;
  if (index < 0 || index >= Count() || to < 0 || to >= Count()) return false;
  FItems.swapItemsAt(index, to);
  ImgRecords.swapItemsAt(index, to);
  return true;
}

void TTranImgDoc::RemoveDone(int index) {
  if (index < 0 || index >= Count()) return;
  FItems.removeAt(index);
  ImgRecords.removeAt(index);
}

QString ReloadImageLisp(const QString& name) {
  return QStringLiteral("(command \"-IMAGE\" \"R\" %1)").arg(LispString(name));
}

QString AddImagesCommandLine(bool recordsExist, const QString& hint) {
  QString t = QStringLiteral("\x1b\x1b\x1bTimg");
  if (recordsExist) t += QLatin1Char(' ') + hint;
  return t + QLatin1Char(' ');
}

QString ElapsedText(qint64 startMs, qint64 nowMs) {
  qint64 ms = nowMs - startMs;
  if (ms < 0) ms += 86400000;
  const qint64 s = ms / 1000;
  return QStringLiteral("%1:%2:%3")
      .arg(s / 3600 % 24, 2, 10, QLatin1Char('0'))
      .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
      .arg(s % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace plovit::imagery::gui
