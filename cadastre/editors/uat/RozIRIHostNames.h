// The names the host interfaces of the UAT editor's window parts
// (RozIRI*Host.h) speak of: the core and its files, the table, the check and
// limits windows, the parts themselves.
#pragma once

#include "EditingNames.h"
#include "WindowBus.h"

class QWidget;

namespace plovit {
class TXStringGrid;
}
namespace plovit::cadastre {
class TMemRowStore;
struct TPersAut;
}  // namespace plovit::cadastre
namespace plovit::cadastre::editing {
class TUATCadRequests;
class TUATEditor;
class TUATSectorFiles;
struct TUATEditorFiles;
}  // namespace plovit::cadastre::editing

namespace plovit::cadastre::gui {

class TFormCheckTabSC;
class TFormLimUAT;
class TRozIRICells;
class TRozIRICheck;
class TRozIRIDock;
class TRozIRIDocs;
class TRozIRIDraw;
class TRozIRILimits;
class TRozIRIOpts;
class TRozIRIRegister;
class TRozIRIRenum;
class TRozIRIReports;
class TRozIRIStatus;
class TRozIRISync;

}  // namespace plovit::cadastre::gui
