// The transformation model lists of the Transformations page without widgets:
// the models of the program's "Transformations" folder (XML files of version
// "3.1", ini files of versions 3000..3100), each with its file name and its
// 1-based index in the file as the coordinate library counts it (in an XML
// file every child node of the root counts, comments included); the direction
// rules of the two sections; a model or grid file added into the folder.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

#include "ModelRec.h"

namespace plovit::config {

// The model folder of a program folder ("Transformations/") and its grids.
QString TransModelsFolder(const QString& caleProg);
QString TransGridsFolder(const QString& caleProg);

struct TModelRef {
  QString File;       // without folder
  int Index = 1;
  bool TimeDependent = false, UseTimeEpochT0 = false;
};

// What a section shows for the selected model.
struct TModelInfo {
  bool HasModel = false;
  bool ReverseEnabled = false;
  bool ReverseChecked = false;
  QString Hint;
  QString IniName, IniKind, FinName, FinKind;  // as shown (swapped in reverse)
};

class TTransModelList {
 public:
  // The list emptied and filled from the folder; a missing folder leaves the
  // list as it is (false). forGoogleEarth keeps only the models that can
  // feed the Google Earth drawing.
  bool Fill(const QString& folder, bool forGoogleEarth);
  void Clear() { FItems.clear(), FSel = -1; }

  int Count() const { return int(FItems.size()); }
  int Selected() const { return FSel; }
  void Select(int i) { FSel = i >= 0 && i < Count() ? i : -1; }
  coordix::TElemModel& At(int i) { return FItems[size_t(i)]; }
  QStringList Texts() const;

  // The reference of an item ("", 1, false, false outside the list).
  TModelRef Ref(int i) const;
  // Selects the first item of this file (exactly) and index; none: no selection.
  void SelectByRef(const QString& file, int index);

 private:
  std::vector<coordix::TElemModel> FItems;
  int FSel = -1;
};

// The Google Earth section reverses a model when it can be reversed and does
// not end in geographic coordinates.
bool UseReversedForGE(const coordix::TElemModel& m);

// The Google Earth section for its selection (its reverse box never enabled).
TModelInfo ModelInfoDGE(TTransModelList& list, const QString& accuracyCaption);
// The coordinate-transformation section: boxChecked is the reverse box as the
// user left it; storeDirection remembers it for the model, otherwise the
// model's remembered direction is shown. coordTypeIniTC takes the kind the
// transformation starts from.
TModelInfo ModelInfoTC(TTransModelList& list, const QString& accuracyCaption, bool boxChecked,
                       bool storeDirection, int* coordTypeIniTC);

// Adding a file into the folder.
inline constexpr int kMsgFileMissing = 106, kMsgModelVersion = 191, kMsgOverwriteFile = 507;
struct TAddFileResult {
  bool Ok = false;
  int Msg = 0;        // 106, 191 (or 0 with Reason for a copy that failed)
  QString Added;      // the added text of the message
  QString Reason;     // why the copy failed
  QString Target;
};
// The added text of message 191: the versions accepted.
QString AcceptedModelVersionsText();
// The version of a model file (XML root "transformation_models", ini key
// "MtrVerNum" of "FileVersion" times 1000); 0 when it cannot be read.
int ModelFileVersion(const QString& file);
// A model file copied into the model folder (an existing target replaced only
// when askOverwrite answers yes); a grid file into its "Grids" folder.
using TAskOverwrite = std::function<bool(const QString& target)>;
TAddFileResult AddModelFile(const QString& caleProg, const QString& source, const TAskOverwrite& ask);
TAddFileResult AddGridFile(const QString& caleProg, const QString& source, const TAskOverwrite& ask);

}  // namespace plovit::config
