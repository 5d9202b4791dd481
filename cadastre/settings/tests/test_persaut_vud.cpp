// The authorised surveyor: request paragraph for both kinds, filled and
// empty; texts; the stream (layout of a python3 struct script), XML, settings
// and exchange-row forms; the favourites lists; the default signature
// placements.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include "../../../cadastre/vocab/tests/RegistersFixture.h"
#include "FctStr.h"
#include "GenValueOptVUD.h"
#include "MyIniFis.h"
#include "PersAutVUD.h"
#include "VudGlobals.h"

using namespace plovit;
using namespace plovit::documents;
using namespace plovit::cadastre;
using plovit::cadastre::TAddress;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

using PersAut = test::RegistersTest;

TAddress Home() {
  TAddress a;
  a.SetAddressSiruta(202);
  a.SetStreet(U("Str. Principală"));
  a.SetPostalNumber(QStringLiteral("5"));
  a.Block = QStringLiteral("A2"), a.Entry = QStringLiteral("1"), a.Floor = QStringLiteral("3");
  a.ApNo = QStringLiteral("12"), a.ZipCode = QStringLiteral("407281");
  return a;
}

TPersAut Natural() {
  TPersAut p;
  p.Nume = QStringLiteral("Popescu"), p.Prenume = QStringLiteral("Ion");
  p.IdType = 1, p.IdSeries = QStringLiteral("CJ"), p.IdNumber = QStringLiteral("123456");
  p.IdIssued = QStringLiteral("SPCLEP Cluj"), p.IdDate = 43845;
  p.CnpCui = QStringLiteral("1800101120014");
  p.Tel = QStringLiteral("0744"), p.Email = QStringLiteral("a@b.ro");
  p.CatCls = QStringLiteral("A"), p.CatClsIdx = 0, p.SerAut = QStringLiteral("RO-CJ-F"), p.NrAut = QStringLiteral("1234");
  p.Emit = QStringLiteral("ANCPI"), p.DataEmit = 44000;
  p.Adresa = Home();
  return p;
}

TPersAut Firm() {
  TPersAut p;
  p.TipPers = tpaJuridica;
  p.Nume = QStringLiteral("Topo SRL"), p.Prenume = QStringLiteral("Ion Pop");
  p.NrORC = QStringLiteral("J12/1/2010"), p.CnpCui = QStringLiteral("RO123");
  p.Tel = QStringLiteral("0264"), p.Email = QStringLiteral("o@t.ro");
  p.CatCls = QStringLiteral("II"), p.CatClsIdx = 1, p.SerAut = QStringLiteral("RO-B-J"), p.NrAut = QStringLiteral("77");
  p.Emit = QStringLiteral("ANCPI");
  p.SerAutRL = QStringLiteral("RO-CJ-F"), p.NrAutRL = QStringLiteral("9"), p.CatRL = QStringLiteral("B");
  p.EmitRL = QStringLiteral("OCPI"), p.DataEmitRL = 43000;
  p.Adresa = Home();
  return p;
}

QByteArray Bytes(const TPersAut& p) { return test::StreamBytes(p); }
bool Load(TPersAut& p, const QByteArray& bytes, QString* why = nullptr) { return test::LoadStreamBytes(p, bytes, why); }

QByteArray FileBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST_F(PersAut, RequestParagraphForBothKinds) {
  EXPECT_EQ(Natural().GetTextCerere(),
            U("Subsemnatul(a) Popescu Ion cu domiciliul în Jud. Cluj, Com. Floreşti, Sat Luna de Sus, Str. Principală, "
              "nr. 5, bl. A2, sc. 1, et. 3, ap. 12, Cod poştal 407281, CNP 1800101120014, legitimat(ă) cu C.I., Seria CJ, "
              "Nr. 123456, eliberat(ă) de SPCLEP Cluj la data de 15.01.2020, tel. 0744, email: a@b.ro, persoană fizică "
              "autorizată posesoare a certificatului de autorizare clasa A, seria RO-CJ-F, nr. 1234, eliberat de ANCPI "
              "la data de 18.06.2020"));
  EXPECT_EQ(Firm().GetTextCerere(),
            U("Subscrisa Topo SRL cu sediul în Jud. Cluj, Com. Floreşti, Sat Luna de Sus, Str. Principală, nr. 5, bl. A2, "
              "sc. 1, et. 3, ap. 12, Cod poştal 407281, înregistrată la Oficiul Registrului Comerţului sub numărul "
              "J12/1/2010, CIF RO123, reprezentată legal de dl./dna. Ion Pop, legitimat(ă) cu . . . . . . seria . . . . . ., "
              "nr.  . . . . . . . . . . . . . . . . ., eliberat(ă) de . . . . . . . . . . . . . . . . . . . . . . . . . . . . "
              "la data de . . . . . . . . . . . . . . . . . . , tel. 0264, email: o@t.ro, persoană juridică autorizată "
              "posesoare a certificatului de autorizare categoria II, seria RO-B-J, nr. 77, eliberat de ANCPI la data de "
              ". . . . . . . . . . . . . . . . . ."));
  TPersAut empty;
  EXPECT_EQ(empty.GetTextCerere(),
            U("Subsemnatul(a) . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . "
              "domiciliat(ă) în localitatea . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . ., str.  . "
              ". . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . ., nr.  . . . . . . . . . ., "
              "bl.  . . . . . . . ., sc.  . . . . . . . ., et.  . . . . . ., ap.  . . . . . . . ., Judeţ/Sector . . . . . "
              ". . . . . . . . . . . . . . . . . . . . . . . . . . . ., CNP . . . . . . . . . . . . . . . . . . . . . . . . "
              ". . . . ., legitimat(ă) cu . . . . . . seria . . . . . ., nr.  . . . . . . . . . . . . . . . . ., eliberat(ă) "
              "de . . . . . . . . . . . . . . . . . . . . . . . . . . . . la data de . . . . . . . . . . . . . . . . . . , "
              "tel. . . . . . . . . . . . . . . . . . . . . ., email: . . . . . . . . . . . . . . . . . . . . . . . . . . . "
              ". . . . . . . . . . . . , persoană fizică autorizată posesoare a certificatului de autorizare clasa . . . . "
              ". . . ., seria . . . . . . . . . . . . . . . . . . . . ., nr. . . . . . . . . . . . . . . . . . . . . . . . . "
              ". ., eliberat de . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . la data de . "
              ". . . . . . . . . . . . . . . . ."));
  empty.TipPers = tpaJuridica;
  EXPECT_EQ(empty.GetTextCerere(),
            U(
              "Subscrisa . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . "
              ". . cu sediul în localitatea . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . ., "
              "str.  . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . ., nr.  . . . "
              ". . . . . . ., bl.  . . . . . . . ., sc.  . . . . . . . ., et.  . . . . . ., ap.  . . . . . . . ., J"
              "udeţ/Sector . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . ., CUI . . . . . . . . ."
              " . . . . . . . . . . . ., reprezentată legal de dl./dna. . . . . . . . . . . . . . . . . . . . . . ."
              " . . . . . . . . . . . . . . . . . . . . . . . . ., legitimat(ă) cu . . . . . . seria . . . . . ., n"
              "r.  . . . . . . . . . . . . . . . . ., eliberat(ă) de . . . . . . . . . . . . . . . . . . . . . . . "
              ". . . . . la data de . . . . . . . . . . . . . . . . . . , tel. . . . . . . . . . . . . . . . . . . "
              ". . ., email: . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . , persoa"
              "nă juridică autorizată posesoare a certificatului de autorizare categoria . . . . . . . ., seria . ."
              " . . . . . . . . . . . . . . . . . . ., nr. . . . . . . . . . . . . . . . . . . . . . . . . . ., eli"
              "berat de . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . la data de . "
              ". . . . . . . . . . . . . . . . ."));
  TPersAut unknown = Natural();
  unknown.CnpCui = QStringLiteral("9999999999999");
  EXPECT_FALSE(unknown.HasCnpCui());
  EXPECT_TRUE(unknown.GetTextCerere().contains(U("CNP . . . . . . . . . . . . . . . . . . . . . . . . . . . . .,")));
  TPersAut cui = Firm();
  cui.CnpCui = QStringLiteral("123");
  EXPECT_TRUE(cui.GetTextCerere().contains(QStringLiteral(", CUI 123,")));
}

TEST_F(PersAut, Texts) {
  TPersAut p;
  p.SetNumePrenume(QStringLiteral("SC ALFA SRL"));
  EXPECT_EQ(p.Nume + u'|' + p.Prenume, QStringLiteral("SC ALFA SRL|"));
  p.SetNumePrenume(QStringLiteral("Aaa Bbb Ccc"));
  EXPECT_EQ(p.Nume + u'|' + p.Prenume, QStringLiteral("Aaa|Bbb Ccc"));
  p.SetSerAndNr(QStringLiteral("RO-B-F nr. 1234"));
  EXPECT_EQ(p.SerAut + u'|' + p.NrAut, QStringLiteral("RO-B-F|1234"));
  const TPersAut f = Firm(), n = Natural();
  EXPECT_EQ(f.GetTextCatCls(), QStringLiteral("Clasa II"));
  EXPECT_EQ(n.GetTextCatCls(), QStringLiteral("Categoria A"));
  EXPECT_EQ(f.GetText(), U("Persoană juridică autorizată: Topo SRL, RO-B-J 77"));
  EXPECT_EQ(n.GetAutorizat(), QStringLiteral("Popescu Ion, Aut. ser. RO-CJ-F, nr. 1234"));
  EXPECT_EQ(f.GetAutorizatPJA(), QStringLiteral("Ion Pop, Aut. ser. RO-CJ-F, nr. 9"));
  EXPECT_EQ(f.GetReprezentantPJA(), QStringLiteral("Ion Pop - Topo SRL"));
  EXPECT_EQ(f.GetNumePrenumePers(true), QStringLiteral("ION POP"));
  EXPECT_EQ(f.GetTextReprezLeg(), QStringLiteral("Ion Pop, Categoria B, seria RO-CJ-F, nr. 9/22.09.2017"));
  EXPECT_EQ(n.GetTextReprezLeg(), QString());
  EXPECT_EQ(f.GetTextHint(), U("Nume:Topo SRL\r\nCUI:RO123\r\nSerie autorizaţie:RO-B-J\r\nNumăr autorizaţie:77\r\nClasa:II"));
  EXPECT_EQ(n.GetTextWithFis(), n.GetText());
  TPersAut s = n;
  s.FisSemn = QStringLiteral("/x/semn.png");
  s.ResFis = 600;
  EXPECT_EQ(s.GetTextWithFis(), n.GetText() + U(" (Fişier semnătură: „semn.png”; Rezoluţie: 600dpi)"));
  // the electronic signature named after the scanned one, or alone
  s.PersSign.TypeOperSign = plovit::documents::tosFilePFX;
  s.PersSign.FilePFX = QStringLiteral("/k/semn.pfx");
  s.PersSign.CertTextPFX = QStringLiteral("CN=Pop");
  EXPECT_EQ(s.GetTextWithFis(), n.GetText() + U(" (Fişier semnătură: „semn.png”; Rezoluţie: 600dpi; "
                                                "Fişier semnătură electronică: „semn.pfx”)"));
  TPersAut t = n;
  t.PersSign.TypeOperSign = plovit::documents::tosTokenUSB;
  t.PersSign.CertName = QStringLiteral("Pop Ion");
  t.PersSign.CertTextTKN = QStringLiteral("CN=Pop Ion");
  EXPECT_EQ(t.GetTextWithFis(), n.GetText() + U(" (Certificat semnătură electronică: „Pop Ion”)"));
  EXPECT_EQ(TPersAut().GetEmail(), DottedBlank(28));
  EXPECT_EQ(TPersAut().GetTextDataEmit(), DottedBlank(12));
  EXPECT_EQ(n.GetTextDataEmit(), QStringLiteral("18.06.2020"));
  TPersAut other = n;
  other.Nume = QStringLiteral("Altul");
  EXPECT_TRUE(n.IsSamePers(other));
  other.NrAut = QStringLiteral("1");
  EXPECT_FALSE(n.IsSamePers(other));
  EXPECT_TRUE(f.IsAutorizRLSameAutoriz([] {
    TPersAut r;
    r.SerAut = QStringLiteral("RO-CJ-F"), r.NrAut = QStringLiteral("9");
    return r;
  }()));
  EXPECT_TRUE(TPersAut().IsEmpty());
  EXPECT_TRUE(n.HasActId());
  EXPECT_EQ(IndexOfPersAut({f, n}, n, true), 1);
  EXPECT_EQ(IndexOfPersAut({}, n, true), -1);
}

TEST_F(PersAut, StreamLayoutRoundTripAndBadInput) {
  const QByteArray py = test::RegistersFixtureBytes(QStringLiteral("persaut.bin"));
  ASSERT_FALSE(py.isEmpty());
  TPersAut p;
  ASSERT_TRUE(Load(p, py));
  EXPECT_EQ(p.TipPers, tpaJuridica);
  EXPECT_EQ(p.Prenume, QStringLiteral("Ion Popescu"));
  EXPECT_EQ(p.DataEmitRL, 43000.5);
  EXPECT_EQ(p.Adresa.Siruta(), 202);
  EXPECT_EQ(Bytes(p), py);
  const TPersAut sentinel = Natural();
  for (int n = 0; n < py.size(); ++n) {
    TPersAut q = sentinel;
    QString why;
    EXPECT_FALSE(Load(q, py.left(n), &why)) << n;
    EXPECT_FALSE(why.isEmpty()) << n;
    EXPECT_TRUE(q.IsEqualWith(sentinel, true)) << n;
  }
  for (uint32_t count : {0x7FFFFFFFu, 0x40000000u}) {
    QByteArray b = py;
    for (int i = 0; i < 4; ++i) b[1 + i] = char((count >> (8 * i)) & 0xFF);
    TPersAut q = sentinel;
    EXPECT_FALSE(Load(q, b)) << count;
    EXPECT_TRUE(q.IsEqualWith(sentinel, true));
  }
  QByteArray foreign = py;
  foreign[0] = char(7);
  TPersAut q = sentinel;
  EXPECT_FALSE(Load(q, foreign));
  EXPECT_FALSE(Load(q, QByteArray()));
}

TEST_F(PersAut, XmlElementsRoundTrip) {
  const TPersAut f = Firm();
  auto doc = XmlNewDoc();
  TXmlNode n = doc->append_child("PersAut");
  f.SaveToXmlNode(n);
  TPersAut back;
  ASSERT_TRUE(back.LoadFromXmlNode(n));
  EXPECT_TRUE(back.IsEqualWith(f, true));
  auto doc2 = XmlNewDoc();
  back.SaveToXmlNode(doc2->append_child("PersAut"));
  EXPECT_EQ(XmlSaveBytes(*doc2), XmlSaveBytes(*doc));
  // A date with no issuer is read back all the same.
  TPersAut d = Natural();
  d.Emit.clear();
  auto doc3 = XmlNewDoc();
  d.SaveToXmlNode(doc3->append_child("P"));
  TPersAut d2;
  d2.LoadFromXmlNode(doc3->child("P"));
  EXPECT_EQ(d2.DataEmit, 44000);
  EXPECT_TRUE(d2.GetTextCerere().endsWith(U("eliberat de . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . "
                                            "la data de . . . . . . . . . . . . . . . . . .")));
  auto doc4 = XmlNewDoc();
  ASSERT_TRUE(XmlLoadBytes(*doc4, "<P><TipPers>PJA</TipPers><ResFis>50</ResFis><CulTransp>abc</CulTransp>"
                                  "<NrAutRL>5</NrAutRL></P>"));
  TPersAut r;
  ASSERT_TRUE(r.LoadFromXmlNode(doc4->child("P")));
  EXPECT_EQ(r.ResFis, 300);
  EXPECT_EQ(r.CulTransp, 0xFFFFFFu);
  EXPECT_EQ(r.NrAutRL, QStringLiteral("5"));
  EXPECT_FALSE(r.LoadFromXmlNode(TXmlNode()));
}

TEST_F(PersAut, SettingsSectionReadByTheOptions) {
  QTemporaryDir tmp;
  const QString file = tmp.filePath(QStringLiteral("VUD.ini"));
  const TPersAut f = Firm();
  f.WriteToIniFile(file, QStringLiteral("VUD options"));
  TGenValueOptVUD o;
  o.ReadFromIniFile(file);
  EXPECT_TRUE(o.PersAut.IsEqualWith(f, true));
  const QString again = tmp.filePath(QStringLiteral("again.ini"));
  o.PersAut.WriteToIniFile(again, QStringLiteral("VUD options"));
  EXPECT_EQ(FileBytes(again), FileBytes(file));
  // A natural person's file holds no representative keys, and none is read.
  TPersAut n = Natural();
  n.SerAutRL = QStringLiteral("X");
  n.WriteToIniFile(tmp.filePath(QStringLiteral("n.ini")), QStringLiteral("S"));
  EXPECT_FALSE(FileBytes(tmp.filePath(QStringLiteral("n.ini"))).contains("AutSerRL"));
  TPersAut nr;
  nr.ReadFromIniFile(tmp.filePath(QStringLiteral("n.ini")), QStringLiteral("S"));
  n.SerAutRL.clear();
  EXPECT_TRUE(nr.IsEqualWith(n, true));
}

TEST_F(PersAut, ExchangeRowRoundTrip) {
  TPersAut f = Firm();
  f.IdType = 2, f.IdSeries = QStringLiteral("X;1"), f.IdNumber = QStringLiteral("7,8"), f.IdDate = 43845;
  f.NrORC = QStringLiteral("J12,\"1\"");
  f.Adresa.Clear();
  cadastre::TAddrValues v;
  f.SaveToAddrValues(9, 3, v);
  EXPECT_EQ(v[cadastre::cpaPostalNumber], U("RO123,\"J12,″1″\""));
  EXPECT_EQ(v[cadastre::cpaEntry], QStringLiteral("3"));
  TAddress a;
  a.LoadFromAddrValues(v);
  ASSERT_TRUE(a.IsInfoPersAut());
  TPersAut back;
  int32_t id = 0;
  ASSERT_TRUE(back.LoadFromAddress(a, id));
  EXPECT_EQ(id, 3);
  f.NrORC = QStringLiteral("J12,\"1\"");
  EXPECT_TRUE(back.IsEqualWith(f, true));
  cadastre::TAddrValues v2;
  back.SaveToAddrValues(9, 3, v2);
  EXPECT_EQ(v2, v);
  // Rows that carry no surveyor, or carry a broken one.
  const TPersAut kept = Natural();
  TPersAut r = kept;
  QString why;
  EXPECT_FALSE(r.LoadFromAddress(Home(), id, &why));
  EXPECT_FALSE(why.isEmpty());
  for (int field : {cadastre::cpaPostalNumber, cadastre::cpaDescription}) {
    cadastre::TAddrValues bad = v;
    bad[field] = QStringLiteral("\"open,");
    TAddress ba;
    ba.LoadFromAddrValues(bad);
    ASSERT_TRUE(ba.IsInfoPersAut());
    why.clear();
    EXPECT_FALSE(r.LoadFromAddress(ba, id, &why)) << field;
    EXPECT_FALSE(why.isEmpty());
  }
  EXPECT_TRUE(r.IsEqualWith(kept, true));
}

TEST(PersAutOptions, FavouritesAndSignaturePlacements) {
  QTemporaryDir tmp;
  const QString file = tmp.filePath(QStringLiteral("VUD.ini"));
  TPersAut a, b;
  a.Nume = QStringLiteral("A"), b.Nume = QStringLiteral("B"), b.TipPers = tpaJuridica;
  {
    TIniFis ini(file, false);
    SaveAuthorizedFavorites(&ini, {a, b, a});
    SaveLocFavorites(&ini, {{202, -1, {}, QStringLiteral("1")}});
    SaveMentTerenFavorites(&ini, {QStringLiteral("m1"), QStringLiteral("m2")});
    SaveMentConstrFavorites(&ini, {});
  }
  {
    const TIniFis ini(file, true);
    ASSERT_EQ(ini.ReadInteger(QStringLiteral("Authorized favorites"), QStringLiteral("Count"), 0), 3);
    TPersAut r;
    r.ReadFromIniFile(ini, QStringLiteral("AuthorizedFav1"));
    EXPECT_TRUE(r.IsEqualWith(b, true));
    cadastre::TLocalitate l;
    l.ReadFromIniFile(&ini, QStringLiteral("LocFav0"));
    EXPECT_TRUE(l.IsEqualWith({202, -1, {}, QStringLiteral("1")}));
    EXPECT_EQ(ini.ReadString(QStringLiteral("MentTeren favorites"), QStringLiteral("Ment1"), {}), QStringLiteral("m2"));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("MentTeren favorites"), QStringLiteral("Count"), 0), 2);
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("MentConstr favorites")));
  }
  {
    TIniFis ini(file, false);
    SaveAuthorizedFavorites(&ini, {});
    SaveLocFavorites(&ini, {});
  }
  const TIniFis ini(file, true);
  for (const char* s : {"Authorized favorites", "AuthorizedFav0", "AuthorizedFav2", "Loc favorites", "LocFav0"})
    EXPECT_FALSE(ini.SectionExists(QString::fromLatin1(s))) << s;
  EXPECT_TRUE(ini.SectionExists(QStringLiteral("MentTeren favorites")));

  TDocsSignInfo signs;
  signs.DatePosSignInfo[tdsRegCad].PosX = 12;
  InitSignatureFieldsOptions(signs);
  struct Row {
    TTypeDocSign kind;
    TTypePageSign page;
    TTypePosSign pos;
    const char* t1;
    const char* t2;
    double sub;
    bool force;
    double sh, sv;
  } rows[] = {
      {tdsPAD, tpsFirstPage, tpzSubText, "Semnătura", "", 0, true, 5, 5},
      {tdsDocSporadic, tpsAllPages, tpzSubText, "Semnătură persoană autorizată", "Persoana autorizată", 18, false, 5, 5},
      {tdsFisaDate, tpsAllPages, tpzSubText, "Reprezentantul Prestatorului", "", 2, false, 5, 5},
      {tdsOpisAlfa, tpsAllPages, tpzCornerRightBottom, "", "", 2, false, 5, 10},
      {tdsRegCad, tpsAllPages, tpzCornerRightBottom, "", "", 2, false, 5, 10},
      {tdsAlteDoc, tpsAllPages, tpzCornerRightBottom, "", "", 2, false, 5, 10},
  };
  for (const Row& r : rows) {
    const TDatePosSignInfo& p = signs.DatePosSignInfo[r.kind];
    EXPECT_EQ(p.TypeSign, tsVisible) << r.kind;
    EXPECT_EQ(p.TypePageSign, r.page) << r.kind;
    EXPECT_EQ(p.TypePosSign, r.pos) << r.kind;
    EXPECT_EQ(p.FindText1, U(r.t1)) << r.kind;
    EXPECT_EQ(p.FindText2, U(r.t2)) << r.kind;
    EXPECT_EQ(p.SubText, r.sub) << r.kind;
    EXPECT_EQ(p.ForceSetPos, r.force) << r.kind;
    EXPECT_EQ(p.SpHoriz, r.sh) << r.kind;
    EXPECT_EQ(p.SpVert, r.sv) << r.kind;
  }
  EXPECT_EQ(signs.DatePosSignInfo[tdsRegCad].PosX, 12) << "fields not named keep their values";
  EXPECT_NE(tpsLastPage, tpsAllPages);
  EXPECT_EQ(tapBottomRight, 8);
}
