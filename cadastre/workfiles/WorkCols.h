// The columns of the work tables: the sector and multiple-cadastre tables
// (one row per property) and the UAT tables (one row per sector file, one per
// limit). The files' readers, the row store, the record parsers and the
// migration of old works all address cells by them.
#pragma once

namespace plovit::cadastre {

inline constexpr int kSectorColCount = 18;  // columns 0..17 of the sector table
inline constexpr int kCadMultiColCount = 17;  // columns 0..16 of the multiple-cadastre table

// The columns of both tables.
enum TWorkCol : int {
  wcHandle = 1, wcIdTeren = 2, wcSupMas = 3, wcSupActe = 4, wcStrada = 5, wcNrPostal = 6,
  wcTarla = 7, wcParcela = 8, wcNrTitlu = 9, wcImobil = 10, wcPersoane = 11, wcActe = 12,
  wcInscrieri = 13, wcContestatii = 14, wcPlansa = 15,
};

// The UAT tables.
inline constexpr int kUATSectorColCount = 13;  // columns 0..12
inline constexpr int kUATLimitColCount = 6;    // columns 0..5
inline constexpr int kUATColFile = 4;          // the sector file; its tag: the file's time stamp
inline constexpr int kUATColImobCount = 8;
inline constexpr int kUATLimitColArea = 3;
inline constexpr int kUATLimitColKind = 4;
inline constexpr int kUATLimitColVec = 5;

}  // namespace plovit::cadastre
