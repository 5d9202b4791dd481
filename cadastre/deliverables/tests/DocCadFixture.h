// Fixtures of the data-sheet and index tests: a small SIRUTA register (a
// commune, its village), an immovable with land and two buildings, persons,
// deeds and registrations, a signature picture and small PDF files.
#pragma once

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <memory>

#include "Contested.h"
#include "FileDocCad.h"
#include "FisaDateImob.h"
#include "DeedList.h"
#include "Imobil.h"
#include "PersonList.h"
#include "PlovitTest.h"
#include "RegistrationList.h"
#include "SirutaVUD.h"
#include "VudGlobals.h"

namespace doccadtest {

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre;

// Commune Bascov (UAT, code 200: extravilan land) and its village (202:
// intravilan), county Argeş.
inline void LoadSiruta(const QString& dir) {
  const QString file = dir + QStringLiteral("/siruta.csv");
  QFile f(file);
  if (f.open(QIODevice::WriteOnly)) {
    f.write("\xEF\xBB\xBF");
    f.write(QString::fromUtf8("SIRUTA;SIRSUP;TIP;DENLOC;JUD;BCPI;CUI\n10;1;40;Argeş;3;;\n"
                              "200;10;3;Bascov;3;Piteşti;4318170\n202;200;23;Bascov;3;;\n")
                .toUtf8());
    f.close();
  }
  ResetVocabRegisters();
  ObjSiruta().LoadFromFile(file, u';');
}

struct Records {
  TPersonList persons;
  TDeedList deeds;
  TRegistrationList regs;
  TContestedList contested;
};

inline TPerson Person(const QString& last, const QString& first, const QString& cnp, uint8_t kind = 0) {
  TPerson p;
  p.PersType = kind;
  p.SetLastName(last);
  p.SetFirstName(first);
  p.CnpCui = cnp;
  return p;
}

inline TDeed Deed(const QString& number) {
  TDeed d;
  d.Number = number;
  d.Authority = QStringLiteral("Notar");
  return d;
}

inline TRegistration Own(const Records& r, std::vector<int32_t> persons, int deed, QStringList parcels,
                         uint8_t type = kRegIntab) {
  TRegistration g;
  g.LBPartType = 2;
  g.RegType = type;
  g.RightIndex = 3;
  g.Quota = QStringLiteral("1/1");
  g.LstRefParc = parcels;
  g.LstRefPersIndex = persons;
  if (deed >= 0) {
    g.RefDeedIndex = deed;
    g.RefDeedChkSum = r.deeds.GetDeed(deed).GetIdChkSum();
  }
  return g;
}

inline TParcela* Building(int nr, const QString& commonPart, int units) {
  auto* c = new TParcela;
  c->SetIsTeren(false);
  c->FNumar = nr;
  c->EditConstrInfo().CodGrupDest = QStringLiteral("CL");
  c->EditConstrInfo().HasNrNiv = true;
  c->EditConstrInfo().NrNiv = 2;
  c->EditConstrInfo().AreActe = true;
  c->EditAddress().Block = QStringLiteral("B%1").arg(nr);
  TPartiComInfo pc;
  pc.TipParteCom = commonPart;
  c->EditConstrInfo().LstPartiComInfo.append(pc);
  for (int u = 1; u <= units; ++u) {
    TIUinfo iu;
    iu.BuidingID = nr;
    iu.Identifier = u;
    iu.Sc = QStringLiteral("A");
    iu.Et = QString::number(u);
    iu.NrAp = QString::number(u);
    iu.Sconstr = 50 + u;
    iu.Mentiuni = QString::fromUtf8("Apartament cu boxă {%1}").arg(u);
    c->EditConstrInfo().LstIUinfo.append(iu);
  }
  return c;
}

// Land of 1000 m² (legal 1100 m²) in sector 7, two buildings that name the
// same common part in two letter cases, the first with two units; two
// holders: Ţăranu of deeds 0 and 1 (and of unit C1-U1), Albu of deed 0.
inline std::unique_ptr<TImobil> Immovable(Records& r, int32_t siruta) {
  auto im = std::make_unique<TImobil>();
  im->FIdTeren = QStringLiteral("101");
  im->FSectCad = QStringLiteral("7");
  im->FNrCad = QStringLiteral("50101");
  im->FNrCF = QStringLiteral("60101");
  im->FImobNeimprej = 1;
  im->FZonaCoop = 1;
  im->FSlegTeren = 1100;
  im->FHasSlegTeren = true;
  im->FObservatii = QStringLiteral("Gard {nou}\\vechi");
  im->FAddress.SetAddressSiruta(siruta);
  auto* t = new TParcela;
  t->SetIsTeren(true);
  TSubParcela s;
  s.FNrTarla = QStringLiteral("12");
  s.FNrParcela = QStringLiteral("345");
  s.Smas = 1000;
  s.CategFol = QStringLiteral("CC");
  t->SubParceleList.Add(s);
  im->Parcele.Add(t);
  im->Parcele.Add(Building(1, QString::fromUtf8("Acoperiş"), 2));
  im->Parcele.Add(Building(2, QString::fromUtf8("acoperiş"), 0));
  for (int i = 1; i < im->Parcele.Count(); ++i) im->Parcele.GetParcela(i)->EditAddress().SetAddressSiruta(202);

  r.persons.Add(Person(QString::fromUtf8("Ţăranu"), QString::fromUtf8("Ştefan Îon"), QStringLiteral("1800101123456")));
  r.persons.Add(Person(QStringLiteral("Albu \"Ana\""), QString::fromUtf8("Maria \u222B Ilinca"),
                       QStringLiteral("2850202123456")));
  r.deeds.Add(Deed(QStringLiteral("100")), false);
  r.deeds.Add(Deed(QStringLiteral("200")), false);
  r.regs.Add(Own(r, {0, 1}, 0, {QStringLiteral("TEREN")}));
  r.regs.Add(Own(r, {0}, 1, {QStringLiteral("TEREN")}));
  r.regs.Add(Own(r, {0}, 1, {QStringLiteral("C1-U1")}));
  r.regs.SetPersStrList(r.persons.SaveToCsvString(u','));
  return im;
}

// A blue signature picture of 40 × 20 mm at 100 dpi.
inline QString SignatureFile(const QString& dir) {
  QImage png(157, 79, QImage::Format_RGB32);
  png.fill(QColor(0, 0, 255));
  const QString f = dir + QStringLiteral("/semn.png");
  png.save(f, "PNG");
  return f;
}

// A PDF of A4 pages, page i showing texts[i].
inline void MakePdf(const QString& file, const QStringList& texts) {
  QPdfWriter w(file);
  w.setPageSize(QPageSize(QPageSize::A4));
  w.setResolution(72);
  QPainter p(&w);
  for (int i = 0; i < texts.size(); ++i) {
    if (i > 0) w.newPage();
    p.drawText(72, 144, texts[i]);
  }
}

inline int Pages(const QString& pdf) {
  const test::ProcResult r = test::Run(QStringLiteral("pdfinfo"), {pdf});
  for (const QString& l : QString::fromUtf8(r.out).split(u'\n'))
    if (l.startsWith(QStringLiteral("Pages:"))) return l.mid(6).trimmed().toInt();
  return -1;
}

// A work of sector 7 (Bascov, dated 2024) signed by Popescu Dan with the blue
// picture, areas with two decimals, "," between list items and " şi "
// before the last.
class DocCadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cadastre::ResetVudGlobals();
    cadastre::SetTextSeparators(QStringLiteral(","), QStringLiteral(","), QString::fromUtf8("şi"), {}, {});
    cadastre::NrZecSup = 2;
    LoadSiruta(dir.path());
    work.Info().SectNr = QStringLiteral("7");
    work.Info().LucrData = QStringLiteral("15.03.2024");
    cadastre::TPersAut pa;
    pa.Nume = QStringLiteral("Popescu");
    pa.Prenume = QStringLiteral("Dan");
    pa.FisSemn = SignatureFile(dir.path());
    pa.ResFis = 100;
    work.SetPersAut(pa);
    cadastre::SetPngHexLst(out, work);
  }
  void TearDown() override {
    ResetVocabRegisters();
    cadastre::ResetVudGlobals();
  }

  QTemporaryDir dir;
  TFileDocCad work{true};
  cadastre::TDocCadOut out;
};

}  // namespace doccadtest
