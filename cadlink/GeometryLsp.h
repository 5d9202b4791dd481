// GeometryLsp: the LISP writers of the geometry classes. The geometry library
// sits below the CAD link, so its polygon, 3D polyline and circle are written
// here, by free functions over the classes, with the EntMake builders.
//
// Each entity is one script line: a 2D polygon as an LWPOLYLINE (colour group
// always written, vertices with 8 decimals and their bulges), a 3D polyline as
// a POLYLINE with its VERTEX and SEQEND expressions (bulges are not written), a
// circle as a CIRCLE. AuxFct follows the entity (the progress call "(qqcp)" or
// nothing).
#pragma once

#include <QString>
#include <QStringList>

namespace plovit {

class TPoly2D;
class TPoly3D;
class TCircle;

// The line of the entity; empty when there is nothing to draw (fewer than two
// vertices, a negative polygon width, a radius not above 0).
QString LspTextOf(const TPoly2D& Poly, const QString& AuxFct);
QString LspTextOf(const TPoly3D& Poly, const QString& AuxFct);
QString LspTextOf(const TCircle& Circle, const QString& AuxFct);

// Appends the entity's line to the script FileName (UseAppend and the file
// exists: after its present lines; otherwise the file holds that one line)
// and saves it in the ANSI code page (characters above 127 of the line as
// "\\U+XXXX" escapes, which the CAD reads back), written beside and renamed over the old
// file. Nothing to draw leaves the file untouched and returns true, except a
// polyline of two or more vertices with a negative width, which writes nothing
// and returns false; false also when the present file cannot be read or the
// new one cannot be written.
bool WriteToLspFile(const TPoly2D& Poly, const QString& FileName, const QString& AuxFct,
                    bool UseAppend);
bool WriteToLspFile(const TPoly3D& Poly, const QString& FileName, const QString& AuxFct,
                    bool UseAppend);
bool WriteToLspFile(const TCircle& Circle, const QString& FileName, const QString& AuxFct,
                    bool UseAppend);

// The script FileName holding the entities' lines Texts, in their order (the
// empty ones left out), saved as WriteToLspFile saves it: one write for a
// whole drawing, where appending line by line reads and writes the script
// again for every entity.
bool WriteLspTextsToFile(const QStringList& Texts, const QString& FileName);

}  // namespace plovit
