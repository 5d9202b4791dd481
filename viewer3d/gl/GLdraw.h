// The drawing of a T3DModel in the fixed pipeline: every visible object
// under its selection name (its position + 1), its material and texture
// generation, the selection box, 3D text, the workspace grid and the axes
// icon. The faces of meshes are compiled once into display lists, made
// again only when the object's geometry, render mode, side or colours (the
// background among them) change, so that a frame does not walk big meshes.
#pragma once
#include <cstdint>
#include <map>

#include "GLmodel.h"

namespace plovit::viewer3d {

class TFontStoreApi;

// The background colour that contrasting compares with (black by default).
TByteColor DrawBackground();
void SetDrawBackground(TByteColor c);
// With active the current OpenGL clear colour becomes the background; else black.
void CaptureBackgroundColor(bool active);
// A colour equal to the background is turned into its inverse.
TByteColor ContrastColor(TByteColor c);
// The face colour rule: its own colour (contrasted when the material asks)
// with HasFaceColor, else the object colour.
TByteColor FaceColor(const TMaterial& m, TByteColor face, TByteColor object);
// The selection box's green.
TByteColor SelectionBoxColor();

class TModelDrawer {
 public:
  TModelDrawer() = default;
  ~TModelDrawer();
  TModelDrawer(const TModelDrawer&) = delete;
  TModelDrawer& operator=(const TModelDrawer&) = delete;

  // The render handler: draws the model in the current context.
  void DrawAll(T3DModel& model);
  // Forgets every compiled list (call with the context current, or after the
  // context died: then the names are only forgotten).
  void Invalidate(bool contextAlive);
  // Lists compiled since the start (for the tests: a still model compiles once).
  int Compilations() const { return FCompilations; }

 private:
  struct TCached {
    uint32_t List = 0;
    uint64_t Signature = 0;
  };
  void DrawObj(T3DModel& model, T3DObject& o, double zscale, int name);
  void DrawFacesCached(T3DObject& o, bool outline, float a, float b, uint64_t sig);
  std::map<const T3DObject*, TCached> FLists, FOutlines;
  int FCompilations = 0;
};

void ApplyMaterial(const TMaterial& m, double minX, double minY, double maxX, double maxY);
void ReleaseMaterial();
void DrawText3D(const TText& t, double xm, double ym, double zm);
void DrawSelectionBox(const T3DObject& o, double zscale);
void SetPolygonModes(const T3DObject& o);
// Saves the current matrix and multiplies the list's steps onto it when the
// list applies; answers whether it did, for the matching PopTransforms.
bool PushTransforms(const TTransformList& list);
void PopTransforms(bool pushed);
void DrawWorkspace(const T3DModel& m);
void DrawAxesIcon(const T3DModel& m);
void UpdateGridZ(T3DModel& m);

}  // namespace plovit::viewer3d
