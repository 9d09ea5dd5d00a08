// The path forms under POSIX: sh runs the cases and expands patterns itself; a name is bytes;
// links to files are taken by -r, and a folder that may not be read is told.

#include <sys/stat.h>

#include <filesystem>

#include "cli/path_forms_fixture.h"
#include "platform/utf.h"

namespace sumvane {

const Shell ThisShell = {"cases.sh", "", "\n", "echo $?", "cat", '/'};

void PathForms::AddFaceFiles() {
  std::filesystem::create_directory_symlink("../..", folder_.Root() / "tree/deep/loop");
  std::filesystem::create_symlink("../b.txt", folder_.Root() / "tree/link.bin");
  contents_[u"link.bin"] = contents_.at(u"b.txt");
  treeFileLinks_ = {u"link.bin"};
  folder_.Write(u"locked/secret.bin", "secret");
  ::chmod((folder_.Root() / "locked").c_str(), 0);
  loop_ = true;
}

void PathForms::RemoveFaceFiles() {
  ::chmod((folder_.Root() / "locked").c_str(), 0700);
}

std::vector<Case> PathForms::FaceCases() const {
  return {
      // The shell expands patterns; one it passes on unexpanded names no file.
      {"{cli} 'pat/*.txt'", 1, "", PassedOver({In(u"pat/*.txt")})},
      // A name is bytes: the line names a file that is not there.
      {"{cli} --files-from bad.txt", 1, Blocks({u"abc.txt"}),
       Message("passed over, no such file: ", Utf8(In(u"bad")) + "\xFF.txt")},
      {"{cli} -r locked tree/one.bin", 1, Blocks({u"one.bin"}),
       Message("could not read the folder: ", Utf8(In(u"locked")))},
      // A new output file has the permissions any new file gets: 0666 less the umask.
      {"(umask 027; {cli} -o dist3/all.txt A.txt)", 0, "", ""},
  };
}

void PathForms::CheckFaceOutputs() const {
  EXPECT_EQ(testing::ReadWholeFile(folder_.Root() / "dist3/all.txt"), Blocks({u"A.txt"}));
  struct stat made {};
  ASSERT_EQ(::stat((folder_.Root() / "dist3/all.txt").c_str(), &made), 0);
  EXPECT_EQ(made.st_mode & 07777, 0640u);
}

}  // namespace sumvane
