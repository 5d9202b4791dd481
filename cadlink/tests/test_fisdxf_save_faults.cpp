// The DXF writer's save under a read-only file, a read-only folder, a full
// disk and a kill in the middle of a large save: the old file stays whole.
#include "FisDxf.h"

#include "SaveFaults.h"

#include <gtest/gtest.h>

using namespace plovit;

TEST(FisDxfSaveFaults, PropertyDxf) {
  // large enough that a kill lands in the middle of the save
  TDxfFile f;
  f.WriteSection_Start();
  f.WriteEntities();
  for (int i = 0; i < 60000; ++i) f.WritePoint("PUNCTE", 585000 + i * 0.125, 412000 - i * 0.5, 100.25);
  f.WriteSection_End();
  f.WriteEndOfFile();
  const plovit::test::TWriterUnderTest w{"imobil.dxf", "  0\r\nEOF\r\n", [&f](const QString& path, QString* why) {
                                           TSaveResult r;
                                           const bool ok = f.SaveToFile(path, &r);
                                           if (why) *why = r.Reason;
                                           return ok;
                                         }};
  plovit::test::ExpectReadOnlyFileKept(w);
  plovit::test::ExpectMountFaultsHandled(w);
  plovit::test::ExpectKillLeavesOldOrNew(w, 10);
}
