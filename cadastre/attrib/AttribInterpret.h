// The document-attribute interpreter (module AttribInterpret): holds one work
// (surveyor, holders, deeds, immovables, supplementary information, the
// documentation options of its texts) and gives, for each attribute of
// AttribTable.h, the RTF fragment that replaces the attribute's name in a
// document model. Every user text placed into a fragment has "\", "{" and
// "}" escaped, so each fragment keeps its groups balanced. It owns none of the
// persons, deeds or immovables given to it. User-interface thread only.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

#include "AttribTable.h"
#include "PersAutVUD.h"
#include "RegLucrRowVUD.h"

namespace plovit::cadastre {
class TImobile;
class TPersonList;
class TDeedList;
class TInfoSuplLucr;
}  // namespace plovit::cadastre

namespace plovit::cadastre {

class TAttribInterpret : public TRegLucrAttributes {
 public:
  // The full form: the settings are not read, so the attribute table has no
  // names until LoadAllAtribFromIniFile.
  TAttribInterpret(const TPersAut& persAut, const cadastre::TPersonList* persons, const cadastre::TDeedList* deeds,
                   const cadastre::TImobile* imobile, const QString& nrLucr, const QString& numeDwg,
                   const QString& notaSubsol, int8_t cadOperType, double dataLucr, bool addCategFol,
                   bool addAdrTarPar, bool addAdrExtrav, bool addAdrIntrav, int32_t nrZecDist,
                   const cadastre::TInfoSuplLucr& infoSuplLucr);
  // The surveyor alone: no work, then the settings read.
  explicit TAttribInterpret(const TPersAut& persAut);
  ~TAttribInterpret() override;
  TAttribInterpret(const TAttribInterpret&) = delete;
  TAttribInterpret& operator=(const TAttribInterpret&) = delete;

  // The documentation-options file read; VudIniFileName when empty.
  void SetIniFileName(const QString& fileName) { FIniFileName = fileName; }
  QString IniFileName() const;

  void SetOptValues(const QString& notaSubsol, double dataLucr, bool addCategFol, bool addAdrTarPar,
                    bool addAdrExtrav, bool addAdrIntrav);
  void SetPropValues(const cadastre::TImobile* imobile, int8_t cadOperType);
  void SetPropValues(const cadastre::TPersonList* persons, const cadastre::TDeedList* deeds,
                     const cadastre::TImobile* imobile, const QString& nrLucr, int8_t cadOperType,
                     const cadastre::TInfoSuplLucr& infoSuplLucr);
  void LoadAllAtribFromIniFile();

  QString GetStrAtrib(TAtribType at, const QString& modelFileName, int indexAtrib) const;

  // TRegLucrAttributes: by enumerator name ("atOCPI_NUME"), as plain text
  // for the works register ("\\", "\{", "\}" back to the typed characters).
  QString GetStrAtrib(const QString& attribute) const override;
  const TPersAut& PersAut() const override { return FPersAut; }

  const TLstTipAtrib& LstTipAtrib() const { return FLstTipAtrib; }
  const QString& FormatCPxml() const { return FFormatCPxml; }
  const QString& NrAnexaPAD() const { return FNrAnexaPAD; }
  int8_t CadOperType() const { return FCadOperType; }
  // The work's immovables last given (not owned) and the address options.
  const cadastre::TImobile* Imobile() const { return FImobile; }
  bool AddCategFol() const { return FAddCategFol; }
  bool AddAdrTarPar() const { return FAddAdrTarPar; }
  bool AddAdrExtrav() const { return FAddAdrExtrav; }
  bool AddAdrIntrav() const { return FAddAdrIntrav; }

 private:
  QString GetStrAutorizat(TAtribType at) const;
  QString GetStrLucrGeneral(TAtribType at, const QString& modelFileName) const;
  QString GetStrObsImob(TAtribType at) const;
  QString GetStrVecinatati(TAtribType at) const;
  QString GetStrDocumentatie(TAtribType at) const;
  QString GetStrCerInfo(TAtribType at) const;
  QString GetStrObInscr(TAtribType at) const;
  QString GetStrDescOper(TAtribType at) const;
  QString GetStrActualizare(TAtribType at) const;
  QString GetStrProcVerbal(TAtribType at) const;
  QString GetStrCertUrb(TAtribType at) const;
  QString GetStrRecTehnica(TAtribType at) const;
  QString GetStrOperUI(TAtribType at) const;
  QString GetStrRepozitionare() const;
  QString GetStrGeneral(TAtribType at) const;
  QString GetStrPersoane(TAtribType at, int index) const;
  QString GetStrActe(TAtribType at, int index) const;
  QString GetStrElemImobile(TAtribType at, int index) const;
  // The immovables' texts (AttribInterpretImob.cpp).
  QString GetStrUnitUI1(TAtribType at) const;
  QString GetStrImobCU(TAtribType at) const;
  QString GetStrLocImobile(TAtribType at, int index) const;
  QString GetStrDescrImob(TAtribType at, int index) const;
  QString GetStrAdrImob(TAtribType at, int index) const;
  QString GetStrCompParc(TAtribType at, int index) const;
  QString GetStrCompConstr(TAtribType at, int index) const;
  QString GetStrSuprafete(TAtribType at, int index) const;
  QString GetStrTabCoo(TAtribType at, int index) const;
  QString ReadNrAnexaPAD(int8_t type) const;
  // The SIRUTA of the first new, else the first old immovable with a valid
  // address; 0 when none.
  int32_t GetSirutaOffice() const;

  TPersAut FPersAut;
  const cadastre::TPersonList* FPersonList = nullptr;
  const cadastre::TDeedList* FDeedList = nullptr;
  const cadastre::TImobile* FImobile = nullptr;
  QString FNrLucr, FNumeDwg, FNrAnexaPAD, FNotaSubsol;
  int8_t FCadOperType = -1;
  double FDataLucr = 0;
  bool FAddCategFol = false, FAddAdrTarPar = false, FAddAdrExtrav = false, FAddAdrIntrav = false;
  std::unique_ptr<cadastre::TInfoSuplLucr> FInfoSuplLucr;
  TLstTipAtrib FLstTipAtrib;
  QString FFormatCPxml;
  int32_t FNrZecDist = 2;
  QString FIniFileName;
};

}  // namespace plovit::cadastre
