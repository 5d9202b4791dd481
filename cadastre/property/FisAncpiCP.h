// The binary CP documentation file (".CP", module FisAncpiCP): one cadastral
// documentation — the description of one property (cadastral number and
// operation, SIRUTA code, address, area totals, surveyor), its owners, the
// land-use parcels of its land, its buildings and the points of its land and
// building outlines. TObjCP holds one such file in memory, reads it, writes
// it (through the safe save) and fills a TImobile with its property.
//
// Layout (little-endian): the mark "CP" (2 raw bytes), then strings (a 16-bit
// byte count and the bytes, no terminator) and numbers in the order of
// CP_FileDescription, the owners, parcels, buildings and points. Texts are
// kept as the file's bytes (Windows-1250), so a file read and written again is
// byte for byte the same; SaveValuesTo converts them.
//
// Reading is bounded by the file's size: every string and number is checked
// against the bytes left before it is taken, and no count read from the file
// sizes an allocation. Writing refuses what the layout cannot hold (a list of
// more than 65,535 items, a text of more than 65,535 bytes) instead of
// truncating it. Reading shows nothing: the codes and LastError say what went
// wrong, and the callers show them; a write that fails is also shown through
// the message sink (the old file stays as it was).
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>

namespace plovit::cadastre {

class TImobile;

// Codes of LoadFromCPFile and WriteToCPFile.
enum TCPFileCode : int {
  cpOk = 0,
  cpEmpty = 1,       // the file is empty                     (message 1)
  cpNotCP = 2,       // the first 2 bytes are not "CP"        (message 2)
  cpBadVersion = 3,  // the version is not "1.0"              (message 3)
  cpReadError = 4,   // truncated or damaged                  (message 4)
  cpWriteError = 5,  // the file could not be written, or the object does not fit the layout
  cpNoFile = 6,      // no file of that name (or not a regular file)
};

inline constexpr int kCPMaxListCount = 65535;
inline constexpr int kCPMaxTextBytes = 65535;

struct CP_FileDescription {
  QByteArray FileHeader = "CP";
  QByteArray Version = "1.0";
  QByteArray CadastralNo, CadastralOpType;
  int32_t SIRUTA = 0;
  uint8_t IE = 0;
  QByteArray StreetType, StreetName, StreetNo, BuildNo, EntranceNo, TarlaNo, ParcelNo, FloorNo,
      ApartmentNo, DistrictType, DistrictName, AddressDescription;
  uint16_t IsAp = 0;
  uint16_t OwnersNumber = 0, ParcelsNumber = 0, BuildingsNumber = 0, PointsNumber = 0;
  QByteArray TotalParcelsLarea, TotalParcelsMarea, TotalBuildingsLarea, TotalBuildingsMarea;
  QByteArray SurveyorName, SurveyorLicense;
  QByteArray Status, Comment1, Comment2;
  bool operator==(const CP_FileDescription&) const = default;
};

struct CP_Owner {
  QByteArray LastName, FirstName;
  bool operator==(const CP_Owner&) const = default;
};

struct CP_Parcel {
  uint16_t No = 0;
  QByteArray LandUse, LandDestination, MeasuredArea, QualityClass, LocalityZone, Comments;
  bool operator==(const CP_Parcel&) const = default;
};

struct CP_Building {
  QByteArray No, Description, MeasuredArea, BuildDestination, Comments;
  bool operator==(const CP_Building&) const = default;
};

struct CP_Point {
  int32_t IdxSup = 0;  // the surface the point belongs to (computed, never stored)
  QByteArray NoPt;     // the point's name
  QByteArray Name;     // the surface: "TEREN" for the land, "C1", "C2" ... for buildings
  double X = 0, Y = 0;
  bool operator==(const CP_Point&) const = default;
};

class TObjCP {
 public:
  TObjCP() { ClearAll(); }

  void ClearAll();
  void ClearFileDescription();

  // ---- the lists
  void AddOwner(const CP_Owner& v) { FLstOwner.append(v); }
  void AddParcel(const CP_Parcel& v) { FLstParcel.append(v); }
  void AddBuilding(const CP_Building& v) { FLstBuilding.append(v); }
  // Appends a copy with its surface index. A point without a surface name
  // belongs to no outline and is refused (false, nothing added).
  bool AddPoint(const CP_Point& v);

  // A copy of the item; an index outside the list gives the empty record.
  CP_Owner Owner(int index) const;
  CP_Parcel Parcel(int index) const;
  CP_Building Building(int index) const;
  CP_Point Point(int index) const;
  // A negative index does nothing; an index at or past the end first grows
  // the list (new items empty). A point without a surface name is refused.
  void SetOwner(int index, const CP_Owner& v);
  void SetParcel(int index, const CP_Parcel& v);
  void SetBuilding(int index, const CP_Building& v);
  bool SetPoint(int index, const CP_Point& v);

  int CountOwner() const { return int(FLstOwner.size()); }
  int CountParcel() const { return int(FLstParcel.size()); }
  int CountBuilding() const { return int(FLstBuilding.size()); }
  int CountPoint() const { return int(FLstPoint.size()); }
  // Resize (new items empty, surplus dropped); a negative count gives 0 for
  // the first three and is ignored for points. Growing the point list adds
  // points without a surface name, which a write refuses.
  void SetCountOwner(int n);
  void SetCountParcel(int n);
  void SetCountBuilding(int n);
  void SetCountPoint(int n);

  int CountIdxSup() const { return FCountIdxSup; }
  // The surface name of the first point of surface idx; empty outside
  // 0 .. CountIdxSup - 1 or without points.
  QByteArray GetNameSupByIdxSup(int idx) const;

  bool IsApartament() const { return FFileDescription.IsAp != 0; }
  // Sets IsAp to 0xFFFF or 0 and refreshes the counts (an apartment keeps no points).
  void SetIsApartament(bool value);
  bool IsIntravilan() const { return FFileDescription.IE != 0; }
  void SetIsIntravilan(bool value) { FFileDescription.IE = value ? 1 : 0; }
  const CP_FileDescription& FileDescription() const { return FFileDescription; }
  void SetFileDescription(const CP_FileDescription& v) { FFileDescription = v; }

  // ---- the file
  // Reads the file into the object; cpOk or a code of TCPFileCode (cpNoFile
  // leaves the object as it was; cpReadError keeps what was read so far).
  int LoadFromCPFile(const QString& fileName);
  // The same over bytes already in memory (the fuzz driver's entry).
  int LoadFromBytes(const QByteArray& bytes);
  // Writes the object through the safe save: cpOk, or cpWriteError with
  // LastError saying why, shown through the message sink (the old file is
  // then left as it was).
  int WriteToCPFile(const QString& fileName);
  // The bytes a write puts into the file; false (LastError) when the object
  // does not fit the layout.
  bool SaveToBytes(QByteArray& out);
  // Why the last read or write failed (English; the file name and the cause).
  const QString& LastError() const { return FLastError; }

  // Replaces the content of imobile with the property of the file.
  void SaveValuesTo(TImobile* imobile) const;

 private:
  void RefreshCounts();
  void RenumberSurfaces();

  CP_FileDescription FFileDescription;
  QList<CP_Owner> FLstOwner;
  QList<CP_Parcel> FLstParcel;
  QList<CP_Building> FLstBuilding;
  QList<CP_Point> FLstPoint;
  int FCountIdxSup = 0;
  QString FLastError;
};

// The numbered message (MsgVUD) of a read code 1 to 4, 0 for the others.
int CPFileCodeMsgNo(int code);

}  // namespace plovit::cadastre
