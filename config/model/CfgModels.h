// Configuration models without widgets: a configuration file saved with up to
// four companions of the same base name (".cod", ".lay", ".lin" and the shape
// file's own extension in lower case), loaded back into the dialog's working
// copy or applied to the program's configuration file without a window.
//
// A model may come from a colleague: the files its configuration names are
// taken only inside the program folder. A name that leads outside ("..", an
// absolute path elsewhere, a link out of the folder) is refused: the field
// keeps the name it had before and nothing is copied onto that file.
#pragma once

#include <QString>
#include <QStringList>

#include "CfgWork.h"

namespace plovit::config {

// The models of the menu.
enum class TCfgModelItem { Cadastre, Map, Roads, Hvl, File, Default, BuiltInDefaults };
// The file of a built-in item ("ModelCadastre.cfg" …); empty for File and
// BuiltInDefaults.
QString CfgModelFileName(TCfgModelItem item);
// The models folder: "Configurations/" of the program folder, or the program
// folder itself when that sub-folder does not exist.
QString CfgModelsFolder(const QString& caleProg);
// Messages of the models.
inline constexpr int kMsgModelMissing = 101, kMsgSaveDefaultModel = 519, kMsgOverwriteModel = 520,
                     kMsgLoadDefaults = 523, kMsgDefaultLayers = 524;

// True when a file name of a configuration, resolved against the program
// folder, names a file inside it.
bool IsInsideProgramFolder(const QString& caleProg, const QString& name);

struct TCfgModelResult {
  bool Ok = false;
  int Msg = 0;           // the message to show (101 for a missing model); 0 none
  QString Added;         // its added text
  QStringList Refused;   // names of the model's files that lead outside the program folder
  QStringList Failed;    // companions that could not be written, with their reasons
  TCfgFault Fault;       // a page check that stopped a save
};

// Loading: the configuration of the model read into the work, its companions
// copied onto the files it names (a companion missing leaves its target
// alone), the layer table marked for reloading and every page loaded.
TCfgModelResult LoadCfgModel(TCfgWork& work, const QString& modelFile);
// Saving: every page stored with its checks, then the model file and its
// companions (the code, line and shape files when they exist; the layer
// table as the grid shows it) written through the safe save.
TCfgModelResult SaveCfgModel(TCfgWork& work, const QString& modelFile);
// "Valori implicite": the configuration's defaults, keeping the plan scale
// and the plan sheet's printer, paper, size and margins, the print-area
// correction 0.01965 inch, the language's title block; with defaultLayers the
// layer file named like the program is written from the language file's
// layer lines (langFile) and becomes the configured layer file. The pages are
// loaded again.
void LoadCfgDefaults(TCfgWork& work, bool defaultLayers, const QString& programName, const QString& langFile);
// The model applied to the configuration file without a window: nothing when
// the model does not exist; else its companions copied (inside the program
// folder only) and the configuration written to cfgFile.
TCfgModelResult ApplyCfgModel(const QString& caleProg, const QString& modelFile, const QString& cfgFile);

}  // namespace plovit::config
