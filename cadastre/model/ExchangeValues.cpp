#include "ExchangeValues.h"

namespace plovit::cadastre {

namespace {
const char* const kXvLand[ltCount] = {
    "LANDID", "CADSECTOR", "ADDRESSID", "PAPERLANDBOOKNO", "MEASUREDAREA", "PARCELLEGALAREA",
    "ISNEW", "BUILDINGLEGALAREA", "NOTES", "ENCLOSED", "COAREA", "E2IDENTIFIER", "PAPERCADNO",
    "PAPERLBNO", "TOPONO", "LOTNO", "CADGENNO", "XMIN", "YMIN", "XMAX", "YMAX"};
const char* const kXvParcel[ptCount] = {
    "PARCELID", "LANDID", "NUMBER", "MEASUREDAREA", "USECATEGORY", "INTRAVILAN", "TAXVALUE",
    "TITLENO", "LANDPLOTNO", "PARCELNO", "NOTES", "E2IDENTIFIER", "PAPERCADNO", "PAPERLBNO",
    "TOPONO", "CADGENNO"};
const char* const kXvBuilding[btCount] = {
    "BUILDINGID", "LANDID", "ADDRESSID", "BUILDNO", "MEASUREDAREA", "TOTALAREA",
    "BUILDINGDESTINATION", "LEVELSNO", "IUNO", "TAXVALUE", "NOTES", "ISLEGAL", "LEGALAREA",
    "E2IDENTIFIER", "IUWITHLANDBOOK", "PAPERCADNO", "PAPERLBNO", "TOPONO", "CADGENNO"};
const char* const kXvIU[iutCount] = {
    "IUID", "BUILDINGID", "IDENTIFIER", "SECTION", "APNO", "ENTRY", "MEASUREDAREA", "TOTALAREA",
    "LANDINDIVISIONAREA", "COMMONPARTSAREA", "NOTES", "FLOOR", "LANDDIVISIONTYPE",
    "COMMONPARTSTYPE", "OLDIU", "ROOMNO", "E2IDENTIFIER", "PAPERCADNO", "PAPERLBNO", "TOPONO",
    "CADGENNO"};
const char* const kXvCommonPart[bcptCount] = {"BUILDINGCOMMONPARTID", "BUILDINGID",
                                              "COMMONPARTTYPE"};
const char* const kXvPoint[pntCount] = {"POINTID", "IMMOVABLEID", "BUILDINGID", "NO", "X", "Y"};
}  // namespace

const char* LandElementName(TCPLandType e) { return kXvLand[e]; }
const char* ParcelElementName(TCPParcelType e) { return kXvParcel[e]; }
const char* BuildingElementName(TCPBuildingType e) { return kXvBuilding[e]; }
const char* IUElementName(TCPIUType e) { return kXvIU[e]; }
const char* CommonPartElementName(TCPBuildingCommonPartsType e) { return kXvCommonPart[e]; }
const char* PointElementName(TCPPointsType e) { return kXvPoint[e]; }

}  // namespace plovit::cadastre
