// Model files: transformation models in the ini form (read through the
// program's settings-file class) and in the XML form "transformation_models"
// (read with pugixml, comments and processing instructions kept as nodes since
// they count among a root's children; no DTD or entity expansion).
#pragma once

#include <QString>

#include <memory>

#include "ModelRec.h"

namespace plovit {
class TIniFis;
}
namespace pugi {
class xml_document;
class xml_node;
}

namespace coordix {

// Accepted ini versions are 3000 and 3100; XML versions 0 < v <= 3100.
inline constexpr int kModelFileVersionMax = 3100;

int ReadModelFileVersion(const plovit::TIniFis* ini);
QString VersionToText(int version);
int CountModelsInFile(const QString& FileName);
bool ModelFileVersionIsCompatible(const QString& FileName);
// Loads an XML model file; false when it cannot be read or parsed.
bool LoadModelXml(pugi::xml_document& doc, const QString& FileName);
int FindXmlModelNode(const pugi::xml_document* doc, int n, int& count, pugi::xml_node& model);

// The readers leave ProjKeyError set when a projection key of a conversion
// step is not a known projection (the step is then unusable).
void ReadElemModelFromIni(const plovit::TIniFis* ini, TElemModel* m, const QString& section);
void ReadElemModelFromXml(const pugi::xml_node& node, TElemModel* m);
void ReadElemCooOpFromIni(const plovit::TIniFis* ini, TElemCooOp* op, const QString& section,
                          int k, bool* ProjKeyError = nullptr);
void ReadElemCooOpFromXml(const pugi::xml_node& node, TElemCooOp* op,
                          bool* ProjKeyError = nullptr);

QString FixPhiLamText(const QString& text);
bool FindGridFile(QString Folder1, QString Folder2, const QString& GridName, QString& Path);

bool HasXmlExt(const QString& FileName);

}  // namespace coordix
