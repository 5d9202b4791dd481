// PlanEditorSeams: what the batch dialogs of the plans need of the
// multiple-cadastre editor that opens them. The table itself is the editor's
// row store (cadastre::TWorkRowStore: recorded edits and one undo step around
// several of them); beside it the editor answers three small calls. The
// label-style button reaches the configuration dialog and the open
// property-description windows through hooks that those windows fill; until
// the configuration hook is set the button stays disabled.
#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace plovit::frame { class TPlovCfgFile; }
namespace plovit::cadastre::gui {


class TPlanEditor {
 public:
  virtual ~TPlanEditor() = default;
  // Makes the table's cell (col, row) current (row counts the header row).
  virtual void MoveCurrentCell(int col, int row) = 0;
  // A dialog changed cells of the table (after its undo step ended).
  virtual void TableChanged(QWidget* sender) = 0;
  // The configuration dialog changed the visual style.
  virtual void StyleChanged(QWidget* sender) = 0;
};

struct TLabelStyleHooks {
  // Runs the configuration dialog modally on the page and sub-page over cfg,
  // showing the program's logo (the dialog's logo image object; may be null);
  // true after OK (the edited configuration is then in cfg), styleChanged
  // when the visual style changed.
  std::function<bool(QWidget* owner, frame::TPlovCfgFile& cfg, int page, int subPage, QWidget* logo,
                     bool& styleChanged)>
      EditCfg;
  // True while the configuration dialog is open.
  std::function<bool()> CfgDialogOpen;
  // Gives the configuration to every open property-description window.
  std::function<void(frame::TPlovCfgFile& cfg)> GiveCfgToDescWindows;
  // The configuration file written after OK.
  QString CfgFile;
};

// The program-wide hooks (the program fills them at start).
inline TLabelStyleHooks& LabelStyleHooks() {
  static TLabelStyleHooks hooks;
  return hooks;
}

}  // namespace plovit::cadastre::gui
