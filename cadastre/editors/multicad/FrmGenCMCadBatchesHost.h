// What the drawing batches of the multiple-cadastre window (TCMCadBatches)
// ask of the window besides its common services.
#pragma once

#include <QStringList>

#include "GenCMBatchRows.h"
#include "FrmGenCMWindowServices.h"

namespace plovit::cadastre::gui {

class TCMCadBatchesHost : public virtual TCMWindowServices {
 public:
  // The table: its current row, the current cell moved, one whole row
  // selected, the cell editor shut, the rows a batch runs over.
  virtual int BatchCurrentRow() const = 0;
  virtual void SetBatchCol(int col) = 0;
  virtual void SetBatchRow(int row) = 0;
  virtual void SelectBatchRow(int row) = 0;
  virtual void EndBatchCellEditing() = 0;
  virtual TCMBatchRows BatchRowsOfTable() = 0;
  // The zoom-to-selection button held off while the PAD batch runs.
  virtual void SetZoomSelDown(bool down) = 0;
  // The folders the documents' batch empties before it writes.
  virtual void SetDocFoldersToEmpty(QStringList folders) = 0;

 protected:
  ~TCMCadBatchesHost() = default;
};

}  // namespace plovit::cadastre::gui
