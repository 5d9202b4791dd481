// Session: what a script sends out of the drawing: DXFOUT of selected
// objects, the file a model-space plot makes (a one-page PDF of its paper
// with the entities of the plotted area drawn at the plot's scale),
// and the product's calls that leave the CAD (startapp, c:+SaveCfg), each
// recorded in the log.
#include "Session.h"

#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPolygonF>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <set>

namespace plovit::cadsim {

namespace {

// The paper size in millimetres from its name: "(W x H MM)" when the name
// gives it, else A3 or A4 (the default) by name; landscape puts the long
// side across.
void OutputsPaperSize(const QString& paper, const QString& orient, double& w, double& h) {
  static const QRegularExpression sized(QStringLiteral("([0-9.]+)\\s*[xX]\\s*([0-9.]+)\\s*MM"));
  const auto m = sized.match(paper);
  if (m.hasMatch()) {
    w = m.captured(1).toDouble();
    h = m.captured(2).toDouble();
  } else if (paper.contains(QLatin1String("A3"), Qt::CaseInsensitive)) {
    w = 297, h = 420;
  } else {
    w = 210, h = 297;
  }
  const bool landscape = orient.toUpper().startsWith(u'L');
  if (landscape != (w > h)) std::swap(w, h);
}


// Paper millimetres from the top left of a point of the model space.
struct PlotPage {
  double x0, y0, k, ox, oy, h;
  double X(double x) const { return ox + (x - x0) * k; }
  double Y(double y) const { return h - (oy + (y - y0) * k); }
};

// A block's placement: x' = a x + c y + e, y' = b x + d y + f.
struct PlotAffine {
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
  void Map(double x, double y, double& X, double& Y) const {
    X = a * x + c * y + e;
    Y = b * x + d * y + f;
  }
  // The placement of a block inserted at p, scaled, turned by rot, in this one.
  PlotAffine Then(const double p[3], double sx, double sy, double rot, const double base[3]) const {
    const double co = std::cos(rot), si = std::sin(rot);
    // inner: x -> R S (x - base) + p
    const double ia = co * sx, ib = si * sx, ic = -si * sy, id = co * sy;
    const double ie = p[0] - (ia * base[0] + ic * base[1]), jf = p[1] - (ib * base[0] + id * base[1]);
    PlotAffine o;
    o.a = a * ia + c * ib, o.b = b * ia + d * ib;
    o.c = a * ic + c * id, o.d = b * ic + d * id;
    o.e = a * ie + c * jf + e, o.f = b * ie + d * jf + f;
    return o;
  }
  double Scale() const { return std::sqrt(std::fabs(a * d - b * c)); }
  double Angle() const { return std::atan2(b, a); }
};

// The characters a text shows: the CAD's %% codes of TEXT; the formatting
// codes of MTEXT taken out, \P a new line.
QString PlotTextShown(const QString& t, bool mtext) {
  QString o;
  if (!mtext) {
    for (int i = 0; i < t.size(); ++i) {
      if (t[i] == u'%' && i + 2 < t.size() && t[i + 1] == u'%') {
        const QChar c = t[i + 2].toLower();
        if (c == u'c') o += QChar(0x2300);
        else if (c == u'd') o += QChar(0xB0);
        else if (c == u'p') o += QChar(0xB1);
        else if (c == u'%') o += u'%';
        else if (c != u'u' && c != u'o') o += t.mid(i, 3);
        i += 2;
        continue;
      }
      o += t[i];
    }
    return o;
  }
  for (int i = 0; i < t.size(); ++i) {
    const QChar c = t[i];
    if (c == u'{' || c == u'}') continue;
    if (c != u'\\' || i + 1 >= t.size()) {
      o += c;
      continue;
    }
    const QChar n = t[++i];
    if (n == u'P') o += u'\n';
    else if (n == u'~') o += u' ';
    else if (n == u'\\' || n == u'{' || n == u'}') o += n;
    else if (QStringLiteral("fFHWQTACcpa").contains(n)) {
      const int semi = t.indexOf(u';', i);
      i = semi < 0 ? int(t.size()) : semi;
    } else if (n == u'S') {
      const int semi = t.indexOf(u';', i);
      const QString st = t.mid(i + 1, (semi < 0 ? t.size() : semi) - i - 1);
      o += QString(st).replace(u'^', u'/').replace(u'#', u'/');
      i = semi < 0 ? int(t.size()) : semi;
    } else if (!QStringLiteral("LlOoKkNX").contains(n)) {
      o += c;
      o += n;
    }
  }
  return o;
}

// Draws entities on the page, in black.
struct PlotPainter {
  Session& s;
  QPainter& p;
  const PlotPage& page;

  QPointF Pt(const PlotAffine& t, double x, double y) const {
    double X, Y;
    t.Map(x, y, X, Y);
    return {page.X(X), page.Y(Y)};
  }
  bool LayerShown(const cadsim::Entity& e) const {
    const TableRec* r = s.dwg.FindRec(QStringLiteral("LAYER"), Drawing::GroupStr(e.data, 8, QStringLiteral("0")));
    if (!r) return true;
    return !(Drawing::GroupInt(r->data, 70) & 1) && Drawing::GroupInt(r->data, 62, 7) >= 0 &&
           Drawing::GroupInt(r->data, 290, 1) != 0;
  }
  void Path(const PlotAffine& t, const std::vector<std::array<double, 3>>& pts, bool closed) {
    if (pts.size() < 2) return;
    QPolygonF poly;
    for (const auto& q : pts) poly << Pt(t, q[0], q[1]);
    if (closed) p.drawPolygon(poly);
    else p.drawPolyline(poly);
  }
  // One line of text at its baseline's start (model units), turned, of the
  // capital height, widened by the factor.
  void Line(const PlotAffine& t, double x, double y, double rot, double height, double widthFactor, const QString& text,
            double dx, double dy) {
    if (text.isEmpty() || !(height > 0)) return;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(100);
    p.save();
    p.setFont(font);
    const QFontMetricsF fm = p.fontMetrics();
    const double cap = fm.capHeight() > 0 ? fm.capHeight() : 72;
    const double mm = height * t.Scale() * page.k / cap;
    p.translate(Pt(t, x, y));
    p.rotate(-(rot + t.Angle()) * 180 / M_PI);
    p.scale(mm * (widthFactor > 0 ? widthFactor : 1), mm);
    p.setPen(Qt::black);
    p.drawText(QPointF(dx * fm.horizontalAdvance(text), dy * cap), text);
    p.restore();
  }
  double Advance(const QString& text, double height) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(100);
    const QFontMetricsF fm(font, p.device());
    const double cap = fm.capHeight() > 0 ? fm.capHeight() : 72;
    return fm.horizontalAdvance(text) * height / cap;
  }
  void Text(const cadsim::Entity& e, const PlotAffine& t) {
    double at[3] = {0, 0, 0}, al[3];
    if (!Drawing::GroupPoint(e.data, 10, at)) return;
    const int hj = Drawing::GroupInt(e.data, 72), vj = Drawing::GroupInt(e.data, e.type == QLatin1String("TEXT") ? 73 : 74);
    if ((hj != 0 || vj != 0) && hj != 3 && hj != 5 && Drawing::GroupPoint(e.data, 11, al)) std::copy(al, al + 3, at);
    const double dx = hj == 1 || hj == 4 ? -0.5 : hj == 2 ? -1 : 0;
    const double dy = hj == 4 || vj == 2 ? 0.5 : vj == 3 ? 1 : vj == 1 ? -0.25 : 0;
    Line(t, at[0], at[1], Drawing::GroupReal(e.data, 50), Drawing::GroupReal(e.data, 40), Drawing::GroupReal(e.data, 41, 1),
         PlotTextShown(Drawing::GroupStr(e.data, 1), false), dx, dy);
  }
  void MText(const cadsim::Entity& e, const PlotAffine& t) {
    double at[3] = {0, 0, 0}, dir[3];
    if (!Drawing::GroupPoint(e.data, 10, at)) return;
    QString raw;
    for (const V& g : ToVector(e.data))
      if (g && g->t == VT::Cons && g->car && g->car->t == VT::Int && g->car->i == 3 && g->cdr && g->cdr->t == VT::Str) raw += g->cdr->s;
    raw += Drawing::GroupStr(e.data, 1);
    const double height = Drawing::GroupReal(e.data, 40, 2.5), width = Drawing::GroupReal(e.data, 41);
    double rot = Drawing::GroupReal(e.data, 50);
    if (Drawing::GroupPoint(e.data, 11, dir) && (dir[0] != 0 || dir[1] != 0)) rot = std::atan2(dir[1], dir[0]);
    // The lines, wrapped at the width when it has one.
    QStringList lines;
    for (const QString& para : PlotTextShown(raw, true).split(u'\n')) {
      if (!(width > 0)) {
        lines << para;
        continue;
      }
      QString cur;
      for (const QString& word : para.split(u' ')) {
        const QString next = cur.isEmpty() ? word : cur + u' ' + word;
        if (!cur.isEmpty() && Advance(next, height) > width) {
          lines << cur;
          cur = word;
        } else {
          cur = next;
        }
      }
      lines << cur;
    }
    const int attach = std::clamp(Drawing::GroupInt(e.data, 71, 1), 1, 9);
    const double dx = (attach - 1) % 3 == 1 ? -0.5 : (attach - 1) % 3 == 2 ? -1 : 0;
    const double step = height * 5.0 / 3.0, total = height + step * double(lines.size() - 1);
    // The first baseline below the attachment point.
    const double top = (attach - 1) / 3 == 0 ? 0 : (attach - 1) / 3 == 1 ? total / 2 : total;
    const double co = std::cos(rot), si = std::sin(rot);
    for (qsizetype i = 0; i < lines.size(); ++i) {
      const double down = height + step * double(i) - top;
      Line(t, at[0] + si * down, at[1] - co * down, rot, height, 1, lines[i], dx, 0);
    }
  }
  void Draw(const cadsim::Entity& e, const PlotAffine& t, int depth) {
    if (depth > 8 || e.deleted || !LayerShown(e)) return;
    const QString& type = e.type;
    double a[3], b[3];
    if (type == QLatin1String("LINE")) {
      if (Drawing::GroupPoint(e.data, 10, a) && Drawing::GroupPoint(e.data, 11, b)) Path(t, {{a[0], a[1], 0}, {b[0], b[1], 0}}, false);
    } else if (type == QLatin1String("LWPOLYLINE")) {
      std::vector<std::array<double, 3>> pts;
      for (const V& g : ToVector(e.data))
        if (g && g->t == VT::Cons && g->car && g->car->t == VT::Int && g->car->i == 10 && ToPoint(g->cdr, a))
          pts.push_back({a[0], a[1], 0});
      Path(t, pts, Drawing::GroupInt(e.data, 70) & 1);
    } else if (type == QLatin1String("POLYLINE")) {
      if (Drawing::GroupInt(e.data, 70) & (16 | 64)) return;  // meshes
      std::vector<std::array<double, 3>> pts;
      for (uint64_t v : e.subs)
        if (const cadsim::Entity* x = s.dwg.Find(v); x && x->type == QLatin1String("VERTEX") && Drawing::GroupPoint(x->data, 10, a))
          pts.push_back({a[0], a[1], 0});
      Path(t, pts, Drawing::GroupInt(e.data, 70) & 1);
    } else if (type == QLatin1String("CIRCLE") || type == QLatin1String("ARC")) {
      if (!Drawing::GroupPoint(e.data, 10, a)) return;
      const double r = Drawing::GroupReal(e.data, 40);
      double s0 = 0, s1 = 2 * M_PI;
      if (type == QLatin1String("ARC")) {
        s0 = Drawing::GroupReal(e.data, 50), s1 = Drawing::GroupReal(e.data, 51);
        while (s1 <= s0) s1 += 2 * M_PI;
      }
      const int n = std::max(8, int(std::ceil((s1 - s0) / (M_PI / 90))));
      std::vector<std::array<double, 3>> pts;
      for (int i = 0; i <= n; ++i) {
        const double u = s0 + (s1 - s0) * i / n;
        pts.push_back({a[0] + r * std::cos(u), a[1] + r * std::sin(u), 0});
      }
      Path(t, pts, false);
    } else if (type == QLatin1String("TEXT") || type == QLatin1String("ATTRIB")) {
      if (!(Drawing::GroupInt(e.data, 70) & 1)) Text(e, t);  // not an invisible attribute
    } else if (type == QLatin1String("MTEXT")) {
      MText(e, t);
    } else if (type == QLatin1String("HATCH")) {
      // The outline of each boundary path.
      std::vector<std::array<double, 3>> pts;
      bool inPaths = false;
      for (const V& g : ToVector(e.data)) {
        if (!g || g->t != VT::Cons || !g->car || g->car->t != VT::Int) continue;
        const int code = g->car->i;
        if (code == 92) {
          Path(t, pts, true);
          pts.clear();
          inPaths = true;
        } else if (code == 75 || code == 98) {
          inPaths = false;
        } else if (code == 10 && inPaths && ToPoint(g->cdr, a)) {
          pts.push_back({a[0], a[1], 0});
        }
      }
      Path(t, pts, true);
    } else if (type == QLatin1String("INSERT")) {
      Block* blk = s.dwg.FindBlock(Drawing::GroupStr(e.data, 2));
      if (blk && Drawing::GroupPoint(e.data, 10, a)) {
        const PlotAffine in = t.Then(a, Drawing::GroupReal(e.data, 41, 1), Drawing::GroupReal(e.data, 42, 1),
                                     Drawing::GroupReal(e.data, 50), blk->base);
        for (uint64_t c : blk->ents)
          if (const cadsim::Entity* x = s.dwg.Find(c); x && x->type != QLatin1String("ATTDEF")) Draw(*x, in, depth + 1);
      }
      for (uint64_t c : e.subs)
        if (const cadsim::Entity* x = s.dwg.Find(c); x && x->type == QLatin1String("ATTRIB")) Draw(*x, t, depth + 1);
    }
  }
};

}  // namespace

void Session::DxfOutSelection(const QString& file, const QString& version, const std::vector<uint64_t>& sel,
                              const QString& decimals) {
  static const QStringList offered = {"R12", "2000", "2004", "2007", "2010", "2013", "2018"};
  if (!version.isEmpty() && !offered.contains(version, Qt::CaseInsensitive))
    lisp.Fail(QStringLiteral("DXFOUT: version \"%1\" is not offered").arg(version));
  bool ok = false;
  const int dec = decimals.toInt(&ok);
  if (!ok || dec < 0 || dec > 16) lisp.Fail(QStringLiteral("DXFOUT: \"%1\" is no number of decimal places (0-16)").arg(decimals));
  if (file.isEmpty()) lisp.Fail(QStringLiteral("DXFOUT: no file name"));
  // The drawing written with the selected objects only, then as it was.
  const Drawing saved = dwg;
  const uint64_t mark = dbmodMark;
  const std::set<uint64_t> keep(sel.begin(), sel.end());
  for (uint64_t h : LiveModelEntities())
    if (!keep.count(h)) dwg.Find(h)->deleted = true;
  const QByteArray text = DxfText();
  dwg = saved;
  dbmodMark = mark;
  QSaveFile f(file);
  if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size() || !f.commit())
    lisp.Fail(QStringLiteral("DXFOUT: cannot write \"%1\"").arg(file));
  Log(QStringLiteral("dxfout file=\"%1\" version=%2 decimals=%3 objects=%4")
          .arg(file, version.isEmpty() ? QStringLiteral("default") : version)
          .arg(dec)
          .arg(keep.size()));
}

void Session::WritePlotFile(const QString& file, const PlotView& view) {
  double w = 210, h = 297;
  OutputsPaperSize(view.paper, view.orient, w, h);
  // The plotted area of the model space.
  double x0, y0, x1, y1;
  if (view.area.startsWith(u'W')) {
    x0 = std::min(view.p[0], view.q[0]), x1 = std::max(view.p[0], view.q[0]);
    y0 = std::min(view.p[1], view.q[1]), y1 = std::max(view.p[1], view.q[1]);
  } else if (view.area.startsWith(u'D') || view.area.startsWith(u'V')) {
    ViewRect(x0, y0, x1, y1);
  } else {
    std::vector<std::array<double, 3>> pts;
    for (uint64_t e : LiveModelEntities()) dwg.Extents(*dwg.Find(e), pts);
    if (!Drawing::Bounds(pts, x0, y0, x1, y1)) x0 = y0 = 0, x1 = w, y1 = h;
  }
  // Paper millimetres a drawing unit: "plotted=units" of the scale, else fitted.
  double k = 0;
  const QStringList sc = view.scale.split(u'=');
  if (sc.size() == 2) {
    bool ok1 = false, ok2 = false;
    const double a = sc[0].trimmed().toDouble(&ok1), b = sc[1].trimmed().toDouble(&ok2);
    if (ok1 && ok2 && a > 0 && b > 0) k = a / b * (view.inches ? 25.4 : 1.0);
  }
  const double aw = std::max(x1 - x0, 1e-9), ah = std::max(y1 - y0, 1e-9);
  if (!(k > 0) || !std::isfinite(k)) k = std::min(w / aw, h / ah);
  // Centred on the paper, or at the offset (paper millimetres from its lower left).
  double ox = (w - aw * k) / 2, oy = (h - ah * k) / 2;
  if (view.offset.contains(u',')) {
    const QStringList o = view.offset.split(u',');
    ox = o[0].toDouble() * (view.inches ? 25.4 : 1.0);
    oy = o[1].toDouble() * (view.inches ? 25.4 : 1.0);
  }
  PlotPage page{x0, y0, k, ox, oy, h};
  // The page: drawn in paper millimetres, y down from the top edge.
  QTemporaryDir tmp;
  const QString part = tmp.filePath(QStringLiteral("plot.pdf"));
  {
    QPdfWriter pdf(part);
    pdf.setCreator(QStringLiteral("cadsim"));
    pdf.setPageSize(QPageSize(QSizeF(w, h), QPageSize::Millimeter));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setResolution(1200);
    QPainter painter;
    if (!tmp.isValid() || !painter.begin(&pdf)) lisp.Fail(QStringLiteral("-PLOT: cannot write \"%1\"").arg(file));
    painter.scale(1200 / 25.4, 1200 / 25.4);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(Qt::black);
    pen.setWidthF(0.25);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.setClipRect(QRectF(page.X(x0), page.Y(y1), aw * k, ah * k));
    PlotPainter draw{*this, painter, page};
    for (uint64_t e : LiveModelEntities()) draw.Draw(*dwg.Find(e), PlotAffine{}, 0);
    painter.end();
  }
  QFile made(part);
  if (!made.open(QIODevice::ReadOnly)) lisp.Fail(QStringLiteral("-PLOT: cannot write \"%1\"").arg(file));
  QByteArray out = made.readAll();
  {
    // The writer rounds the page to whole points; the page box gets the
    // paper's own size, written in the same number of characters so that
    // the offsets of the file's objects stay right.
    const auto num = [](double mm) { return QByteArray::number(mm * 72.0 / 25.4, 'f', 6); };
    static const QRegularExpression box(QStringLiteral("/MediaBox \\[0 0 ([0-9]+\\.[0-9]{6}) ([0-9]+\\.[0-9]{6})\\]"));
    const QString text = QString::fromLatin1(out);
    const QRegularExpressionMatch m = box.match(text);
    const QByteArray bw = num(w), bh = num(h);
    if (m.hasMatch() && m.capturedLength(1) == bw.size() && m.capturedLength(2) == bh.size()) {
      out.replace(m.capturedStart(1), bw.size(), bw);
      out.replace(m.capturedStart(2), bh.size(), bh);
    }
  }
  QSaveFile f(file);
  if (!f.open(QIODevice::WriteOnly) || f.write(out) != out.size() || !f.commit())
    lisp.Fail(QStringLiteral("-PLOT: cannot write \"%1\"").arg(file));
}

void SessionDefineOutputs(Session& s) {
  s.lisp.Define("STARTAPP", 1, 2, [&s](Interp& in, Args& a) -> V {
    QStringList parts;
    for (size_t i = 0; i < a.size(); ++i) parts << ArgStr(in, a, i, "startapp");
    s.Log(QStringLiteral("startapp ") + parts.join(u' '));
    return MkInt(33);
  });
  s.lisp.Define("C:+SAVECFG", 0, 0, [&s](Interp&, Args&) -> V {
    s.Log(QStringLiteral("c:+SaveCfg"));
    return nullptr;
  });
}

}  // namespace plovit::cadsim
