// FisSel: the selection records that the CAD side writes into the exchange
// file when the user picks something in the drawing, and the settings line
// that records a path in a LISP variable of the product's LISP file.
//
// Records (the first line names the kind, exactly):
//   "ENT_LINE"  then the two end points, one point line each;
//   "ENT_POLY"  then the CAD entity's handle, the vertices one per line, and a
//               last line that is not a vertex;
//   "AREA_POLY" then the area.
// A point line is a point name, X and Y, optionally a third number and a code
// (only X and Y are used). The readers empty the file after reading, so that a
// record is never read twice; a missing file gives false and stays missing.
#pragma once

#include <QString>
#include <QStringList>

#include <memory>

namespace plovit {

class TPoly2D;

// True when the file held a line record with two readable end points; the
// points are rounded to Decimals (halves away from zero) when Round is set.
bool LoadEntLineFromFile(const QString& FileName, bool Round, int Decimals, double& X1,
                         double& Y1, double& X2, double& Y2);
// A polygon record in Lst: IdEnt gets the handle line, Poly is cleared and gets
// the vertices that parse (lines that do not parse are skipped) and is marked
// closed. True when it ends with at least one vertex. A list that is not a
// polygon record changes nothing.
bool LoadEntPolyFromList(const QStringList& Lst, bool Round, int Decimals, QString& IdEnt,
                         TPoly2D& Poly);
// The same; a polygon is created when Poly holds none.
bool LoadEntPolyFromList(const QStringList* Lst, bool Round, int Decimals, QString& IdEnt,
                         std::unique_ptr<TPoly2D>& Poly);
bool LoadEntPolyFromFile(const QString& FileName, bool Round, int Decimals, QString& IdEnt,
                         TPoly2D& Poly);
// Area is set to 0 first; true when an area record with an area above 0 was read.
bool LoadAreaPolyFromFile(const QString& FileName, double& Area);

// (SETQ Name"Value") with the value escaped (LispEscape).
QString LspSetqLine(const QString& Value, const QString& Name);
// Puts the settings line in front of the LISP file's text in place of the
// settings lines of the same variable that stand at its start (so the newest
// value is the one the CAD keeps), in the file's own
// encoding and with its own byte-order mark (none: the ANSI code page). A
// missing or empty file is left alone (true); false when it cannot be read or
// written, the old file then stays as it was.
bool AddSetqLineToLspFile(const QString& Value, const QString& Name, const QString& LspFileName);

// What AddSetqLineToLspFile did: nothing (no file, or an empty one), put the
// line in front of a text without one, replaced an older value, found the
// same line already at the start (the file is then not written again), or
// failed (reason says why, with the file's name).
enum class TSetqOutcome { NoFile, Added, Replaced, AlreadyThere, Failed };
TSetqOutcome AddSetqLineToLspFile(const QString& Value, const QString& Name, const QString& LspFileName,
                                  QString& reason);

}  // namespace plovit
