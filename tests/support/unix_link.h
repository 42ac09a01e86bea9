// Other ways Wine leads to one folder, as a user on Linux makes them: a
// symbolic link on the Unix side, which Wine follows like the folder it leads
// to, and the folder's Unix path on drive Z:. Wine's own CreateSymbolicLinkW
// makes no link, so the link is made by the system's ln (Wine starts Unix
// programs too).
#pragma once

#include <filesystem>
#include <string>

namespace e2e {

class UnixSymlink {
 public:
  // Makes `<folder>-link` beside `folder`, leading to it.
  explicit UnixSymlink(const std::filesystem::path& folder);
  // Removes the link with rm: the C++ library would empty the folder it
  // leads to, then fail on the link.
  ~UnixSymlink();
  UnixSymlink(const UnixSymlink&) = delete;
  UnixSymlink& operator=(const UnixSymlink&) = delete;

  // False if the link could not be made (say, not under Wine).
  bool made() const { return made_; }
  // The link as a Windows path.
  const std::filesystem::path& path() const { return link_; }

 private:
  std::filesystem::path link_;
  bool made_ = false;
};

// `path` spelt through drive Z: (the Unix root), as Wine maps it: the same
// file under another drive letter. Empty if not under Wine.
std::wstring unix_drive_path(const std::filesystem::path& path);

}  // namespace e2e
