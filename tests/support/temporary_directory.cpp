/*
 * Gives a test its own directory on disk: the constructor makes it, the file methods work below
 * its root, and the destructor clears it away. Reading, writing and listing throw on failure,
 * while cleaning up ignores errors.
 */
#include "support/temporary_directory.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace pawnloft::testing_support {

namespace fs = std::filesystem;

TemporaryDirectory::TemporaryDirectory() {
  std::string pattern = (fs::temp_directory_path() / "pawnloft-test-XXXXXX").string();
  // mkdtemp writes the chosen name over the X's, so it needs a modifiable buffer, and `pattern`
  // then holds the real path.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary directory");
  root_ = pattern;
}

TemporaryDirectory::~TemporaryDirectory() {
  std::error_code ignored;
  // A test may have taken permissions away; give them back so all goes.
  for (auto it = fs::recursive_directory_iterator(root_, ignored); it != fs::recursive_directory_iterator();
       it.increment(ignored)) {
    // The iterator enters a directory only after this body has run, so the added permissions are
    // in place for the descent. Files need none, as removing one depends on its directory.
    if (it->is_directory(ignored)) fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
  }
  fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(root_, ignored);
}

std::string TemporaryDirectory::operator/(std::string_view relative) const { return (root_ / relative).string(); }

void TemporaryDirectory::WriteFile(std::string_view relative, std::string_view bytes) const {
  // An absolute `relative` would replace the root altogether and lead outside the directory.
  const fs::path path = root_ / relative;
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::string TemporaryDirectory::ReadFile(std::string_view relative) const {
  std::ifstream in(root_ / relative, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + (root_ / relative).string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool TemporaryDirectory::Exists(std::string_view relative) const {
  std::error_code ignored;
  return fs::exists(root_ / relative, ignored);
}

std::vector<std::string> TemporaryDirectory::Entries(std::string_view relative) const {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(root_ / relative)) {
    names.push_back(entry.path().filename().string());
  }
  // A directory iterator gives no fixed order, so sorting makes results comparable.
  std::ranges::sort(names);
  return names;
}

const std::string& FullDevice() {
  // Built once, before `path`, and kept until the process exits, when a node made inside it is
  // removed too.
  static const TemporaryDirectory devices;
  static const std::string path = [] {
    const fs::path node = devices.Path() / "full";
    if (::mknod(node.c_str(), S_IFCHR | 0600, ::makedev(1, 7)) == 0) return node.string();
    return std::string("/dev/full");
  }();
  return path;
}

}  // namespace pawnloft::testing_support
