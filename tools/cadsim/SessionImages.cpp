// Session: the CAD side of the image commands and of the configuration
// dialog. (SetImgTransform) inserts an IMAGE, with its IMAGEDEF, for every
// result record of the results file ("TimgIn.coo" beside the exchange file,
// else the exchange file itself): insertion point line 10, pixel size line 8,
// rotation line 9, size lines 6 and 7, and the clip boundary of the lines
// after (pixel column and row, rows from the top, pixel centres at whole
// numbers). (SetChangeImg) points the IMAGE of each record's handle (line 5)
// at its file (line 1) and size (lines 6, 7), and deletes it when line 8 is
// "T"; with "F" there, lines 9 and 10 are its new insertion point and lines
// 11 and 12, when present, its pixel sizes. (SetPlovCfg) logs the reload of the configuration. Each logs what it
// did; a later QSAVE writes the drawing as DXF.
#include "Session.h"

#include "FisUtil.h"
#include "UtilStream.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace plovit::cadsim {

namespace {

QList<QStringList> ReadResultRecords(const QString& file, QString* why) {
  QList<QStringList> out;
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) {
    *why = QStringLiteral("cannot read the result records in ") + file;
    return out;
  }
  TEncodingType enc;
  const QString text = DecodeFileBytes(f.readAll(), enc);
  for (QString line : text.split(QLatin1Char('\n'))) {
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    if (line == QLatin1String("OBJ_IMAGE")) out.append(QStringList());
    if (!out.isEmpty()) out.last().append(line);
  }
  return out;
}

QString ImgLine(const QStringList& r, int i) { return i < r.size() ? r[i].trimmed() : QString(); }

double ImgReal(const QString& s) {
  bool ok = false;
  const double v = s.toDouble(&ok);
  return ok && std::isfinite(v) ? v : 0;
}

QString ImgNumText(double v) { return QString::number(v, 'g', 12); }

}  // namespace

void SessionDefineImages(Session& s) {
  auto resultsFile = [&s](bool transform) {
    const QString ex = s.opt.exchangeFile;
    if (transform && !ex.isEmpty()) {
      const QString img = QFileInfo(ex).absolutePath() + QStringLiteral("/TimgIn.coo");
      if (QFileInfo::exists(img)) return img;
    }
    return ex;
  };
  s.lisp.Define("SETIMGTRANSFORM", 0, 0, [&s, resultsFile](Interp& in, Args&) -> V {
    QString why;
    const QString file = resultsFile(true);
    if (file.isEmpty()) in.Fail(QStringLiteral("SetImgTransform: no exchange file"));
    const QList<QStringList> recs = ReadResultRecords(file, &why);
    if (!why.isEmpty()) in.Fail(QStringLiteral("SetImgTransform: ") + why);
    for (const QStringList& r : recs) {
      const QString img = ImgLine(r, 1);
      const int w = ImgLine(r, 6).toInt(), h = ImgLine(r, 7).toInt();
      const double d = ImgReal(ImgLine(r, 8)), rot = ImgReal(ImgLine(r, 9));
      const QStringList q = ImgLine(r, 10).split(QLatin1Char(' '), Qt::SkipEmptyParts);
      const double qx = q.size() > 0 ? ImgReal(q[0]) : 0, qy = q.size() > 1 ? ImgReal(q[1]) : 0;
      if (img.isEmpty() || w <= 0 || h <= 0 || !(d > 0)) {
        s.Log(QStringLiteral("SetImgTransform: record of \"%1\" skipped (no file, size or pixel size)").arg(img));
        continue;
      }
      std::vector<std::pair<double, double>> clip;
      for (int i = 11; i < r.size(); ++i) {
        const QStringList f = ImgLine(r, i).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (f.size() >= 2) clip.push_back({ImgReal(f[0]), ImgReal(f[1])});
      }
      Entity def;
      def.type = QStringLiteral("IMAGEDEF");
      def.data = MkList({MkCons(MkInt(1), MkStr(img)), MkCons(MkInt(10), MkPoint(w, h, 0))});
      def.h = s.dwg.NewHandle();
      def.owner = s.dwg.namedDict;
      s.dwg.Entities()[def.h] = def;
      const double ux = d * std::cos(rot), uy = d * std::sin(rot);
      std::vector<V> g = {MkCons(MkInt(0), MkStr(QStringLiteral("IMAGE"))),
                          MkCons(MkInt(10), MkPoint(qx, qy, 0)),
                          MkCons(MkInt(11), MkPoint(ux, uy, 0)),
                          MkCons(MkInt(12), MkPoint(-uy, ux, 0)),
                          MkCons(MkInt(13), MkPoint2(w, h)),
                          MkCons(MkInt(340), MkEname(def.h)),
                          MkCons(MkInt(70), MkInt(clip.size() >= 2 ? 7 : 3)),
                          MkCons(MkInt(280), MkInt(clip.size() >= 2 ? 1 : 0))};
      if (clip.size() >= 2) {
        g.push_back(MkCons(MkInt(71), MkInt(clip.size() == 2 ? 1 : 2)));
        g.push_back(MkCons(MkInt(91), MkInt(int(clip.size()))));
        for (const auto& [cx, cy] : clip) g.push_back(MkCons(MkInt(14), MkPoint2(cx, cy)));
      }
      if (!s.Entmake(MkList(g))) in.Fail(QStringLiteral("SetImgTransform: the IMAGE of \"%1\" was refused").arg(img));
      QStringList cl;
      for (const auto& [cx, cy] : clip) cl << ImgNumText(cx) + u',' + ImgNumText(cy);
      s.Log(QStringLiteral("IMAGE \"%1\" at %2,%3 size %4x%5 pixel %6 rotation %7 clip %8")
                .arg(img, ImgNumText(qx), ImgNumText(qy))
                .arg(w)
                .arg(h)
                .arg(ImgNumText(d), ImgNumText(rot), cl.isEmpty() ? QStringLiteral("none") : cl.join(u' ')));
    }
    return nullptr;
  });
  s.lisp.Define("SETCHANGEIMG", 0, 0, [&s, resultsFile](Interp& in, Args&) -> V {
    QString why;
    const QString file = resultsFile(false);
    if (file.isEmpty()) in.Fail(QStringLiteral("SetChangeImg: no exchange file"));
    const QList<QStringList> recs = ReadResultRecords(file, &why);
    if (!why.isEmpty()) in.Fail(QStringLiteral("SetChangeImg: ") + why);
    for (const QStringList& r : recs) {
      bool ok = false;
      const uint64_t h = ImgLine(r, 5).toULongLong(&ok, 16);
      Entity* e = ok ? s.dwg.Find(h) : nullptr;
      if (!e || e->deleted || e->type != QLatin1String("IMAGE")) {
        s.Log(QStringLiteral("SetChangeImg: no IMAGE with the handle \"%1\"").arg(ImgLine(r, 5)));
        continue;
      }
      if (ImgLine(r, 8) == QLatin1String("T")) {
        s.DeleteEntity(h, true);
        s.Log(QStringLiteral("IMAGE %1 deleted").arg(ImgLine(r, 5)));
        continue;
      }
      const V defRef = Drawing::Group(e->data, 340);
      Entity* def = defRef && defRef->t == VT::Ename ? s.dwg.Find(defRef->h) : nullptr;
      const int w = ImgLine(r, 6).toInt(), hh = ImgLine(r, 7).toInt();
      if (def) {
        def->data = Drawing::WithGroup(def->data, 1, MkStr(ImgLine(r, 1)));
        if (w > 0 && hh > 0) def->data = Drawing::WithGroup(def->data, 10, MkPoint(w, hh, 0));
      }
      if (w > 0 && hh > 0) e->data = Drawing::WithGroup(e->data, 13, MkPoint2(w, hh));
      // A record that places its image anew (a trim, a join, a resize) has
      // "F" in line 8 and the insertion point in lines 9 and 10; a resize's
      // pixel sizes along the image's two axes follow in lines 11 and 12.
      QString moved;
      bool okX = false, okY = false;
      const double x = ImgLine(r, 9).toDouble(&okX), y = ImgLine(r, 10).toDouble(&okY);
      if (ImgLine(r, 8) == QLatin1String("F") && okX && okY && std::isfinite(x) && std::isfinite(y)) {
        e->data = Drawing::WithGroup(e->data, 10, MkPoint(x, y, 0));
        moved = QStringLiteral(" at %1,%2").arg(ImgNumText(x), ImgNumText(y));
        bool okU = false, okV = false;
        const double du = ImgLine(r, 11).toDouble(&okU), dv = ImgLine(r, 12).toDouble(&okV);
        double u[3] = {0, 0, 0}, v[3] = {0, 0, 0};
        if (okU && okV && du > 0 && dv > 0 && ToPoint(Drawing::Group(e->data, 11), u) &&
            ToPoint(Drawing::Group(e->data, 12), v)) {
          const double lu = std::hypot(u[0], u[1]), lv = std::hypot(v[0], v[1]);
          if (lu > 0 && lv > 0) {
            e->data = Drawing::WithGroup(e->data, 11, MkPoint(u[0] / lu * du, u[1] / lu * du, 0));
            e->data = Drawing::WithGroup(e->data, 12, MkPoint(v[0] / lv * dv, v[1] / lv * dv, 0));
            moved += QStringLiteral(" pixel %1x%2").arg(ImgNumText(du), ImgNumText(dv));
          }
        }
      }
      s.Log(QStringLiteral("IMAGE %1 now \"%2\" size %3x%4%5").arg(ImgLine(r, 5), ImgLine(r, 1)).arg(w).arg(hh).arg(moved));
    }
    return nullptr;
  });
  s.lisp.Define("SETPLOVCFG", 0, 0, [&s](Interp&, Args&) -> V {
    s.Log(QStringLiteral("SetPlovCfg: configuration reloaded"));
    return nullptr;
  });
}

void WriteImageList(Session& s, const QStringList& lines) {
  if (s.opt.exchangeFile.isEmpty()) {
    s.Log(QStringLiteral("no exchange file beside which to write TimgOut.coo"));
    return;
  }
  const QString file = QFileInfo(s.opt.exchangeFile).absolutePath() + QStringLiteral("/TimgOut.coo");
  if (!SaveListToFile(lines, file, etANSI)) {
    ++s.lisp.errors;
    s.Log(QStringLiteral("cannot write ") + file);
    return;
  }
  s.Log(QStringLiteral("image list: %1 lines in %2").arg(lines.size()).arg(file));
}

}  // namespace plovit::cadsim
