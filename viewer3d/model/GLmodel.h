// The model the 3D viewer shows: objects with their geometry, material and
// 3D text, the readers that fill it (model view file, volume view file, 3DS)
// and the move-and-scale that fits the model into the 9-unit view box.
// Coordinates inside objects are singles; readers compute in doubles.
#pragma once
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "GLvectors.h"
#include "Transforms.h"
#include "ViewerStores.h"

namespace plovit::viewer3d {

using TVertexIndex2 = std::array<int32_t, 2>;
using TVertexIndex3 = std::array<int32_t, 3>;
using TVertexIndex4 = std::array<int32_t, 4>;
struct TFace2 {
  TVertexIndex2 VertIndex{};
  TByteColor Color;
};
struct TFace3 {
  TVertexIndex3 VertIndex{};
  TByteColor Color;
};
struct TFace4 {
  TVertexIndex4 VertIndex{};
  TByteColor Color;
};

enum TShapeMode { smPoints, smLines, smSplines, smTriangles, smQuads, smSurface, smTexts };
enum TRenderMode { rmFaces, rmFacesAndLines, rmLines, rmPoints };
enum TRenderSide { rfFront, rfBack, rfFrontAndBack };
enum TTexGeneration { tgSpherical, tgTile, tgStretch, tgCenter, tgCoordinates };
enum TTexQuality { tqLow, tqMid, tqHigh };
enum TMaterialType { mtDiffuse, mtAmbient, mtSpecular, mtEmission };

class TMaterialProperties {
 public:
  TVector4f Vector;
  TColor Color() const { return Vector4fToColor(Vector); }
  void SetColor(TColor c) { Vector = ColorToVector4f(c, Vector.Alpha); }
  void SetRGBA(float r, float g, float b, float a) { Vector = {r, g, b, a}; }
  QString MaterialToString() const;
};

struct TViewerContext;

class TMaterial {
 public:
  TMaterial();
  QString MaterialName, MaterialFile, MatFileSaved;
  uint32_t GenTexture = 0;
  bool HasTexture = false, DisableTexture = false, HasFaceColor = false, UseModelColor = false,
       TestBgrInvCol = false;
  TTexGeneration TexGeneration = tgSpherical;
  TTexQuality TexQuality = tqHigh;
  int32_t FactMultTex = 10;
  TMaterialProperties Diffuse, Ambient, Specular, Emission;
  TColor AllColor = clSilver;
  int32_t RasterWidth = 0, RasterHeight = 0;
  float Shininess = 25, Transparency = 0;

  void CopyFrom(const TMaterial& src);
  bool LoadFromFile(TTextureStoreApi* store, const QString& fileName, bool setTexName);
  // After the rendering context was made anew: the texture registered again.
  void ReloadTextureFile(TTextureStoreApi* store);
  void SetMaterialColor(TMaterialType t, TColor c) { Param(t).SetRGBA(ColorToVector4f(c, 1).Red, ColorToVector4f(c, 1).Green, ColorToVector4f(c, 1).Blue, 1); }
  void SetMaterialColor(TMaterialType t, uint8_t r, uint8_t g, uint8_t b);
  void SetMaterialColor(TMaterialType t, float r, float g, float b, float alpha);
  void ChangeEnvColors(TColor value);
  bool TextureActive() const { return HasTexture && !DisableTexture; }
  TMaterialProperties& Param(TMaterialType t);
};

class TText {
 public:
  QString TextStr, FontName = QStringLiteral("Arial"), FontFile = QStringLiteral("Arial.ttf");
  double RotationX = 0, RotationY = 0, RotationZ = 0;  // degrees
  double DirBackZ = 1, LngTxt = 1, Height = 1;
  int32_t FlagMirror = 0;
  TByteColor ByteColor;
  uint32_t BaseFont = 0;
  double FontWidth = 0, FontHeight = 0, FontDevX = 0, FontDevY = 0;
  bool FontLoaded = false;

  double Thickness() const { return FThickness; }
  void SetThickness(double t) {
    FThickness = t;
    FHasThickness = std::fabs(t) >= 1e-8;
  }
  bool HasThickness() const { return FHasThickness; }
  void AddFont(TFontStoreApi* fonts);
  void SetSize(TFontStoreApi* fonts);
  bool FontFileIsLoaded(const TFontStoreApi* fonts) const {
    return FontLoaded || (!FontName.isEmpty() && fonts && fonts->HasFont(FontName));
  }

 private:
  double FThickness = 0;
  bool FHasThickness = false;
};

// Finds the vertices of one object that lie within the merging tolerance of
// a point through cells twice the tolerance wide, so that merging a big mesh
// does not compare every vertex with every other. It knows only the vertices
// registered with it: use one while an object's vertices are added through it.
class TVertexGrid {
 public:
  // The largest registered index whose vertex matches (SameVect), else -1.
  int Find(const std::vector<TVector3D>& verts, float x, float y, float z) const;
  void Add(const TVector3D& v, int index);

 private:
  struct TKey {
    int64_t X, Y, Z;
    bool operator==(const TKey&) const = default;
  };
  struct THash {
    size_t operator()(const TKey& k) const;
  };
  static bool CellOf(float x, float y, float z, TKey& key);
  std::unordered_map<TKey, std::vector<int>, THash> FCells;
};

class T3DObject {
 public:
  T3DObject();
  bool Visible = true;
  QString ObjectName;
  TText Text;
  TMaterial Material;
  TTransformList TransformList;
  int32_t IdxVertex = 0, IdxFaces2 = 0, IdxFaces3 = 0, IdxFaces4 = 0;
  int32_t VertexCount = 0, TexVertexCount = 0, LineCount = 0, FaceCount = 0;
  int32_t KnotCount = 0, UKnotCount = 0, VKnotCount = 0, SplDgr = 3;
  TVector3D MaxVector, MinVector, MidVector;
  double LastZmin = 0;
  bool Selected = false;
  TRenderMode RenderMode = rmFaces;
  TRenderSide RenderSide = rfFront;
  TShapeMode ShapeMode = smTriangles;
  bool HasNormals = false, IsMoved = false, HasText = false;
  std::vector<TVector3D> Verts, Normals;
  std::vector<TVector2D> TexVerts;
  std::vector<float> Knots, UKnots, VKnots;
  std::vector<TFace2> Faces2;
  std::vector<TFace3> Faces3;
  std::vector<TFace4> Faces4;
  std::vector<TByteColor> PointsColor;

  void AddVertex(float x, float y, float z);
  void AddVertex(float x, float y, float z, float tx, float ty);
  void AddVertex(float x, float y, float z, TByteColor c);
  int FindVertex(float x, float y, float z) const;
  int AddFindVertex(float x, float y, float z);
  // The same through a grid that every vertex of this object was added to.
  int AddFindVertex(float x, float y, float z, TVertexGrid& grid);
  void AddFace2(int i1, int i2, TByteColor c);
  void AddFace3(int i1, int i2, int i3, TByteColor c);
  void AddFace4(int i1, int i2, int i3, int i4, TByteColor c);
  void FixLengthVerts();
  void FixLengthPoints();
  void FixLengthFaces2();
  void FixLengthFaces3();
  void FixLengthFaces4();
  void SetMinMaxVerts();
  void PurgeVerts();
  void AdjustNormals();
  void MoveAndScale(double tx, double ty, double tz, double sc);
  void AdjustZmin(double zscale);

  int GetNoOfPoints() const;
  int GetNoOfCtrPts() const;
  int GetNoOfFaces() const { return FaceCount; }
  int GetNoOfLines() const;

 private:
  void GrowVerts();
};

// The results of the last volume view file read (for the volume report).
struct TVolumeResults {
  int32_t VolCase = 0, VolPrismsPlus = 0, VolPrismsMinus = 0;
  std::array<double, 8> VolResults{};
};

class T3DModel {
 public:
  T3DModel();
  ~T3DModel();
  T3DModel(const T3DModel&) = delete;
  T3DModel& operator=(const T3DModel&) = delete;

  // What the readers use of the viewer (none: nothing shown, nothing loaded).
  TTextureStoreApi* Textures = nullptr;
  TFontStoreApi* Fonts = nullptr;
  TModelMessagesApi* Messages = nullptr;
  TModelTexts Texts;

  std::vector<std::unique_ptr<T3DObject>> Objects;
  std::vector<int> SelObjIdx;
  bool ObjsSelected = false;
  double ZGrid = 0;
  bool DrawGrid = false, ZGridInZero = false, DrawAxes = false, UseAxesPnt = false;
  TVector3D AxesPoint, MoveVect;
  double FactScale = 1, GridSpace = 0.5;
  int32_t HalfNumX = 10, HalfNumY = 10;
  TVolumeResults Volume;
  // The last read ran out of memory before the file's end: what is shown (the
  // objects read until then, if the user kept them) is not the whole file.
  bool CutShort = false;
  // The warnings of the last 3DS file read (version, dropped faces, short chunks).
  QStringList Warnings3DS;
  // Faces of the last model view file left out: they named no vertex.
  int DroppedFacesM3D = 0;

  int ObjectCount() const { return int(Objects.size()); }
  int CountSelObj() const { return int(SelObjIdx.size()); }
  T3DObject* Object(int i) const { return Objects[size_t(i)].get(); }
  bool IsTransfCalculated() const { return FIsTransfCalculated; }
  double ZScale() const { return FZScale; }
  void SetZScale(double v);

  void Clear();
  T3DObject* AddObject();
  void DeleteObject(int index);
  void DeleteObjects(bool fromAll);
  void AddObjectToSelection(int index);
  void SelectAll();
  void ClearSelection();
  T3DObject* GetObjectSelected(int index) const;
  T3DObject* Select(int index);
  void Visible(bool fromAll, bool value);
  T3DObject* FindObject(const QString& name) const;
  int FindObjectIdx(const QString& name) const;
  bool ObjectExists(const QString& name) const { return FindObjectIdx(name) >= 0; }
  bool HasBreakLinesToHide() const;
  void HideBreakLines();

  bool GetSelectedRenderMode(bool fromAll, TRenderMode& value) const;
  bool GetSelectedRenderSide(bool fromAll, TRenderSide& value) const;
  bool GetSelectedMaterialTexFileName(bool fromAll, QString& value) const;
  bool GetSelectedMaterialTexActive(bool fromAll, bool& value) const;
  bool GetSelectedMaterialTexGeneration(bool fromAll, TTexGeneration& value) const;
  bool GetSelectedMaterialFactMultTex(bool fromAll, int& value) const;
  bool GetSelectedMaterialUseModelColor(bool fromAll, bool& value) const;
  bool GetSelectedMaterialHasFaceColor(bool fromAll, bool& value) const;
  void SetSelectedRenderMode(bool fromAll, TRenderMode v);
  void SetSelectedRenderSide(bool fromAll, TRenderSide v);
  void SetSelectedMaterialTexGeneration(bool fromAll, TTexGeneration v);
  void SetSelectedMaterialFactMultTex(bool fromAll, int v);
  void SetSelectedMaterialHasFaceColor(bool fromAll, bool v);
  void SetSelectedMaterialUseModelColor(bool fromAll, bool useModelColor, bool changeEnvColor);

  int GetNoOfObjects(bool forVisible) const;
  int GetNoOfPoints(bool forVisible) const;
  int GetNoOfCtrPts(bool forVisible) const;
  int GetNoOfFaces(bool forVisible) const;
  int GetNoOfLines(bool forVisible) const;
  int GetNoOfTexts(bool forVisible) const;
  bool HasTexturesOrFonts() const;

  void AdjustAllNormals();
  // A reader ran out of memory: the message is shown and the user asked
  // whether to keep the objects read so far; the model is marked CutShort.
  // The reader then drops its unfinished object, or clears all when not kept.
  bool KeepAfterOutOfMemory();
  void ReloadObjTextureFile();
  void ReloadObjFontFile();
  void CreateTextFonts();
  void SetMoveAndScaleParam();
  void MoveAndScaleAll();

  // The readers (GLmodelM3D.cpp, GLmodel3DS.cpp).
  bool LoadFromM3DFile(const QString& fileName, TViewStatusApi* view, bool useNamePolyBrk,
                       bool& hasAtachImg);
  bool LoadFromM3DLines(const QStringList& lines, TViewStatusApi* view, bool useNamePolyBrk,
                        bool& hasAtachImg);
  bool LoadFromVolFile(const QString& fileName, TViewStatusApi* view);
  bool LoadFromVolLines(const QStringList& lines, TViewStatusApi* view);
  bool LoadFrom3DSFile(const QString& fileName);
  bool LoadFrom3DSBytes(const QByteArray& bytes);

 private:
  std::vector<T3DObject*> SelSet(bool fromAll) const;
  bool FIsTransfCalculated = false;
  double FZScale = 1;
};

// A text file of the viewer as lines: the mark decides the encoding, a file
// without one is read in the ANSI code page.
QStringList ReadViewerTextLines(const QString& fileName, bool& exists);

}  // namespace plovit::viewer3d
