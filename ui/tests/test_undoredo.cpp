// Undo and redo engine: groups, nesting, order, memory limit and eviction, errors.
#include <gtest/gtest.h>

#include <string>

#include "UndoRedo.h"

using namespace plovit;

namespace {
struct Log {
  std::string s;
};
class Cmd : public TUndoRedoCommand {
 public:
  Cmd(Log& log, char name, uint64_t size = 1, int type = 7) : L(log), N(name), S(size), T(type) {}
  int GetCmdType() const override { return T; }
  uint64_t GetMemSize() const override { return S; }
  void Execute() override { L.s += 'e'; L.s += N; }
  void Redo() override { L.s += 'r'; L.s += N; }
  void Undo() override { L.s += 'u'; L.s += N; }
  Log& L;
  char N;
  uint64_t S;
  int T;
};
std::unique_ptr<Cmd> C(Log& l, char n, uint64_t s = 1) { return std::make_unique<Cmd>(l, n, s); }
}  // namespace

TEST(UndoRedo, NestedTransactionIsOneGroupUndoneInReverse) {
  Log l;
  TUndoRedoManager m;
  EXPECT_EQ(m.MaxMemSize(), 2048u);
  m.BeginTransaction();
  m.AddCommand(C(l, 'A'));
  m.BeginTransaction();
  m.AddCommand(C(l, 'B'));
  m.EndTransaction();
  EXPECT_EQ(m.UndoCount(), 0);
  m.EndTransaction();
  EXPECT_EQ(m.UndoCount(), 1);
  EXPECT_EQ(m.LastUndoCommandGroup()->GetCmdType(), 7);
  m.Undo(1);
  m.Redo(1);
  EXPECT_EQ(l.s, "eAeBuBuArArB");
  EXPECT_EQ(m.MemSize(), 2u);
}

TEST(UndoRedo, CountsAndEmptyTransactions) {
  Log l;
  TUndoRedoManager m;
  m.Undo(3);  // empty history: nothing
  for (char c : {'a', 'b', 'c'}) m.ExecCommand(C(l, c));
  l.s.clear();
  m.Undo(0);
  m.Undo(-2);
  EXPECT_EQ(l.s, "");
  m.Undo(5);
  EXPECT_EQ(l.s, "ucubua");
  EXPECT_TRUE(m.NextCommandClearAll());
  m.Redo(2);
  EXPECT_EQ(m.RedoCount(), 1);
  EXPECT_FALSE(m.NextCommandClearAll());
  m.BeginTransaction();
  EXPECT_FALSE(m.NextCommandClearAll());
  m.EndTransaction();  // empty: keeps the redo list
  EXPECT_EQ(m.RedoCount(), 1);
  EXPECT_EQ(m.Count(), 3);
  TUndoRedoCommandGroup g;
  EXPECT_EQ(g.GetCmdType(), -1);
}

TEST(UndoRedo, NewTransactionDiscardsRedoAndItsMemory) {
  Log l;
  TUndoRedoManager m;
  m.ExecCommand(C(l, 'a', 10));
  m.ExecCommand(C(l, 'b', 20));
  m.ExecCommand(C(l, 'c', 30));
  m.Undo(2);
  EXPECT_EQ(m.MemSize(), 60u);
  m.ExecCommand(C(l, 'd', 5));
  EXPECT_EQ(m.RedoCount(), 0);
  EXPECT_EQ(m.MemSize(), 15u);
}

TEST(UndoRedo, EvictionByMemoryLimit) {
  struct Case {
    uint64_t limit;
    std::vector<uint64_t> groups;
    int undoFirst;
    uint64_t next;
    int undoLeft, redoLeft;
    uint64_t mem;
  };
  const Case cases[] = {
      {100, {40, 40}, 0, 30, 2, 0, 70},      // oldest of the two evicted
      {100, {40, 40}, 0, 20, 3, 0, 100},     // exactly at the limit: kept
      {100, {10, 20, 30}, 0, 500, 1, 0, 500},  // larger than the limit: all go, still stored
      {0, {4000, 4000}, 0, 9000, 3, 0, 17000}, // no limit
  };
  for (const Case& c : cases) {
    Log l;
    TUndoRedoManager m;
    m.SetMaxMemSize(c.limit);
    char n = 'a';
    for (uint64_t s : c.groups) m.ExecCommand(C(l, n++, s));
    m.ExecCommand(C(l, 'z', c.next));
    EXPECT_EQ(m.UndoCount(), c.undoLeft) << c.limit << " " << c.next;
    EXPECT_EQ(m.RedoCount(), c.redoLeft);
    EXPECT_EQ(m.MemSize(), c.mem);
  }
}

TEST(UndoRedo, EvictionWithEverythingUndoneTakesOldestFromRedo) {
  Log l;
  TUndoRedoManager m;
  m.SetMaxMemSize(100);
  m.ExecCommand(C(l, 'a', 40));
  m.ExecCommand(C(l, 'b', 40));
  m.Undo(2);  // redo list: [b, a]; a is the oldest and last
  m.DelFirstCommandGroup();
  ASSERT_EQ(m.RedoCount(), 1);
  l.s.clear();
  m.Redo(1);
  EXPECT_EQ(l.s, "rb");
  EXPECT_EQ(m.MemSize(), 40u);
  m.DelLastCommandGroup();
  EXPECT_EQ(m.Count(), 0);
  EXPECT_EQ(m.MemSize(), 0u);
}

TEST(UndoRedo, ErrorMessages) {
  Log l;
  TUndoRedoManager m;
  auto msg = [](auto f) {
    try {
      f();
    } catch (const UndoRedoError& e) {
      return std::string(e.what());
    }
    return std::string();
  };
  m.BeginTransaction();
  EXPECT_EQ(msg([&] { m.Undo(1); }), "Cannot undo while in transaction!");
  EXPECT_EQ(msg([&] { m.Redo(1); }), "Cannot redo while in transaction!");
  m.EndTransaction();
  EXPECT_EQ(msg([&] { m.EndTransaction(); }), "Unmatched begin and end transaction!");
  m.BeginTransaction();  // still usable after the unmatched end
  m.AddCommand(C(l, 'a'));
  m.EndTransaction();
  EXPECT_EQ(m.UndoCount(), 1);
  TUndoRedoCommandGroup g;
  EXPECT_EQ(msg([&] { g.Redo(); }), "Must call undo before calling redo!");
  g.Undo();
  EXPECT_EQ(msg([&] { g.Undo(); }), "Undo already called!");
  m.BeginTransaction();
  m.AddCommand(C(l, 'b'));
  m.Clear();  // abandons the open transaction
  EXPECT_EQ(m.TransactLevel(), 0);
  m.ExecCommand(C(l, 'c'));
  EXPECT_EQ(m.UndoCount(), 1);
}
