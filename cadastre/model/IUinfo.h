// Individual units and common parts of a building (module IUinfo): TIUinfo,
// an apartment or other unit registered on its own, with its identifier,
// areas and shares; TPartiComInfo, one common part (roof, staircase, ...).
// Each with its check and numbered messages, its names and share texts, and
// its stream, CSV (two unit layouts, chosen by the CSV data version of the
// read or write) and exchange-XML forms.
#pragma once

#include "ExchangeValues.h"
#include "ModelSettings.h"
#include "ModelStream.h"

#include <QList>
#include <QString>
#include <cstdint>

namespace plovit::cadastre {

struct TIUinfo {
  int32_t IUid = 0;
  int32_t BuidingID = 0;
  int32_t Identifier = 0;
  QString NrCfVeche;
  QString NrCadVechi;
  QString NrTopo;
  QString Tronson;
  QString Sc;
  QString Et;
  QString NrAp;
  double Sconstr = 0;
  double Sutila = 0;
  int8_t TipCota = -1;  // 0 fraction, 1 percentage, 2 area share, -1 none
  QString CotaPartCom;
  QString CotaTerenIndiv;
  QString Mentiuni;
  int32_t NrCamere = 0;

  void Clear() { *this = TIUinfo(); }
  bool IsEmpty() const;
  bool IsEqualWith(const TIUinfo& o) const;
  // The full check; trims the texts and makes both areas non-negative, also
  // when it fails. MsgNo: 2131, 213, 215, 228, 216, 217, 219, 260 or the
  // quota checker's number; texts of message 260: caption and limit.
  bool IsValid(uint8_t OperType, int& MsgNo, QString& Text1, QString& Text2);
  bool IsValid(uint8_t OperType);
  QString GetName() const;
  QString GetConstrName() const;
  QString GetImobName(const QString& IdTeren) const;
  QString CotaPartComFrac() const;
  QString CotaTerenIndivFrac() const;
  QString GetTextCotaPartCom(const QString& NullChar) const;
  QString GetTextCotaTerenIndiv(const QString& NullChar) const;

  void SaveToStream(TRecWriter& w) const;
  bool LoadFromStream(TRecReader& r);
  bool LoadFromStream(QIODevice* stream, bool& OutOfMem);
  QString SaveToCsvString(QChar ChCsv, const TCsvContext& ctx = ProgramCsvContext()) const;
  bool LoadFromCsv(TCsvReader& r, int32_t ABuidingID, int32_t AIdentifier, const TCsvContext& ctx);
  bool LoadFromCsvString(QString& Str, QChar ChCsv, int32_t ABuidingID, int32_t AIdentifier,
                         const TCsvContext& ctx = ProgramCsvContext());
  void SaveToIUValues(bool IsCPxml, const QString& NrIEUI, const QString& CadGenNo,
                      TIUValues& v) const;
  void LoadFromIUValues(bool IsCPxml, const TIUValues& v);
};
using TLstIUinfo = QList<TIUinfo>;

struct TPartiComInfo {
  QString TipParteCom;

  void Clear() { TipParteCom.clear(); }
  bool IsEqualWith(const TPartiComInfo& o) const { return TipParteCom == o.TipParteCom; }
  bool IsValid() const { return !TipParteCom.isEmpty(); }
  void SaveToStream(TRecWriter& w) const { w.Str(TipParteCom); }
  bool LoadFromStream(TRecReader& r);
  bool LoadFromStream(QIODevice* stream, bool& OutOfMem);
  QString SaveToCsvString(QChar ChCsv) const;
  bool LoadFromCsv(TCsvReader& r);
  bool LoadFromCsvString(QString& Str, QChar ChCsv);
  void SaveToBuildingCommonPartsValues(TBuildingCommonPartsValues& v) const {
    v[bcptCOMMONPARTTYPE] = TipParteCom;
  }
  void LoadFromBuildingCommonPartsValues(const TBuildingCommonPartsValues& v) {
    TipParteCom = v[bcptCOMMONPARTTYPE];
  }
};
using TLstPartiComInfo = QList<TPartiComInfo>;

// The short and exchange codes of a quota notation ("FQ" / "FRACTION_QUOTA" ...),
// empty for -1.
QString QuotaShortCode(int8_t kind);
QString QuotaExchangeCode(int8_t kind);

}  // namespace plovit::cadastre
