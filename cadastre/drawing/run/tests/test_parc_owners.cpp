// Parcels with their holders as the editors send them: one holder gives a
// TEXT, several an MTEXT as wide as the widest name; lots are labelled by
// their numbers; a work without points sends nothing. Hostile names arrive
// unchanged and run no command.
#include "CadsimTest.h"
#include "DrawTestKit.h"
#include "FontLst.h"
#include "FontMeasure.h"
#include "Imobil.h"
#include "Imobile.h"
#include "LspTestKit.h"
#include "MyIniFis.h"
#include "ParcOwners.h"
#include "PadRun.h"
#include "Person.h"
#include "PersonList.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
// Every session of these tests is run again in the cadsim program.
const bool kProgramMode = cadsimtest::ProgramModeSuite();
}  // namespace

using namespace plovit;
using namespace plovit::cadastre;
using plovit::cadastre::TImobil;
using plovit::cadastre::TImobile;

namespace {

TParcPersLayers Layers() {
  TParcPersLayers l;
  l.Teren = "IMOBIL";
  l.Cladiri = "CLADIRI";
  l.Texte = "TEXT";
  l.GrosTeren = 0.3, l.GrosCladiri = 0.5, l.GrosTexte = 0.13;
  l.CulTeren = 6, l.CulCladiri = 3, l.CulTexte = 7;
  return l;
}

void AddPerson(cadastre::TPersonList& list, const QString& last, const QString& first) {
  cadastre::TPerson p;
  p.SetLastName(last);
  p.SetFirstName(first);
  p.PersType = cadastre::pkFizica;
  list.Add(p);
}

struct Owners {
  QTemporaryDir dir;
  cadsimtest::Sim sim;
  QStringList sent;
  QString ini, script;
  Owners() {
    ini = dir.filePath("VUD.ini");
    script = dir.filePath("Entities.lsp");
    SetLspFileSender([this](const QString& f, bool) { sent << f; });
  }
  ~Owners() { SetLspFileSender(nullptr); }
  bool Draw(TImobile& w, const cadastre::TPersonList* p) {
    return DrawParcelsAndOwners(0, true, &w, p, 500, 2.0, 0.9, "Arial;arial.ttf", script, Layers(), ini);
  }
  QString Read() {
    return drawtestkit::SaveAndRead(sim, dir, "owners.dxf",
                                    "for e in d.modelspace():\n"
                                    "  t = e.dxftype()\n"
                                    "  if t == 'TEXT': print('TEXT', e.dxf.layer, u(e.dxf.text))\n"
                                    "  elif t == 'MTEXT': print('MTEXT', e.dxf.layer, round(e.dxf.width, 3), u(e.text).replace('\\n', '|'))\n"
                                    "  elif t == 'LWPOLYLINE': print('POLY', e.dxf.layer, round(e.dxf.const_width, 3))\n");
  }
};

TImobile* OneWork(TImobile& w, bool house) {
  auto* im = new TImobil();
  im->Parcele.Add(drawtestkit::Rect(500000, 400000, 40, 30, true, 0));
  if (house) im->Parcele.Add(drawtestkit::Rect(500010, 400010, 12, 8, false, 1));
  w.Add(im);
  w.FOperType = 0;
  return &w;
}

}  // namespace

TEST(ParcOwners, OneHolderATextSeveralAParagraphAsWideAsTheWidestName) {
  {
    Owners o;
    {
      TIniFis ini(o.ini, false);
      ini.WriteString("GridPropAnexaPAD", "PropPAD18", "0.6");  // land outline width, mm
    }
    TImobile w;
    OneWork(w, true);
    cadastre::TPersonList p;
    AddPerson(p, "Ionescu", "Maria");
    ASSERT_TRUE(o.Draw(w, &p));
    EXPECT_EQ(o.sent, QStringList(o.script));
    EXPECT_EQ(lsptestkit::CheckScript(o.script), "");
    ASSERT_TRUE(o.sim.RunFile(o.script)) << o.sim.Log().toStdString();
    const QString got = o.Read();
    if (got != "-") {
      EXPECT_TRUE(got.contains("TEXT TEXT Ionescu Maria")) << got.toStdString();
      EXPECT_FALSE(got.contains("MTEXT")) << got.toStdString();
      EXPECT_TRUE(got.contains("POLY IMOBIL 0.3")) << got.toStdString();  // 0.6 mm at 1:500
      EXPECT_TRUE(got.contains("TEXT TEXT C1")) << got.toStdString();
    }
  }
  {
    Owners o;
    TImobile w;
    OneWork(w, false);
    cadastre::TPersonList p;
    AddPerson(p, "Pop", "Ana");
    AddPerson(p, "Constantinescu-Ştefănescu", "Alexandru");
    AddPerson(p, "Ţăran", "Ion");
    const double width = ParcOwnersWidth(&p, "Arial;arial.ttf", 2.0, 0.9, 500);
    TFontLst& fonts = FontLst();
    const QString face = fonts.GetSelectedFontDraw(fonts.SelectFont("Arial"));
    EXPECT_NEAR(width, 0.9 * TextWidthToDrawing("Constantinescu-Ştefănescu Alexandru", face, 1.0), 1e-9);
    EXPECT_GT(width, 0.9 * TextWidthToDrawing("Ţăran Ion", face, 1.0));
    ASSERT_TRUE(o.Draw(w, &p));
    EXPECT_EQ(lsptestkit::CheckScript(o.script), "");
    ASSERT_TRUE(o.sim.RunFile(o.script)) << o.sim.Log().toStdString();
    const QString got = o.Read();
    if (got != "-") {
      EXPECT_TRUE(got.contains(QString("MTEXT IMOBIL %1 \\W0.90;Pop Ana^JConstantinescu-Ştefănescu Alexandru^JŢăran Ion")
                                   .arg(std::round(width * 1000) / 1000)))
          << got.toStdString();
    }
  }
}

TEST(ParcOwners, LotsNoPointsAndHostileNames) {
  {
    // The lots of a split carry their numbers.
    Owners o;
    TImobile w;
    auto* old = new TImobil();
    old->Parcele.Add(drawtestkit::Rect(500000, 400000, 50, 40, true, 0));
    w.Add(old);
    for (int i = 0; i < 2; ++i) {
      auto* lot = new TImobil();
      lot->FImobilType = 1;
      lot->FNrLot = QString::number(i + 1);
      lot->Parcele.Add(drawtestkit::Rect(500000 + 25 * i, 400000, 25, 40, true, 0));
      w.Add(lot);
    }
    w.FOperType = 5;
    cadastre::TPersonList p;
    AddPerson(p, "Pop", "Ana");
    ASSERT_TRUE(o.Draw(w, &p));
    ASSERT_TRUE(o.sim.RunFile(o.script)) << o.sim.Log().toStdString();
    const QString got = o.Read();
    if (got != "-") {
      EXPECT_TRUE(got.contains("TEXT TEXT Lot 1")) << got.toStdString();
      EXPECT_TRUE(got.contains("TEXT TEXT Lot 2")) << got.toStdString();
      EXPECT_EQ(got.count("Pop Ana"), 1) << got.toStdString();  // the old property keeps its holders
    }
  }
  {
    // No points: no script, nothing sent, an old script left as it was.
    Owners o;
    {
      QFile f(o.script);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write("old");
    }
    TImobile w;
    auto* im = new TImobil();
    auto* land = new cadastre::TParcela();
    land->SetIsTeren(true);
    im->Parcele.Add(land);
    w.Add(im);
    cadastre::TPersonList p;
    AddPerson(p, "Pop", "Ana");
    EXPECT_FALSE(o.Draw(w, &p));
    EXPECT_TRUE(o.sent.isEmpty());
    QFile f(o.script);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("old"));
  }
  {
    // Quotes, backslashes, ";" and a command in the names arrive unchanged.
    Owners o;
    TImobile w;
    OneWork(w, false);
    cadastre::TPersonList p;
    AddPerson(p, "O\"Brien; (command \"_ERASE\" \"_ALL\" \"\")", "Ștefan");
    ASSERT_TRUE(o.Draw(w, &p));
    EXPECT_EQ(lsptestkit::CheckScript(o.script), "");
    ASSERT_TRUE(o.sim.RunFile(o.script)) << o.sim.Log().toStdString();
    EXPECT_FALSE(o.sim.Log().contains("ERASE")) << o.sim.Log().toStdString();
    const QString got = o.Read();
    if (got != "-") {
      EXPECT_TRUE(got.contains("TEXT TEXT " + p.GetPerson(0).GetTextNume())) << got.toStdString();
    }
  }
}
