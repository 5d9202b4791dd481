// What the viewer window keeps and decides without a window: the loading of
// each viewer mode (which file, which reader, when the exchange file is
// emptied), the volume report lines, the settings section
// "FormViewModel setting", the size dialog's standard sizes and block
// rounding, and the counts of the properties dialog.
#pragma once
#include <QString>
#include <QSize>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

#include "GLmodel.h"

namespace plovit { class TIniFis; }

namespace plovit::viewer3d {

// ---- loading by viewer mode (1 /V, 2 VMD, 3 M3D, 4 VOL)
enum class TViewerRead { None, File3DS, ModelView, VolumeView };
struct TViewerModePlan {
  TViewerRead Read = TViewerRead::None;
  bool FromExchangeFile = false;   // else the file given on the command line
  bool UseNamePolyBrk = false;     // break lines named for "Hide BreakLines"
  bool EmptyAfterGoodRead = false; // the exchange file emptied once read well
  bool CloseOnFailure = false;     // the window closes instead of showing
  bool OkEnabled = true;           // "Ok" can be pressed (1 and 2: only "Close")
  bool DeleteEntitiesOnCancel = false;
  bool EmptyExchangeOnCancel = false;
  bool RunsTerrainDialog = false;
};
TViewerModePlan PlanForViewerMode(int viewerMode);

struct TViewerLoadResult {
  bool Ok = false;
  bool InUse = false;        // the exchange file was held by another program
  bool HasAtachImg = false;  // the model view file attached an image
  QString Reason;            // why nothing could be read (names the file)
};
// The texts of the reasons (from the window's language block).
struct TViewerLoadTexts {
  QString NoFile = QStringLiteral("The file \"%1\" does not exist.");
  QString CannotOpen = QStringLiteral("The file \"%1\" cannot be opened for reading.");
  QString InUse = QStringLiteral("The file \"%1\" is in use by another program.");
  QString NoList = QStringLiteral("The file \"%1\" holds no %2 list.");
  QString BadList = QStringLiteral("The file \"%1\" cannot be read as a %2 list.");
  QString Bad3DS = QStringLiteral("The file \"%1\" cannot be read as a 3DS file.");
};
// Reads what the mode shows into the model: the 3DS file (mode 1) or the
// exchange file (2 to 4). The exchange file is emptied only after a good read
// in modes 2 and 3. A file missing, in use or unreadable gives Ok false and
// the reason; nothing is emptied then.
TViewerLoadResult LoadForViewerMode(T3DModel& model, int viewerMode, const QString& file3DS,
                                    const QString& exchangeFile, TViewStatusApi* view,
                                    const TViewerLoadTexts& texts = {});

// What closing leaves: with OK (or after a failure) the files stay; else mode
// 3 deletes "Entities.lsp", mode 4 deletes it and empties the exchange file.
void ApplyCloseFiles(int viewerMode, bool okClick, bool calcHasErr, const QString& entitiesFile,
                     const QString& exchangeFile);

// ---- the volume report
struct TVolumeReportParams {
  int VolDec = 2, AreaDec = 2;
  double VolFactor = 1, AreaFactor = 1;
  QString VolUnit, AreaUnit;
};
// The six labels, in the order of their language lines.
struct TVolumeReportLabels {
  QString NrPrisme = QStringLiteral("Number of prisms");
  QString Volum = QStringLiteral("Volume");
  QString Splana = QStringLiteral("Plan area");
  QString Sinclin = QStringLiteral("Inclined area");
  QString SinclSus = QStringLiteral("Upper inclined area");
  QString SinclJos = QStringLiteral("Lower inclined area");
};
enum class TReportLineKind { Header, Cut, Fill };
struct TReportLine {
  QString Text;
  TReportLineKind Kind = TReportLineKind::Header;
};
std::vector<TReportLine> VolumeReportLines(const TVolumeResults& r, const TVolumeReportLabels& labels,
                                           const TVolumeReportParams& p);

// ---- the settings section
inline constexpr const char* kViewModelSection = "FormViewModel setting";
inline constexpr const char* kTexFoldersSection = "Textures folders";
struct TViewModelSettings {
  bool ShowOptPanel = true;
  int Projection = 0;
  TColor BackgroundColor = 0xCDD7D7;  // TColor (0x00BBGGRR): RGB(215, 215, 205)
  bool ViewWorkspace = false, ViewAxes = false;
  int LightIntensity = 0, TextureQuality = 2;
  bool Smoth = true;
  int RenderMode0 = 0, RenderSide0 = 0, TextureFile0 = 0, TextureMode0 = 0, TileFactor0 = 10;
  bool UseColor0 = true;
  bool HasViewMatrix = false;
  std::array<float, 16> ViewMatrix{};
  std::array<QString, 10> TextureFolders;  // 0: the program's own, written, never read
  int AviHandler = 0, AviQuality = 0, PictureFilterIndex = 0;

  void Read(const TIniFis& ini);
  // The values a first run starts with (over what Read gave).
  void SetFirstRun(const std::array<float, 16>& resetMatrix, int aviHandler);
  // viewerMode decides which keys are written ("ShowOptPanel" not in 4, the
  // terrain object's keys only in 3).
  void Write(TIniFis& ini, int viewerMode) const;
};
// The light slider's position as the view's intensity, -1 to +1.
double LightFromSlider(int position);

// ---- the size dialog
struct TStandardSize {
  const char* Caption;
  int W, H;
};
inline constexpr int kStandardSizeCount = 33;
inline constexpr int kCustomSize = 33;
const std::array<TStandardSize, kStandardSizeCount>& StandardSizes();
// The last standard entry of that size, else kCustomSize.
int MatchStandardSize(int w, int h);
// Each side rounded down to a whole number of blocks (1, 2, 4 or 8).
void RoundToBlock(int block, int& w, int& h);
// Whether the entry fits a monitor of that size.
bool StandardSizeFits(int index, int wmax, int hmax);
// An edit box's number: 0 when empty or no whole number.
int SizeFromText(const QString& text);

// ---- the properties dialog
struct TModelCounts {
  std::array<int32_t, 12> N{};  // NrTotObj .. NrTotTxt, NrVizObj .. NrVizTxt
};
TModelCounts CountModel(const T3DModel& m);
struct TObjProp {
  int32_t FNpct = 0, FNtri = 0, FNlin = 0, FNctr = 0;
  QString FTexFile;
};
// The sums over the chosen entries and their texture files.
struct TObjSums {
  int32_t Pct = 0, Tri = 0, Lin = 0, Ctr = 0;
  QStringList TexFiles;
};
TObjSums SumObjProps(const std::vector<const TObjProp*>& chosen);

// What the OpenGL page shows, queried from the live context.
struct TGLCaps {
  QString Vendor, Renderer, Version;
  int MaxTexSize = 0, MaxLights = 0, MaxClipPlanes = 0, MaxPixelMapTable = 0, MaxListNesting = 0,
      MaxEvalOrder = 0;
  double PointSize[2]{}, PointGran = 0, LineWidth[2]{}, LineGran = 0;
  int MaxModelviewStack = 0, MaxProjectionStack = 0, MaxTextureStack = 0, MaxNameStack = 0,
      MaxAttribStack = 0, SubPixelBits = 0;
  double MaxViewport[2]{};
  int AuxBuffers = 0;
};
QStringList OpenGLInfoLines(const TGLCaps& c);

}  // namespace plovit::viewer3d

namespace plovit::viewer3d {
// ---- the object selector and the texture list
// Later objects named exactly like an earlier one get "#" and the first free
// number from 0: three objects "A" become "A", "A#0" and "A#1".
void MakeObjectNamesUnique(T3DModel& model);
// The texture files of a folder for the texture list: regular, not hidden,
// ".bmp", ".jpg" or ".tga" in any letter case; names only, sorted.
QStringList TextureFileList(const QString& folder);
}  // namespace plovit::viewer3d

namespace plovit::viewer3d {
// ---- the terrain object's stored look (viewer mode 3)
// The index kept under "Texture file 0": 0 when the material's texture is
// not active, else the entry of its file name (without folder) in the
// texture list ("*None*", "*From Object*", then the files), -1 when the
// name is not listed.
int TerrainTextureIndex(const TMaterial& m, const QStringList& textureList);
// What the terrain object gets back from the stored keys when the model view
// file attached no image: the texture list entry to apply (-1: none, the
// stored index is not an entry of a list of listCount), the texture mode
// (coordinates need an attached image: spherical instead), the tile factor
// and the colour source (the model's colour without a texture file).
struct TTerrainLook {
  int TextureIndex = -1;
  TTexGeneration TexGeneration = tgSpherical;
  int TileFactor = 10;
  bool UseModelColor = true;
};
struct TViewModelSettings;
TTerrainLook StoredTerrainLook(const TViewModelSettings& s, int listCount);

// ---- the window's sizes at a DPI (96 is the design)
// The settings panel: two separators of 6, nine 33-pixel buttons and 10.
int ViewerPanelWidth(int dpi);
// The toolbar's buttons: 33 x 29 docked, 23 x 22 when floating over a view
// too narrow for nine 33-pixel buttons, two separators and 4 pixels.
QSize ViewerToolButtonSize(int dpi, bool floating, int viewWidth);
}  // namespace plovit::viewer3d
