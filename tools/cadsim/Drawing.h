// Drawing: the simulated CAD's drawing database. Tables (LAYER, LTYPE, STYLE,
// APPID and the block records), block definitions (model space, paper space,
// named and anonymous blocks) and entities with stable hex handles, extended
// data and LISP data (vlax-ldata) in an extension dictionary.
//
// An entity keeps its groups as a LISP association list in the order they
// were given, without -1, 0, 5, 100, 330, 410 and -3: points are lists of
// three reals, texts hold the characters their \U+XXXX escapes stand for.
// Complex entities (POLYLINE, INSERT with attributes) own their VERTEX,
// ATTRIB and SEQEND sub-entities.
#pragma once

#include "Lisp.h"

#include <QString>

#include <array>
#include <deque>
#include <map>
#include <vector>

namespace plovit::cadsim {

struct Entity {
  uint64_t h = 0;
  QString type;
  V data;   // association list of the groups
  V xdata;  // (("APP" (1000 . "x") ...) ...)
  uint64_t owner = 0;    // block record; for a sub-entity its main entity
  std::vector<uint64_t> subs;  // VERTEX/ATTRIB ... SEQEND
  bool deleted = false;
  std::vector<std::pair<QString, V>> ldata;  // vlax-ldata by key
  uint64_t xdict = 0;  // the extension dictionary's handle, once it has data
};

struct TableRec {
  uint64_t h = 0;
  QString table;  // LAYER, LTYPE, STYLE, APPID
  QString name;
  V data;  // 62, 6, 70, 3 (font file), 40 ... of the record
};

struct Block {
  QString name;
  uint64_t recH = 0, beginH = 0, endH = 0;
  double base[3] = {0, 0, 0};
  int flags = 0;
  std::vector<uint64_t> ents;
  bool layout = false;  // *Model_Space, *Paper_Space
};

// The code's value kind, as entmake checks it.
enum class GroupKind { Str, Point, Real, Int, Ename, Other };
GroupKind KindOfCode(int code);
// The entity types the simulated CAD knows (BLOCK and ENDBLK included).
bool IsEntityType(const QString& type);

class Drawing {
 public:
  Drawing();

  // Tables (names compared without case).
  TableRec* FindRec(const QString& table, const QString& name);
  TableRec& AddRec(const QString& table, const QString& name, const V& data);
  std::deque<TableRec>& Table(const QString& table) { return tables_[table]; }
  Block* FindBlock(const QString& name);
  Block& ModelSpace() { return blocks_[0]; }
  std::deque<Block>& Blocks() { return blocks_; }
  // A new anonymous block name "*U<n>".
  QString NextAnonymousName();

  Entity* Find(uint64_t h);
  // Any live object with the handle: entity or table record.
  bool IsLive(uint64_t h);
  TableRec* FindRecByHandle(uint64_t h);
  uint64_t NewHandle() { return next_++; }
  // The handle the next object will get: it moves with every object made.
  uint64_t NextHandle() const { return next_; }
  uint64_t HandleSeed() const { return next_; }
  void SetHandleSeed(uint64_t h) { next_ = std::max(next_, h); }
  Entity& Add(Entity e, Block& into);
  std::map<uint64_t, Entity>& Entities() { return ents_; }

  // The group value of the first group with the code (nil when none).
  static V Group(const V& data, int code);
  static QString GroupStr(const V& data, int code, const QString& def = {});
  static double GroupReal(const V& data, int code, double def = 0);
  static int GroupInt(const V& data, int code, int def = 0);
  static bool GroupPoint(const V& data, int code, double p[3]);
  // The data with the first group of the code set (added at the end when none).
  static V WithGroup(const V& data, int code, const V& value);

  // Layer colour and linetype of a new layer.
  TableRec& EnsureLayer(const QString& name);
  // The plan extent of points; false when there are none.
  static bool Bounds(const std::vector<std::array<double, 3>>& pts, double& x0, double& y0, double& x1, double& y1);
  // Points of an entity for selection and extents (sub-entities, block contents).
  void Extents(const Entity& e, std::vector<std::array<double, 3>>& pts, int depth = 0);

  QString path;  // the drawing file (DXF) the QSAVE writes
  uint64_t namedDict = 0;  // root dictionary
  std::map<QString, std::vector<std::pair<QString, V>>> namedLdata;  // vlax-ldata of named dictionaries
  std::map<std::pair<uint64_t, QString>, uint64_t> xrecords;  // the record of an ldata key in a dictionary
  uint64_t groupDict = 0;  // ACAD_GROUP
  std::map<QString, uint64_t> fixedHandles;  // tables, layouts and dictionaries of the saved file

 private:
  std::map<uint64_t, Entity> ents_;
  std::map<QString, std::deque<TableRec>> tables_;
  std::deque<Block> blocks_;
  uint64_t next_ = 0x20;
  int anon_ = 0;
};

}  // namespace plovit::cadsim
