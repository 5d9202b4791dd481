// TPntList: the points the coordinate library transforms, each a point with a
// name, three coordinates and a code, or an information line kept in its
// place; read from and written to point files (point-list XML, CSV, text).
#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "ModelRec.h"

namespace coordix {

// Blocks of at least kPntListHugeBlock bytes for the point list's storage,
// asked for in huge pages where the system gives them on request: a million
// points are then mapped by a few dozen page faults instead of tens of
// thousands. The block is freed by PntListFreeBlock.
inline constexpr std::size_t kPntListHugeBlock = std::size_t(2) << 20;
void* PntListAllocBlock(std::size_t bytes);
void PntListFreeBlock(void* p);

template <class T>
struct TPntListAlloc {
  using value_type = T;
  TPntListAlloc() = default;
  template <class U>
  TPntListAlloc(const TPntListAlloc<U>&) {}
  T* allocate(std::size_t n) {
    if (n >= kPntListHugeBlock / sizeof(T)) {
      if (n > SIZE_MAX / sizeof(T)) throw std::bad_alloc();
      return static_cast<T*>(PntListAllocBlock(n * sizeof(T)));
    }
    return std::allocator<T>().allocate(n);
  }
  void deallocate(T* p, std::size_t n) {
    if (n >= kPntListHugeBlock / sizeof(T)) PntListFreeBlock(p);
    else std::allocator<T>().deallocate(p, n);
  }
  template <class U>
  bool operator==(const TPntListAlloc<U>&) const { return true; }
};

struct PtCoorec {
  std::int32_t GridPos = 1;
  QString DP;
  double X = 0, Y = 0, Z = 0;
  QString Cod;
  bool codIsInfoLine = false;
  QString InfoLine;
};

// The points are held compactly: one fixed record a point and the names,
// codes and information lines as UTF-16 units in one text store, so that
// adding and reading points allocates nothing per point once the list has
// grown.
class TPntList {
 public:
  int Count() const { return int(FRecs.size()); }
  int CountInfoLines() const { return FCountInfoLines; }
  void Clear();
  void Reserve(int n);
  void AddPoint(std::int32_t AGridPos, const QString& ADP, double AX, double AY, double AZ,
                const QString& ACod, bool AIsInfoLine, const QString& AInfoLine);
  // The same from UTF-16 texts (a null text is empty); the record is built
  // in place (called once a point through the C interface).
  void AddPoint(std::int32_t AGridPos, std::u16string_view ADP, double AX, double AY, double AZ,
                std::u16string_view ACod) {
    TPntRec p;
    p.GridPos = AGridPos, p.X = AX, p.Y = AY, p.Z = AZ;
    StoreTexts(p, ADP, ACod, {});
    FRecs.push_back(p);
  }
  // The same from zero-terminated UTF-16 texts (null is empty), each read
  // in one pass straight into the store: the C interface's way.
  [[gnu::always_inline]] void AddPointZ(std::int32_t AGridPos, const char16_t* ADP, double AX,
                                        double AY, double AZ, const char16_t* ACod) {
    // The common case in place: short texts appended as they stand and the
    // record written where it stays (a record built aside and copied in
    // would be read back before its parts reached memory).
    const std::size_t dl = ZLength(ADP), cl = ZLength(ACod);
    const std::size_t off = FText.size();
    if (dl < kLongText && cl < kLongText && dl + cl <= UINT32_MAX - off) {
      if (dl) FText.append(ADP, dl);
      if (cl) FText.append(ACod, cl);
      TPntRec& r = FRecs.emplace_back();
      r.X = AX, r.Y = AY, r.Z = AZ;
      r.Off = std::uint32_t(off), r.GridPos = AGridPos;
      r.DPLen = std::uint16_t(dl), r.CodLen = std::uint16_t(cl);
      return;
    }
    AddPointZLong(AGridPos, ADP, AX, AY, AZ, ACod);
  }
  // The same from ASCII bytes (a point read from a file).
  void AddPointAscii(std::int32_t AGridPos, std::string_view ADP, double AX, double AY, double AZ,
                     std::string_view ACod);
  void InsertPoint(int Index, std::int32_t AGridPos, const QString& ADP, double AX, double AY,
                   double AZ, const QString& ACod);
  void DeletePoint(int Index);
  PtCoorec GetPoint(int Index) const;
  // Read-only access for the calculator's loop, without copying the texts:
  // the record and its texts refer to the list's storage and stay valid only
  // until the next call of At or the next change of the list (copy a text
  // that must outlive that). Index must be valid.
  const PtCoorec& At(int Index) const;
  // A point's coordinates and texts, straight from the storage (valid until
  // the list changes); Index must be valid.
  double X(int Index) const { return FRecs[std::size_t(Index)].X; }
  double Y(int Index) const { return FRecs[std::size_t(Index)].Y; }
  double Z(int Index) const { return FRecs[std::size_t(Index)].Z; }
  std::u16string_view Name(int Index) const { return Texts(FRecs[std::size_t(Index)]).DP; }
  std::u16string_view Code(int Index) const { return Texts(FRecs[std::size_t(Index)]).Cod; }
  // Both at once; Index must be valid.
  void NameCode(int Index, std::u16string_view& DP, std::u16string_view& Cod) const {
    const TPntTexts t = Texts(FRecs[std::size_t(Index)]);
    DP = t.DP, Cod = t.Cod;
  }
  std::int32_t GridPos(int Index) const { return FRecs[std::size_t(Index)].GridPos; }
  bool IsInfoLine(int Index) const { return FRecs[std::size_t(Index)].IsInfoLine(); }
  void SetPoint(std::int32_t AGridPos, const QString& ADP, double AX, double AY, double AZ,
                const QString& ACod, int Index);
  void SetXYZ(int Index, double AX, double AY, double AZ) {
    if (Index < 0 || Index >= Count()) return;
    TPntRec& r = FRecs[std::size_t(Index)];
    r.X = AX, r.Y = AY, r.Z = AZ;
  }
  void SetPointDP(const QString& ADP, int Index);

  // Point files by extension: ".XML" the point-list XML, ".CSV" fields
  // separated by ChCsv, ".TXT" tab-separated, anything else blank-separated.
  // A point whose values are out of their domain is not kept: any value
  // that is not finite, and for geographic points a latitude beyond +-90 or
  // a longitude beyond +-360 degrees; LastError then names each such line
  // ("line N: ...") and the file (empty after a load that refused nothing).
  bool LoadFromCooFile(const QString& FileName, TCoordType CoordType, TPlainUnits PlainUnits,
                       QChar ChCsv, bool ClearLst, bool InvCoo, bool& ErrMemOut);
  QString LastError() const { return FLastError; }
  // TipEncIdx: 0 ANSI, 1 UTF-8, 3 UTF-16 BE, other UTF-16 LE (CSV: UTF-8
  // above 1).
  bool SaveToCooFile(const QString& FileName, const QString& StrCoordSysName,
                     TCoordType CoordType, TPlainUnits PlainUnits, QChar ChCsv, bool UseGrdDec,
                     bool InvCoo, bool WriteCota, bool FixCoo, int TipEncIdx);

 private:
  // A point in 40 bytes (a million of them are 40 MB of fresh memory, which
  // costs more to map than to fill). Its texts stand one after another in the
  // store from Off: the name, the code, the information line. A name or a
  // code of kLongText units or more sets both lengths to kLongText, and the
  // store then holds the two lengths (two units each) ahead of the texts.
  static constexpr std::uint16_t kLongText = 0xFFFF;
  static constexpr std::uint32_t kInfoFlag = 0x80000000u;
  struct TPntRec {
    double X = 0, Y = 0, Z = 0;
    std::uint32_t Off = 0;
    std::int32_t GridPos = 1;
    std::uint16_t DPLen = 0, CodLen = 0;
    std::uint32_t Info = 0;  // the information line's length; kInfoFlag: the record is one
    bool IsInfoLine() const { return (Info & kInfoFlag) != 0; }
  };
  static_assert(sizeof(TPntRec) == 40);
  // SaveToCooFile's ANSI (enc 0) and UTF-8 (enc 1) lines, formatted straight to bytes.
  // dec decimals for the coordinates, decH for the heights.
  bool SaveCooBytes(const QString& FileName, const QString& sep, int dec, int decH, int enc,
                    bool InvCoo, bool WriteCota, bool FixCoo) const;
  // SaveToCooFile's geographic text forms, through the geographic coordinate file.
  bool SaveGeoText(const QString& FileName, QChar sep, bool csv, bool UseGrdDec, bool InvCoo,
                   bool WriteCota, bool FixCoo, int enc);
  struct TPntTexts {
    std::u16string_view DP, Cod, Info;
  };
  TPntTexts Texts(const TPntRec& r) const {
    const char16_t* p = FText.data() + r.Off;
    std::size_t dl = r.DPLen, cl = r.CodLen;
    if (dl == kLongText) {
      dl = std::size_t(p[0]) | std::size_t(p[1]) << 16;
      cl = std::size_t(p[2]) | std::size_t(p[3]) << 16;
      p += 4;
    }
    return {{p, dl}, {p + dl, cl}, {p + dl + cl, std::size_t(r.Info & ~kInfoFlag)}};
  }
  // The units of the store that hold the record's texts.
  std::size_t Units(const TPntRec& r) const {
    const TPntTexts t = Texts(r);
    return (r.DPLen == kLongText ? 4 : 0) + t.DP.size() + t.Cod.size() + t.Info.size();
  }
  // The texts of r appended to the store (none of them may lie in it), r
  // pointed at them; the information flag of r is kept.
  void StoreTexts(TPntRec& r, std::u16string_view dp, std::u16string_view cod, std::u16string_view info);
  void StoreTextsAscii(TPntRec& r, std::string_view dp, std::string_view cod);
  void StoreTextsZ(TPntRec& r, const char16_t* dp, const char16_t* cod);
  // AddPointZ with a long text, or a store near its limit.
  void AddPointZLong(std::int32_t AGridPos, const char16_t* ADP, double AX, double AY, double AZ,
                     const char16_t* ACod);
  // The lengths ahead of the texts of r from off, when they are long.
  void MarkLongTexts(TPntRec& r, std::size_t off, std::size_t dl, std::size_t cl);
  // The units of a zero-terminated text up to its zero (0 for null).
  static std::size_t ZLength(const char16_t* t) {
    std::size_t n = 0;
    if (t)
      while (t[n]) ++n;
    return n;
  }
  static std::u16string_view View(const QString& t) {
    return std::u16string_view(reinterpret_cast<const char16_t*>(t.utf16()), std::size_t(t.size()));
  }
  // Texts no record refers to any more; the store is compacted when they
  // make up most of it.
  void Drop(const TPntRec& r) { FDeadUnits += Units(r); }
  void CompactIfWasteful();

  using TPntTextStore = std::basic_string<char16_t, std::char_traits<char16_t>, TPntListAlloc<char16_t>>;
  std::vector<TPntRec, TPntListAlloc<TPntRec>> FRecs;
  TPntTextStore FText;
  std::size_t FDeadUnits = 0;
  int FCountInfoLines = 0;
  QString FLastError;
  mutable PtCoorec FAt;  // what At hands out
};

}  // namespace coordix
