// The set-up the installer runs once after putting the program in place
// (code ENV): the program's path is recorded in the product's LISP file that
// the CAD loads, and the layer file gets the layers of the chosen language.
// The machine's search path is not changed on this system.
#pragma once

#include <QString>

#include "FisLay.h"  // CopyLayFile: the layer file of the chosen language

namespace plovit::install {

// The text of a LISP string holding the value, through the CAD link's one
// LISP escape (LispText.h).
QString LispString(const QString& value);

// Puts (SETQ <name> "<value>") in front of the LISP file's text, replacing
// the ones previous runs put there (the CAD link's AddSetqLineToLspFile). A
// missing or empty file is left alone (false).
// The file keeps its encoding and byte-order mark. False when not written.
bool AddSetqLineToLsp(const QString& value, const QString& name, const QString& lspFile);

}  // namespace plovit::install
