// The exchange-XML values of registrations and contestations and of their
// links to lands, buildings and units.
#include "CodesVUD.h"
#include "Contested.h"
#include "FctStr.h"
#include "QuotaVUD.h"
#include "RecordTexts.h"
#include "Registration.h"

namespace plovit::cadastre {

namespace {
QString RegValClean(const QString& s) { return TrimBlanks(CollapseSpaces(s)); }
QString RegValPositive(int32_t v) { return v > 0 ? QString::number(v) : QString(); }
}  // namespace

void TRegistration::SaveToRegistrationValues(bool isCPxml, int32_t registrationId, TRegistrationValues& v) const {
  v.fill(QString());
  v[rgREGISTRATIONID] = QString::number(registrationId);
  v[rgDEEDID] = QString::number(DeedId);
  v[rgLBPARTNO] = QString::number(int8_t(LBPartType));
  v[rgREGISTRATIONTYPE] = RegType == kRegNone ? QString() : GetItemShRec(ctRegType, RegType).id;
  if (RegType == kRegNotare) {
    v[rgNOTES] = RegValClean(Notes);
  } else {
    if (RightIndex >= 0 && (LBPartType == 2 || LBPartType == 3)) v[rgRIGHTTYPE] = GetRightTypeItem(LBPartType, RightIndex).id;
    v[rgRIGHTCOMMENT] = RegValClean(RightComment);
    v[rgTITLE] = TitleType == kRegNone ? QString() : GetItemShRec(ctAcqMode, TitleType).id;
    if (QuotaType == kQuotaPercent || QuotaType == kQuotaArea) {
      v[rgQUOTATYPE] = GetItemShRec(ctQuotaType, kQuotaFraction).id;
      v[rgACTUALQUOTA] = ConvertQuotaStr(Quota, QuotaType, kQuotaFraction, 0);
    } else {
      v[rgQUOTATYPE] = QuotaType == kRegNone ? QString() : GetItemShRec(ctQuotaType, QuotaType).id;
      v[rgACTUALQUOTA] = TrimBlanks(Quota);
    }
    if (CurrencyType != kRegNone) {
      v[rgVALUECURRENCY] = CodeText(ctCurrency, CurrencyType, 0);
      v[rgVALUEAMOUNT] = FormatRealFixNoDot0(CurrencyAmount, 0, 2);
    } else if (qAbs(CurrencyAmount) > 0.0001) {
      v[rgVALUECURRENCY] = QStringLiteral("LEI");
      v[rgVALUEAMOUNT] = FormatRealFixNoDot0(CurrencyAmount, 0, 2);
    }
  }
  v[rgCOMMENTS] = RegValClean(Comments);
  v[rgPOSITION] = QString::number(Position);
  if (AppNo > 0) {
    v[rgAPPNO] = QString::number(AppNo);
    if (AppDate > 1e-8) v[rgAPPDATE] = DateToXmlStr(AppDate, true, isCPxml);
  }
}

void TRegistration::LoadFromRegistrationValues(const TRegistrationValues& v) {
  Clear();
  RegistId = StrToIntOr0(v[rgREGISTRATIONID]);
  DeedId = StrToIntOr0(v[rgDEEDID]);
  LBPartType = uint8_t(StrToIntOr0(v[rgLBPARTNO]));
  Position = StrToIntOr0(v[rgPOSITION]);
  AppNo = StrToIntOr0(v[rgAPPNO]);
  RegType = RegTypeFromCode(v[rgREGISTRATIONTYPE].toUpper());
  if (RegType == kRegNotare) {
    Notes = RegValClean(v[rgNOTES]);
  } else {
    const uint8_t right = (LBPartType == 2 || LBPartType == 3) ? RightTypeFromCode(LBPartType, v[rgRIGHTTYPE].toUpper())
                                                                : kRegNone;
    RightIndex = right == kRegNone ? -1 : right;
    RightComment = RegValClean(v[rgRIGHTCOMMENT]);
    TitleType = AcquisitionModeFromCode(v[rgTITLE].toUpper());
    QuotaType = QuotaTypeFromCode(v[rgQUOTATYPE].toUpper());
    Quota = TrimBlanks(v[rgACTUALQUOTA]);
    CurrencyType = GetCurrencyIndex(v[rgVALUECURRENCY].toUpper());
    CurrencyAmount = StrToRealOr0(v[rgVALUEAMOUNT]);
  }
  Comments = RegValClean(v[rgCOMMENTS]);
  AppDate = XmlStrToDate(v[rgAPPDATE]);
}

void TRegistrationXEntity::LoadFromRegistrationXEntityValues(const TRegistrationXEntityValues& v) {
  Id = StrToIntOr0(v[rxREGISTRATIONXENTITYID]);
  RegistrationId = StrToIntOr0(v[rxREGISTRATIONID]);
  LandId = StrToIntOr0(v[rxLANDID]);
  BuildingId = StrToIntOr0(v[rxBUILDINGID]);
  IuId = StrToIntOr0(v[rxIUID]);
}

void TRegistrationXEntity::SaveToRegistrationXEntityValues(TRegistrationXEntityValues& v) const {
  v.fill(QString());
  v[rxREGISTRATIONXENTITYID] = QString::number(Id);
  v[rxREGISTRATIONID] = QString::number(RegistrationId);
  v[rxLANDID] = RegValPositive(LandId);
  v[rxBUILDINGID] = RegValPositive(BuildingId);
  v[rxIUID] = RegValPositive(IuId);
}

void TContested::SaveToContestedValues(bool isCPxml, int32_t contestedId, TContestedValues& v) const {
  v.fill(QString());
  v[ctCONTESTEDID] = QString::number(contestedId);
  if (ContestNr > 0) {
    v[ctCONTESTEDNUMBER] = QString::number(ContestNr);
    if (ContestDate > 1e-8) v[ctCONTESTEDDATE] = DateToXmlStr(ContestDate, true, isCPxml);
  }
  if (SolutionNr > 0) {
    v[ctSOLUTIONNUMBER] = QString::number(SolutionNr);
    if (SolutionDate > 1e-8) v[ctSOLUTIONDATE] = DateToXmlStr(SolutionDate, true, isCPxml);
  }
}

void TContested::LoadFromContestedValues(const TContestedValues& v) {
  Clear();
  ContestId = StrToIntOr0(v[ctCONTESTEDID]);
  ContestNr = StrToIntOr0(v[ctCONTESTEDNUMBER]);
  SolutionNr = StrToIntOr0(v[ctSOLUTIONNUMBER]);
  ContestDate = XmlStrToDate(v[ctCONTESTEDDATE]);
  SolutionDate = XmlStrToDate(v[ctSOLUTIONDATE]);
}

void TContestedXEntity::LoadFromContestedXEntityValues(const TContestedXEntityValues& v) {
  Id = StrToIntOr0(v[cxeCONTESTEDXENTITYID]);
  ContestId = StrToIntOr0(v[cxeCONTESTEDID]);
  LandId = StrToIntOr0(v[cxeLANDID]);
  BuildingId = StrToIntOr0(v[cxeBUILDINGID]);
  IuId = StrToIntOr0(v[cxeIUID]);
  Notes = TrimBlanks(CollapseSpaces(v[cxeNOTES]));
}

void TContestedXEntity::SaveToContestedXEntityValues(TContestedXEntityValues& v) const {
  v.fill(QString());
  v[cxeCONTESTEDXENTITYID] = QString::number(Id);
  v[cxeCONTESTEDID] = QString::number(ContestId);
  v[cxeLANDID] = RegValPositive(LandId);
  v[cxeBUILDINGID] = RegValPositive(BuildingId);
  v[cxeIUID] = RegValPositive(IuId);
  v[cxeNOTES] = Notes;
}

}  // namespace plovit::cadastre
