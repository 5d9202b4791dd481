// Helpers of the annex drawer's tests: works read from the fixture CSVs, the
// plan drawn into a simulated CAD session, the drawer's arguments for a run,
// and the sheet checker (pad_check.py, over ezdxf) on the saved drawing.
#pragma once

#include "CadsimTest.h"
#include "DrawTestKit.h"
#include "Imobil.h"
#include "Imobile.h"
#include "LspTestKit.h"
#include "PADDrawLsp.h"
#include "Parcela.h"
#include "PlovitTest.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>

namespace padtestkit {

using plovit::cadastre::TImobil;
using plovit::cadastre::TParcela;

inline QString Fixture(const QString& name) {
  return plovit::test::SourceDir() + QStringLiteral("/cadastre/drawing/tests/data/") + name;
}

// A work from a fixture: "work;OperType", "prop;kind;NrCad;NrCF;NrLot;Sleg",
// "land;x;y;w;h", "sub;Nr;Categ;Smas;Remark" (remark as stored: "\n" for a
// line break), "constr;x;y;w;h;nr;dest;remark"; "#" starts a comment.
inline bool LoadWork(const QString& name, plovit::cadastre::TImobile& work, QString* why = nullptr) {
  QFile f(Fixture(name));
  if (!f.open(QIODevice::ReadOnly)) {
    if (why) *why = "cannot open " + f.fileName();
    return false;
  }
  TImobil* im = nullptr;
  TParcela* land = nullptr;
  for (const QString& raw : QString::fromUtf8(f.readAll()).split(u'\n')) {
    const QString line = raw.trimmed();
    if (line.isEmpty() || line.startsWith(u'#')) continue;
    const QStringList c = line.split(u';');
    const QString k = c.value(0);
    if (k == "work") {
      work.FOperType = static_cast<int8_t>(c.value(1).toInt());
    } else if (k == "prop") {
      im = new TImobil();
      im->FImobilType = static_cast<uint8_t>(c.value(1).toInt());
      im->FNrCad = c.value(2);
      im->FNrCF = c.value(3);
      im->FNrLot = c.value(4);
      im->FSlegTeren = c.value(5).toDouble();
      work.Add(im);
      land = nullptr;
    } else if (k == "land" && im) {
      land = drawtestkit::Rect(c.value(1).toDouble(), c.value(2).toDouble(), c.value(3).toDouble(), c.value(4).toDouble(),
                               true, 0);
      im->Parcele.Add(land);
    } else if (k == "sub" && land) {
      plovit::cadastre::TSubParcela sp;
      sp.Nr = c.value(1);
      sp.CategFol = c.value(2);
      sp.Smas = c.value(3).toDouble();
      sp.FMentiuni = c.value(4);
      land->SubParceleList.Add(sp);
    } else if (k == "constr" && im) {
      TParcela* p = drawtestkit::Rect(c.value(1).toDouble(), c.value(2).toDouble(), c.value(3).toDouble(),
                                      c.value(4).toDouble(), false, c.value(5).toInt());
      p->EditConstrInfo().CodGrupDest = c.value(6);
      p->EditConstrInfo().FMentiuni = c.value(7);
      im->Parcele.Add(p);
    } else {
      if (why) *why = "bad fixture line: " + line;
      return false;
    }
  }
  work.SetMinMaxForAll();
  return true;
}

// The plan in the drawing: every parcel's outline (land on "IMOBIL",
// buildings on "CLADIRI") and a label "L<i>" on "TEXTE" in each land parcel.
inline bool DrawPlan(cadsimtest::Sim& sim, const plovit::cadastre::TImobile& work) {
  QString s;
  for (int i = 0; i < work.Count(); ++i)
    for (int j = 0; j < work.GetImobil(i)->Parcele.Count(); ++j) {
      const TParcela* p = work.GetImobil(i)->Parcele.GetParcela(j);
      const QString lay = p->IsTeren() ? "IMOBIL" : "CLADIRI";
      s += "(entmake (list '(0 . \"LWPOLYLINE\") '(100 . \"AcDbEntity\") '(8 . \"" + lay +
           "\") '(100 . \"AcDbPolyline\") '(90 . 4) '(70 . 1)";
      double cx = 0, cy = 0;
      for (int k = 0; k < p->CountPoint(); ++k) {
        s += QString(" '(10 %1 %2)").arg(p->GetPoint(k).X, 0, 'f', 3).arg(p->GetPoint(k).Y, 0, 'f', 3);
        cx += p->GetPoint(k).X / p->CountPoint();
        cy += p->GetPoint(k).Y / p->CountPoint();
      }
      s += "))\n";
      if (p->IsTeren())
        s += QString("(entmake (list '(0 . \"TEXT\") '(8 . \"TEXTE\") '(10 %1 %2 0.0) '(40 . 1.0) '(1 . \"L%3\")))\n")
                 .arg(cx, 0, 'f', 3)
                 .arg(cy, 0, 'f', 3)
                 .arg(i);
    }
  return sim.Run(s, "plan.lsp");
}

// An A4 portrait page (margins 25, 10, 15, 15 mm) or an A3 landscape one
// (20, 5, 5, 5 mm).
inline plovit::TPrnPaper Paper(bool a3Landscape) {
  plovit::TPrnPaper p;
  p.Init(plovit::puMM, false);
  if (a3Landscape) {
    p.PaperName = "A3";
    p.WpagInch = 420 / 25.4;
    p.HpagInch = 297 / 25.4;
    p.Orientation = 1;
    p.MgChenStg = 20, p.MgChenDre = 5, p.MgChenSus = 5, p.MgChenJos = 5;
  }
  return p;
}

// A scenario with the PDF device, its two papers and the style table.
inline const char* kPlotScenario =
    "device DWG To PDF.pc3|ISO A4 (210.00 x 297.00 MM)|ISO A3 (420.00 x 297.00 MM)\n"
    "styletable monochrome.ctb\n";

inline plovit::cadsim::SessionOptions ActiveX() {
  plovit::cadsim::SessionOptions o;
  o.activeX = true;
  return o;
}

// One run of the drawer: the work, the simulated CAD (with the plot device
// of kPlotScenario) holding the plan, a folder with the North arrow block.
struct PadRun {
  QTemporaryDir dir;
  plovit::cadsim::Scenario sc;
  std::unique_ptr<cadsimtest::Sim> sim;
  plovit::cadastre::TImobile work;
  plovit::cadastre::TPADDrawArgs a;
  plovit::cadastre::TTextePADValues texts = plovit::cadastre::DefaultTextePADValues();
  plovit::cadastre::TPropPADValues prop = plovit::cadastre::kPropPADDefaults;
  bool cu = false;
  int32_t nrErr = -1;

  explicit PadRun(const char* scenario = kPlotScenario) {
    QString why;
    sc.Parse(QString::fromLatin1(scenario), &why);
    sim = std::make_unique<cadsimtest::Sim>(ActiveX(), &sc);
    for (const char* b : {"Nord1.dwg", "CJxcoo.dwg"})
      QFile::copy(plovit::test::SourceDir() + "/tools/cadsim/blocks/" + b, dir.filePath(b));
    a.AppName = "PLOVIT";
    a.FNent = dir.filePath("PAD.lsp");
    a.BlkNord = dir.filePath("Nord1.dwg");
    a.LayCarPAD = "CAROIAJ_PAD";
    a.NumePrenumAut = "Popescu Ion";
    a.DateStr = "18.12.2026";
    a.NrAnexa = "16";
    a.TitluLin1 = "Plan de amplasament şi delimitare a imobilului";
    a.DrawNord = true;
    a.NrZecSup = 0;
  }
  bool Load(const QString& fixture) {
    QString why;
    if (!LoadWork(fixture, work, &why)) return false;
    a.Xmin = work.Xmin(), a.Ymin = work.Ymin(), a.Xmax = work.Xmax(), a.Ymax = work.Ymax();
    return DrawPlan(*sim, work);
  }
  // Writes the script on the page; true when it was saved.
  bool Write(bool a3Landscape = false) {
    plovit::cadastre::TPADDrawLsp d(&work, plovit::cadastre::DefaultFontPAD(), prop, texts, Paper(a3Landscape), cu, false, false, false,
                          false);
    return d.DrawViaLsp(a, nrErr);
  }
  QString Script() const {
    QFile f(a.FNent);
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
  }
  bool RunScript() { return sim->s.RunFile(a.FNent); }
  // A real variable of the script at full precision.
  double Var(const char* name) {
    QString v = sim->Eval(QStringLiteral("(rtos %1 2 9)").arg(QLatin1String(name)));
    return v.remove(u'"').toDouble();
  }
  // The log's \\U+XXXX escapes read back.
  static QString Unescaped(QString t) {
    static const QRegularExpression esc(QStringLiteral("\\\\U\\+([0-9A-Fa-f]{4})"));
    for (auto m = esc.match(t); m.hasMatch(); m = esc.match(t))
      t.replace(m.capturedStart(), m.capturedLength(), QChar(m.captured(1).toUShort(nullptr, 16)));
    return t;
  }
  QStringList Alerts() const {
    QStringList out;
    for (const QString& l : sim->log)
      if (l.startsWith("alert: ")) out << Unescaped(l.mid(7));
    return out;
  }
  // pad_check.py on the saved drawing with the page and zone of the run:
  // "ok" and the sheet's texts, or what failed.
  QString Check(const QString& name, int align, bool portrait) {
    const QString dxf = dir.filePath(name);
    QString err;
    if (!sim->s.SaveDxf(dxf, &err)) return "not saved: " + err;
    if (!cadsimtest::HaveEzdxf()) return plovit::test::UnderCi() ? "python3-ezdxf missing under CI" : "skip";
    QStringList args{plovit::test::SourceDir() + "/cadastre/drawing/tests/pad_check.py", dxf};
    for (const char* v : {"Xins", "Yins", "Wpag", "Hpag", "X1", "Y1", "X2", "Y2", "mmpl", "DistToDes", "SpatiuChen",
                          "MgChenStg", "MgChenSus", "Wchen", "Hchen", "SpChenToTxtV", "HNrAnx", "Htitlu"})
      args << QString::number(Var(v), 'f', 6);
    args << QString::number(align) << (portrait ? "1" : "0");
    const auto r = plovit::test::Run(cadsimtest::Python(), args);
    return QString::fromUtf8(r.out).trimmed() + QString::fromUtf8(r.err);
  }
};

}  // namespace padtestkit
