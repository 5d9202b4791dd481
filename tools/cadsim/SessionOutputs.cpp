// Session: what a script sends out of the drawing: DXFOUT of selected
// objects, the file a model-space plot makes (a one-page PDF of its paper),
// and the product's calls that leave the CAD (startapp, c:+SaveCfg), each
// recorded in the log.
#include "Session.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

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

void Session::WritePlotFile(const QString& file, const QString& paper, const QString& orient) {
  double w = 210, h = 297;
  OutputsPaperSize(paper, orient, w, h);
  const auto pt = [](double mm) { return QString::number(mm * 72.0 / 25.4, 'f', 2); };
  // One empty page of the paper's size.
  QList<QByteArray> objs = {
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      QStringLiteral("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 %1 %2] /Contents 4 0 R /Resources << >> >>")
          .arg(pt(w), pt(h))
          .toLatin1(),
      "<< /Length 0 >>\nstream\n\nendstream",
  };
  QByteArray out = "%PDF-1.4\n";
  QList<qsizetype> offsets;
  for (int i = 0; i < objs.size(); ++i) {
    offsets << out.size();
    out += QByteArray::number(i + 1) + " 0 obj\n" + objs[i] + "\nendobj\n";
  }
  const qsizetype xref = out.size();
  out += "xref\n0 " + QByteArray::number(objs.size() + 1) + "\n0000000000 65535 f \n";
  for (const qsizetype o : offsets) out += QByteArray::number(o).rightJustified(10, '0') + " 00000 n \n";
  out += "trailer\n<< /Size " + QByteArray::number(objs.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
         QByteArray::number(xref) + "\n%%EOF\n";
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
