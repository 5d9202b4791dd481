// The text rules of the UAT work panel that hold no state: the lists of
// duplicate numbers to ignore, the characters a path edit refuses and the
// paths of the work, stored relative to the folder of the UAT file.
#pragma once

#include "EditingNames.h"

#include <QChar>
#include <QString>

namespace plovit::cadastre::editing {

// ";" and "," and blanks separate items; the result joins the trimmed items,
// without repeats and control characters, with ",". changed tells whether the
// text differs from what was typed (the editor beeps then).
QString NormalizeOmitDblNr(const QString& text, bool* changed);

// A character that may not stand in a file name here. "/" is the path
// separator and is accepted; "\" too (it is read as "/").
bool IsRefusedPathChar(QChar c);

// A path as stored in a work made on either system, in this system's form:
// "\" becomes "/", and a drive letter or a leading "\" (the root of that
// drive) makes the path relative to the folder it is resolved against, since
// no such root exists here. Trimmed.
QString LocalWorkPath(const QString& stored);

// The stored path resolved against the folder of the UAT file; without a UAT
// file (or for an absolute path) the path itself.
QString ResolveWorkPath(const QString& stored, const QString& uatFile);

// The sector folder as typed: trimmed, with a trailing "/", without the UAT
// file's folder in front when it lies under it. Empty stays empty.
QString SectorFolderTyped(const QString& text, const QString& uatFile);

// Where the sector-folder picker starts: the edit's folder (resolved against
// the UAT file's folder when relative) when it exists, else the UAT file's
// folder when it exists, else none.
QString SectorPickerStart(const QString& editText, const QString& uatFile);

// The files of the work the panel opens with their program, and whether a
// file may be: it must exist and have the kind the edit names (drawing:
// .dwg/.dxf; signature image: .bmp/.tif/.tiff/.png; database: .mdb/.accdb).
enum class TUATFileKind { Drawing, Signature, Database };
enum class TUATOpenCheck { Ok, Missing, WrongKind };
TUATOpenCheck UATMayShellOpen(TUATFileKind kind, const QString& fileName);

}  // namespace plovit::cadastre::editing
