// The product's menu, toolbars and ribbon as a CAD customization file in the
// user's language: a package (".cuix", a ZIP of XML parts over a template
// package) or one single customization file, built from three definition
// files and the caption and hint lists.
#pragma once

#include "PluginCore.h"
#include "WStr.h"

#include <string>
#include <vector>

namespace plovit::plugin {

struct CuiSettings {
  std::u16string menuFile, toolbarFile, ribbonFile, templatePackage, outputFile, imageSuffix;
  int cadKind = 0;      // 0 AutoCAD, 1 BricsCAD, 2 ZWCAD, 3 GstarCAD
  int cadVersion = 0;   // e.g. 250000
  int firstLanguage = 0;
  bool ribbon = true;
  bool hideToolbars = false;
  int dpi = 96;
};

// Builds and writes the file: 0 written; 1, 2, 3 a definition file (menu,
// toolbar, ribbon) unreadable or empty; 4 a language list empty; 5 the lists
// differ in length; 6 the lists shorter than the first language index;
// 7 the output could not be written (the old output stays).
int CuiWriterBuild(Host& host, const CuiSettings& settings, const std::vector<std::u16string>& captions,
                   const std::vector<std::u16string>& hints);

// The text with &, <, > and " written as XML references.
std::u16string CuiXmlEscape(const std::u16string& text);
// The caption of a ribbon button by its caption mode (SPLTEXT, CUTTEXT).
std::u16string CuiButtonCaption(const std::u16string& caption, const std::u16string& mode);
// The language tag of a single customization file from its base name.
std::u16string CuiLanguageTag(const std::u16string& outputFile);

// ZIP archives: the archive's entries into the folder; one file or folder
// into a new archive. False on any failure.
bool UnzipToFolder(const std::string& archive, const std::string& folder);
bool ZipOneItem(const std::string& item, const std::string& archive);

}  // namespace plovit::plugin
