// Value arrays of the exchange XML (module ExchangeValues): for each element
// kind the model fills or reads — land, parcel, building, individual unit,
// common part and point — the enumeration of its child elements, in the
// order the exchange file lists them, and an array of their texts. The
// exchange-XML reader and writer turn the arrays into elements and back.
#pragma once

#include <QString>
#include <array>

namespace plovit::cadastre {

enum TCPLandType : int {
  ltLANDID, ltCADSECTOR, ltADDRESSID, ltPAPERLANDBOOKNO, ltMEASUREDAREA, ltPARCELLEGALAREA,
  ltISNEW, ltBUILDINGLEGALAREA, ltNOTES, ltENCLOSED, ltCOAREA, ltE2IDENTIFIER, ltPAPERCADNO,
  ltPAPERLBNO, ltTOPONO, ltLOTNO, ltCADGENNO, ltXMIN, ltYMIN, ltXMAX, ltYMAX, ltCount
};
enum TCPParcelType : int {
  ptPARCELID, ptLANDID, ptNUMBER, ptMEASUREDAREA, ptUSECATEGORY, ptINTRAVILAN, ptTAXVALUE,
  ptTITLENO, ptLANDPLOTNO, ptPARCELNO, ptNOTES, ptE2IDENTIFIER, ptPAPERCADNO, ptPAPERLBNO,
  ptTOPONO, ptCADGENNO, ptCount
};
enum TCPBuildingType : int {
  btBUILDINGID, btLANDID, btADDRESSID, btBUILDNO, btMEASUREDAREA, btTOTALAREA,
  btBUILDINGDESTINATION, btLEVELSNO, btIUNO, btTAXVALUE, btNOTES, btISLEGAL, btLEGALAREA,
  btE2IDENTIFIER, btIUWITHLANDBOOK, btPAPERCADNO, btPAPERLBNO, btTOPONO, btCADGENNO, btCount
};
enum TCPIUType : int {
  iutIUID, iutBUILDINGID, iutIDENTIFIER, iutSECTION, iutAPNO, iutENTRY, iutMEASUREDAREA,
  iutTOTALAREA, iutLANDINDIVISIONAREA, iutCOMMONPARTSAREA, iutNOTES, iutFLOOR,
  iutLANDDIVISIONTYPE, iutCOMMONPARTSTYPE, iutOLDIU, iutROOMNO, iutE2IDENTIFIER, iutPAPERCADNO,
  iutPAPERLBNO, iutTOPONO, iutCADGENNO, iutCount
};
enum TCPBuildingCommonPartsType : int {
  bcptBUILDINGCOMMONPARTID, bcptBUILDINGID, bcptCOMMONPARTTYPE, bcptCount
};
enum TCPPointsType : int { pntPOINTID, pntIMMOVABLEID, pntBUILDINGID, pntNO, pntX, pntY, pntCount };

using TLandValues = std::array<QString, ltCount>;
using TParcelValues = std::array<QString, ptCount>;
using TBuildingValues = std::array<QString, btCount>;
using TIUValues = std::array<QString, iutCount>;
using TBuildingCommonPartsValues = std::array<QString, bcptCount>;
using TPointsValues = std::array<QString, pntCount>;

// The element names ("LANDID" ... ), indexed like the enumerations.
const char* LandElementName(TCPLandType e);
const char* ParcelElementName(TCPParcelType e);
const char* BuildingElementName(TCPBuildingType e);
const char* IUElementName(TCPIUType e);
const char* CommonPartElementName(TCPBuildingCommonPartsType e);
const char* PointElementName(TCPPointsType e);

}  // namespace plovit::cadastre
