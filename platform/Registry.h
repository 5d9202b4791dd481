// The stand-in for the system registry: a read-only settings file of the user,
// $XDG_CONFIG_HOME/Plovit/registry.ini (~/.config/Plovit/registry.ini), or the
// file named by PLOVIT_REGISTRY_FILE. Sections are key paths with their root,
// as in "[HKEY_CURRENT_USER\SOFTWARE\...\Advanced]"; values are
// "Name=text", "Name=123" or "Name=dword:0000007b" (the form of exported
// registry files, quotes around names allowed). The program only reads it; a
// missing file is an empty registry. Tests write their own file.
#pragma once

#include <QString>
#include <optional>

namespace plovit {

// The file the registry is read from.
QString RegistryFile();

// The value as text; nothing when the key or the value is missing.
std::optional<QString> RegistryReadString(const QString& keyPath, const QString& name);
// The value as a number (decimal, or hexadecimal after "dword:" or "0x");
// nothing when missing or not a number.
std::optional<qint64> RegistryReadInt(const QString& keyPath, const QString& name);

}  // namespace plovit
