// The command that brings the drawing data of an old drawing to the current
// form (module WorkLspUpi): the CAD side lists the work records and the data
// lists of the outlines in the exchange file; the command reads them,
// upgrades old contents and writes a script that rewrites every record and
// every data list.
#pragma once

#include <QString>

namespace plovit::cadastre {

struct TUpiResult {
  bool scriptWritten = false;
  QString closeCall;  // the LISP call sent to the CAD when the program closes
};

// Reads the entity list (emptied once read), loads the SIRUTA register from
// sirutaFile and writes scriptFile. With outlineCount 0 nothing happens and
// the list is left as it is. False when the script could not be saved.
bool UpdateDrawingDataFromEntities(const QString& entityFile, const QString& scriptFile, const QString& appName,
                                   int outlineCount, const QString& sirutaFile, TUpiResult& result,
                                   int oldHost = -1);

}  // namespace plovit::cadastre
