// The neighbouring units along the limit of an administrative-territorial
// unit (module VecLimUAT): the names of the neighbouring units, the sides of
// the limit (from one outline point to another, bordering one neighbour) and
// the checksum of the outline's points when the sides were set. A plain
// value; the UAT editor keeps it as the CSV string of its limit row and
// passes it through the private clipboard format "Memory Stream VecLimUAT
// x64". Indexes are not checked here: every user checks them before use.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "FctStr.h"

class QIODevice;

namespace plovit::cadastre {

class TRecReader;
class TRecWriter;

inline constexpr char16_t kClipFormatVecLimUAT[] = u"Memory Stream VecLimUAT x64";

// A side of the limit: outline positions from and to, and the neighbour's
// position in the name list; -1 when not chosen.
struct TVecLatUAT {
  int32_t IndexFrom = 0;
  int32_t IndexTo = 0;
  int32_t IndexVec = 0;
  bool operator==(const TVecLatUAT& o) const = default;
};
using TLstVecLatUAT = std::vector<TVecLatUAT>;

class TVecLimUAT {
 public:
  int32_t FParcPointChkSum = 0;  // 0 when unknown

  // Empties both lists; the checksum stays.
  void Clear();
  int GetCountVecNumeUAT() const { return int(FLstVecNumeUAT.size()); }
  int GetCountVecLatUAT() const { return int(FLstVecLatUAT.size()); }
  // A negative count empties the list; new names empty, new sides all zero.
  void SetCountVecNumeUAT(int n);
  void SetCountVecLatUAT(int n);
  QString GetVecNumeUAT(int index) const;
  TVecLatUAT GetVecLatUAT(int index) const;
  void SetVecNumeUAT(int index, const QString& name);
  void SetVecLatUAT(int index, const TVecLatUAT& side);

  // Either list empty: a usable record needs a name and a side.
  bool IsEmpty() const { return FLstVecNumeUAT.isEmpty() || FLstVecLatUAT.empty(); }
  bool HasValue() const { return !FLstVecNumeUAT.isEmpty() || !FLstVecLatUAT.empty(); }
  // The checksums are not compared.
  bool IsEqualWith(const TVecLimUAT& o) const;

  QString SaveVecNumeToCsv(QChar chCsv) const;
  void LoadVecNumeFromCsv(QString& str, QChar chCsv);
  QString SaveVecLatToCsv(QChar chCsv) const;
  void LoadVecLatFromCsv(QString& str, QChar chCsv);
  QString SaveToCsvString(QChar chCsv) const;
  // False for an empty text; the checksum is read as a 64-bit number and
  // kept in its low 32 bits.
  bool LoadFromCsvString(const QString& text, QChar chCsv);
  void SaveToStream(QIODevice& s) const;
  bool LoadFromStream(QIODevice& s, bool& outOfMem);
  void Write(TRecWriter& w) const;
  bool LoadFromStream(TRecReader& r);
  void CopyToClipboard() const;
  bool PasteFromClipboard();

 private:
  TStringsArray FLstVecNumeUAT;
  TLstVecLatUAT FLstVecLatUAT;
};

}  // namespace plovit::cadastre
