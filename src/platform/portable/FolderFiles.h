// What the C library lacks for a folder of the program's own files: listing its files, and
// moving a file to a name that is free without ever replacing another.
#pragma once

#include <string>
#include <vector>

namespace zevra {

// The names of the files in the folder (not its folders); false when it cannot be listed.
bool ListFolderFiles(const std::string& folder, std::vector<std::string>& names);

enum class MoveResult { Moved, NameTaken, Failed };

// Moves the file at from to to, unless something is at to already (NameTaken).
MoveResult MoveWithoutReplacing(const std::string& from, const std::string& to);

}  // namespace zevra
