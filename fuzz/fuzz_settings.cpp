// Settings files (the ini form of the program and of model files).
#include "FuzzKit.h"
#include "MyIniFis.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  plovit::fuzz::FuzzSetUp();
  const QString path = plovit::fuzz::FuzzFile(data, size, QStringLiteral("s.ini"));
  plovit::TIniFis ini(path, true);
  QStringList sections;
  ini.ReadSections(sections);
  for (const QString& sec : sections) {
    QStringList keys;
    ini.ReadSection(sec, keys);
    for (const QString& key : keys) {
      (void)ini.ReadString(sec, key, QString());
      (void)ini.ReadInteger(sec, key, 0);
      (void)ini.ReadFloat(sec, key, 0);
      (void)ini.ReadBool(sec, key, false);
    }
  }
  return 0;
}
