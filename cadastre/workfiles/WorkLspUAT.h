// The drawing scripts of a UAT work (module WorkLspUAT): the outlines of its
// sectors and limits with the sector-number and tarla blocks, and every
// property of every sector file of the UAT in one script. Both have the
// prologue, answer file and closing call of the sector script (WorkLsp.h);
// every text goes through the script writer. False when the script could
// not be written whole, so the editor never sends the CAD command for a
// stale script.
#pragma once

#include "WorkLsp.h"

#include "OptWorkVUD.h"

namespace plovit::documents { class TLspContainer; }

namespace plovit::cadastre {

class TFileUAT;

// The outlines of the sector table and the limits table, each with its
// 13-string data list, and the "PLOVIT_UAT" record. False with nothing
// written when the sector table is empty; false with message 100 when the
// sector-number block file is missing. Of p: SenderHandle, FileName,
// FileTmp, the point font and sizes, DenBloc, ScPlan, OldHost.
bool SaveToLspFile(TFileUAT& uat, const cadastre::TOptSectCad& optSectCad, const TWorkLspParams& p);

// The outline handles known to both tables (sectors first).
void SaveEntHndToLspStr(TFileUAT& uat, documents::TLspContainer& lsp);

// Every property of every sector file, drawn as new (its handles
// forgotten, the sector number before its work notes), with the sector
// work's "PLOVIT_SC" record of the UAT. In the old-host mode more than 1000
// properties go into part files of 1000 (a last one for the points). False
// when a property has no or no valid land identifier (messages 161, 181),
// a row is refused, the editor's Stop clears the process flag, or the
// script cannot be written; the script written so far stays.
bool SaveAllImobToLspFile(TFileUAT& uat, const cadastre::TOptSectCad& optSectCad, const TWorkLspParams& p);

}  // namespace plovit::cadastre
