// Text files of the plug-in and the LISP lists written to and read from them.
#pragma once

#include "PluginCore.h"

#include <chrono>

namespace plovit::plugin {

// The encoding named by a stream's ccs text: empty the ANSI code page,
// "UTF-8" UTF-8, any other UTF-16 LE.
TextEncoding EncodingOf(const std::u16string& name);

// The bytes of a text in the encoding (no byte-order mark) and the mark a new
// file of the encoding starts with.
std::string EncodeTextBytes(const std::u16string& text, TextEncoding enc);
std::string TextBomBytes(TextEncoding enc);

// Every line of the file without its line end (a byte-order mark decides the
// encoding); false when the file cannot be read.
bool ReadTextLines(const std::string& path, std::vector<std::u16string>& lines, TextEncoding enc);
// Writes each line with CR LF; a new or emptied file starts with the encoding's
// byte-order mark.
bool WriteTextLines(const std::string& path, const std::vector<std::u16string>& lines, TextEncoding enc,
                    bool append);
bool EmptyTextFile(const std::string& path);
bool ReplaceFirstLine(const std::string& path, const std::u16string& text);
// Lines from number `first` (from 1), at most `count` (negative: all); true when one was kept.
bool ReadLines(const std::string& path, int first, int count, std::vector<std::u16string>& out);
bool ReadCaptionHintLines(const std::string& path, int first, std::vector<std::u16string>& captions,
                          std::vector<std::u16string>& hints);
bool FindOnSearchPath(Host& host, const std::u16string& name, std::string& path);
// The file's birth time (else its modification time) in UTC as
// "YYYY-MM-DDThh:mm:ss.mmm"; empty when it cannot be read. The milliseconds
// keep their leading zeros: without them 34 ms would read as .34 s.
std::u16string FileTimeText(const std::string& path);
// The file's birth time (else its modification time); the current time when
// it cannot be read. Linux gives no way to set a file's birth time.
std::chrono::system_clock::time_point GetFileCreationTime(const std::string& path);
// The first line; empty when the file cannot be read.
std::u16string ReadFirstLine(const std::string& path);
// Every line joined without separators, a line taken only while the total
// stays under maximum characters (a line too long is passed over, later ones
// still tried); empty when the file cannot be read.
std::u16string ReadAllText(const std::string& path, size_t maximum);
// True for a file or a folder.
bool FileExists(const std::string& path);

// A block or layer name as a selection-filter (wcmatch) pattern that matches
// only that name: every wild-card and special character (# @ . * ? ~ [ ] - ,
// `) gets the reverse quote in front. The plug-in's form of the CAD link's
// WcMatchLiteral (the module is built without Qt).
std::u16string WcMatchLiteral(const std::u16string& name);

// Parts of a path; "/" and "\\" both separate folders.
std::u16string ExtractFilePath(const std::u16string& path);      // with the trailing separator
std::u16string ExtractFileName(const std::u16string& path);      // name with extension
std::u16string ExtractFileBaseName(const std::u16string& path);  // name without extension
std::u16string ExtractFileExt(const std::u16string& path);       // ".ext", empty when none
std::u16string ChangeFileExt(const std::u16string& path, const std::u16string& ext);
// The folder of path followed by name.
std::u16string FileInFolderOf(const std::u16string& path, const std::u16string& name);
// Appends folder + name for every file (not folder) whose name matches the
// wild-card pattern (* and ?, letter case ignored); folder ends with its separator.
void ListFilesInFolder(const std::u16string& folder, const std::u16string& pattern,
                       std::vector<std::u16string>& list);
// An image file on the search path: the path itself, else its name, else its
// base name with .bmp, .jpg, .pcx, .png, .tga, .tif and .gif in turn. The
// found path, or the path unchanged and false.
bool FindImageFile(Host& host, const std::u16string& path, std::u16string& found);

// A LISP list as text lines (texts, padded numbers, points); true when a line came out.
bool LispListToLines(Host& host, const ResBuf* chain, bool stringsOnly, std::vector<std::u16string>& lines);
// The texts as a LISP list of strings; false and no list when there are none.
// The texts are emptied.
bool StringsToLispList(std::vector<std::u16string>& texts, cadhost::Chain& out);

}  // namespace plovit::plugin
