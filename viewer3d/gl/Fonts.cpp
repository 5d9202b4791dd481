#include "Fonts.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <fontconfig/fontconfig.h>

#include <QFileInfo>
#include <QFont>
#include <QPainterPath>
#include <QRawFont>
#include <list>

namespace plovit::viewer3d {

void TFontInit::ClearUsedText() {
  CountChars = 0;
  std::fill(UsedChars.begin(), UsedChars.end(), false);
}
void TFontInit::AddUsedText(const QString& text) {
  for (QChar c : text)
    if (!UsedChars[c.unicode()]) {
      UsedChars[c.unicode()] = true;
      ++CountChars;
    }
}
void TFontInit::AddAnsiChars() {
  for (ushort c = 32; c <= 126; ++c)
    if (!UsedChars[c]) {
      UsedChars[c] = true;
      ++CountChars;
    }
}

TFonts::~TFonts() { ClearAll(); }

TFontInit* TFonts::FindInit(const QString& name) {
  for (TFontInit& f : FFontsInit)
    if (f.FontName.compare(name, Qt::CaseInsensitive) == 0) return &f;
  return nullptr;
}
const TFontItem* TFonts::FindItem(const QString& name) const {
  for (const TFontItem& f : FFontItems)
    if (f.FontName.compare(name, Qt::CaseInsensitive) == 0) return &f;
  return nullptr;
}

// A TrueType file: the first installed font whose file name contains the
// file's base name; a CAD shape font (.SHX, or no extension): the first whose
// file name begins with the font's name. Upper case throughout.
QString TFonts::FamilyOfFontFile(const QString& fontFile, const QString& fontName) {
  const QString part = fontFile.mid(std::max(fontFile.lastIndexOf(u'/'), fontFile.lastIndexOf(u'\\')) + 1);
  const QFileInfo fi(part);
  const QString base = fi.completeBaseName().toUpper();
  QString ext = fi.suffix().toUpper();
  if (ext.isEmpty()) ext = QStringLiteral("SHX");
  const bool shx = ext == QLatin1String("SHX");
  const QString want = shx ? fontName.toUpper() : base;
  if (want.isEmpty()) return {};
  QString found;
  FcPattern* pat = FcPatternCreate();
  FcObjectSet* os = FcObjectSetBuild(FC_FAMILY, FC_FILE, nullptr);
  FcFontSet* set = FcFontList(nullptr, pat, os);
  if (set) {
    for (int i = 0; i < set->nfont && found.isEmpty(); ++i) {
      FcChar8* file = nullptr;
      FcChar8* family = nullptr;
      if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch) continue;
      if (FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &family) != FcResultMatch) continue;
      const QString fn = QFileInfo(QString::fromUtf8(reinterpret_cast<const char*>(file))).fileName().toUpper();
      if (shx ? fn.startsWith(want) : fn.contains(want)) found = QString::fromUtf8(reinterpret_cast<const char*>(family));
    }
    FcFontSetDestroy(set);
  }
  FcObjectSetDestroy(os);
  FcPatternDestroy(pat);
  return found;
}

bool TFonts::AddFontFileInit(QString& fontName, const QString& fontFile) {
  if (!fontName.isEmpty() && FindInit(fontName)) return true;
  QString name = FamilyOfFontFile(fontFile, fontName);
  if (name.isEmpty()) name = fontName;
  if (name.isEmpty()) return false;
  TFontInit* f = FindInit(name);
  if (!f) {
    FFontsInit.push_back({});
    f = &FFontsInit.back();
    f->FontName = name;
  }
  f->AddAnsiChars();
  fontName = name;
  return true;
}

bool TFonts::AddFontNameInit(const QString& fontName) {
  if (fontName.isEmpty()) return false;
  if (FindInit(fontName)) return true;
  FFontsInit.push_back({});
  FFontsInit.back().FontName = fontName;
  return true;
}

void TFonts::AddUsedText(const QString& fontName, const QString& text) {
  if (fontName.isEmpty() || text.isEmpty()) return;
  if (TFontInit* f = FindInit(fontName)) f->AddUsedText(text);
}
void TFonts::ClearUsedTextInit(const QString& fontName) {
  if (TFontInit* f = FindInit(fontName)) f->ClearUsedText();
}
void TFonts::AddAnsiCharsInit(const QString& fontName) {
  if (TFontInit* f = FindInit(fontName)) f->AddAnsiChars();
}

namespace {
// The tessellator's callbacks: the vertices it makes at crossings are kept
// until the list is compiled.
struct TTessData {
  std::list<std::array<GLdouble, 3>> Extra;
};
void FontTessBegin(GLenum type) { glBegin(type); }
void FontTessEnd() { glEnd(); }
void FontTessVertex(void* v) { glVertex3dv(static_cast<const GLdouble*>(v)); }
void FontTessCombine(GLdouble coords[3], void*[4], GLfloat[4], void** out, void* data) {
  auto* d = static_cast<TTessData*>(data);
  d->Extra.push_back({coords[0], coords[1], coords[2]});
  *out = d->Extra.back().data();
}

// One face of the glyph's outline at depth z, its normal along nz.
void FontFace(GLUtesselator* tess, const QList<QPolygonF>& polys, double z, double nz) {
  TTessData data;
  std::vector<std::array<GLdouble, 3>> pts;
  size_t total = 0;
  for (const QPolygonF& p : polys) total += size_t(p.size());
  pts.reserve(total);
  glNormal3d(0, 0, nz);
  gluTessProperty(tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_NONZERO);
  gluTessNormal(tess, 0, 0, nz);
  gluTessBeginPolygon(tess, &data);
  for (const QPolygonF& p : polys) {
    gluTessBeginContour(tess);
    for (const QPointF& q : p) {
      pts.push_back({q.x(), q.y(), z});
      gluTessVertex(tess, pts.back().data(), pts.back().data());
    }
    gluTessEndContour(tess);
  }
  gluTessEndPolygon(tess);
}
}  // namespace

bool TFonts::Build(const TFontInit& req, const QString& family, TFontItem& item) {
  if (req.CountChars == 0) return false;
  QFont qf(family);
  // Outlines are flattened at this size, then brought to an em of 1.0.
  qf.setPixelSize(256);
  qf.setStyleStrategy(QFont::PreferAntialias);
  const QRawFont raw = QRawFont::fromFont(qf);
  if (!raw.isValid()) return false;
  // The family asked must be the one found: no silent substitute.
  if (raw.familyName().compare(family, Qt::CaseInsensitive) != 0) return false;
  const double em = raw.pixelSize();
  std::vector<bool> used = req.UsedChars;
  used[u' '] = true;
  const GLuint base = glGenLists(65536);
  if (base == 0) return false;
  item.FontName = req.FontName;
  item.BaseFont = base;
  item.gmf.assign(65536, {});
  item.Built.assign(65536, false);
  GLUtesselator* tess = gluNewTess();
  gluTessCallback(tess, GLU_TESS_BEGIN, reinterpret_cast<void (*)()>(&FontTessBegin));
  gluTessCallback(tess, GLU_TESS_END, reinterpret_cast<void (*)()>(&FontTessEnd));
  gluTessCallback(tess, GLU_TESS_VERTEX, reinterpret_cast<void (*)()>(&FontTessVertex));
  gluTessCallback(tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<void (*)()>(&FontTessCombine));
  bool last = false;
  for (int c = 0; c < 65536; ++c) {
    if (!used[size_t(c)]) continue;
    const QChar ch = QChar(static_cast<char16_t>(c));
    QList<quint32> g = raw.glyphIndexesForString(QString(ch));
    if (g.isEmpty() || g[0] == 0) g = raw.glyphIndexesForString(QStringLiteral(" "));
    if (g.isEmpty()) continue;
    const quint32 gi = g[0];
    // Em of 1.0, Y up.
    QTransform t;
    t.scale(1 / em, -1 / em);
    const QPainterPath flat = raw.pathForGlyph(gi);
    const QPainterPath path = t.map(flat);
    const QList<QPointF> adv = raw.advancesForGlyphIndexes(QList<quint32>{gi});
    const double advance = adv.isEmpty() ? 0 : adv[0].x() / em;
    const QRectF box = path.boundingRect();
    item.gmf[size_t(c)] = {float(box.width()), float(box.height()), float(box.left()), float(box.bottom()),
                           float(advance), 0};
    QList<QPolygonF> polys = flat.toSubpathPolygons();
    for (QPolygonF& p : polys) p = t.map(p);
    glNewList(base + GLuint(c), GL_COMPILE);
    if (!polys.isEmpty()) {
      FontFace(tess, polys, 0, 1);
      FontFace(tess, polys, -1, -1);
      // The sides between the two faces.
      for (const QPolygonF& p : polys) {
        glBegin(GL_QUAD_STRIP);
        for (int k = 0; k <= p.size(); ++k) {
          const QPointF& a = p[k % p.size()];
          const QPointF& b = p[(k + 1) % p.size()];
          glNormal3d(b.y() - a.y(), a.x() - b.x(), 0);
          glVertex3d(a.x(), a.y(), 0);
          glVertex3d(a.x(), a.y(), -1);
        }
        glEnd();
      }
    }
    glTranslated(advance, 0, 0);
    glEndList();
    item.Built[size_t(c)] = true;
    last = true;
  }
  gluDeleteTess(tess);
  return last;
}

bool TFonts::CreateFonts() {
  for (const TFontInit& req : FFontsInit) {
    if (FindItem(req.FontName)) continue;
    TFontItem item;
    bool ok = Build(req, req.FontName, item);
    if (!ok) {
      if (item.BaseFont) glDeleteLists(item.BaseFont, 65536);
      item = {};
      ok = Build(req, QStringLiteral("Arial"), item);
      if (!ok && item.BaseFont) glDeleteLists(item.BaseFont, 65536);
    }
    if (ok) FFontItems.push_back(std::move(item));
  }
  return !FFontItems.empty();
}

bool TFonts::GetBaseFont(const QString& fontName, uint32_t& base) const {
  const TFontItem* f = FindItem(fontName);
  if (!f) return false;
  base = f->BaseFont;
  return true;
}

bool TFonts::GetTextSize(const QString& fontName, const QString& text, double& width, double& height, double& devX,
                         double& devY) const {
  width = height = devX = devY = 0;
  const TFontItem* f = FindItem(fontName);
  if (!f) return false;
  if (text.isEmpty()) return true;
  double lo = 0, hi = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    size_t c = text[i].unicode();
    if (!f->Built[c]) c = u' ';
    const TGlyphMetricsFloat& g = f->gmf[c];
    if (i == 0) devX = -g.OriginX;
    if (i + 1 < text.size())
      width += g.CellIncX;
    else
      width += g.OriginX + g.BlackBoxX;
    const double top = g.OriginY, bottom = top - g.BlackBoxY;
    lo = std::min(lo, bottom);
    hi = std::max(hi, top);
  }
  width -= std::fabs(devX);
  height = hi - lo;
  devY = std::fabs(lo);
  return true;
}

void TFonts::ClearAll() {
  for (const TFontItem& f : FFontItems)
    if (f.BaseFont) glDeleteLists(f.BaseFont, 65536);
  FFontItems.clear();
  FFontsInit.clear();
}

}  // namespace plovit::viewer3d
