// The 3DS reader: a walk over the chunk tree of the file held in memory.
// Every read is bounded by the chunk it belongs to and by the file; a count
// a chunk cannot hold is cut to what it holds, and a face naming a vertex
// the object does not have is dropped. Both are counted in the warnings.
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "GLmodel.h"

namespace plovit::viewer3d {

namespace {

class T3DSReader {
 public:
  T3DSReader(T3DModel& m, const QByteArray& b) : M(m), B(b), D(b.constData()) {}
  bool Run();

 private:
  struct TChunk {
    uint16_t Id = 0;
    int64_t Start = 0, End = 0;  // content start, chunk end (bounded by the parent)
  };
  bool Header(int64_t pos, int64_t parentEnd, TChunk& c) const;
  uint16_t U16(int64_t p) const { return uint16_t(uint8_t(D[p]) | uint8_t(D[p + 1]) << 8); }
  uint32_t U32(int64_t p) const { return uint32_t(U16(p)) | uint32_t(U16(p + 2)) << 16; }
  float F32(int64_t p) const {
    const uint32_t u = U32(p);
    float f;
    std::memcpy(&f, &u, 4);
    return f;
  }
  static float Unit(float f) { return std::isfinite(f) ? std::clamp(f, 0.f, 1.f) : 0.f; }
  QString Name(int64_t p, int64_t end, int64_t& after) const;
  void Block(const TChunk& parent, bool editor);
  void ObjectChunks(T3DObject& o, int64_t from, int64_t end);
  void MaterialChunks(TMaterial& m, int64_t from, int64_t end);
  bool FirstSub(const TChunk& c, TChunk& sub) const { return Header(c.Start, c.End, sub); }

  T3DModel& M;
  const QByteArray& B;
  const char* D;
  std::vector<std::unique_ptr<TMaterial>> Mats;
  bool Stop = false;
  int Dropped = 0, ShortCounts = 0, ShortChunks = 0, Editors = 0;
};

bool T3DSReader::Header(int64_t pos, int64_t parentEnd, TChunk& c) const {
  if (pos + 6 > parentEnd) return false;
  c.Id = U16(pos);
  const int64_t len = U32(pos + 2);
  c.Start = pos + 6;
  c.End = pos + len;
  // A length below the header would never advance; one past the parent is cut.
  if (len < 6) c.End = pos + 6;
  if (c.End > parentEnd) {
    c.End = parentEnd;
    const_cast<T3DSReader*>(this)->ShortChunks++;
  }
  return true;
}

QString T3DSReader::Name(int64_t p, int64_t end, int64_t& after) const {
  QString s;
  while (p < end && D[p] != 0) {
    if (s.size() < 255) s += QChar(uint8_t(D[p]));
    ++p;
  }
  after = p < end ? p + 1 : end;
  return s;
}

bool T3DSReader::Run() {
  TChunk root;
  if (!Header(0, B.size(), root) || root.Id != 0x4D4D) return false;
  // Memory may run out while the objects are read as well as after.
  try {
    Block(root, false);
    M.AdjustAllNormals();
  } catch (const std::bad_alloc&) {
    const bool keep = M.KeepAfterOutOfMemory();
    if (keep && !M.Objects.empty())
      M.Objects.pop_back();
    else if (!keep)
      M.Clear();
    // What was kept is shown, marked as cut short.
    return keep && !M.Objects.empty();
  }
  if (M.Objects.empty() && !Stop)
    M.Warnings3DS << (Editors == 0 ? QStringLiteral("the file holds no 3D editor chunk (3D3D): there is no mesh to show")
                                   : QStringLiteral("the file's 3D editor chunk (3D3D) holds no object (4000)"));
  if (Dropped > 0) M.Warnings3DS << QStringLiteral("%1 faces named no vertex and were left out").arg(Dropped);
  if (ShortCounts > 0) M.Warnings3DS << QStringLiteral("%1 lists were longer than their chunks").arg(ShortCounts);
  if (ShortChunks > 0) M.Warnings3DS << QStringLiteral("%1 chunks claimed more than the file holds").arg(ShortChunks);
  return true;
}

void T3DSReader::Block(const TChunk& parent, bool editor) {
  int64_t pos = parent.Start;
  bool firstOfEditor = editor;
  try {
    TChunk c;
    while (!Stop && Header(pos, parent.End, c)) {
      pos = c.End;
      // The editor's first chunk is its mesh version; a file written
      // without one begins with its objects.
      if (firstOfEditor) {
        firstOfEditor = false;
        if (c.Id == 0x3D3E) continue;
      }
      switch (c.Id) {
        case 0x0002:
          if (c.Start + 4 <= c.End && U32(c.Start) > 3) {
            M.Warnings3DS << M.Texts.SMsgVersion3DS;
            if (M.Messages) M.Messages->ShowWarning(M.Texts.SMsgVersion3DS);
            Stop = true;
          }
          break;
        case 0x3D3D:
          ++Editors;
          Block(c, true);
          break;
        case 0x4000: {
          T3DObject* o = M.AddObject();
          int64_t after = c.Start;
          o->ObjectName = Name(c.Start, c.End, after);
          o->RenderMode = rmFaces;
          o->RenderSide = rfFrontAndBack;
          ObjectChunks(*o, after, c.End);
          break;
        }
        case 0xAFFF:
          Mats.push_back(std::make_unique<TMaterial>());
          MaterialChunks(*Mats.back(), c.Start, c.End);
          break;
        default: break;
      }
    }
  } catch (const std::bad_alloc&) {
    M.Warnings3DS << M.Texts.SMsgRead3DS;
    if (M.Messages) M.Messages->ShowError(M.Texts.SMsgRead3DS);
  }
}

void T3DSReader::ObjectChunks(T3DObject& o, int64_t from, int64_t end) {
  int64_t pos = from;
  TChunk c;
  while (Header(pos, end, c)) {
    pos = c.End;
    const int64_t avail = c.End - c.Start;
    switch (c.Id) {
      case 0x4100: ObjectChunks(o, c.Start, c.End); break;
      case 0x4110: {
        if (avail < 2) break;
        int64_t n = U16(c.Start);
        if (2 + n * 12 > avail) n = (avail - 2) / 12, ++ShortCounts;
        o.Verts.resize(size_t(n));
        for (int64_t i = 0; i < n; ++i) {
          const int64_t p = c.Start + 2 + i * 12;
          o.Verts[size_t(i)] = {F32(p), F32(p + 4), F32(p + 8)};
        }
        o.VertexCount = o.IdxVertex = int(n);
        o.SetMinMaxVerts();
        break;
      }
      case 0x4120: {
        if (avail < 2) break;
        int64_t n = U16(c.Start);
        if (2 + n * 8 > avail) n = (avail - 2) / 8, ++ShortCounts;
        const TByteColor col = ColorToByteColor(o.Material.AllColor);
        o.Faces3.clear();
        o.Faces3.reserve(size_t(n));
        for (int64_t i = 0; i < n; ++i) {
          const int64_t p = c.Start + 2 + i * 8;
          const int a = U16(p), b = U16(p + 2), d = U16(p + 4);
          if (a >= o.VertexCount || b >= o.VertexCount || d >= o.VertexCount) {
            ++Dropped;
            continue;
          }
          o.Faces3.push_back({{a, b, d}, col});
        }
        o.FaceCount = o.IdxFaces3 = int(o.Faces3.size());
        // The chunks after the faces (face materials) belong to the mesh.
        ObjectChunks(o, c.Start + 2 + n * 8, c.End);
        break;
      }
      case 0x4130: {
        int64_t after = c.Start;
        const QString name = Name(c.Start, c.End, after);
        o.Material.MaterialName = name;
        for (auto& m : Mats)
          if (m->MaterialName == name) {
            o.Material.CopyFrom(*m);
            break;
          }
        break;
      }
      case 0x4140: {
        if (avail < 2) break;
        int64_t n = U16(c.Start);
        if (2 + n * 8 > avail) n = (avail - 2) / 8, ++ShortCounts;
        o.TexVerts.resize(size_t(n));
        for (int64_t i = 0; i < n; ++i) {
          const int64_t p = c.Start + 2 + i * 8;
          o.TexVerts[size_t(i)] = {F32(p), F32(p + 4)};
        }
        o.TexVertexCount = int(n);
        break;
      }
      default: break;
    }
  }
}

void T3DSReader::MaterialChunks(TMaterial& m, int64_t from, int64_t end) {
  int64_t pos = from;
  TChunk c;
  while (Header(pos, end, c)) {
    pos = c.End;
    auto text = [&]() {
      QString s;
      for (int64_t p = c.Start; p < c.End - 1 && s.size() < 255; ++p) s += QChar(uint8_t(D[p]));
      return s;
    };
    TChunk sub;
    switch (c.Id) {
      case 0xA000: m.MaterialName = text(); break;
      case 0xA010:
      case 0xA020:
      case 0xA030:
        if (!FirstSub(c, sub)) break;
        {
          const TMaterialType t = c.Id == 0xA010 ? mtAmbient : c.Id == 0xA020 ? mtDiffuse : mtSpecular;
          // 0010 and 0013 hold the colour as three floats from 0 to 1,
          // 0011 and 0012 as three bytes.
          if ((sub.Id == 0x0010 || sub.Id == 0x0013) && sub.Start + 12 <= sub.End)
            m.SetMaterialColor(t, Unit(F32(sub.Start)), Unit(F32(sub.Start + 4)), Unit(F32(sub.Start + 8)), 1.f);
          else if (sub.Id != 0x0010 && sub.Id != 0x0013 && sub.Start + 3 <= sub.End)
            m.SetMaterialColor(t, uint8_t(D[sub.Start]), uint8_t(D[sub.Start + 1]), uint8_t(D[sub.Start + 2]));
        }
        break;
      case 0xA040:
      case 0xA050: {
        // 0030 holds the percentage as a 16-bit integer, 0031 as a float.
        double p = 0;
        if (!FirstSub(c, sub)) break;
        if (sub.Id == 0x0031 && sub.Start + 4 <= sub.End) {
          const float f = F32(sub.Start);
          p = std::isfinite(f) ? std::clamp(double(f), 0.0, 100.0) : 0.0;
        } else if (sub.Id != 0x0031 && sub.Start + 2 <= sub.End) {
          p = U16(sub.Start);
        } else {
          break;
        }
        if (c.Id == 0xA040)
          m.Shininess = float(128 - 1.28 * p);
        else
          m.Transparency = float(1 - p / 100.0);
        break;
      }
      case 0xA200: MaterialChunks(m, c.Start, c.End); break;
      case 0xA300: {
        const QString f = text();
        m.LoadFromFile(M.Textures, f, false);
        break;
      }
      default: break;
    }
  }
}

}  // namespace

bool T3DModel::LoadFrom3DSFile(const QString& fileName) {
  QFile f(fileName);
  if (!f.open(QIODevice::ReadOnly)) return false;
  return LoadFrom3DSBytes(f.readAll());
}

bool T3DModel::LoadFrom3DSBytes(const QByteArray& bytes) {
  Warnings3DS.clear();
  CutShort = false;
  T3DSReader r(*this, bytes);
  if (!r.Run()) return false;  // not a 3DS file, or memory exhausted and nothing kept (told)
  SetMoveAndScaleParam();
  MoveAndScaleAll();
  return true;
}

}  // namespace plovit::viewer3d
