#include "GLdraw.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <bit>
#include <cmath>

namespace plovit::viewer3d {

namespace {
TByteColor gBackground{0, 0, 0};

void Color(TByteColor c) { glColor3ub(c.Red, c.Green, c.Blue); }
TByteColor ObjectColor(const T3DObject& o) { return ColorToByteColor(o.Material.AllColor); }
void SetAllMaterialColors(TByteColor c) {
  const GLfloat v[4] = {c.Red / 255.f, c.Green / 255.f, c.Blue / 255.f, 1.f};
  for (GLenum p : {GL_DIFFUSE, GL_AMBIENT, GL_SPECULAR, GL_EMISSION}) glMaterialfv(GL_FRONT_AND_BACK, p, v);
}
void Planes(double sx, double sy) {
  const GLdouble s[4] = {sx, 0, 0, 1}, t[4] = {0, sy, 0, 1};
  glTexGendv(GL_S, GL_OBJECT_PLANE, s);
  glTexGendv(GL_T, GL_OBJECT_PLANE, t);
}
void AutoCoords(GLint mode) {
  glEnable(GL_TEXTURE_GEN_S);
  glEnable(GL_TEXTURE_GEN_T);
  glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, mode);
  glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, mode);
}
void Wrap(GLint w) {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, w);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, w);
}
void TilePlanes(const TMaterial& m, double f) {
  double kx = 1, ky = 1;
  if (m.RasterWidth > m.RasterHeight && m.RasterWidth > 0) ky = double(m.RasterHeight) / m.RasterWidth;
  if (m.RasterHeight > m.RasterWidth && m.RasterHeight > 0) kx = double(m.RasterWidth) / m.RasterHeight;
  if (f == 0) f = 10;
  Planes(10 / (kx * f), 10 / (ky * f));
}
int FaceCount3(const T3DObject& o) { return std::min<int>(o.FaceCount, int(o.Faces3.size())); }
int FaceCount4(const T3DObject& o) { return std::min<int>(o.FaceCount, int(o.Faces4.size())); }
int VertCount(const T3DObject& o) { return std::min<int>(o.VertexCount, int(o.Verts.size())); }
bool ValidIndex(const T3DObject& o, int i) { return i >= 0 && i < VertCount(o); }

// The texture offset (a, b) of an object's material (see DrawObj).
void TextureOffset(const T3DObject& o, float& a, float& b) {
  a = b = 0;
  const TMaterial& m = o.Material;
  if (!m.TextureActive()) return;
  const double minX = o.MinVector.X, minY = o.MinVector.Y;
  if (m.TexGeneration == tgStretch) {
    a = float(-minX);
    b = float(-minY);
  } else if (m.TexGeneration == tgCenter) {
    const double sx = o.MaxVector.X - minX, sy = o.MaxVector.Y - minY;
    const double cx = -(minX + sx / 2), cy = -(minY + sy / 2);
    const double r = m.RasterHeight > 0 ? double(m.RasterWidth) / m.RasterHeight : 1;
    if (sy > 0 && r >= sx / sy) {
      a = float(cx - sx / 2);
      b = float(cy - sx / (2 * r));
    } else {
      a = float(cx - r * sy / 2);
      b = float(cy - sy / 2);
    }
  }
}

uint64_t Mix(uint64_t h, uint64_t v) { return (h ^ v) * 1099511628211ULL; }
}  // namespace

TByteColor DrawBackground() { return gBackground; }
void SetDrawBackground(TByteColor c) { gBackground = c; }

void CaptureBackgroundColor(bool active) {
  if (!active) {
    gBackground = {0, 0, 0};
    return;
  }
  GLfloat c[4] = {0, 0, 0, 0};
  glGetFloatv(GL_COLOR_CLEAR_VALUE, c);
  gBackground = {uint8_t(c[0] * 255), uint8_t(c[1] * 255), uint8_t(c[2] * 255)};
}

TByteColor ContrastColor(TByteColor c) {
  if (c == gBackground) return {uint8_t(255 - c.Red), uint8_t(255 - c.Green), uint8_t(255 - c.Blue)};
  return c;
}

TByteColor FaceColor(const TMaterial& m, TByteColor face, TByteColor object) {
  if (!m.HasFaceColor) return object;
  return m.TestBgrInvCol ? ContrastColor(face) : face;
}

TByteColor SelectionBoxColor() {
  return gBackground == TByteColor{0, 255, 0} ? TByteColor{0, 128, 0} : TByteColor{0, 255, 0};
}

// -------------------------------------------------------------- materials
void ApplyMaterial(const TMaterial& m, double minX, double minY, double maxX, double maxY) {
  const TMaterialProperties* p[] = {&m.Ambient, &m.Diffuse, &m.Specular, &m.Emission};
  const GLenum e[] = {GL_AMBIENT, GL_DIFFUSE, GL_SPECULAR, GL_EMISSION};
  for (int i = 0; i < 4; ++i) {
    const GLfloat v[4] = {p[i]->Vector.Red, p[i]->Vector.Green, p[i]->Vector.Blue, p[i]->Vector.Alpha};
    glMaterialfv(GL_FRONT_AND_BACK, e[i], v);
  }
  glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, m.Shininess);
  if (m.UseModelColor) {
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
  }
  if (!m.TextureActive()) return;
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, m.GenTexture);
  const GLint mag = m.TexQuality == tqLow ? GL_NEAREST : GL_LINEAR;
  const GLint min = m.TexQuality == tqLow ? GL_NEAREST : m.TexQuality == tqMid ? GL_LINEAR : GL_LINEAR_MIPMAP_NEAREST;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
  double w = maxX - minX, h = maxY - minY;
  switch (m.TexGeneration) {
    case tgSpherical:
      AutoCoords(GL_SPHERE_MAP);
      Wrap(GL_REPEAT);
      TilePlanes(m, 10);
      break;
    case tgTile:
      AutoCoords(GL_OBJECT_LINEAR);
      Wrap(GL_REPEAT);
      TilePlanes(m, m.FactMultTex);
      break;
    case tgStretch:
      AutoCoords(GL_OBJECT_LINEAR);
      Wrap(GL_REPEAT);
      Planes(w != 0 ? 1 / w : 1, h != 0 ? 1 / h : 1);
      break;
    case tgCenter:
      if (w > 1e-12 && h > 1e-12) {
        const double r = m.RasterHeight > 0 ? double(m.RasterWidth) / m.RasterHeight : 1;
        if (r >= w / h)
          h = w / r;
        else
          w = h * r;
      } else {
        w = h = 1;
      }
      AutoCoords(GL_OBJECT_LINEAR);
      Wrap(GL_CLAMP);
      Planes(1 / w, 1 / h);
      break;
    case tgCoordinates:
      Wrap(GL_CLAMP);
      Planes(1, 1);
      break;
  }
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
}

void ReleaseMaterial() {
  glDisable(GL_TEXTURE_GEN_S);
  glDisable(GL_TEXTURE_GEN_T);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_COLOR_MATERIAL);
}

// -------------------------------------------------------------- texts
void DrawText3D(const TText& t, double xm, double ym, double zm) {
  if (!t.FontLoaded || t.TextStr.isEmpty()) return;
  const double sx = t.FontWidth > 0 ? t.LngTxt / t.FontWidth : 1;
  const double sy = t.FontHeight > 0 ? t.Height / t.FontHeight : 1;
  const double th = std::fabs(t.Thickness());
  const double sz = th < 1e-7 ? 1e-7 : th;
  glPushMatrix();
  glTranslated(xm, ym, zm);
  glRotated(t.RotationX, 1, 0, 0);
  glRotated(t.RotationY, 0, 1, 0);
  glRotated(t.RotationZ, 0, 0, t.DirBackZ);
  if (t.FlagMirror == 2 || t.FlagMirror == 6) glRotated(180, 0, 1, 0);
  if (t.FlagMirror == 4 || t.FlagMirror == 6) glRotated(180, 1, 0, 0);
  glTranslated(-t.LngTxt / 2, -t.Height / 2, th / 2);
  glScaled(sx, sy, sz);
  glTranslated(t.FontDevX, t.FontDevY, 0);
  Color(ContrastColor(t.ByteColor));
  glPushAttrib(GL_LIST_BIT);
  glListBase(t.BaseFont);
  const QString& s = t.TextStr;
  glCallLists(GLsizei(s.size()), GL_UNSIGNED_SHORT, s.utf16());
  glPopAttrib();
  glPopMatrix();
}

// -------------------------------------------------------------- boxes, modes
void DrawSelectionBox(const T3DObject& o, double zscale) {
  Color(SelectionBoxColor());
  glDisable(GL_COLOR_MATERIAL);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_LIGHTING);
  const TVector3D& n = o.MinVector;
  const TVector3D& x = o.MaxVector;
  const bool thin = x.X - n.X < 1e-6f || x.Y - n.Y < 1e-6f || x.Z - n.Z < 1e-6f;
  if (thin) glEnable(GL_LINE_SMOOTH);
  glPushMatrix();
  glScaled(1, 1, zscale);
  const float c[4][4][3] = {
      {{n.X, n.Y, n.Z}, {x.X, n.Y, n.Z}, {x.X, n.Y, x.Z}, {n.X, n.Y, x.Z}},
      {{x.X, n.Y, n.Z}, {x.X, x.Y, n.Z}, {x.X, x.Y, x.Z}, {x.X, n.Y, x.Z}},
      {{x.X, x.Y, n.Z}, {n.X, x.Y, n.Z}, {n.X, x.Y, x.Z}, {x.X, x.Y, x.Z}},
      {{n.X, x.Y, n.Z}, {n.X, n.Y, n.Z}, {n.X, n.Y, x.Z}, {n.X, x.Y, x.Z}},
  };
  for (const auto& strip : c) {
    glBegin(GL_LINE_STRIP);
    for (const auto& p : strip) glVertex3fv(p);
    glEnd();
  }
  glPopMatrix();
  glDisable(GL_LINE_SMOOTH);
  glEnable(GL_LIGHTING);
}

void SetPolygonModes(const T3DObject& o) {
  if (o.ShapeMode != smTriangles && o.ShapeMode != smQuads && o.ShapeMode != smSurface && o.ShapeMode != smTexts)
    return;
  switch (o.RenderMode) {
    case rmFaces:
    case rmFacesAndLines:
      if (o.RenderSide == rfFront) {
        glPolygonMode(GL_FRONT, GL_FILL);
        glPolygonMode(GL_BACK, GL_LINE);
      } else if (o.RenderSide == rfBack) {
        glPolygonMode(GL_BACK, GL_FILL);
        glPolygonMode(GL_FRONT, GL_LINE);
      } else {
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
      }
      break;
    case rmLines:
      glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
      break;
    case rmPoints:
      glPolygonMode(GL_FRONT_AND_BACK, GL_POINT);
      break;
  }
}

// -------------------------------------------------------------- grid and axes
void UpdateGridZ(T3DModel& m) {
  if (m.ZGridInZero) return;
  double low = 0;
  bool any = false;
  for (const auto& o : m.Objects) {
    low = any ? std::min(low, o->LastZmin) : o->LastZmin;
    any = true;
  }
  m.ZGrid = low - 0.0075;
}

// The window depth the grid is pushed back by: one and a half pixels of the
// grid plane's depth slope on the screen, plus 16 units of a 24-bit depth
// buffer; capped where the plane is seen edge-on.
static double GridDepthPush(const T3DModel& m) {
  GLdouble mv[16], pr[16];
  GLint vp[4];
  glGetDoublev(GL_MODELVIEW_MATRIX, mv);
  glGetDoublev(GL_PROJECTION_MATRIX, pr);
  glGetIntegerv(GL_VIEWPORT, vp);
  constexpr double kUnits = 16.0 / (1 << 24), kMax = 1.0 / 256;
  const double s = std::max(m.GridSpace, 1e-6), z = m.ZGrid;
  const double pts[3][2] = {{0, 0}, {s * std::max(m.HalfNumX, 1), 0}, {0, s * std::max(m.HalfNumY, 1)}};
  double w[3][3];
  for (int i = 0; i < 3; ++i)
    if (!gluProject(pts[i][0], pts[i][1], z, mv, pr, vp, &w[i][0], &w[i][1], &w[i][2])) return kMax;
  // The window depth of a plane is affine in the window's x and y.
  const double dx1 = w[1][0] - w[0][0], dy1 = w[1][1] - w[0][1], dz1 = w[1][2] - w[0][2];
  const double dx2 = w[2][0] - w[0][0], dy2 = w[2][1] - w[0][1], dz2 = w[2][2] - w[0][2];
  const double det = dx1 * dy2 - dx2 * dy1;
  if (std::abs(det) < 1e-9) return kMax;
  const double a = (dz1 * dy2 - dz2 * dy1) / det, b = (dx1 * dz2 - dx2 * dz1) / det;
  return std::min(kMax, 1.5 * (std::abs(a) + std::abs(b)) + kUnits);
}

void DrawWorkspace(const T3DModel& m) {
  if (!m.DrawGrid) return;
  // The grid lies in the plane of the model's lowest faces (or at 0), where
  // a surface on it must hide it. A line's depth is taken where the line
  // runs, a face's at the pixel's centre: on a slanting plane they differ by
  // up to a pixel's step of depth, so lines and faces would fight. The grid
  // is pushed back by that step (the plane's depth slope across one pixel)
  // and a few units of the depth buffer, as polygon offset does for faces.
  GLdouble projection[16];
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  const double push = GridDepthPush(m);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  // z/w in clip space + 2 × push: the window depth + push.
  const GLdouble bias[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 2 * push, 1};
  glLoadMatrixd(bias);
  glMultMatrixd(projection);
  glMatrixMode(GL_MODELVIEW);
  glDisable(GL_LIGHTING);
  glColor3ub(153, 153, 153);
  const double s = m.GridSpace, z = m.ZGrid;
  glBegin(GL_LINES);
  for (int i = -m.HalfNumX; i <= m.HalfNumX; ++i) {
    glVertex3d(i * s, -s * m.HalfNumY, z);
    glVertex3d(i * s, s * m.HalfNumY, z);
  }
  for (int j = -m.HalfNumY; j <= m.HalfNumY; ++j) {
    glVertex3d(-s * m.HalfNumX, j * s, z);
    glVertex3d(s * m.HalfNumX, j * s, z);
  }
  glEnd();
  glEnable(GL_LIGHTING);
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
}

namespace {
// A box from lo to hi as six quadrilaterals with their normals.
void Box(const float lo[3], const float hi[3]) {
  const float x0 = lo[0], y0 = lo[1], z0 = lo[2], x1 = hi[0], y1 = hi[1], z1 = hi[2];
  const struct {
    float n[3];
    float v[4][3];
  } f[] = {
      {{0, 0, -1}, {{x0, y0, z0}, {x0, y1, z0}, {x1, y1, z0}, {x1, y0, z0}}},
      {{0, 0, 1}, {{x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}}},
      {{0, -1, 0}, {{x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}}},
      {{0, 1, 0}, {{x0, y1, z0}, {x0, y1, z1}, {x1, y1, z1}, {x1, y1, z0}}},
      {{-1, 0, 0}, {{x0, y0, z0}, {x0, y0, z1}, {x0, y1, z1}, {x0, y1, z0}}},
      {{1, 0, 0}, {{x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1}}},
  };
  for (const auto& q : f)
    for (const auto& v : q.v) {
      glNormal3fv(q.n);
      glVertex3fv(v);
    }
}
// Axis a (0 X, 1 Y, 2 Z) with its other two axes b and c.
void AxisPoint(int a, float along, float u, float w, float out[3]) {
  const int b = (a + 1) % 3, c = (a + 2) % 3;
  out[a] = along;
  out[b] = u;
  out[c] = w;
}
void Arrow(int a) {
  float lo[3], hi[3];
  AxisPoint(a, 0.05f, -0.025f, -0.025f, lo);
  AxisPoint(a, 0.7f, 0.025f, 0.025f, hi);
  Box(lo, hi);
  // The pyramid: four sides, each a quadrilateral with its tip repeated.
  const float q[4][2] = {{-0.05f, -0.05f}, {0.05f, -0.05f}, {0.05f, 0.05f}, {-0.05f, 0.05f}};
  float tip[3];
  AxisPoint(a, 1.0f, 0, 0, tip);
  for (int i = 0; i < 4; ++i) {
    float p1[3], p2[3], n[3];
    AxisPoint(a, 0.7f, q[i][0], q[i][1], p1);
    AxisPoint(a, 0.7f, q[(i + 1) % 4][0], q[(i + 1) % 4][1], p2);
    AxisPoint(a, 0.05f, (q[i][0] + q[(i + 1) % 4][0]) * 3, (q[i][1] + q[(i + 1) % 4][1]) * 3, n);
    for (const float* v : {p1, p2, tip, tip}) {
      glNormal3fv(n);
      glVertex3fv(v);
    }
  }
}
// A stroke of a letter: a flat quadrilateral of width 0.03 from (u0, v0) to
// (u1, v1) in the plane of axes a (along) and p (across).
void Stroke(int a, int p, float u0, float v0, float u1, float v1) {
  const float du = u1 - u0, dv = v1 - v0, l = std::sqrt(du * du + dv * dv);
  const float nu = -dv / l * 0.015f, nv = du / l * 0.015f;
  const float pts[4][2] = {{u0 + nu, v0 + nv}, {u0 - nu, v0 - nv}, {u1 - nu, v1 - nv}, {u1 + nu, v1 + nv}};
  float n[3] = {0, 0, 0};
  n[3 - a - p] = 1;
  for (const auto& s : pts) {
    float v[3] = {0, 0, 0};
    v[a] = s[0];
    v[p] = s[1];
    glNormal3fv(n);
    glVertex3fv(v);
  }
}
void Letter(int a) {
  const int p = a == 2 ? 0 : 1 - a;  // X and Y lie in the XY plane, Z in XZ
  const float s = a == 1 ? -1.f : 1.f;  // across the axis, away from the other arrow
  const float u0 = 1.05f, u1 = 1.25f;
  if (a == 0) {  // X
    Stroke(a, p, u0, -0.1f * s, u1, 0.1f * s);
    Stroke(a, p, u0, 0.1f * s, u1, -0.1f * s);
  } else if (a == 1) {  // Y: a stem and two arms
    Stroke(a, p, u0, 0, 1.15f, 0);
    Stroke(a, p, 1.15f, 0, u1, -0.1f);
    Stroke(a, p, 1.15f, 0, u1, 0.1f);
  } else {  // Z
    Stroke(a, p, u0, 0.1f, u0, -0.1f);
    Stroke(a, p, u0, -0.1f, u1, 0.1f);
    Stroke(a, p, u1, 0.1f, u1, -0.1f);
  }
}
}  // namespace

void DrawAxesIcon(const T3DModel& m) {
  if (!m.DrawAxes) return;
  SetAllMaterialColors({0, 0, 0});
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_TEXTURE_GEN_S);
  glDisable(GL_TEXTURE_GEN_T);
  glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
  glEnable(GL_COLOR_MATERIAL);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glPushMatrix();
  if (m.UseAxesPnt)
    glTranslated(m.AxesPoint.X, m.AxesPoint.Y, m.AxesPoint.Z);
  else
    glTranslated(-m.HalfNumX * m.GridSpace, -m.HalfNumY * m.GridSpace, m.ZGrid);
  glScaled(0.5, 0.5, 0.5);
  // Palette colours 7, 1, 92 and 5.
  const TByteColor cube{255, 255, 255}, axis[3] = {{255, 0, 0}, {0, 204, 0}, {0, 0, 255}};
  glBegin(GL_QUADS);
  Color(ContrastColor(cube));
  const float lo[3] = {-0.05f, -0.05f, -0.05f}, hi[3] = {0.05f, 0.05f, 0.05f};
  Box(lo, hi);
  for (int a = 0; a < 3; ++a) {
    Color(ContrastColor(axis[a]));
    Arrow(a);
    Letter(a);
  }
  glEnd();
  glPopMatrix();
  glDisable(GL_COLOR_MATERIAL);
}

// -------------------------------------------------------------- the model
TModelDrawer::~TModelDrawer() = default;

void TModelDrawer::Invalidate(bool contextAlive) {
  if (contextAlive) {
    for (auto* m : {&FLists, &FOutlines})
      for (auto& [o, c] : *m)
        if (c.List) glDeleteLists(c.List, 1);
  }
  FLists.clear();
  FOutlines.clear();
}

void TModelDrawer::DrawAll(T3DModel& model) {
  // Lists of objects that are gone are released.
  for (auto* m : {&FLists, &FOutlines}) {
    for (auto it = m->begin(); it != m->end();) {
      const bool alive = std::any_of(model.Objects.begin(), model.Objects.end(),
                                     [&](const auto& o) { return o.get() == it->first; });
      if (alive) {
        ++it;
      } else {
        if (it->second.List) glDeleteLists(it->second.List, 1);
        it = m->erase(it);
      }
    }
  }
  for (int i = 0; i < model.ObjectCount(); ++i) {
    T3DObject& o = *model.Object(i);
    if (o.Visible) DrawObj(model, o, model.ZScale(), i + 1);
  }
  UpdateGridZ(model);
  DrawAxesIcon(model);
  DrawWorkspace(model);
}

void TModelDrawer::DrawFacesCached(T3DObject& o, bool outline, float a, float b, uint64_t sig) {
  auto& store = outline ? FOutlines : FLists;
  TCached& c = store[&o];
  if (c.List && c.Signature == sig) {
    glCallList(c.List);
    return;
  }
  if (!c.List) c.List = glGenLists(1);
  c.Signature = sig;
  ++FCompilations;
  const TMaterial& m = o.Material;
  const TByteColor oc = ObjectColor(o);
  const bool tex = !outline && m.TextureActive() && o.TexVertexCount > 1 && !o.TexVerts.empty();
  const bool normals = !outline && o.HasNormals && o.Normals.size() >= size_t(VertCount(o));
  glNewList(c.List, GL_COMPILE_AND_EXECUTE);
  auto corner = [&](int idx) {
    if (!ValidIndex(o, idx)) return;
    if (tex && idx < int(o.TexVerts.size())) glTexCoord2f(o.TexVerts[size_t(idx)].X, o.TexVerts[size_t(idx)].Y);
    if (normals) glNormal3f(o.Normals[size_t(idx)].X, o.Normals[size_t(idx)].Y, o.Normals[size_t(idx)].Z);
    const TVector3D& v = o.Verts[size_t(idx)];
    glVertex3f(v.X + a, v.Y + b, v.Z);
  };
  if (o.ShapeMode == smTriangles) {
    glBegin(GL_TRIANGLES);
    for (int f = 0; f < FaceCount3(o); ++f) {
      const TFace3& fc = o.Faces3[size_t(f)];
      Color(FaceColor(m, fc.Color, oc));
      for (int k : fc.VertIndex) corner(k);
    }
    glEnd();
  } else {
    glBegin(GL_QUADS);
    for (int f = 0; f < FaceCount4(o); ++f) {
      const TFace4& fc = o.Faces4[size_t(f)];
      Color(FaceColor(m, fc.Color, oc));
      for (int k : fc.VertIndex) corner(k);
    }
    glEnd();
  }
  glEndList();
}

namespace {

// The object's vertices as points of colour c, unlit.
void DrawVertexPoints(const T3DObject& o, int nv, TByteColor c) {
  glDisable(GL_LIGHTING);
  Color(c);
  glBegin(GL_POINTS);
  for (int i = 0; i < nv; ++i) glVertex3f(o.Verts[size_t(i)].X, o.Verts[size_t(i)].Y, o.Verts[size_t(i)].Z);
  glEnd();
  glEnable(GL_LIGHTING);
}

// What the cached display lists of an object's faces were drawn from.
uint64_t FacesSignature(const T3DObject& o, int nv, float a, float b) {
  const TMaterial& m = o.Material;
  const uint64_t bg = uint64_t(gBackground.Red) | uint64_t(gBackground.Green) << 8 | uint64_t(gBackground.Blue) << 16;
  uint64_t sig = 1469598103934665603ULL;
  for (uint64_t v : {uint64_t(nv), uint64_t(o.FaceCount), uint64_t(o.LineCount), uint64_t(o.RenderMode),
                     uint64_t(m.HasFaceColor), uint64_t(m.TestBgrInvCol), uint64_t(m.AllColor), bg,
                     uint64_t(m.TextureActive()), uint64_t(o.HasNormals), uint64_t(o.IsMoved),
                     uint64_t(std::bit_cast<uint32_t>(a)), uint64_t(std::bit_cast<uint32_t>(b)),
                     uint64_t(reinterpret_cast<uintptr_t>(o.Verts.data()))})
    sig = Mix(sig, v);
  return sig;
}

// A point cloud: each point in the contrast of its own colour.
void DrawPointCloud(const T3DObject& o, int nv, TByteColor oc) {
  glDisable(GL_LIGHTING);
  glEnable(GL_POINT_SMOOTH);
  glBegin(GL_POINTS);
  for (int i = 0; i < nv; ++i) {
    Color(ContrastColor(i < int(o.PointsColor.size()) ? o.PointsColor[size_t(i)] : oc));
    glVertex3f(o.Verts[size_t(i)].X, o.Verts[size_t(i)].Y, o.Verts[size_t(i)].Z);
  }
  glEnd();
  glEnable(GL_LIGHTING);
  glDisable(GL_POINT_SMOOTH);
}

// Lines: a segment between every two consecutive vertices (a polyline,
// an arc's chords, a construction line through its base point).
void DrawLinePairs(const T3DObject& o, int nv, TByteColor oc) {
  if (o.RenderMode == rmPoints) {
    DrawVertexPoints(o, nv, ContrastColor(oc));
    return;
  }
  glDisable(GL_LIGHTING);
  Color(ContrastColor(oc));
  glBegin(GL_LINE_STRIP);
  for (int i = 0; i < nv; ++i) glVertex3f(o.Verts[size_t(i)].X, o.Verts[size_t(i)].Y, o.Verts[size_t(i)].Z);
  glEnd();
  glEnable(GL_LIGHTING);
}

// A spline curve through its control vertices.
void DrawSplineCurve(T3DObject& o, int nv, TByteColor oc) {
  if (o.RenderMode == rmPoints || o.Knots.empty() || nv < o.SplDgr + 1) {
    DrawVertexPoints(o, nv, ContrastColor(oc));
    return;
  }
  glDisable(GL_LIGHTING);
  Color(ContrastColor(oc));
  GLUnurbs* n = gluNewNurbsRenderer();
  gluNurbsProperty(n, GLU_CULLING, GL_FALSE);
  gluBeginCurve(n);
  gluNurbsCurve(n, GLint(std::min<int>(o.KnotCount, int(o.Knots.size()))), o.Knots.data(), 3,
                reinterpret_cast<GLfloat*>(o.Verts.data()), o.SplDgr + 1, GL_MAP1_VERTEX_3);
  gluEndCurve(n);
  gluDeleteNurbsRenderer(n);
  glEnable(GL_LIGHTING);
}

// A spline surface, its vertices shifted by the texture offset (a, b)
// while it is drawn.
void DrawSplineSurface(T3DObject& o, int nv, float a, float b, TByteColor oc) {
  const TMaterial& m = o.Material;
  if (o.RenderMode == rmPoints || o.UKnots.empty() || o.VKnots.empty()) {
    DrawVertexPoints(o, nv, ContrastColor(oc));
    return;
  }
  glFrontFace(GL_CCW);
  glPushMatrix();
  glTranslated(-a, -b, 0);
  ApplyMaterial(m, o.MinVector.X, o.MinVector.Y, o.MaxVector.X, o.MaxVector.Y);
  const bool shift = m.TextureActive() && (m.TexGeneration == tgStretch || m.TexGeneration == tgCenter);
  if (shift)
    for (int i = 0; i < nv; ++i) o.Verts[size_t(i)].X += a, o.Verts[size_t(i)].Y += b;
  glEnable(GL_AUTO_NORMAL);
  glEnable(GL_NORMALIZE);
  Color(oc);
  GLUnurbs* n = gluNewNurbsRenderer();
  gluNurbsProperty(n, GLU_CULLING, GL_TRUE);
  const int vs = o.VKnotCount - o.SplDgr - 1;
  gluBeginSurface(n);
  if (m.TextureActive() && m.TexGeneration == tgCoordinates && o.TexVertexCount > 1)
    gluNurbsSurface(n, o.UKnotCount, o.UKnots.data(), o.VKnotCount, o.VKnots.data(), 2 * vs, 2,
                    reinterpret_cast<GLfloat*>(o.TexVerts.data()), o.SplDgr + 1, o.SplDgr + 1,
                    GL_MAP2_TEXTURE_COORD_2);
  gluNurbsSurface(n, o.UKnotCount, o.UKnots.data(), o.VKnotCount, o.VKnots.data(), 3 * vs, 3,
                  reinterpret_cast<GLfloat*>(o.Verts.data()), o.SplDgr + 1, o.SplDgr + 1, GL_MAP2_VERTEX_3);
  gluEndSurface(n);
  gluDeleteNurbsRenderer(n);
  glDisable(GL_AUTO_NORMAL);
  glDisable(GL_NORMALIZE);
  if (shift)
    for (int i = 0; i < nv; ++i) o.Verts[size_t(i)].X -= a, o.Verts[size_t(i)].Y -= b;
  ReleaseMaterial();
  glPopMatrix();
}

// A text at its last vertex.
void DrawTextObject(T3DObject& o, int nv, TByteColor oc) {
  if (o.Material.TexGeneration == tgCenter) o.Material.TexGeneration = tgStretch;
  ApplyMaterial(o.Material, 0, 0, o.Text.FontWidth, o.Text.FontHeight);
  o.Text.ByteColor = oc;
  if (!o.Text.HasThickness()) glDisable(GL_LIGHTING);
  if (nv > 0) {
    const TVector3D& c = o.Verts[size_t(nv - 1)];
    DrawText3D(o.Text, c.X, c.Y, c.Z);
  }
  glEnable(GL_LIGHTING);
  ReleaseMaterial();
  if (o.RenderMode == rmPoints) DrawVertexPoints(o, nv, oc);
}

}  // namespace

void TModelDrawer::DrawObj(T3DModel& model, T3DObject& o, double zscale, int name) {
  (void)model;
  const TByteColor oc = ObjectColor(o);
  const TMaterial& m = o.Material;
  float a = 0, b = 0;
  TextureOffset(o, a, b);
  if (o.Selected) DrawSelectionBox(o, zscale);
  glPushMatrix();
  glScaled(1, 1, zscale);
  glPushName(GLuint(name));
  const bool transformed = PushTransforms(o.TransformList);
  SetPolygonModes(o);
  const int nv = VertCount(o);
  const uint64_t sig = FacesSignature(o, nv, a, b);
  switch (o.ShapeMode) {
    case smPoints:
      DrawPointCloud(o, nv, oc);
      break;
    case smLines:
      DrawLinePairs(o, nv, oc);
      break;
    case smSplines:
      DrawSplineCurve(o, nv, oc);
      break;
    case smTriangles:
    case smQuads: {
      glFrontFace(GL_CCW);
      glPushMatrix();
      glTranslated(-a, -b, 0);
      ApplyMaterial(m, o.MinVector.X, o.MinVector.Y, o.MaxVector.X, o.MaxVector.Y);
      if (o.ShapeMode == smQuads && o.LineCount > 0 && o.RenderMode != rmPoints) {
        glDisable(GL_LIGHTING);
        Color(ContrastColor(oc));  // a line, seen against the background as the other lines are
        glBegin(GL_LINES);
        for (int i = 0; i < std::min<int>(o.LineCount, int(o.Faces2.size())); ++i)
          for (int k : o.Faces2[size_t(i)].VertIndex)
            if (ValidIndex(o, k)) glVertex3f(o.Verts[size_t(k)].X + a, o.Verts[size_t(k)].Y + b, o.Verts[size_t(k)].Z);
        glEnd();
        glEnable(GL_LIGHTING);
      }
      DrawFacesCached(o, false, a, b, sig);
      ReleaseMaterial();
      if (o.RenderMode == rmFacesAndLines) {
        glDisable(GL_LIGHT0);
        glEnable(GL_LINE_SMOOTH);
        glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
        glEnable(GL_COLOR_MATERIAL);
        SetAllMaterialColors({0, 0, 0});
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        DrawFacesCached(o, true, a, b, sig);
        glDisable(GL_COLOR_MATERIAL);
        glDisable(GL_LINE_SMOOTH);
        glEnable(GL_LIGHT0);
      }
      glPopMatrix();
      break;
    }
    case smSurface:
      DrawSplineSurface(o, nv, a, b, oc);
      break;
    case smTexts:
      DrawTextObject(o, nv, oc);
      break;
  }
  PopTransforms(transformed);
  glPopName();
  glPopMatrix();
}

bool PushTransforms(const TTransformList& list) {
  if (!list.Applies()) return false;
  glPushMatrix();
  glMultMatrixf(list.Matrix().constData());
  return true;
}

void PopTransforms(bool pushed) {
  if (pushed) glPopMatrix();
}

}  // namespace plovit::viewer3d
