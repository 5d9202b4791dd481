// The works-register rows of fixture works follow the columns of the
// register options.
#include <gtest/gtest.h>

#include "../../model/tests/ImobilTestKit.h"
#include "Deed.h"
#include "DeedList.h"
#include "Imobile.h"
#include "InfoDosar.h"
#include "InfoSuplLucr.h"
#include "PersAutVUD.h"
#include "PersonList.h"
#include "RegLucrRowVUD.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre;

namespace {

class RegLucrAttr : public TRegLucrAttributes {
 public:
  TPersAut Pers;
  QString GetStrAtrib(const QString& a) const override {
    if (a == QLatin1String("atSUMA_SERV_RGI")) return QStringLiteral("150");
    if (a == QLatin1String("atSUMA_RGI_CER_INFO")) return QStringLiteral("n/a");
    if (a == QLatin1String("atOCPI_NUME")) return QStringLiteral("OCPI Cluj");
    if (a == QLatin1String("atBCPI_NUME")) return QStringLiteral("BCPI Dej");
    if (a == QLatin1String("atTOT_NR_TARLA")) return QStringLiteral("12, 13");
    return {};
  }
  const TPersAut& PersAut() const override { return Pers; }
};

TRegLucrCols RegLucrColsOf(std::initializer_list<TTipInfoRegLucr> kinds) {
  TRegLucrCols cols;
  for (auto& c : cols) c = {QString(), tirlNone, false};
  int i = 0;
  for (TTipInfoRegLucr k : kinds) cols[size_t(i++)] = {QStringLiteral("c"), k, true};
  return cols;
}

cadastre::TDeed RegLucrDeed(const char* nr, double date) {
  cadastre::TDeed d;
  d.FDeedType = 2;
  d.Number = QString::fromUtf8(nr);
  d.Data = date;
  d.Authority = QStringLiteral("BNP Pop");
  return d;
}

using RegLucrRow = cadastre::imobtest::ImobilFixture;

}  // namespace

TEST_F(RegLucrRow, SporadicWorkFollowsTheColumns) {
  cadastre::TImobile imobile;
  cadastre::TPersonList persons;
  cadastre::TDeedList deeds;
  cadastre::TInfoSuplLucr info;
  cadastre::TInfoDosar dosar;
  RegLucrAttr attr;
  attr.Pers.TipPers = tpaJuridica;
  attr.Pers.Nume = QStringLiteral("Topo SRL");
  attr.Pers.Prenume = QStringLiteral("Ion Pop");

  const TRegLucrCols none = RegLucrColsOf({});
  QStringList row = GetTextDescImob(6, QStringLiteral("w.cpxml"), false, true, true, true, QStringLiteral("7"),
                                    QStringLiteral("05.03.2024"), none, imobile, persons, deeds, info, dosar, attr);
  ASSERT_EQ(row.size(), 27);
  EXPECT_EQ(row.join(QString()), QString()) << "no used column: 27 empty texts";

  deeds.Add(RegLucrDeed("10", 45000), false);
  deeds.Add(RegLucrDeed("10", 45000), false);
  deeds.Add(RegLucrDeed("11", 45001), false);
  const TRegLucrCols cols = RegLucrColsOf({tirlNrLucr, tirlTaxe, tirlNrLucr, tirlActeLucr, tirlObiect, tirlExecutant,
                                           tirlOCPI_BCPI, tirlTarla, tirlFisLucr, tirlStare, tirlDataCer});
  row = GetTextDescImob(6, QStringLiteral("w.cpxml"), false, true, true, true, QStringLiteral("7"),
                        QStringLiteral("05.03.2024"), cols, imobile, persons, deeds, info, dosar, attr);
  EXPECT_EQ(row[0], QStringLiteral("7"));
  EXPECT_EQ(row[2], QStringLiteral("7")) << "two columns of one kind";
  EXPECT_EQ(row[1], QStringLiteral("150")) << "a sum that is no number counts 0";
  EXPECT_EQ(row[3].count(QStringLiteral(",\r\n")), 2) << "three deeds, repeats kept: " << row[3].toStdString();
  EXPECT_EQ(row[4], QString::fromUtf8("Prima înregistrare imobil"));
  EXPECT_EQ(row[5], QStringLiteral("Ion Pop")) << "a firm's authorised person";
  EXPECT_EQ(row[6], QStringLiteral("OCPI Cluj/ BCPI Dej"));
  EXPECT_EQ(row[7], QStringLiteral("12, 13"));
  EXPECT_EQ(row[8], QStringLiteral("w.cpxml"));
  EXPECT_TRUE(row[9].isEmpty()) << "kinds this work has no text for";
  EXPECT_TRUE(row[10].isEmpty()) << "no file data";
  for (int i = 11; i < 27; ++i) EXPECT_TRUE(row[i].isEmpty()) << i;

  TPersAut natural;
  natural.Nume = QStringLiteral("Pop"), natural.Prenume = QStringLiteral("Ana");
  EXPECT_EQ(RegLucrExecutant(natural), QStringLiteral("Pop Ana"));
}

TEST_F(RegLucrRow, SectorWorkFromItsUnit) {
  cadastre::TInfoSuplLucr info;
  info.SumaServRGI = QStringLiteral("0");
  info.SumaServRGICerInfo = QStringLiteral("0");
  TPersAut pers;
  pers.Nume = QStringLiteral("Pop"), pers.Prenume = QStringLiteral("Ana");
  const TRegLucrCols cols =
      RegLucrColsOf({tirlBeneficiari, tirlAdrImob, tirlOCPI_BCPI, tirlObiect, tirlTaxe, tirlExecutant, tirlTarla});
  QStringList row = GetTextDestinatar(14, QStringLiteral("s.scxml"), QStringLiteral("3"), QStringLiteral("01.02.2024"),
                                      QStringLiteral("5"), QStringLiteral("Floreşti"), 200, cols, info, pers);
  EXPECT_TRUE(row[0].startsWith(QString::fromUtf8("Primăria "))) << row[0].toStdString();
  EXPECT_TRUE(row[0].contains(QString::fromUtf8("Floreşti"))) << row[0].toStdString();
  EXPECT_TRUE(row[1].endsWith(QStringLiteral(" - Sector cadastral nr. 5"))) << row[1].toStdString();
  EXPECT_TRUE(row[2].startsWith(QStringLiteral("OCPI "))) << row[2].toStdString();
  EXPECT_TRUE(row[2].endsWith(QStringLiteral("/ BCPI Cluj-Napoca"))) << row[2].toStdString();
  EXPECT_EQ(row[3], QStringLiteral("Cadastru general"));
  EXPECT_TRUE(row[4].isEmpty()) << "0 and 0 leave the fees empty";
  EXPECT_EQ(row[5], QStringLiteral("Pop Ana"));
  EXPECT_TRUE(row[6].isEmpty());
  row = GetTextDestinatar(14, {}, {}, {}, {}, {}, 0, cols, info, pers);
  EXPECT_TRUE(row[0].isEmpty() && row[2].isEmpty()) << "no unit";
}
