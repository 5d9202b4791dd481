#include "GenSCRules.h"

#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <iterator>

namespace plovit::cadastre::editing {

namespace {

const TSCColumn kColumns[] = {
    {"", "", 29, ceNone, 0, caCenter},
    {"Identif. entitate polilinie", "Identif.\r\nentitate\r\npolilinie", 50, ceHex, 20, caCenter},
    {"Identif. teren", "Identif.\r\nteren", 45, ceText, 20, caCenter},
    {"Suprafaţa parcelei\r\n(mp) ", "Suprafaţa\r\nparcelei\r\n(mp)", 62, ceReal, 0, caRight},
    {"Suprafaţa din acte\r\n(mp) ", "Suprafaţa\r\ndin acte\r\n(mp)", 62, ceReal, 0, caRight},
    {"Strada", "Strada", 90, ceText, 60, caLeft},
    {"Număr poştal", "Număr\r\npoştal", 42, ceText, 12, caCenter},
    {"Tarla", "Tarla", 35, ceText, 60, caLeft},
    {"Parcela", "Parcela", 80, ceText, 90, caLeft},
    {"Număr titlu de proprietate", "Număr titlu\r\nde\r\nproprietate", 90, ceText, 120, caLeft},
    {"DESCRIEREA\r\nIMOBILULUI", "DESCRIEREA\r\nIMOBILULUI", 120, ceButton, 0, caLeft},
    {"TITULARI/\r\nPERSOANE", "TITULARI/\r\nPERSOANE", 120, ceButton, 0, caLeft},
    {"ACTE", "ACTE", 120, ceButton, 0, caLeft},
    {"ÎNSCRIERI", "ÎNSCRIERI", 120, ceButton, 0, caLeft},
    {"CONTESTAŢII", "CONTESTAŢII", 100, ceButton, 0, caLeft},
    {"Planşa", "Planşa", 50, ceText, 10, caCenter},
    {"Observaţii de lucru", "Observaţii\r\nde lucru", 100, ceText, 0, caLeft},
    {"Mesaje acceptate", "Mesaje\r\nacceptate", 44, ceButton, 0, caLeft},
};
const TSCColumn kNoColumn = {"", "", 0, ceNone, 0, caLeft};

QRect Edges(int l, int t, int r, int b) { return QRect(QPoint(l, t), QSize(std::max(0, r - l), std::max(0, b - t))); }
int Right(const QRect& r) { return r.x() + r.width(); }
int Bottom(const QRect& r) { return r.y() + r.height(); }

}  // namespace

const TSCColumn& SCColumn(int col) {
  return col >= 0 && col < int(std::size(kColumns)) ? kColumns[col] : kNoColumn;
}
QString SCColCaption(int col) { return QString::fromUtf8(SCColumn(col).Caption); }
QString SCColHeader(int col) { return QString::fromUtf8(SCColumn(col).Header); }
QString SCColCaptionLine(int col) { return GetColCaptionLine(SCColCaption(col)); }

QString SCTitleText(const QString& autName, const QString& uatName, const QString& destName, bool intravilan,
                    const QString& locName, const QString& sectNr) {
  const QString dots = QStringLiteral("...");
  QString uat = uatName;
  if (!uat.isEmpty() && !destName.isEmpty()) {
    uat += QStringLiteral(", ") + destName;
    if (intravilan && !locName.isEmpty()) uat += QStringLiteral(", Loc. ") + locName;
  }
  const QString sep = QStringLiteral("   ◊   ");
  return QStringLiteral("◊   Autorizat: ") + (autName.isEmpty() ? dots : autName) + sep + QStringLiteral("UAT ") +
         (uat.isEmpty() ? dots : uat) + sep + QStringLiteral("Sector cadastral nr. ") +
         (sectNr.isEmpty() ? dots : sectNr) + QStringLiteral("   ◊");
}

QString SCCaptionText(const QString& base, const QString& file, const QString& name, const QString& serial,
                      bool modified) {
  QString c = base;
  if (!file.isEmpty()) c += QStringLiteral(" [") + QFileInfo(file).fileName() + QStringLiteral("]");
  if (!name.isEmpty() && !serial.isEmpty())
    c += QStringLiteral(" - [Autorizat: ") + name + QStringLiteral(", ") + serial + QStringLiteral("]");
  return SCCaptionMarked(c, modified);
}

QString SCCaptionMarked(const QString& caption, bool modified) {
  QString c = caption;
  if (c.endsWith(QLatin1Char('*'))) c.chop(1);
  if (modified) c += QLatin1Char('*');
  return c;
}

QString SCDateText(const QDate& d) { return d.isValid() ? QLocale::c().toString(d, QStringLiteral("dd.MM.yyyy")) : QString(); }

QDate SCDateFromText(const QString& text) {
  QString t = text.trimmed();
  t.replace(QLatin1Char('/'), QLatin1Char('.')).replace(QLatin1Char('-'), QLatin1Char('.'));
  static const QRegularExpression re(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{4})$"));
  const auto m = re.match(t);
  if (!m.hasMatch()) return {};
  return QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
}

QString CleanOmitDblList(const QString& text) {
  QString t;
  for (QChar c : text) {
    if (c == u';' || c == u',') t += QLatin1Char(' ');
    else if (c.category() == QChar::Other_Control) continue;
    else t += c;
  }
  const QStringList items = t.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  QStringList unique;
  for (const QString& i : items)
    if (!unique.contains(i)) unique << i;
  return unique.join(QLatin1Char(','));
}

bool SCShellMayOpen(const QString& fileName) {
  static const QStringList kinds{QStringLiteral("bmp"),  QStringLiteral("png"),  QStringLiteral("jpg"),
                                 QStringLiteral("jpeg"), QStringLiteral("tif"),  QStringLiteral("tiff"),
                                 QStringLiteral("gif"),  QStringLiteral("pdf"),  QStringLiteral("rtf"),
                                 QStringLiteral("doc"),  QStringLiteral("docx"), QStringLiteral("odt"),
                                 QStringLiteral("txt")};
  return kinds.contains(QFileInfo(fileName).suffix().toLower());
}

QString SCFoldCommaBelow(const QString& text) {
  QString t = text;
  t.replace(QChar(0x0218), QChar(0x015E)).replace(QChar(0x0219), QChar(0x015F));
  t.replace(QChar(0x021A), QChar(0x0162)).replace(QChar(0x021B), QChar(0x0163));
  return t;
}

// ---- layout -----------------------------------------------------------------------------

TSCDockHit SCDockZone(const QPoint& m, const TSCDockAreas& a, bool forChk) {
  TSCDockHit hit;
  const QRect& in = a.inner;
  const QRect& out = a.outer;
  const int wIn = in.width(), hIn = in.height(), wOut = out.width();
  // Left: the inner area's first fifth, or a strip half as wide as the other
  // window's left panel.
  QRect left;
  const bool otherLeft = !a.otherLeft.isEmpty();
  if (!otherLeft)
    left = Edges(in.x(), in.y(), in.x() + wIn / 5, Bottom(in));
  else if (forChk)
    left = Edges(in.x(), in.y(), in.x() + a.otherLeft.width() / 2, Bottom(in));
  else
    left = Edges(Right(a.otherLeft), in.y(), Right(a.otherLeft) + a.otherLeft.width() / 2, Bottom(in));
  if (left.contains(m)) {
    hit.zone = dzLeft;
    hit.dockRect = otherLeft ? left : Edges(in.x(), in.y(), in.x() + a.clientW / 3, Bottom(in));
    return hit;
  }
  // Right: the outer area's last fifth, or a strip half as wide as the
  // other window's right panel.
  QRect right;
  const bool otherRight = !a.otherRight.isEmpty();
  if (!otherRight)
    right = Edges(out.x() + 4 * wOut / 5, out.y(), Right(out), Bottom(out));
  else if (forChk)
    right = Edges(a.otherRight.x() - a.otherRight.width() / 2, out.y(), a.otherRight.x(), Bottom(out));
  else
    right = Edges(a.formRight - a.otherRight.width() / 2, out.y(), a.formRight, Bottom(out));
  if (right.contains(m)) {
    hit.zone = dzRight;
    hit.dockRect = otherRight ? right : Edges(out.x() + 2 * a.clientW / 3, out.y(), Right(out), Bottom(out));
    return hit;
  }
  // Bottom: the middle three fifths of the inner area's last fifth, or a
  // strip half as high as the other window's bottom panel.
  const int l = in.x() + wIn / 5, r = in.x() + 4 * wIn / 5;
  QRect bottom;
  const bool otherBottom = !a.otherBottom.isEmpty();
  if (!otherBottom)
    bottom = Edges(l, in.y() + 4 * hIn / 5, r, Bottom(in));
  else if (forChk)
    bottom = Edges(l, a.genBottom - a.otherBottom.height() / 2, r, a.genBottom);
  else
    bottom = Edges(l, a.otherBottom.y() - a.otherBottom.height() / 2, r, a.otherBottom.y());
  if (bottom.contains(m)) {
    hit.zone = dzBottom;
    hit.dockRect = otherBottom ? Edges(in.x(), bottom.y(), Right(in), Bottom(bottom))
                               : Edges(in.x(), in.y() + 2 * hIn / 3, Right(in), in.y() + 2 * hIn / 3 + hIn / 3);
  }
  return hit;
}

int SCDockPanelSize(bool visible, int otherSize, int clientSize) {
  if (!visible) return kSCHiddenPanelSize;
  return otherSize > 0 ? otherSize / 2 : clientSize / 3;
}

int SCSplitterPos(TSCPanelKind kind, bool pdfLeft, int panelLeft, int panelW, int panelH, int splitterSize,
                  int containerH) {
  switch (kind) {
    case pkLeft: return pdfLeft ? panelLeft + panelW + splitterSize : panelW + splitterSize;
    case pkRight: return panelLeft - splitterSize;
    case pkBottom: return containerH - panelH - splitterSize;
    default: return 0;
  }
}

TSCBottomBar SCBottomBar(int barW, int dpi, int prefixW, int timeW, int fileButtonsNeedW) {
  TSCBottomBar b;
  const int l = std::max(SCScaleDpi(456, dpi, 96), fileButtonsNeedW), m = SCScaleDpi(6, dpi, 96);
  b.fileButtonsW = std::min(barW, l);
  b.middleVisible = barW >= l;
  b.middleW = b.middleVisible ? barW - b.fileButtonsW : 0;
  b.timeVisible = b.middleVisible && b.middleW >= timeW + m;
  b.prefixVisible = b.middleVisible && b.middleW >= prefixW + timeW + m;
  return b;
}

QString SCElapsedText(qint64 ms, bool withPrefix, const QString& prefix) {
  const qint64 s = std::max<qint64>(0, ms) / 1000;
  const QString t = QStringLiteral("%1:%2:%3")
                        .arg(s / 3600, 2, 10, QLatin1Char('0'))
                        .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
                        .arg(s % 60, 2, 10, QLatin1Char('0'));
  return withPrefix ? prefix + t : t;
}

QSize SCOptPanelSize(int buttonPanelsW, int clientH, int toolbarH, int buttonBarH) {
  return QSize(buttonPanelsW + 2, std::max(0, clientH - toolbarH - buttonBarH - 2));
}

int SCScaleDpi(int value, int toDpi, int fromDpi) {
  if (fromDpi <= 0 || toDpi <= 0) return value;
  return int((qint64(value) * toDpi + (value >= 0 ? fromDpi / 2 : -fromDpi / 2)) / fromDpi);
}

namespace {
// 1 ".SCxml", 2 ".SCxmz", 0 another ending.
int SCFileKind(const QString& name) {
  const QString ext = QFileInfo(name).suffix().toUpper();
  return ext == QStringLiteral("SCXML") ? 1 : ext == QStringLiteral("SCXMZ") ? 2 : 0;
}
}  // namespace

int SCOpenFilterIndex(int last, const QString& proposed) {
  const int idx = last >= 1 && last <= 3 ? last : 1;
  const int kind = SCFileKind(proposed);
  return idx != 1 && kind > 0 ? kind + 1 : idx;
}

int SCSaveFilterIndex(int last, const QString& proposed) {
  const int kind = SCFileKind(proposed);
  if (kind > 0) return kind;
  return last == 2 ? 2 : 1;
}

}  // namespace plovit::cadastre::editing
