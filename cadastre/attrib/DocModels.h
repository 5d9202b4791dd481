// The lists of document models (module DocModels): which models each kind of
// cadastral operation completes, into which sub-folder and under which name
// format, kept in the documentation-options file or taken from the built-in
// lists. The grid side of a list item is in the widget target
// (widgets/ItemFileModelGrid.h).
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace plovit {
class TIniFis;
}

namespace plovit::cadastre {

// The separator of an item's stored value: "§" (U+00A7).
inline constexpr char16_t kFileModelSep = u'\u00A7';

// One model of a list.
struct TItemFileModel {
  QString FileExt;   // the model's extension (kept for the caller; not filled here)
  QString FileName;  // a full path, or one relative to the list's models folder ("../" reaches the common folder)
  QString Folder;    // the sub-folder of the work's output folder; empty for the folder itself
  QString Format;    // the name format of the document (filled by GetFilteredFileName)
  QString Save = QStringLiteral("Da");  // "Da" when the document is produced, "Nu" when not

  // Split at sep into FileName, Folder, Format and Save (each trimmed, missing
  // parts empty); Save becomes "Da" unless it is exactly "Nu".
  void SetValuesFromString(const QString& str, QChar sep);
  // The key "FileIndex" + index of the section section + sid ("§" form).
  void LoadFromIniFis(const TIniFis& ini, const QString& section, const QString& sid, int index);
  void LoadFromIniFis(const TIniFis& ini, const QString& section, int8_t sid, int index);
  // Writes the same key: FileName trimmed and made relative to defPath when it
  // lies inside it, Folder trimmed, Format and Save.
  void SaveToIniFis(TIniFis& ini, const QString& section, const QString& sid, int index,
                    const QString& defPath) const;
  void SaveToIniFis(TIniFis& ini, const QString& section, int8_t sid, int index, const QString& defPath) const;

  bool operator==(const TItemFileModel&) const = default;
};

using TLstFileModel = std::vector<TItemFileModel>;

// The models folder of a list and its items.
struct TItemModel {
  QString Path;
  TLstFileModel LstFileModel;
};

// One list per operation type plus one (index = type + 1).
inline constexpr int kOperModelCount = 16;
using TAllFileModel = std::array<TItemModel, kOperModelCount>;

// The common models folder and the folder of each operation (index type + 1).
inline constexpr char kModelsFolderName[] = "Documente model cadastru";
inline constexpr char kParcelPlanFolderName[] = "Plan parcelar";
const std::array<QString, kOperModelCount>& OperModelFolders();
// The folder name of an operation type; empty outside 0..14.
QString OperModelFolder(int operType);

// The built-in list of an operation type (empty for 10, 14 and any other).
TLstFileModel DefaultModelList(int operType);
// The built-in list of the parcel plan.
TLstFileModel DefaultParcelPlanModelList();

// The model list of an operation type from the section section + operType:
// "CountFiles" items ("FileIndex" + i), or the built-in list when the
// section is absent; then the requests for information, the neighbourhood
// minutes, the urbanism-certificate request and the request for acts from the
// city hall get Save "Nu" unless their switch is on (model names holding
// "INFORMATII", "VECINATATE", "URBANISM", "PRIMARIE" once folded to 7 bits and
// upper-cased).
TLstFileModel ReadModelFilesSection(const TIniFis& ini, const QString& section, int operType, bool saveCerInfo,
                                    bool saveVecPV, bool saveCerCU, bool saveCerEA);
// The list stored in the section itself; the parcel-plan list when absent.
TLstFileModel ReadFileModelList(const TIniFis& ini, const QString& section);
// Writes a list into the section section + sid: "CountFiles" and one key per
// item (the old section's items removed first); "Path" is left as it is.
void WriteFileModelList(TIniFis& ini, const QString& section, const QString& sid, const TLstFileModel& lst,
                        const QString& defPath);

// A model's file on disk: a name with a drive or a root is used as it is, any
// other is taken inside the models folder; a stored "\" reads "/".
QString ModelFilePath(const QString& modelsFolder, const QString& fileName);

}  // namespace plovit::cadastre
