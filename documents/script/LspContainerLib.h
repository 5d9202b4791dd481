// The support routines a script carries: the writer's AddFunction operations
// over the texts of the CAD link's LISP library (cadlink/LspLib), and the
// catalogue of what each operation defines and what that needs.
#pragma once

#include "LspLib.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace plovit::documents {

// One AddFunction operation of TLspContainer.
struct TLspLibOp {
  QString op;           // AddFunction...
  QStringList defines;  // the routines (and texts) its line holds, in order
  QStringList needs;    // the catalogue routines they call or need, closed
  QStringList globals;  // the global variables they read
};

// Every operation, in the order of the writer's declarations.
const std::vector<TLspLibOp>& LspLibOps();
// The operation that defines the routine (letter case ignored); null if none.
const TLspLibOp* LspLibOpOf(const QString& routine);
// The operations a script that calls the given routines adds, each after the
// operations its routines need, each once.
QStringList LspLibOpsFor(const QStringList& routines);

}  // namespace plovit::documents
