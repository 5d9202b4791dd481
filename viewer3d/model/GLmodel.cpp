#include "GLmodel.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "UtilStream.h"

namespace plovit::viewer3d {

void TModelMessagesApi::ShowError(const QString& text) { std::fprintf(stderr, "%s\n", qPrintable(text)); }
void TModelMessagesApi::ShowWarning(const QString& text) { std::fprintf(stderr, "%s\n", qPrintable(text)); }
bool TModelMessagesApi::AskYesNo(const QString&) { return true; }

bool T3DModel::KeepAfterOutOfMemory() {
  if (Messages) Messages->ShowError(Texts.SMsgOutOfMemory);
  CutShort = true;
  return Messages ? Messages->AskYesNo(Texts.SMsgKeepObjects) : true;
}

QStringList ReadViewerTextLines(const QString& fileName, bool& exists) {
  exists = QFileInfo(fileName).isFile();
  if (!exists) return {};
  QFile f(fileName);
  if (!f.open(QIODevice::ReadOnly)) {
    exists = false;
    return {};
  }
  TEncodingType enc = etANSI;
  QString text = DecodeFileBytes(f.readAll(), enc);
  if (text.isEmpty()) return {};
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(u'\r', u'\n');
  QStringList lines = text.split(u'\n');
  if (text.endsWith(u'\n')) lines.removeLast();
  return lines;
}

// ----------------------------------------------------------------- materials
QString TMaterialProperties::MaterialToString() const {
  return QString::asprintf("R%.1f - G%.1f - B%.1f - A%.1f", Vector.Red, Vector.Green, Vector.Blue,
                           Vector.Alpha);
}

TMaterial::TMaterial() {
  for (TMaterialProperties* p : {&Diffuse, &Ambient, &Specular, &Emission}) p->SetRGBA(192 / 255.f, 192 / 255.f, 192 / 255.f, 0);
}

TMaterialProperties& TMaterial::Param(TMaterialType t) {
  switch (t) {
    case mtAmbient: return Ambient;
    case mtSpecular: return Specular;
    case mtEmission: return Emission;
    default: return Diffuse;
  }
}

void TMaterial::CopyFrom(const TMaterial& s) {
  MaterialName = s.MaterialName;
  MaterialFile = s.MaterialFile;
  MatFileSaved = s.MatFileSaved;
  Diffuse = s.Diffuse;
  Ambient = s.Ambient;
  Specular = s.Specular;
  Emission = s.Emission;
  Shininess = s.Shininess;
  GenTexture = s.GenTexture;
  RasterWidth = s.RasterWidth;
  RasterHeight = s.RasterHeight;
  HasTexture = s.HasTexture;
  HasFaceColor = s.HasFaceColor;
  UseModelColor = s.UseModelColor;
  TestBgrInvCol = s.TestBgrInvCol;
  TexQuality = s.TexQuality;
  FactMultTex = s.FactMultTex;
  AllColor = s.AllColor;
  HasFaceColor = false;
  UseModelColor = false;
  if (!TextureActive()) {
    AllColor = Diffuse.Color();
    for (TMaterialProperties* p : {&Ambient, &Specular, &Emission}) p->SetRGBA(0, 0, 0, p->Vector.Alpha);
  }
}

bool TMaterial::LoadFromFile(TTextureStoreApi* store, const QString& fileName, bool setTexName) {
  QString name = fileName;
  HasTexture = store && store->AddTexureFile(name);
  int w = 0, h = 0;
  uint32_t gen = 0;
  if (HasTexture && store->GetTexture(name, gen, w, h)) {
    GenTexture = gen;
    RasterWidth = w;
    RasterHeight = h;
  } else {
    RasterWidth = RasterHeight = 0;
  }
  if (setTexName) MaterialName = QFileInfo(name).fileName();
  MaterialFile = name;
  if (RasterWidth == 0 || RasterHeight == 0) HasTexture = false;
  if (HasTexture && MatFileSaved.isEmpty()) MatFileSaved = MaterialFile;
  return HasTexture;
}

void TMaterial::ReloadTextureFile(TTextureStoreApi* store) {
  if (!HasTexture || !QFileInfo(MaterialFile).isFile()) return;
  QString name = MaterialFile;
  HasTexture = store && store->AddTexureFile(name);
  uint32_t gen = 0;
  int w = 0, h = 0;
  if (HasTexture && store->GetTexture(name, gen, w, h)) GenTexture = gen;
  RasterWidth = w;
  RasterHeight = h;
  if (w == 0 || h == 0) HasTexture = false;
}

void TMaterial::SetMaterialColor(TMaterialType t, uint8_t r, uint8_t g, uint8_t b) {
  Param(t).SetRGBA(r / 255.f, g / 255.f, b / 255.f, 1);
}
void TMaterial::SetMaterialColor(TMaterialType t, float r, float g, float b, float a) { Param(t).SetRGBA(r, g, b, a); }
void TMaterial::ChangeEnvColors(TColor value) {
  for (TMaterialProperties* p : {&Diffuse, &Ambient, &Specular, &Emission}) p->SetColor(value);
}

// --------------------------------------------------------------------- texts
void TText::AddFont(TFontStoreApi* fonts) {
  FontLoaded = false;
  if (!fonts) return;
  bool ok = false;
  if (!FontFile.isEmpty())
    ok = fonts->AddFontFileInit(FontName, FontFile);
  else if (!FontName.isEmpty())
    ok = fonts->AddFontNameInit(FontName);
  if (ok) fonts->AddUsedText(FontName, TextStr);
}

void TText::SetSize(TFontStoreApi* fonts) {
  if (!FontLoaded) return;
  if (!fonts || !fonts->GetTextSize(FontName, TextStr, FontWidth, FontHeight, FontDevX, FontDevY))
    FontLoaded = false;
}

// ------------------------------------------------------------------- objects
T3DObject::T3DObject() = default;

void T3DObject::GrowVerts() {
  if (IdxVertex >= VertexCount) {
    VertexCount += 500;
    Verts.resize(size_t(VertexCount));
  }
}
void T3DObject::AddVertex(float x, float y, float z) {
  GrowVerts();
  Verts[size_t(IdxVertex++)] = {x, y, z};
}
void T3DObject::AddVertex(float x, float y, float z, float tx, float ty) {
  GrowVerts();
  if (TexVerts.size() < size_t(VertexCount)) TexVerts.resize(size_t(VertexCount));
  TexVerts[size_t(IdxVertex)] = {tx, ty};
  Verts[size_t(IdxVertex++)] = {x, y, z};
  TexVertexCount = IdxVertex;
}
void T3DObject::AddVertex(float x, float y, float z, TByteColor c) {
  GrowVerts();
  if (PointsColor.size() < size_t(VertexCount)) PointsColor.resize(size_t(VertexCount));
  PointsColor[size_t(IdxVertex)] = c;
  Verts[size_t(IdxVertex++)] = {x, y, z};
}
int T3DObject::FindVertex(float x, float y, float z) const {
  for (int i = IdxVertex - 1; i >= 0; --i)
    if (SameVect(Verts[size_t(i)], x, y, z)) return i;
  return -1;
}
bool TVertexGrid::CellOf(float x, float y, float z, TKey& key) {
  // A vertex that is not finite matches nothing, as in the plain search.
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) return false;
  auto cell = [](float v) {
    return int64_t(std::clamp(std::floor(double(v) * 5e5), -4e18, 4e18));
  };
  key = {cell(x), cell(y), cell(z)};
  return true;
}

size_t TVertexGrid::THash::operator()(const TKey& k) const {
  auto mix = [](uint64_t x) {  // splitmix64's finaliser
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
  };
  return size_t(mix(uint64_t(k.X) + mix(uint64_t(k.Y) + mix(uint64_t(k.Z)))));
}

int TVertexGrid::Find(const std::vector<TVector3D>& verts, float x, float y, float z) const {
  TKey c;
  if (!CellOf(x, y, z, c)) return -1;
  // A match lies less than half a cell away on each axis (give or take the
  // rounding of the cell's product): the cells of that reach, one or two a
  // side of the point's own, are the only ones tried.
  const auto reach = [](float v, int64_t own, int64_t& lo, int64_t& hi) {
    const double u = double(v) * 5e5, m = 0.5 + 1e-15 * std::fabs(u) + 1e-12;
    lo = std::max(own - 1, int64_t(std::clamp(std::floor(u - m), -4e18, 4e18)));
    hi = std::min(own + 1, int64_t(std::clamp(std::floor(u + m), -4e18, 4e18)));
  };
  int64_t x0, x1, y0, y1, z0, z1;
  reach(x, c.X, x0, x1);
  reach(y, c.Y, y0, y1);
  reach(z, c.Z, z0, z1);
  int best = -1;
  for (int64_t cx = x0; cx <= x1; ++cx)
    for (int64_t cy = y0; cy <= y1; ++cy)
      for (int64_t cz = z0; cz <= z1; ++cz) {
        const auto it = FCells.find({cx, cy, cz});
        if (it == FCells.end()) continue;
        for (int i : it->second)
          if (i > best && size_t(i) < verts.size() && SameVect(verts[size_t(i)], x, y, z)) best = i;
      }
  return best;
}

void TVertexGrid::Add(const TVector3D& v, int index) {
  TKey c;
  if (CellOf(v.X, v.Y, v.Z, c)) FCells[c].push_back(index);
}

int T3DObject::AddFindVertex(float x, float y, float z, TVertexGrid& grid) {
  const int i = grid.Find(Verts, x, y, z);
  if (i >= 0) return i;
  AddVertex(x, y, z);
  grid.Add(Verts[size_t(IdxVertex - 1)], IdxVertex - 1);
  return IdxVertex - 1;
}

int T3DObject::AddFindVertex(float x, float y, float z) {
  const int i = FindVertex(x, y, z);
  if (i >= 0) return i;
  AddVertex(x, y, z);
  return IdxVertex - 1;
}
void T3DObject::AddFace2(int i1, int i2, TByteColor c) {
  if (size_t(IdxFaces2) >= Faces2.size()) {
    LineCount += 500;
    Faces2.resize(size_t(LineCount));
  }
  Faces2[size_t(IdxFaces2++)] = {{i1, i2}, c};
}
void T3DObject::AddFace3(int i1, int i2, int i3, TByteColor c) {
  if (size_t(IdxFaces3) >= Faces3.size()) {
    FaceCount = IdxFaces3 + 500;
    Faces3.resize(size_t(FaceCount));
  }
  Faces3[size_t(IdxFaces3++)] = {{i1, i2, i3}, c};
}
void T3DObject::AddFace4(int i1, int i2, int i3, int i4, TByteColor c) {
  if (size_t(IdxFaces4) >= Faces4.size()) {
    FaceCount = IdxFaces4 + 500;
    Faces4.resize(size_t(FaceCount));
  }
  Faces4[size_t(IdxFaces4++)] = {{i1, i2, i3, i4}, c};
}
void T3DObject::FixLengthVerts() {
  VertexCount = IdxVertex;
  Verts.resize(size_t(VertexCount));
  if (!TexVerts.empty()) TexVerts.resize(size_t(VertexCount));
}
void T3DObject::FixLengthPoints() {
  FixLengthVerts();
  PointsColor.resize(size_t(VertexCount));
}
void T3DObject::FixLengthFaces2() {
  LineCount = IdxFaces2;
  Faces2.resize(size_t(LineCount));
}
void T3DObject::FixLengthFaces3() {
  FaceCount = IdxFaces3;
  Faces3.resize(size_t(FaceCount));
}
void T3DObject::FixLengthFaces4() {
  FaceCount = IdxFaces4;
  Faces4.resize(size_t(FaceCount));
}

void T3DObject::SetMinMaxVerts() {
  MinVector = MaxVector = MidVector = {};
  LastZmin = 0;
  const int n = std::min<int>(VertexCount, int(Verts.size()));
  if (n <= 0) return;
  MinVector = MaxVector = Verts[0];
  for (int i = 1; i < n; ++i) {
    const TVector3D& v = Verts[size_t(i)];
    MinVector = {std::min(MinVector.X, v.X), std::min(MinVector.Y, v.Y), std::min(MinVector.Z, v.Z)};
    MaxVector = {std::max(MaxVector.X, v.X), std::max(MaxVector.Y, v.Y), std::max(MaxVector.Z, v.Z)};
  }
  MidVector = SubVect(MaxVector, MinVector);
  LastZmin = MinVector.Z;
}

void T3DObject::PurgeVerts() {
  if (FaceCount <= 0 || VertexCount <= 1) return;
  const int n = std::min<int>(VertexCount, int(Verts.size()));
  // Each vertex becomes a copy of the last earlier kept vertex that matches
  // it; a vertex that matches none is kept.
  std::vector<int> copyOf(static_cast<size_t>(n), -1);
  TVertexGrid kept;
  for (int j = 0; j < n; ++j) {
    const TVector3D& v = Verts[size_t(j)];
    copyOf[size_t(j)] = kept.Find(Verts, v.X, v.Y, v.Z);
    if (copyOf[size_t(j)] == -1) kept.Add(v, j);
  }
  std::vector<int> newPos(static_cast<size_t>(n));
  int k = 0;
  for (int i = 0; i < n; ++i) {
    if (copyOf[size_t(i)] == -1) {
      Verts[size_t(k)] = Verts[size_t(i)];
      newPos[size_t(i)] = k++;
    } else {
      newPos[size_t(i)] = newPos[size_t(copyOf[size_t(i)])];
    }
  }
  VertexCount = IdxVertex = k;
  Verts.resize(size_t(k));
  auto renum = [&](int32_t& v) {
    if (v >= 0 && v < n) v = newPos[size_t(v)];
  };
  if (ShapeMode == smTriangles) {
    for (TFace3& f : Faces3)
      for (int32_t& v : f.VertIndex) renum(v);
  } else if (ShapeMode == smQuads) {
    if (LineCount > 0)
      for (TFace2& f : Faces2)
        for (int32_t& v : f.VertIndex) renum(v);
    for (TFace4& f : Faces4)
      for (int32_t& v : f.VertIndex) renum(v);
  }
}

void T3DObject::AdjustNormals() {
  if (HasNormals || FaceCount <= 0 || VertexCount <= 0) return;
  if (ShapeMode != smTriangles && ShapeMode != smQuads) return;
  const size_t n = std::min<size_t>(size_t(VertexCount), Verts.size());
  Normals.assign(n, TVector3D{});
  std::vector<int> uses(n, 0);
  auto ok = [&](int i) { return i >= 0 && size_t(i) < n; };
  auto add = [&](int i, const TVector3D& f) {
    Normals[size_t(i)] = AddVect(Normals[size_t(i)], f);
    ++uses[size_t(i)];
  };
  if (ShapeMode == smTriangles) {
    const size_t m = std::min<size_t>(size_t(FaceCount), Faces3.size());
    for (size_t k = 0; k < m; ++k) {
      const auto& [a, b, c] = Faces3[k].VertIndex;
      if (!ok(a) || !ok(b) || !ok(c)) continue;
      const TVector3D f = CrossVect(SubVect(Verts[size_t(a)], Verts[size_t(c)]), SubVect(Verts[size_t(c)], Verts[size_t(b)]));
      add(a, f), add(b, f), add(c, f);
    }
  } else {
    const size_t m = std::min<size_t>(size_t(FaceCount), Faces4.size());
    for (size_t k = 0; k < m; ++k) {
      const auto& [a, b, c, d] = Faces4[k].VertIndex;
      if (!ok(a) || !ok(b) || !ok(c) || !ok(d)) continue;
      const TVector3D& A = Verts[size_t(a)];
      const TVector3D& B = Verts[size_t(b)];
      const TVector3D& C = Verts[size_t(c)];
      const TVector3D& D = Verts[size_t(d)];
      const TVector3D f = AddVect(CrossVect(SubVect(A, D), SubVect(D, B)), CrossVect(SubVect(D, C), SubVect(C, B)));
      add(a, f), add(b, f), add(c, f), add(d, f);
    }
  }
  for (size_t i = 0; i < n; ++i) {
    if (uses[i] == 0) continue;
    TVector3D v = Normals[i];
    DivVect(Normals[i], v, -float(uses[i]));
    if (VectLength(Normals[i]) > 1e-6f) NormalizeVect(Normals[i]);
  }
  HasNormals = Normals.size() > 1;
}

void T3DObject::MoveAndScale(double tx, double ty, double tz, double sc) {
  if (IsMoved || VertexCount <= 0 || Verts.empty()) return;
  auto mv = [&](TVector3D& v) {
    v = {float((v.X + tx) * sc), float((v.Y + ty) * sc), float((v.Z + tz) * sc)};
  };
  for (TVector3D& v : Verts) mv(v);
  if (ShapeMode == smTexts) {
    Text.Height *= sc;
    Text.LngTxt *= sc;
    Text.SetThickness(Text.Thickness() * sc);
  }
  mv(MinVector);
  mv(MaxVector);
  LastZmin = MinVector.Z;
  MidVector = SubVect(MaxVector, MinVector);
  IsMoved = true;
}

void T3DObject::AdjustZmin(double zscale) { LastZmin = MinVector.Z * zscale; }

int T3DObject::GetNoOfPoints() const { return ShapeMode == smSplines || ShapeMode == smSurface ? 0 : VertexCount; }
int T3DObject::GetNoOfCtrPts() const { return ShapeMode == smSplines || ShapeMode == smSurface ? VertexCount : 0; }
int T3DObject::GetNoOfLines() const {
  if (ShapeMode == smLines && VertexCount > 1) return VertexCount - 1;
  if (ShapeMode == smQuads) return LineCount;
  return 0;
}

// --------------------------------------------------------------------- model
T3DModel::T3DModel() = default;
T3DModel::~T3DModel() { Clear(); }

void T3DModel::Clear() {
  Objects.clear();
  SelObjIdx.clear();
  ObjsSelected = false;
}

T3DObject* T3DModel::AddObject() {
  Objects.push_back(std::make_unique<T3DObject>());
  return Objects.back().get();
}

void T3DModel::SetZScale(double v) {
  FZScale = v <= 0 ? 1e-8 : v;
  for (auto& o : Objects) o->AdjustZmin(FZScale);
}

void T3DModel::DeleteObject(int index) {
  if (index < 0 || index >= ObjectCount()) return;
  Objects.erase(Objects.begin() + index);
  // Positions after it moved down; the selection is rebuilt without it.
  std::vector<int> sel;
  for (int i : SelObjIdx)
    if (i != index) sel.push_back(i > index ? i - 1 : i);
  SelObjIdx = sel;
  ObjsSelected = !SelObjIdx.empty();
  if (Objects.empty()) SetMoveAndScaleParam();
}

void T3DModel::DeleteObjects(bool fromAll) {
  if (fromAll) {
    for (int i = ObjectCount() - 1; i >= 0; --i) DeleteObject(i);
  } else {
    // By their positions, the last first: a name looked up again could find
    // another object whose name differs only in letter case.
    std::vector<int> at = SelObjIdx;
    std::sort(at.begin(), at.end());
    at.erase(std::unique(at.begin(), at.end()), at.end());
    SelObjIdx.clear();
    for (auto i = at.rbegin(); i != at.rend(); ++i) DeleteObject(*i);
  }
  ClearSelection();
}

void T3DModel::AddObjectToSelection(int index) {
  if (index < 0 || index >= ObjectCount()) return;
  if (std::find(SelObjIdx.begin(), SelObjIdx.end(), index) != SelObjIdx.end()) return;
  SelObjIdx.push_back(index);
  Objects[size_t(index)]->Selected = true;
  ObjsSelected = true;
}
void T3DModel::SelectAll() {
  ClearSelection();
  for (int i = 0; i < ObjectCount(); ++i) AddObjectToSelection(i);
}
void T3DModel::ClearSelection() {
  for (auto& o : Objects) o->Selected = false;
  SelObjIdx.clear();
  ObjsSelected = false;
}
T3DObject* T3DModel::GetObjectSelected(int index) const {
  if (index < 0 || index >= CountSelObj()) return nullptr;
  const int i = SelObjIdx[size_t(index)];
  return i >= 0 && i < ObjectCount() ? Objects[size_t(i)].get() : nullptr;
}
T3DObject* T3DModel::Select(int index) {
  if (index < 0 || index >= ObjectCount()) return nullptr;
  Objects[size_t(index)]->Selected = true;
  return Objects[size_t(index)].get();
}
std::vector<T3DObject*> T3DModel::SelSet(bool fromAll) const {
  std::vector<T3DObject*> r;
  if (fromAll) {
    for (auto& o : Objects) r.push_back(o.get());
  } else {
    for (int k = 0; k < CountSelObj(); ++k)
      if (T3DObject* o = GetObjectSelected(k)) r.push_back(o);
  }
  return r;
}
void T3DModel::Visible(bool fromAll, bool value) {
  for (T3DObject* o : SelSet(fromAll)) o->Visible = value;
}
int T3DModel::FindObjectIdx(const QString& name) const {
  for (int i = 0; i < ObjectCount(); ++i)
    if (Objects[size_t(i)]->ObjectName.compare(name, Qt::CaseInsensitive) == 0) return i;
  return -1;
}
T3DObject* T3DModel::FindObject(const QString& name) const {
  const int i = FindObjectIdx(name);
  return i < 0 ? nullptr : Objects[size_t(i)].get();
}
bool T3DModel::HasBreakLinesToHide() const {
  for (auto& o : Objects)
    if (o->Visible && o->ObjectName.startsWith(QStringLiteral("Line"))) return true;
  return false;
}
void T3DModel::HideBreakLines() {
  for (auto& o : Objects)
    if (o->ObjectName.startsWith(QStringLiteral("Line"))) o->Visible = false;
}

namespace {
template <class T, class G>
bool SharedValue(const std::vector<T3DObject*>& set, T& value, G get) {
  if (set.empty()) return false;
  value = get(set.front());
  for (size_t i = 1; i < set.size(); ++i)
    if (!(get(set[i]) == value)) return false;
  return true;
}
}  // namespace

bool T3DModel::GetSelectedRenderMode(bool fromAll, TRenderMode& v) const {
  return SharedValue(SelSet(fromAll), v, [](T3DObject* o) { return o->RenderMode; });
}
bool T3DModel::GetSelectedRenderSide(bool fromAll, TRenderSide& v) const {
  return SharedValue(SelSet(fromAll), v, [](T3DObject* o) { return o->RenderSide; });
}
bool T3DModel::GetSelectedMaterialTexFileName(bool fromAll, QString& v) const {
  return SharedValue(SelSet(fromAll), v, [](T3DObject* o) { return QFileInfo(o->Material.MaterialFile).fileName(); });
}
bool T3DModel::GetSelectedMaterialTexActive(bool fromAll, bool& v) const {
  return SharedValue(SelSet(fromAll), v, [](T3DObject* o) { return o->Material.TextureActive(); });
}
bool T3DModel::GetSelectedMaterialTexGeneration(bool fromAll, TTexGeneration& v) const {
  return SharedValue(SelSet(fromAll), v, [](T3DObject* o) { return o->Material.TexGeneration; });
}
bool T3DModel::GetSelectedMaterialFactMultTex(bool fromAll, int& v) const {
  return SharedValue(SelSet(fromAll), v, [](T3DObject* o) { return int(o->Material.FactMultTex); });
}
bool T3DModel::GetSelectedMaterialUseModelColor(bool fromAll, bool& v) const {
  return SharedValue(SelSet(fromAll), v, [](T3DObject* o) { return o->Material.UseModelColor; });
}
bool T3DModel::GetSelectedMaterialHasFaceColor(bool fromAll, bool& v) const {
  return SharedValue(SelSet(fromAll), v, [](T3DObject* o) { return o->Material.HasFaceColor; });
}
void T3DModel::SetSelectedRenderMode(bool fromAll, TRenderMode v) {
  for (T3DObject* o : SelSet(fromAll)) o->RenderMode = v;
}
void T3DModel::SetSelectedRenderSide(bool fromAll, TRenderSide v) {
  for (T3DObject* o : SelSet(fromAll)) o->RenderSide = v;
}
void T3DModel::SetSelectedMaterialTexGeneration(bool fromAll, TTexGeneration v) {
  for (T3DObject* o : SelSet(fromAll)) o->Material.TexGeneration = v;
}
void T3DModel::SetSelectedMaterialFactMultTex(bool fromAll, int v) {
  for (T3DObject* o : SelSet(fromAll)) o->Material.FactMultTex = v;
}
void T3DModel::SetSelectedMaterialHasFaceColor(bool fromAll, bool v) {
  for (T3DObject* o : SelSet(fromAll)) o->Material.HasFaceColor = v;
}
void T3DModel::SetSelectedMaterialUseModelColor(bool fromAll, bool use, bool changeEnv) {
  for (T3DObject* o : SelSet(fromAll)) {
    TMaterial& m = o->Material;
    if (!use && !m.HasTexture) continue;
    m.UseModelColor = use;
    if (changeEnv) m.ChangeEnvColors(use ? clBlack : clSilver);
  }
}

int T3DModel::GetNoOfObjects(bool vis) const {
  int n = 0;
  for (auto& o : Objects) n += !vis || o->Visible;
  return n;
}
#define PLOVIT_VIEWER_SUM(NAME)                          \
  int T3DModel::NAME(bool vis) const {                   \
    int n = 0;                                           \
    for (auto& o : Objects)                              \
      if (!vis || o->Visible) n += o->NAME();            \
    return n;                                            \
  }
PLOVIT_VIEWER_SUM(GetNoOfPoints)
PLOVIT_VIEWER_SUM(GetNoOfCtrPts)
PLOVIT_VIEWER_SUM(GetNoOfFaces)
PLOVIT_VIEWER_SUM(GetNoOfLines)
#undef PLOVIT_VIEWER_SUM
int T3DModel::GetNoOfTexts(bool vis) const {
  int n = 0;
  for (auto& o : Objects) n += (!vis || o->Visible) && o->ShapeMode == smTexts;
  return n;
}
bool T3DModel::HasTexturesOrFonts() const {
  for (auto& o : Objects)
    if (o->Material.HasTexture || o->HasText) return true;
  return false;
}

void T3DModel::AdjustAllNormals() {
  for (auto& o : Objects) o->AdjustNormals();
}

void T3DModel::ReloadObjTextureFile() {
  for (auto& o : Objects) o->Material.ReloadTextureFile(Textures);
}

void T3DModel::ReloadObjFontFile() {
  if (Fonts) Fonts->ClearAll();
  for (auto& o : Objects)
    if (o->ShapeMode == smTexts) o->Text.AddFont(Fonts);
  CreateTextFonts();
}

void T3DModel::CreateTextFonts() {
  if (!Fonts || !Fonts->CreateFonts()) return;
  for (auto& o : Objects) {
    if (o->ShapeMode != smTexts) continue;
    uint32_t base = 0;
    if (!Fonts->GetBaseFont(o->Text.FontName, base)) continue;
    o->Text.BaseFont = base;
    o->Text.FontLoaded = true;
    o->HasText = true;
    o->Text.SetSize(Fonts);
  }
}

void T3DModel::SetMoveAndScaleParam() {
  if (Objects.empty()) {
    FIsTransfCalculated = false;
    return;
  }
  if (FIsTransfCalculated) return;
  double mn[3], mx[3];
  bool any = false;
  for (auto& o : Objects) {
    if (o->VertexCount <= 0 || o->Verts.empty()) continue;
    if (o->ShapeMode == smTriangles && o->VertexCount < 3) continue;
    const double a[3] = {o->MinVector.X, o->MinVector.Y, o->MinVector.Z};
    const double b[3] = {o->MaxVector.X, o->MaxVector.Y, o->MaxVector.Z};
    for (int k = 0; k < 3; ++k) {
      mn[k] = any ? std::min(mn[k], a[k]) : a[k];
      mx[k] = any ? std::max(mx[k], b[k]) : b[k];
    }
    any = true;
  }
  // Objects without vertices give no extent: the transform stays the identity
  // and is fitted by the next load that brings vertices.
  if (!any) return;
  FIsTransfCalculated = true;
  float sx = float(mx[0] - mn[0]), sy = float(mx[1] - mn[1]);
  const float sz = float(mx[2] - mn[2]);
  if (std::fabs(sx) <= 1e-6f && std::fabs(sy) <= 1e-6f) sx = sy = 1;
  MoveVect = {float(-(mn[0] + sx / 2.0)), float(-(mn[1] + sy / 2.0)), float(-(mn[2] + sz / 2.0))};
  FactScale = 9.0 / std::max(sx, sy);
}

void T3DModel::MoveAndScaleAll() {
  if (!FIsTransfCalculated) return;
  for (auto& o : Objects) o->MoveAndScale(MoveVect.X, MoveVect.Y, MoveVect.Z, FactScale);
  if (UseAxesPnt) AxesPoint = {float((AxesPoint.X + MoveVect.X) * FactScale), float((AxesPoint.Y + MoveVect.Y) * FactScale),
                               float((AxesPoint.Z + MoveVect.Z) * FactScale)};
  if (ZGridInZero) ZGrid = (ZGrid + MoveVect.Z) * FactScale;
}

}  // namespace plovit::viewer3d
