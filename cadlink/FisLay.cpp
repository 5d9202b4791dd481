#include "FisLay.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cmath>

#include "FctStr.h"
#include "MsgSink.h"
#include "SafeSave.h"
#include "UtilStream.h"

namespace plovit {

std::vector<LayRec>& LayTable() {
  static std::vector<LayRec> table;
  return table;
}

std::vector<LayComment>& LayComments() {
  static std::vector<LayComment> comments;
  return comments;
}

bool& LayTableLoaded() {
  static bool loaded = false;
  return loaded;
}

QStringList& StdLayerLines() {
  static QStringList lines = {
      QStringLiteral("PCT,Y,0_pnt_codes,6,N,Y"),        QStringLiteral("PCT,Y,0_pnt_elevations,5,N,Y"),
      QStringLiteral("PCT,Y,0_pnt_number,7,Y,Y"),       QStringLiteral("PCT,Y,0_pnt_leader_lines,5,N,Y"),
      QStringLiteral("PCT,Y,0_pnt_symbols,7,Y,Y"),      QStringLiteral("PCT,Y,0_pnt_ovelapped_texts,1,N,N")};
  return lines;
}

QString NormalizeLayerKind(const QString& text) {
  static const QStringList kinds = {
      "PCT", "CAR", "ARR", "PLAN", "PAGE", "IMG", "M3D", "CNT-M3D", "DIM", "VOL", "PLT_POINTS",
      "TRAN_SECT", "LONG_PLAN", "TRAN_PLAN", "PRF_TAB", "PRF_CODES", "PRF_PAGE"};
  QString up = text.trimmed().toUpper();
  return kinds.contains(up) ? up : QStringLiteral("OTHER");
}

QChar CadLayerChar(QChar c) {
  ushort u = c.unicode();
  if ((u >= 1 && u <= 31) || c == u'/' || c == u'=' || c == u'?' || c == u'\\') return u'_';
  switch (u) {
    case u'"': case u'`': return u'\'';
    case u'*': return QChar(0x00B7);
    case u',': case u';': return QChar(0x00B8);
    case u':': return u'-';
    case u'<': return QChar(0x00AB);
    case u'>': return QChar(0x00BB);
    case u'|': return QChar(0x00A6);
    default: return c;
  }
}

QString CleanLayerName(const QString& text) {
  QString s = TrimBlanks(text);
  for (QChar& c : s) c = CadLayerChar(c);
  return s.left(31);
}

bool IsYesText(const QString& text) {
  return !text.isEmpty() && (text[0] == u'Y' || text[0] == u'y');
}

LayRec ParseLayLine(const QString& line) {
  QString f[6];
  SplitFields6(line, u',', f[0], f[1], f[2], f[3], f[4], f[5]);
  LayRec r;
  r.Aloc = NormalizeLayerKind(f[0]);
  r.Util = IsYesText(f[1]);
  r.Nume = TrimBlanks(CleanLayerName(f[2]));
  r.LCul = LayerColorFromText(f[3]);
  r.OnOff = IsYesText(f[4]);
  r.PrnOnOff = IsYesText(f[5]);
  return r;
}

QString LayRecToLine(const LayRec& r) {
  return QStringList{NormalizeLayerKind(r.Aloc), BoolToYN(r.Util), CleanLayerName(r.Nume),
                     LayerColorText(r.LCul), BoolToYN(r.OnOff), BoolToYN(r.PrnOnOff)}
      .join(u',');
}

unsigned CadColorToRGB(int color) {
  auto rgb = [](int r, int g, int b) { return unsigned(r) | unsigned(g) << 8 | unsigned(b) << 16; };
  static const int basic[10][3] = {{0, 0, 0},       {255, 0, 0}, {255, 255, 0}, {0, 255, 0},
                                   {0, 255, 255},   {0, 0, 255}, {255, 0, 255}, {0, 0, 0},
                                   {128, 128, 128}, {192, 192, 192}};
  if (color < 1 || color > 255) return rgb(0, 0, 0);
  if (color <= 9) return rgb(basic[color][0], basic[color][1], basic[color][2]);
  if (color >= 250) {
    static const int greys[6] = {51, 91, 132, 173, 214, 255};
    int g = greys[color - 250];
    return rgb(g, g, g);
  }
  // 10 to 249: 24 hues of 15 degrees; in each hue five brightness steps, each
  // at full and at half saturation.
  int hue = (color - 10) / 10, step = (color - 10) % 10;
  static const double value[5] = {1.0, 0.8, 0.6, 0.5, 0.3};
  double v = 255.0 * value[step / 2], sat = (step % 2) ? 0.5 : 1.0;
  double h = hue * 15.0 / 60.0;
  int sector = int(h) % 6;
  double f = h - std::floor(h);
  double p = v * (1 - sat), q = v * (1 - sat * f), t = v * (1 - sat * (1 - f));
  double r = 0, g = 0, b = 0;
  switch (sector) {
    case 0: r = v; g = t; b = p; break;
    case 1: r = q; g = v; b = p; break;
    case 2: r = p; g = v; b = t; break;
    case 3: r = p; g = q; b = v; break;
    case 4: r = t; g = p; b = v; break;
    default: r = v; g = p; b = q; break;
  }
  return rgb(int(r), int(g), int(b));
}

QString CadColorName(int color) {
  static const char* names[7] = {"red", "yellow", "green", "cyan", "blue", "magenta", "white"};
  if (color >= 1 && color <= 7) return QString::fromLatin1(names[color - 1]);
  if (color >= 8 && color <= 255) return QString::number(color);
  return QStringLiteral("white");
}

QString LayerColorText(int color) {
  return (color >= 1 && color <= 255) ? QString::number(color) : QStringLiteral("7");
}

int LayerColorFromText(const QString& text) {
  bool ok = false;
  int v = TrimBlanks(text).toInt(&ok);
  return (ok && v >= 1 && v <= 255) ? v : 7;
}

namespace {
// The table from the standard layers and the given lines; comment lines are
// kept for the next save only when asked.
void FisLayBuildFrom(const QStringList& lines, bool keepComments) {
  auto& t = LayTable();
  t.clear();
  auto& comments = LayComments();
  comments.clear();
  std::vector<LayComment> pending;
  for (const QString& l : StdLayerLines()) t.push_back(ParseLayLine(l));
  int pct = 0;
  for (const QString& raw : lines) {
    QString line = raw.trimmed();
    if (line.isEmpty()) continue;
    if (line.startsWith(u';')) {
      if (keepComments) pending.push_back({line, {}});
      continue;
    }
    LayRec r = ParseLayLine(line);
    if (r.Nume.isEmpty()) continue;
    for (LayComment& c : pending) c.beforeLayer = r.Nume.toUpper();
    comments.insert(comments.end(), pending.begin(), pending.end());
    pending.clear();
    if (r.Aloc == QLatin1String("PCT")) {
      if (pct < 6) t[size_t(pct)] = r;
      ++pct;
    } else {
      t.push_back(r);
    }
  }
  comments.insert(comments.end(), pending.begin(), pending.end());
  for (size_t i = 0; i < 6 && i < t.size(); ++i) t[i].Util = true;
}

// The file's lines; a line end at the very end of the file starts no line.
QStringList FisLayReadLines(const QString& fileName) {
  if (!FileExistsNotEmptyName(fileName)) return {};
  TEncodingType enc = etANSI;
  const QString text = LoadTextFileEnc(fileName, enc);
  if (text.isEmpty()) return {};
  QStringList lines = text.split(QRegularExpression(QStringLiteral("\\r\\n|\\n|\\r")));
  if (lines.size() > 1 && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

// The first user layer of exactly this kind, or null.
const LayRec* FisLayFindKind(const QString& kind) {
  const auto& t = LayTable();
  for (size_t i = 6; i < t.size(); ++i)
    if (t[i].Aloc == kind) return &t[i];
  return nullptr;
}
}  // namespace

bool FileExistsNotEmptyName(const QString& fileName) {
  return !fileName.isEmpty() && QFileInfo(fileName).isFile();
}

void LoadLayFile(const QString& fileName) {
  if (LayTableLoaded()) return;
  FisLayBuildFrom(FisLayReadLines(fileName), true);
  LayTableLoaded() = true;
}

void LoadLayFileFrom(const QString& fileName, int first, int count) {
  const QStringList lines = FisLayReadLines(fileName);
  const bool inside = !lines.isEmpty() && first >= 0 && count >= 0 && qint64(first) + count <= lines.size();
  FisLayBuildFrom(inside ? lines.mid(first, count) : QStringList(), false);
}

bool CopyLayFile(const QString& sourceFile, const QString& layFile, int firstLine, int count,
                 TSaveResult* result) {
  if (!FileExistsNotEmptyName(sourceFile)) return false;
  LoadLayFileFrom(sourceFile, firstLine, count);
  const bool written = SaveLayFile(layFile, result);
  LayTableLoaded() = false;  // read the file again on the next use
  return written;
}

void SetStdLayersOnFlags(int set) {
  static const bool sets[3][6] = {{false, false, true, false, true, false},
                                  {false, true, false, false, true, false},
                                  {false, true, true, true, true, false}};
  auto& t = LayTable();
  if (set < 0 || set > 2 || t.size() < 6) return;
  for (size_t i = 0; i < 6; ++i) t[i].OnOff = sets[set][i];
}

QString FindLayerByKind(const QString& kind) {
  const LayRec* r = FisLayFindKind(kind);
  return r ? r->Nume : QString();
}

int LayerColorByName(const QString& kind) {
  const LayRec* r = FisLayFindKind(kind);
  return r ? r->LCul : 7;
}

unsigned LayerRGBByName(const QString& kind) { return CadColorToRGB(LayerColorByName(kind)); }

bool LayerIsOnByName(const QString& kind) {
  const LayRec* r = FisLayFindKind(kind);
  return r ? r->OnOff : true;
}

bool SaveLayFile(const QString& fileName, TSaveResult* result) {
  if (fileName.isEmpty()) return false;
  QStringList out;
  const auto& comments = LayComments();
  std::vector<bool> written(comments.size(), false);
  for (const LayRec& r : LayTable()) {
    const QString up = r.Nume.toUpper();
    for (size_t i = 0; i < comments.size(); ++i)
      if (!written[i] && !up.isEmpty() && comments[i].beforeLayer == up) {
        out << comments[i].text;
        written[i] = true;
      }
    out << LayRecToLine(r);
  }
  for (size_t i = 0; i < comments.size(); ++i)
    if (!written[i]) out << comments[i].text;
  QString text = out.join(QStringLiteral("\r\n"));
  if (!out.isEmpty()) text += QStringLiteral("\r\n");
  if (!result) return SaveTextFileMsg(fileName, text, etUnicode);
  bool createFailed = false;
  return SaveTextFileEnc(fileName, text, etUnicode, createFailed, result);
}

}  // namespace plovit
