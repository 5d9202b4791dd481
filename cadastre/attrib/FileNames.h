// Names of the files a work's editors write (module FileNames): the CPXML
// file, the drawing package, the area and coordinate reports, the collective
// sheet, the unit table and the documents made from models. A name format
// such as "SER_TOT_AUT (NR_LUCR - AN_LUCR) - (TOT_PARC_FIS)" is filled with
// the plain texts of the attributes it names and cleaned into a file name
// that Windows accepts too (the files go to the agency); the work number is
// read back from a name so made.
#pragma once

#include <QString>
#include <array>

namespace plovit::cadastre {

class TAttribInterpret;

// The generated file types (compared exactly).
inline constexpr int kFileGenTypeCount = 7;
const std::array<QString, kFileGenTypeCount>& FileGenTypes();
// "Fişier CPxml", "Fişier desen ZIP(DXF)", ... by position.
enum TFileGenType : int {
  fgtCPxml = 0,
  fgtZipDxf = 1,
  fgtCalcSupRtf = 2,
  fgtCalcSupCsv = 3,
  fgtInvCooRtf = 4,
  fgtFoaiaColRtf = 5,
  fgtUiCsv = 6,
};

// One row of the generated-files table ("GridFilesGenProg": keys "FileType",
// "Dir", "Format" and "Save" followed by the row number).
struct TItemFileGenProg {
  QString FileType;
  QString Folder;  // sub-folder of the work folder; empty for the work folder
  QString Format;  // the name format
  QString Save;    // "Da" or "Nu"
  bool operator==(const TItemFileGenProg&) const = default;
};
inline constexpr int kFileGenProgCount = 10;
const std::array<TItemFileGenProg, kFileGenProgCount>& DefaultFilesGenProg();

// How a file name was made: by the program's CPXML name format, by the form
// series "_" year "_" number, or not recognised.
enum TFileNameFormatType : int { fnftPlovit = 0, fnftGenerareCP2 = 1, fnftNone = 2 };

// The cleaning of a filled name format into a file name (the steps after the
// attributes are placed): a leading and trailing " - " removed, "/" and "\"
// to "-", empty brackets removed, double blanks collapsed, blanks and a
// leading "- " or trailing " -" trimmed, then the file name rules
// (MakeValidFileName), and the result cut to leave kGeneratedFileNameRoom
// bytes for what its callers add (an extension, a lot's number).
constexpr qsizetype kGeneratedFileNameRoom = 40;
QString CleanGeneratedFileName(const QString& name);

// The file name made from a name format: every attribute name it holds is
// replaced by the attribute's plain text (modelFile only matters to
// "NUME_MODEL"), the first holder's and first deed's names too, and the
// result cleaned. A placed text is not searched again for names. An empty
// format gives modelFile unchanged.
QString GetFilteredFileName(const TAttribInterpret& ai, const QString& modelFile, const QString& strFormat);

// The name of the work's initial CPXML file: the file part of initialFN, or
// the CPXML name format filled, with ".cpxml", when the format is set.
QString GetNumeFisIniCPxml(const TAttribInterpret& ai, const QString& initialFN);

// The name of a generated file of a type, with its extension; an empty
// fileNameIn takes the type's default name. A type not in the list gives
// fileNameIn unchanged.
QString GetNameFisGenProg(const TAttribInterpret& ai, const QString& initialFN, const QString& fileType,
                          const QString& fileNameIn);

// The work number read back from a file name made by the CPXML name format or
// by the form series "_" year "_" number; empty with fnftNone otherwise.
QString GetNrLucrFromFileName(const TAttribInterpret& ai, const QString& fileName,
                              TFileNameFormatType& formatType);
QString GetNrLucrFromFileName(const TAttribInterpret& ai, const QString& fileName);

}  // namespace plovit::cadastre
