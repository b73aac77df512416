/*
 * Lists the plain files of a folder and moves a file only to a free name, once with the Windows
 * API and once with POSIX calls. Both versions start a listing by clearing the names. Both leave
 * it to the system to refuse a taken name within the move itself, so no other program can take the
 * name between a check and the move.
 */
#include "platform/portable/FolderFiles.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#endif

namespace zevra {

#ifdef _WIN32

bool ListFolderFiles(const std::string& folder, std::vector<std::string>& names) {
  names.clear();
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
  // A search that matches nothing is an empty list, not a failure.
  if (search == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_FILE_NOT_FOUND;
  do {
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
      names.emplace_back(found.cFileName);
  } while (FindNextFileA(search, &found));
  // The loop also ends on an error, which leaves a partial list; the code is read before FindClose
  // can change it.
  const bool whole = GetLastError() == ERROR_NO_MORE_FILES;
  FindClose(search);
  return whole;
}

MoveResult MoveWithoutReplacing(const std::string& from, const std::string& to) {
  // Without MOVEFILE_REPLACE_EXISTING the move fails when the name is taken.
  if (MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH)) return MoveResult::Moved;
  const DWORD error = GetLastError();
  return error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS ? MoveResult::NameTaken
                                                                     : MoveResult::Failed;
}

#else

bool ListFolderFiles(const std::string& folder, std::vector<std::string>& names) {
  names.clear();
  DIR* listing = opendir(folder.c_str());
  if (listing == nullptr) return false;
  while (const dirent* entry = readdir(listing)) {
    std::string path = folder;
    path += '/';
    path += entry->d_name;
    struct stat status {};
    // stat follows links, so a link to a plain file is listed; an entry that cannot be looked at
    // is skipped.
    if (stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode)) {
      names.emplace_back(entry->d_name);
    }
  }
  closedir(listing);
  return true;
}

MoveResult MoveWithoutReplacing(const std::string& from, const std::string& to) {
  // A second name first, which fails when to exists, then the first one goes.
  if (link(from.c_str(), to.c_str()) != 0) {
    return errno == EEXIST ? MoveResult::NameTaken : MoveResult::Failed;
  }
  if (std::remove(from.c_str()) == 0) return MoveResult::Moved;
  // The old name could not be removed, so the new one is taken back.
  std::remove(to.c_str());
  return MoveResult::Failed;
}

#endif

}  // namespace zevra
