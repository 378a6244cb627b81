// What the text of the File Name field asks for, read against the dialog's current directory: a
// pattern to list, a directory to go to, or a file to choose. Every path is a DOS path on a mapped
// drive and never above the drive's root.
#pragma once

#include <string>
#include <string_view>

#include "kernel/dos_path.h"
#include "kernel/drive_table.h"

namespace win16::commdlg {

enum class TypedKind {
    Nothing,   // blank
    Pattern,   // "*.h*", "SRC\*.C": list `directory` with `name` as the pattern
    Directory, // "C:\SRC", "..", "D:": go to `directory`
    File,      // "FILE.H", "SRC\FILE.H": the file `name` in `directory`
    BadPath,   // a directory part that is not there
    BadName,   // not a DOS name at all (characters DOS refuses, too long)
};

struct TypedName {
    TypedKind kind = TypedKind::Nothing;
    kernel::DosPath directory;
    std::string name;
    bool directoryExists = true; // File: false when its directory is not there
    // The full DOS path of a File ("C:\SRC\FILE.H").
    std::string path() const;
};

// defaultExtension is added (after a dot) to a file name typed without one.
TypedName InterpretTypedName(std::string_view text, const kernel::DosPath& current,
                             const kernel::DriveTable& drives, std::string_view defaultExtension);

// TRUE when the DOS path names an existing file that is not a directory.
bool FileExists(const kernel::DosPath& path, const kernel::DriveTable& drives);

} // namespace win16::commdlg
