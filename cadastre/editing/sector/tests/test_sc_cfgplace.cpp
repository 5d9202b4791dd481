// Where the sector editor's commands read the program configuration from:
// the editor's own file and folder against the program's.
#include <gtest/gtest.h>

#include "SCCfgPlace.h"

namespace plovit::cadastre::editing {
namespace {

TEST(SCCfgPlace, TheEditorsOwnFileAndFolderOnlyWhenNamedAndAsked) {
  struct Case {
    const char* cfgFile;
    const char* progDir;
    bool editorProgDir;
    const char* file;
    const char* dir;
  } cases[] = {
      {"", "", false, "/prog/Plovit.cfg", "/prog/"},
      {"", "", true, "/prog/Plovit.cfg", "/prog/"},
      {"/work/own.cfg", "", true, "/work/own.cfg", "/prog/"},
      {"", "/work/blocks/", false, "/prog/Plovit.cfg", "/prog/"},
      {"/work/own.cfg", "/work/blocks/", false, "/work/own.cfg", "/prog/"},
      {"/work/own.cfg", "/work/blocks/", true, "/work/own.cfg", "/work/blocks/"},
  };
  for (const Case& c : cases) {
    TSCEditorFiles files;
    files.cfgFile = QString::fromLatin1(c.cfgFile);
    files.progDir = QString::fromLatin1(c.progDir);
    const TSCCfgPlace place = SCCfgPlace(files, QStringLiteral("/prog/Plovit.cfg"), QStringLiteral("/prog/"),
                                         c.editorProgDir);
    EXPECT_EQ(place.file, QString::fromLatin1(c.file)) << c.cfgFile << " " << c.progDir << " " << c.editorProgDir;
    EXPECT_EQ(place.progDir, QString::fromLatin1(c.dir)) << c.cfgFile << " " << c.progDir << " " << c.editorProgDir;
  }
}

}  // namespace
}  // namespace plovit::cadastre::editing
