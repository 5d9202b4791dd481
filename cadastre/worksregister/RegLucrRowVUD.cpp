#include "RegLucrRowVUD.h"

#include <functional>

#include "AddressVUD.h"
#include "CodesVUD.h"
#include "Deed.h"
#include "DeedList.h"
#include "FctStr.h"
#include "Imobil.h"
#include "Imobile.h"
#include "InfoDosar.h"
#include "InfoSuplLucr.h"
#include "PersAutVUD.h"
#include "PersonList.h"
#include "SirutaVUD.h"
#include "VudGlobals.h"
#include "WinFct.h"

namespace plovit::cadastre {

namespace {

const QString kRegLucrCrLf = QStringLiteral("\r\n");

QString RegLucrOperCaption(int8_t operType) {
  return operType < 0 ? QString() : cadastre::CodeText(cadastre::ctOperType, operType, 0);
}

QString RegLucrDate(double d) { return d > 1e-8 ? DateToStrOrEmpty(d, FormatSettings()) : QString(); }

// The two fee sums read as integers (0 when not a number); empty unless above 0.
// The 27 texts of a row: each used column filled by its kind, the others empty.
QStringList RegLucrFillRow(const TRegLucrCols& cols, const std::function<void(TTipInfoRegLucr, QString&)>& fill) {
  QStringList row;
  for (const TItemColRegLucr& c : cols) {
    row << QString();
    if (c.Utilizat) fill(c.TipInfo, row.last());
  }
  return row;
}

QString RegLucrFees(const QString& a, const QString& b) {
  const int64_t sum = int64_t(StrToIntOr0(TrimBlanks(a))) + int64_t(StrToIntOr0(TrimBlanks(b)));
  return sum > 0 ? QString::number(sum) : QString();
}

}  // namespace

TRegLucrAttributes::~TRegLucrAttributes() = default;

QString RegLucrExecutant(const TPersAut& p) {
  return p.TipPers == tpaJuridica ? p.Prenume : p.GetNumePrenume(false);
}

QStringList GetTextDescImob(int8_t operType, const QString& fisLucr, bool addCategFol, bool addTarPar,
                            bool addExtrav, bool addIntrav, const QString& nrLucr, const QString& dataLucr,
                            const TRegLucrCols& cols, const cadastre::TImobile& imobile,
                            const cadastre::TPersonList& persons, const cadastre::TDeedList& deeds,
                            const cadastre::TInfoSuplLucr& infoSupl, const cadastre::TInfoDosar& dosar,
                            const TRegLucrAttributes& attr) {
  const cadastre::TImobile::TPropIdent id = imobile.GetPropIdent({.AddCategFol = addCategFol,
                                                                  .AddTarPar = addTarPar,
                                                                  .AddExtrav = addExtrav,
                                                                  .AddIntrav = addIntrav,
                                                                  .UseShortLoc = true,
                                                                  .AddLoc = true,
                                                                  .AddUat = true,
                                                                  .AddJud = true});
  const QString& uat = id.UAT;
  QString adresa = id.Adresa;
  if (adresa.isEmpty() && imobile.Count() > 0 && imobile.GetImobil(0))
    adresa = imobile.GetImobil(0)->GetTextDescr(SepEnum, QStringLiteral(" "),
                                                {.AddCategFol = addCategFol,
                                                 .AddTarPar = addTarPar,
                                                 .AddExtrav = addExtrav,
                                                 .AddIntrav = addIntrav,
                                                 .UseShortLoc = true,
                                                 .AddLoc = true,
                                                 .AddUat = true,
                                                 .AddJud = true});
  return RegLucrFillRow(cols, [&](TTipInfoRegLucr kind, QString& t) {
    switch (kind) {
      case tirlNrLucr: t = nrLucr; break;
      case tirlDataLucr: t = dataLucr; break;
      case tirlBeneficiari:
        if (persons.Count() > 0) t = persons.GetAllNames(QStringLiteral(",") + kRegLucrCrLf);
        break;
      case tirlContrServ: t = infoSupl.GetTextContrServData(); break;
      case tirlUAT: t = uat; break;
      case tirlAdrImob: t = adresa; break;
      case tirlTarla: t = attr.GetStrAtrib(QStringLiteral("atTOT_NR_TARLA")); break;
      case tirlParcela: t = attr.GetStrAtrib(QStringLiteral("atTOT_NR_PARC")); break;
      case tirlActeLucr: {
        QStringList items;
        for (int k = 0; k < deeds.Count(); ++k) {
          const QString d = deeds.GetDeed(k).GetTextNrDataOrg(QStringLiteral("/"), false);
          if (!d.isEmpty()) items << d;
        }
        t = items.join(QStringLiteral(",") + kRegLucrCrLf);
        break;
      }
      case tirlOCPI_BCPI:
        t = attr.GetStrAtrib(QStringLiteral("atOCPI_NUME")) + QStringLiteral("/ ") +
            attr.GetStrAtrib(QStringLiteral("atBCPI_NUME"));
        break;
      case tirlNrCerOCPI:
        if (!dosar.IsEmpty()) t = dosar.NrDosDep;
        break;
      case tirlCodLucr: t = infoSupl.GetTextAllCodServRGI(QStringLiteral("/ ")); break;
      case tirlObiect: t = RegLucrOperCaption(operType); break;
      case tirlDataCer:
        if (!dosar.IsEmpty()) t = RegLucrDate(dosar.DataDosDep);
        break;
      case tirlDataSol:
        if (!dosar.IsEmpty()) t = RegLucrDate(dosar.DataIncIntab);
        break;
      case tirlTaxe:
        t = RegLucrFees(attr.GetStrAtrib(QStringLiteral("atSUMA_SERV_RGI")),
                        attr.GetStrAtrib(QStringLiteral("atSUMA_RGI_CER_INFO")));
        break;
      case tirlNrIE_Cad_CF:
        t = dosar.IsEmpty() || (dosar.NrIE.isEmpty() && dosar.NrCad.isEmpty() && dosar.NrCF.isEmpty())
                ? imobile.GetTextNrIEcadCF(QStringLiteral("/ "))
                : dosar.GetTextNrIEcadCF(QStringLiteral("/ "));
        break;
      case tirlExecutant: t = RegLucrExecutant(attr.PersAut()); break;
      case tirlFisLucr: t = fisLucr; break;
      default: break;
    }
  });
}

QStringList GetTextDestinatar(int8_t operType, const QString& fisLucr, const QString& nrLucr,
                              const QString& dataLucr, const QString& nrSect, const QString& uat, int32_t siruta,
                              const TRegLucrCols& cols, const cadastre::TInfoSuplLucr& infoSupl,
                              const TPersAut& persAut) {
  return RegLucrFillRow(cols, [&](TTipInfoRegLucr kind, QString& t) {
    switch (kind) {
      case tirlNrLucr: t = nrLucr; break;
      case tirlDataLucr: t = dataLucr; break;
      case tirlUAT: t = uat; break;
      case tirlFisLucr: t = fisLucr; break;
      case tirlBeneficiari:
        if (siruta > 0)
          t = QString::fromUtf8("Primăria ") + cadastre::ObjSiruta().GetTeritAdminCuTip(siruta, false, false);
        break;
      case tirlContrServ: t = infoSupl.GetTextContrServData(); break;
      case tirlCodLucr: t = infoSupl.GetTextAllCodServRGI(QStringLiteral("/ ")); break;
      case tirlAdrImob: {
        cadastre::TAddress a;
        a.Clear();
        a.SetAddressSiruta(siruta);
        t = a.GetText();
        if (!nrSect.isEmpty())
          t += (t.isEmpty() ? QString() : QStringLiteral(" - ")) + QStringLiteral("Sector cadastral nr. ") + nrSect;
        break;
      }
      case tirlOCPI_BCPI:
        if (siruta > 0) {
          const QString bcpi = cadastre::ObjSiruta().GetBcpi(siruta);
          t = QStringLiteral("OCPI ") + cadastre::ObjSiruta().GetNumeJudet(siruta) + QStringLiteral("/ ") +
              (bcpi.startsWith(QStringLiteral("BRP")) ? bcpi : QStringLiteral("BCPI ") + bcpi);
        }
        break;
      case tirlObiect: t = RegLucrOperCaption(operType); break;
      case tirlTaxe: t = RegLucrFees(infoSupl.SumaServRGI, infoSupl.SumaServRGICerInfo); break;
      case tirlExecutant: t = RegLucrExecutant(persAut); break;
      default: break;
    }
  });
}

}  // namespace plovit::cadastre
