// The file service on real files in a folder of their own: atomic replace
// with the file's mode kept, nothing written through a link or into an odd
// file, every failing system call leaving the old file whole, the folder's
// lock between instances.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "headless/faulty_file_system.h"
#include "machine/files/file_service.h"
#include "support/test_files.h"

namespace lexipond {
namespace {

namespace fs = std::filesystem;

class FileServiceTest : public ::testing::Test {
 protected:
  fs::path At(const std::string& name) const { return dir_.path() / name; }
  void Write(const std::string& name, const std::string& bytes) const {
    testing::WriteBytes(At(name), bytes);
  }
  std::string Read(const std::string& name) const { return testing::ReadBytes(At(name)); }
  // Everything in the folder but its lock file (made at the first lock, it
  // stays), by name.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_.path()))
      if (entry.path().filename() != kFolderLockFile) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
  mode_t ModeOf(const std::string& name) const {
    struct stat status {};
    EXPECT_EQ(::lstat(At(name).c_str(), &status), 0) << name;
    return status.st_mode & 07777;
  }

  testing::TempDir dir_;
  testing::TempDir outside_;  // where planted links lead
  FaultyFileSystem system_;
  // Declared last because it is built from system_ and dir_: members are initialised in the order
  // of their declaration.
  FileService files_{system_, dir_.path()};
};

using Names = std::vector<std::string>;

TEST_F(FileServiceTest, AReplaceKeepsTheModeOfTheFileItReplacesAndLeavesNothingBeside) {
  // 0664 is a telling case: with a umask of 022, creating the new copy with that mode would give
  // only 0644, so the mode has to be set apart from the creation.
  for (const mode_t mode : {0600, 0640, 0604, 0664}) {
    Write("BOB.GAM", "old");
    ASSERT_EQ(::chmod(At("BOB.GAM").c_str(), mode), 0);
    EXPECT_EQ(files_.Replace("BOB.GAM", "new"), std::nullopt) << std::oct << mode;
    EXPECT_EQ(Read("BOB.GAM"), "new");
    EXPECT_EQ(ModeOf("BOB.GAM"), mode) << std::oct << mode;
    EXPECT_EQ(Entries(), Names{"BOB.GAM"});
  }
  // A new file gets the usual mode, less the umask.
  const mode_t mask = ::umask(022);
  // The umask belongs to the whole process. It is set for this one call and put back, so the
  // result does not depend on who started the tests.
  EXPECT_EQ(files_.Replace("ANN.GAM", "made"), std::nullopt);
  ::umask(mask);
  EXPECT_EQ(Read("ANN.GAM"), "made");
  // 0666 less the umask 022 is 0644.
  EXPECT_EQ(ModeOf("ANN.GAM"), 0644u);
}

// In a folder shared by a group, a replace keeps the file's group and,
// where the system lets it (the superuser), its owner.
TEST_F(FileServiceTest, AReplaceKeepsTheFilesGroupAndWhereItMayItsOwner) {
  if (::geteuid() != 0) GTEST_SKIP() << "only the superuser can give a file another user's ids";
  Write("KIM.GAM", "old");
  ASSERT_EQ(::chown(At("KIM.GAM").c_str(), 4243, 4242), 0);
  ASSERT_EQ(::chmod(At("KIM.GAM").c_str(), 0660), 0);
  EXPECT_EQ(files_.Replace("KIM.GAM", "new"), std::nullopt);
  struct stat status {};
  ASSERT_EQ(::lstat(At("KIM.GAM").c_str(), &status), 0);
  EXPECT_EQ(Read("KIM.GAM"), "new");
  EXPECT_EQ(status.st_uid, 4243u);
  EXPECT_EQ(status.st_gid, 4242u);
  EXPECT_EQ(status.st_mode & 07777, 0660u);
}

// A player whose copy cannot have the file's group (the system refuses the
// group, as it does for one the player is not in): under the folder's lock
// the file is written over where it stands, keeping whose file it is; its
// old bytes go, a shorter text leaves nothing of them.
TEST_F(FileServiceTest, ACopyThatCannotHaveTheFilesGroupIsWrittenInPlaceUnderTheLock) {
  // The file needs a group that a new copy does not get by itself, which
  // only the superuser can give it.
  if (::geteuid() != 0) GTEST_SKIP() << "only the superuser can give a file any group";
  const gid_t group = 4242;
  Write("KIM.GAM", "the old and longer text");
  ASSERT_EQ(::chown(At("KIM.GAM").c_str(), static_cast<uid_t>(-1), group), 0);
  ASSERT_EQ(::chmod(At("KIM.GAM").c_str(), 0664), 0);
  struct stat before {};
  ASSERT_EQ(::lstat(At("KIM.GAM").c_str(), &before), 0);
  {
    const FolderLock lock = files_.LockFolder();
    ASSERT_EQ(lock.Error(), std::nullopt);
    system_.FailCall(FileCall::ChangeOwner, 1, EPERM, true);
    EXPECT_EQ(files_.Replace("KIM.GAM", "new"), std::nullopt);
    system_.ClearFault();
  }
  struct stat after {};
  ASSERT_EQ(::lstat(At("KIM.GAM").c_str(), &after), 0);
  EXPECT_EQ(Read("KIM.GAM"), "new");
  EXPECT_EQ(after.st_ino, before.st_ino);  // the same file
  EXPECT_EQ(after.st_gid, group);
  EXPECT_EQ(after.st_mode & 07777, 0664u);
  EXPECT_EQ(Entries(), Names{"KIM.GAM"});
  // A failure there is told, and a file with other names is not written
  // over where it stands.
  {
    const FolderLock lock = files_.LockFolder();
    system_.FailCall(FileCall::ChangeOwner, 1, EPERM, true);
    fs::create_hard_link(At("KIM.GAM"), outside_.path() / "other");
    EXPECT_EQ(files_.Replace("KIM.GAM", "newer"),
              "it cannot be written in place: it has other names too (2 hard links)");
    system_.ClearFault();
  }
  EXPECT_EQ(Read("KIM.GAM"), "new");
}

// The same for real: a user outside the file's group plays in a folder
// open to all, and the file stays the owner's and the group's.
TEST_F(FileServiceTest, AnotherUserOutsideTheGroupSavesInPlace) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to become another user";
  ASSERT_EQ(::chmod(dir_.path().c_str(), 0777), 0);
  Write("KIM.GAM", "old results, longer");
  ASSERT_EQ(::chown(At("KIM.GAM").c_str(), 4243, 4242), 0);
  ASSERT_EQ(::chmod(At("KIM.GAM").c_str(), 0666), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
    FileService theirs(RealFileSystem(), dir_.path());
    const FolderLock lock = theirs.LockFolder();
    ::_exit(!lock.Error() && !theirs.Replace("KIM.GAM", "saved") ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  struct stat after {};
  ASSERT_EQ(::lstat(At("KIM.GAM").c_str(), &after), 0);
  EXPECT_EQ(Read("KIM.GAM"), "saved");
  EXPECT_EQ(after.st_uid, 4243u);
  EXPECT_EQ(after.st_gid, 4242u);
  EXPECT_EQ(after.st_mode & 07777, 0666u);
}

// A file planted in a shared folder with a set-id or sticky bit: what the
// program writes in its place keeps the permission bits alone.
TEST_F(FileServiceTest, NoSetIdOrStickyBitIsEverCopiedOntoAFileWritten) {
  const struct {
    mode_t planted;
    mode_t kept;
  } cases[] = {{04755, 0755}, {02775, 0775}, {06777, 0777}, {01644, 0644}};
  for (const auto& c : cases) {
    Write("KIM.GAM", "planted");
    ASSERT_EQ(::chmod(At("KIM.GAM").c_str(), c.planted), 0);
    ASSERT_EQ(ModeOf("KIM.GAM"), c.planted);
    FileRead read;
    EXPECT_EQ(files_.Read("KIM.GAM", read), std::nullopt);
    EXPECT_EQ(read.mode, c.kept) << std::oct << c.planted;
    EXPECT_EQ(files_.Replace("KIM.GAM", "saved"), std::nullopt);
    EXPECT_EQ(ModeOf("KIM.GAM"), c.kept) << std::oct << c.planted;
    fs::remove(At("COPY"));
    EXPECT_EQ(files_.WriteNew("COPY", "aside", c.planted), std::nullopt);
    EXPECT_EQ(ModeOf("COPY"), c.kept) << std::oct << c.planted;
  }
}

// What stands in the place of the file is refused with what it is; it stays
// as it was, and what a link leads to is not touched.
TEST_F(FileServiceTest, OddTargetsAreRefusedAndLeftAsTheyAre) {
  testing::WriteBytes(outside_.path() / "private", "secret");
  const struct {
    const char* what;
    // A std::function and not a plain function pointer, because some of the makers capture the
    // fixture to reach outside_.
    std::function<void(const fs::path&)> make;
    const char* reason;
  } cases[] = {
      {"a link to a file", [&](const fs::path& p) { fs::create_symlink(outside_.path() / "private", p); },
       "it is a symbolic link"},
      {"a link to nothing", [&](const fs::path& p) { fs::create_symlink(outside_.path() / "gone", p); },
       "it is a link to nothing"},
      {"a loop of links", [](const fs::path& p) { fs::create_symlink(p.filename(), p); },
       "it is a loop of links"},
      {"a link to a device", [](const fs::path& p) { fs::create_symlink("/dev/null", p); },
       "it is a symbolic link"},
      {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "it is a FIFO"},
      {"a directory", [](const fs::path& p) { fs::create_directory(p); }, "Is a directory"},
      {"a read-only file",
       [](const fs::path& p) {
         testing::WriteBytes(p, "kept");
         // The three read bits together are 0444, the number the expected reason quotes.
         fs::permissions(p, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
       },
       "it is read-only for its mode (0444)"},
  };
  for (const auto& c : cases) {
    // Each case starts from an empty folder. remove_all deletes a link itself and does not follow
    // it, so the files in outside_ survive the cleaning.
    fs::remove_all(dir_.path());
    fs::create_directory(dir_.path());
    c.make(At("OUT"));
    // symlink_status does not follow links. Had a link been replaced by a regular file, the type
    // would differ afterwards.
    const auto before = fs::symlink_status(At("OUT")).type();
    EXPECT_EQ(files_.Replace("OUT", "new"), std::string(c.reason)) << c.what;
    EXPECT_EQ(files_.AppendLine("OUT", "new"), std::string(c.reason)) << c.what;
    EXPECT_EQ(fs::symlink_status(At("OUT")).type(), before) << c.what;
    EXPECT_EQ(Entries(), Names{"OUT"}) << c.what;
    EXPECT_EQ(testing::ReadBytes(outside_.path() / "private"), "secret") << c.what;
  }
  // Only "private" may be there; a second entry would be "gone", created through the link to
  // nothing.
  EXPECT_EQ(std::distance(fs::directory_iterator(outside_.path()), {}), 1);
}

// A file that may not be written for another cause than its mode (a
// read-only file system, a file of another user) is told by that cause.
TEST_F(FileServiceTest, AFileThatCannotBeWrittenIsToldByItsCause) {
  Write("KIM.GAM", "kept");
  ASSERT_EQ(::chmod(At("KIM.GAM").c_str(), 0644), 0);
  const struct {
    int error;
    const char* told;
  } cases[] = {{EROFS, "Read-only file system"}, {EACCES, "Permission denied"}};
  for (const auto& c : cases) {
    system_.FailCall(FileCall::Access, 1, c.error, true);
    EXPECT_EQ(files_.Replace("KIM.GAM", "new"), std::string(c.told));
    EXPECT_EQ(files_.AppendLine("KIM.GAM", "new"), std::string(c.told));
    system_.ClearFault();
    EXPECT_EQ(Read("KIM.GAM"), "kept");
    EXPECT_EQ(Entries(), Names{"KIM.GAM"});
  }
}

TEST_F(FileServiceTest, AMissingFolderIsNotMade) {
  FileService missing(system_, dir_.path() / "no" / "such");
  // A replace fails while making its new copy, an append while opening the file itself, hence the
  // two wordings for the same system error.
  EXPECT_EQ(missing.Replace("OUT", "x"), "its new copy cannot be written: No such file or directory");
  EXPECT_EQ(missing.AppendLine("Names", "Ann"), "No such file or directory");
  // Not even the first missing level, "no", may have been created.
  EXPECT_TRUE(Entries().empty());
}

TEST_F(FileServiceTest, ReadsRefuseLinksAndOddFilesAndStopAtTheirLimit) {
  testing::WriteBytes(outside_.path() / "private", "secret");
  fs::create_symlink(outside_.path() / "private", At("KIM.GAM"));
  // A plain blocking open of a FIFO for reading waits for a writer, and none comes here, so the
  // refusal must not depend on such an open.
  ASSERT_EQ(::mkfifo(At("Names").c_str(), 0644), 0);
  Write("ANN.GAM", "0123456789");
  // One result object serves all the reads below, so each read must set it afresh: cut is true
  // after the limit of 4 and has to be false again after the limit of 10.
  FileRead read;
  EXPECT_EQ(files_.Read("KIM.GAM", read), "it is a symbolic link");
  EXPECT_TRUE(read.bytes.empty());
  EXPECT_EQ(files_.Read("Names", read), "it is a FIFO");
  EXPECT_EQ(files_.Read("ZED.GAM", read), "No such file or directory");
  // The flag lets a caller tell an absent file from other failures without comparing the text.
  EXPECT_TRUE(read.missing);

  ASSERT_EQ(::chmod(At("ANN.GAM").c_str(), 0640), 0);
  EXPECT_EQ(files_.Read("ANN.GAM", read), std::nullopt);
  EXPECT_EQ(read.bytes, "0123456789");
  EXPECT_FALSE(read.cut);
  EXPECT_EQ(read.mode, 0640u);
  // The file has 10 bytes, so a limit of 4 gives the first four and sets cut.
  EXPECT_EQ(files_.Read("ANN.GAM", read, 4), std::nullopt);
  EXPECT_EQ(read.bytes, "0123");
  EXPECT_TRUE(read.cut);
  // A limit equal to the length cuts nothing: 10 bytes under a limit of 10 are the whole file.
  EXPECT_EQ(files_.Read("ANN.GAM", read, 10), std::nullopt);
  EXPECT_FALSE(read.cut);
}

TEST_F(FileServiceTest, ACopyKeptAsideHasTheModeItIsGivenAndNeverReplacesAFile) {
  EXPECT_EQ(files_.WriteNew("BOB.GAM.damaged", "as it was", 0600), std::nullopt);
  EXPECT_EQ(Read("BOB.GAM.damaged"), "as it was");
  EXPECT_EQ(ModeOf("BOB.GAM.damaged"), 0600u);
  EXPECT_EQ(files_.WriteNew("BOB.GAM.damaged", "again", 0644), "File exists");
  EXPECT_EQ(Read("BOB.GAM.damaged"), "as it was");
  fs::create_symlink(outside_.path() / "gone", At("link"));
  // A link counts as an existing name even when its target is missing. Following it would create
  // "gone" in the other folder.
  EXPECT_EQ(files_.WriteNew("link", "x", 0600), "File exists");
  EXPECT_FALSE(fs::exists(outside_.path() / "gone"));
}

TEST_F(FileServiceTest, AppendsKeepEachLineApartAndAnExistingFileNeedNotBeWritableToExist) {
  EXPECT_EQ(files_.EnsureExists("Names"), std::nullopt);
  EXPECT_EQ(Read("Names"), "");
  EXPECT_EQ(files_.AppendLine("Names", "Ann"), std::nullopt);
  // The file is now "Ann", a line end and a bare "Bob". The next append must end Bob's line first,
  // or the last two names would run together as "BobCy".
  Write("Names", Read("Names") + "Bob");  // a last line without its end
  EXPECT_EQ(files_.AppendLine("Names", "Cy"), std::nullopt);
  EXPECT_EQ(Read("Names"), "Ann\r\nBob\r\nCy\r\n");
  ASSERT_EQ(::chmod(At("Names").c_str(), 0444), 0);
  // The file is there, which is all this call needs; asking for write access would fail on mode
  // 0444.
  EXPECT_EQ(files_.EnsureExists("Names"), std::nullopt);
  fs::create_symlink(outside_.path() / "gone", At("Other"));
  EXPECT_EQ(files_.EnsureExists("Other"), "it is a link to nothing");
  EXPECT_FALSE(fs::exists(outside_.path() / "gone"));
}

// A disk that fills up in the middle of a line: the file goes back to what
// it held, with no piece of a line that the next one would join.
TEST_F(FileServiceTest, AnAppendCutShortIsCutBackToTheOldLength) {
  for (const std::string before : {"Ann\r\n", "Ann"}) {
    for (const std::size_t written : {0u, 2u, 4u}) {
      Write("Names", before);
      system_.FillAfter(1, written);
      EXPECT_EQ(files_.AppendLine("Names", "Kim"), "No space left on device") << before << written;
      system_.ClearFault();
      EXPECT_EQ(Read("Names"), before) << written;
      EXPECT_EQ(files_.AppendLine("Names", "Zed"), std::nullopt);
      EXPECT_EQ(Read("Names"), "Ann\r\nZed\r\n");
    }
  }
}

// A file linked in under the name (a hard link planted in the folder) is
// not appended to: it would grow under its other name too.
TEST_F(FileServiceTest, AFileWithOtherNamesIsNotAppendedTo) {
  testing::WriteBytes(outside_.path() / "private", "secret\n");
  for (const char* name : {"Names", "LPT1.PRN"}) {
    fs::create_hard_link(outside_.path() / "private", At(name));
    EXPECT_EQ(files_.AppendLine(name, "Kim"), "it has other names too (2 hard links)") << name;
    AppendFile file;
    EXPECT_EQ(files_.OpenForAppend(name, LinkRule::DeviceLinkAllowed, file),
              "it has other names too (2 hard links)")
        << name;
    EXPECT_FALSE(file.IsOpen());
    fs::remove(At(name));
  }
  EXPECT_EQ(testing::ReadBytes(outside_.path() / "private"), "secret\n");
}

// Each system call of a replace made to fail in turn, as a failing disk
// would: the replace either worked or says why, and the old file is whole
// with nothing left beside it.
TEST_F(FileServiceTest, EveryFailingCallOfAReplaceLeavesTheOldFileWhole) {
  Write("BOB.GAM", "old");
  ASSERT_EQ(::chmod(At("BOB.GAM").c_str(), 0600), 0);
  int failures = 0;
  // There is no upper bound: with no kind of call named, the fault falls on the nth call of any
  // kind, and the loop ends at the first nth that a replace no longer reaches.
  for (int nth = 1;; ++nth) {
    system_.FailCall(std::nullopt, nth, EIO);
    const FileError error = files_.Replace("BOB.GAM", "new");
    // Failed() is a running total, so a fault was hit in this round only if the total grew.
    const bool faultHit = system_.Failed() > failures;
    failures = system_.Failed();
    // Cleared at once, so that a fault not reached in this round cannot fall on a later call.
    system_.ClearFault();
    EXPECT_EQ(Entries(), Names{"BOB.GAM"}) << "call " << nth;
    if (!faultHit) {
      EXPECT_EQ(error, std::nullopt);
      EXPECT_EQ(Read("BOB.GAM"), "new");
      break;
    }
    // A reported error must mean that the old content still stands, and no error that the new
    // content is in place; a mixture of the two would fail here.
    if (error) {
      EXPECT_EQ(Read("BOB.GAM"), "old") << "call " << nth << ": " << *error;
    } else {
      // Only a call after the rename may fail unseen (the folder's sync).
      EXPECT_EQ(Read("BOB.GAM"), "new") << "call " << nth;
      // The next round needs the old content again to tell the two outcomes apart.
      Write("BOB.GAM", "old");
    }
    EXPECT_EQ(ModeOf("BOB.GAM"), 0600u) << "call " << nth;
  }
  // Guards the test itself: if faults were never injected, the loop would end in its first round
  // with everything looking right.
  EXPECT_GE(failures, 8);
}

TEST_F(FileServiceTest, EachFailingStepOfAReplaceSaysWhatFailed) {
  const struct {
    FileCall call;
    int error;
    const char* reason;
  } cases[] = {
      {FileCall::Open, EACCES, "its new copy cannot be written: Permission denied"},
      {FileCall::Write, ENOSPC, "its new copy cannot be written: No space left on device"},
      {FileCall::Sync, EIO, "its new copy cannot be written: Input/output error"},
      {FileCall::ChangeMode, EPERM, "its new copy cannot be written: Operation not permitted"},
      {FileCall::Close, EDQUOT, "its new copy cannot be written: Disk quota exceeded"},
      {FileCall::Rename, EROFS, "Read-only file system"},
  };
  for (const auto& c : cases) {
    Write("BOB.GAM", "old");
    // Fails the first call of the given kind. Steps up to the close report that the new copy
    // cannot be written, while a failing rename concerns the target and gives the bare system
    // reason.
    system_.FailCall(c.call, 1, c.error);
    EXPECT_EQ(files_.Replace("BOB.GAM", "new"), std::string(c.reason));
    system_.ClearFault();
    EXPECT_EQ(Read("BOB.GAM"), "old") << c.reason;
    EXPECT_EQ(Entries(), Names{"BOB.GAM"}) << c.reason;
  }
}

// A name that cannot be looked at (a folder without search permission,
// which the superuser cannot be shown) gives the system's reason.
TEST_F(FileServiceTest, ANameThatCannotBeLookedAtGivesTheRealReason) {
  Write("Names", "Ann\r\n");
  // The last argument keeps the fault in force: all four calls below must meet it, although it is
  // set only once.
  system_.FailCall(FileCall::Stat, 1, EACCES, true);
  FileRead read;
  EXPECT_EQ(files_.Read("Names", read), "Permission denied");
  EXPECT_EQ(files_.EnsureExists("Names"), "Permission denied");
  EXPECT_EQ(files_.AppendLine("Names", "Bob"), "Permission denied");
  EXPECT_EQ(files_.Replace("Names", "x"), "Permission denied");
  system_.ClearFault();
  EXPECT_EQ(Read("Names"), "Ann\r\n");
}

TEST_F(FileServiceTest, TwoWritersOfOneFileNeverShareTheirNewCopies) {
  Write("KIM.GAM", "0");
  FileService other(system_, dir_.path());
  PreparedFile first;
  PreparedFile second;
  ASSERT_EQ(files_.Prepare("KIM.GAM", "first", first), std::nullopt);
  ASSERT_EQ(other.Prepare("KIM.GAM", "second", second), std::nullopt);
  // The target and two separate copies. With one fixed name for the copy there would be two
  // entries, and one writer would overwrite the other's bytes.
  EXPECT_EQ(Entries().size(), 3u);
  EXPECT_EQ(other.Place(second), std::nullopt);
  // The order of placing decides, not the order of preparing: "first" is placed last and so is
  // what remains.
  EXPECT_EQ(files_.Place(first), std::nullopt);
  EXPECT_EQ(Read("KIM.GAM"), "first");
  EXPECT_EQ(Entries(), Names{"KIM.GAM"});
}

TEST_F(FileServiceTest, CopiesLeftByACrashedWriterGoAtTheNextReplaceUnderTheLock) {
  Write("KIM.GAM", "0");
  // The suffixes that get removed, Ab3xY9 and zzzzzz, have six characters; "notmine" has seven and
  // stays. The bare "new" name is removed too.
  Write("KIM.GAM.new-Ab3xY9", "left");
  Write("KIM.GAM.new", "left by an older version");
  fs::create_symlink(outside_.path() / "private", At("KIM.GAM.new-zzzzzz"));
  Write("KIM.GAM.new-notmine", "kept: not a copy's name");
  EXPECT_EQ(files_.Replace("KIM.GAM", "1"), std::nullopt);
  EXPECT_EQ(Entries().size(), 5u);  // without the lock another writer may be at work
  {
    // The lock lasts as long as this object, so the inner block gives it up before the folder is
    // checked.
    const FolderLock lock = files_.LockFolder();
    ASSERT_EQ(lock.Error(), std::nullopt);
    EXPECT_EQ(files_.Replace("KIM.GAM", "2"), std::nullopt);
  }
  EXPECT_EQ(Entries(), (Names{"KIM.GAM", "KIM.GAM.new-notmine"}));
  EXPECT_EQ(Read("KIM.GAM"), "2");
}

TEST_F(FileServiceTest, TheFolderLockIsHeldByOneInstanceAtATimeAndGoesWithACrashedOne) {
  FileService other(system_, dir_.path());
  // A short wait keeps the refusals below quick.
  other.SetLockPatience(0.05);
  {
    const FolderLock held = files_.LockFolder();
    ASSERT_EQ(held.Error(), std::nullopt);
    {
      const FolderLock again = files_.LockFolder();  // the same instance: held once more
      EXPECT_EQ(again.Error(), std::nullopt);
    }
    // The inner lock object is gone by now, but its end must not release what the outer one still
    // holds.
    EXPECT_TRUE(files_.HoldsLock());
    const FolderLock refused = other.LockFolder();
    EXPECT_EQ(refused.Error(), "another game in the folder keeps it locked");
    EXPECT_FALSE(other.HoldsLock());
  }
  EXPECT_FALSE(files_.HoldsLock());
  // The lock object is a temporary and ends with this statement, so the folder is free again for
  // the child process below.
  EXPECT_EQ(other.LockFolder().Error(), std::nullopt);

  // A process that dies holding the lock does not keep it.
  int ready[2];
  // The child writes to the pipe after it has tried the lock, and the parent's read waits for that
  // byte. Without it the parent could try the lock first.
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    FileService mine(RealFileSystem(), dir_.path());
    const FolderLock lock = mine.LockFolder();
    // A test expectation failing in the child would not reach the parent's results, so the outcome
    // travels as a byte.
    const char byte = lock.Error() ? 'n' : 'y';
    // _exit skips destructors. A normal return would have the child's copy of the fixture delete
    // the folder the parent is still using.
    if (::write(ready[1], &byte, 1) != 1) ::_exit(2);
    ::pause();
    ::_exit(0);
  }
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  EXPECT_EQ(byte, 'y');
  EXPECT_EQ(other.LockFolder().Error(), "another game in the folder keeps it locked");
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  ::close(ready[0]);
  ::close(ready[1]);
  // SIGKILL left the child no chance to unlock, so success here shows that the system drops the
  // lock with the process.
  other.SetLockPatience(5);
  EXPECT_EQ(other.LockFolder().Error(), std::nullopt);
}

// The kernel's table of locks: the lines of /proc/locks that lock the
// file ("1: OFDLCK ADVISORY  WRITE -1 08:01:4711 0 EOF": its device's
// numbers in hex, then its inode).
std::vector<std::string> LocksOn(const struct stat& file) {
  std::vector<std::string> found;
  std::ifstream table("/proc/locks");
  char device[32];
  std::snprintf(device, sizeof device, " %02x:%02x:", major(file.st_dev), minor(file.st_dev));
  const std::string mark = device + std::to_string(file.st_ino) + " ";
  for (std::string line; std::getline(table, line);)
    if (line.find(mark) != std::string::npos) found.push_back(line);
  return found;
}

TEST_F(FileServiceTest, TheFolderLockIsARecordLockOnTheFoldersLockFile) {
  if (!fs::exists("/proc/locks")) GTEST_SKIP() << "no /proc/locks";
  struct stat folder {};
  ASSERT_EQ(::stat(dir_.path().c_str(), &folder), 0);
  {
    const FolderLock lock = files_.LockFolder();
    ASSERT_EQ(lock.Error(), std::nullopt);
    EXPECT_EQ(files_.Replace("KIM.GAM", "saved"), std::nullopt);
    struct stat made {};
    ASSERT_EQ(::lstat(At(kFolderLockFile).c_str(), &made), 0);
    EXPECT_TRUE(S_ISREG(made.st_mode));
    EXPECT_EQ(made.st_size, 0);  // it holds no data
    const auto locks = LocksOn(made);
    ASSERT_EQ(locks.size(), 1u);
    EXPECT_TRUE(locks[0].find("OFDLCK") != std::string::npos || locks[0].find("POSIX") != std::string::npos)
        << locks[0];
    EXPECT_NE(locks[0].find("WRITE"), std::string::npos) << locks[0];
    EXPECT_TRUE(LocksOn(folder).empty());  // no lock on the folder itself
    EXPECT_EQ(Entries(), Names{"KIM.GAM"});
    struct stat file {};
    ASSERT_EQ(::stat(At("KIM.GAM").c_str(), &file), 0);
    EXPECT_TRUE(LocksOn(file).empty());
  }
  struct stat kept {};
  ASSERT_EQ(::lstat(At(kFolderLockFile).c_str(), &kept), 0);
  EXPECT_TRUE(LocksOn(kept).empty());  // let go with the last FolderLock
}

// Those who may write the folder's files may lock it, whatever the umask;
// no one else.
TEST_F(FileServiceTest, TheLockFileIsMadeForThoseWhoMayWriteTheFolder) {
  const struct {
    mode_t folder;
    mode_t lockFile;
  } cases[] = {{0700, 0600}, {0755, 0600}, {0775, 0660}, {02770, 0660}, {01777, 0666}};
  const mode_t mask = ::umask(077);
  for (const auto& c : cases) {
    fs::remove(At(kFolderLockFile));
    ASSERT_EQ(::chmod(dir_.path().c_str(), c.folder), 0);
    EXPECT_EQ(files_.LockFolder().Error(), std::nullopt) << std::oct << c.folder;
    EXPECT_EQ(ModeOf(kFolderLockFile), c.lockFile) << std::oct << c.folder;
  }
  ::umask(mask);
  // It has the folder's group, which its maker need not have, and, made by
  // the superuser, the folder's owner: a player's folder where root once
  // played stays the player's to lock.
  if (::geteuid() == 0) {
    fs::remove(At(kFolderLockFile));
    ASSERT_EQ(::chown(dir_.path().c_str(), 4243, 4242), 0);
    EXPECT_EQ(files_.LockFolder().Error(), std::nullopt);
    struct stat made {};
    ASSERT_EQ(::lstat(At(kFolderLockFile).c_str(), &made), 0);
    EXPECT_EQ(made.st_uid, 4243u);
    EXPECT_EQ(made.st_gid, 4242u);
    ASSERT_EQ(::chown(dir_.path().c_str(), 0, 0), 0);
  }
  ASSERT_EQ(::chmod(dir_.path().c_str(), 0700), 0);
  // One that stands there already is used as it is.
  ASSERT_EQ(::chmod(At(kFolderLockFile).c_str(), 0640), 0);
  EXPECT_EQ(files_.LockFolder().Error(), std::nullopt);
  EXPECT_EQ(ModeOf(kFolderLockFile), 0640u);
}

// What stands in the place of the lock file is refused with what it is and
// left as it was; nothing a link leads to is made, opened or changed.
TEST_F(FileServiceTest, ALockFileThatIsNoFileIsRefusedAndNothingOutsideChanges) {
  testing::WriteBytes(outside_.path() / "private", "secret");
  ASSERT_EQ(::chmod((outside_.path() / "private").c_str(), 0640), 0);
  const struct {
    const char* what;
    std::function<void(const fs::path&)> make;
    const char* reason;
  } cases[] = {
      {"a link to a file", [&](const fs::path& p) { fs::create_symlink(outside_.path() / "private", p); },
       "it is a symbolic link"},
      {"a link to nothing", [&](const fs::path& p) { fs::create_symlink(outside_.path() / "gone", p); },
       "it is a link to nothing"},
      {"a link to a device", [](const fs::path& p) { fs::create_symlink("/dev/null", p); },
       "it is a symbolic link"},
      {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0666), 0); }, "it is a FIFO"},
      {"a directory", [](const fs::path& p) { fs::create_directory(p); }, "Is a directory"},
  };
  for (const auto& c : cases) {
    fs::remove_all(dir_.path());
    fs::create_directory(dir_.path());
    c.make(At(kFolderLockFile));
    const auto before = fs::symlink_status(At(kFolderLockFile)).type();
    {
      const FolderLock lock = files_.LockFolder();
      EXPECT_EQ(lock.Error(), std::string("the folder's lock file LEXIPOND.LCK cannot be used: ") + c.reason)
          << c.what;
      EXPECT_FALSE(files_.HoldsLock()) << c.what;
    }
    EXPECT_EQ(fs::symlink_status(At(kFolderLockFile)).type(), before) << c.what;
    EXPECT_EQ(Entries(), Names{}) << c.what;
    EXPECT_EQ(testing::ReadBytes(outside_.path() / "private"), "secret") << c.what;
    EXPECT_EQ(fs::status(outside_.path() / "private").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read)
        << c.what;
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(outside_.path()), {}), 1);
  // A device itself (where this user may make one): never opened.
  fs::remove_all(dir_.path());
  fs::create_directory(dir_.path());
  if (::mknod(At(kFolderLockFile).c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) {
    EXPECT_EQ(files_.LockFolder().Error(),
              "the folder's lock file LEXIPOND.LCK cannot be used: it is a device");
    EXPECT_EQ(fs::symlink_status(At(kFolderLockFile)).type(), fs::file_type::character);
  }
}

// A file system without locks: the folder is had all the same, and the
// reason is given once.
TEST_F(FileServiceTest, AFolderWithoutLocksIsPlayedInAloneAndToldOnce) {
  system_.FailCall(FileCall::Lock, 1, ENOLCK, true);
  for (int time = 0; time < 2; ++time) {
    const FolderLock lock = files_.LockFolder();
    EXPECT_EQ(lock.Error(), std::nullopt);
    EXPECT_TRUE(files_.HoldsLock());
    EXPECT_EQ(files_.Replace("KIM.GAM", "saved"), std::nullopt);
  }
  EXPECT_EQ(files_.TakeUntoldLockProblem(), "No locks available");
  EXPECT_EQ(files_.TakeUntoldLockProblem(), std::nullopt);
  const FolderLock again = files_.LockFolder();
  EXPECT_EQ(files_.TakeUntoldLockProblem(), std::nullopt);
}

TEST_F(FileServiceTest, APrinterMayBeALinkToADeviceAndNothingElse) {
  testing::WriteBytes(outside_.path() / "elsewhere", "");
  const struct {
    const char* what;
    std::function<void(const fs::path&)> make;
    // The rule matters only for a link to a device, which opens under DeviceLinkAllowed and not
    // under Refuse. Links to a file or to nothing fail even under the looser rule.
    LinkRule rule;
    bool opens;
  } cases[] = {
      {"nothing", [](const fs::path&) {}, LinkRule::DeviceLinkAllowed, true},
      {"a file", [](const fs::path& p) { testing::WriteBytes(p, "old\n"); }, LinkRule::DeviceLinkAllowed,
       true},
      {"a link to a device", [](const fs::path& p) { fs::create_symlink("/dev/null", p); },
       LinkRule::DeviceLinkAllowed, true},
      {"a link to a device, links refused", [](const fs::path& p) { fs::create_symlink("/dev/null", p); },
       LinkRule::Refuse, false},
      {"a link to a file", [&](const fs::path& p) { fs::create_symlink(outside_.path() / "elsewhere", p); },
       LinkRule::DeviceLinkAllowed, false},
      {"a link to nothing", [&](const fs::path& p) { fs::create_symlink(outside_.path() / "gone", p); },
       LinkRule::DeviceLinkAllowed, false},
      {"a directory", [](const fs::path& p) { fs::create_directory(p); }, LinkRule::DeviceLinkAllowed, false},
      {"a FIFO nobody reads", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
       LinkRule::DeviceLinkAllowed, false},
  };
  for (const auto& c : cases) {
    fs::remove_all(dir_.path());
    fs::create_directory(dir_.path());
    c.make(At("LPT1.PRN"));
    AppendFile spool;
    const FileError error = files_.OpenForAppend("LPT1.PRN", c.rule, spool);
    // !error is true when there is no error, so the returned result and the state of the spool
    // must both agree with the table.
    EXPECT_EQ(!error, c.opens) << c.what << ": " << error.value_or("");
    EXPECT_EQ(spool.IsOpen(), c.opens) << c.what;
    if (spool.IsOpen()) {
      EXPECT_TRUE(spool.Write("line\r\n")) << c.what;
      EXPECT_TRUE(spool.Close()) << c.what;
    }
  }
  // The refused links must not have added to the file outside or created the missing one.
  EXPECT_EQ(testing::ReadBytes(outside_.path() / "elsewhere"), "");
  EXPECT_FALSE(fs::exists(outside_.path() / "gone"));
}

}  // namespace
}  // namespace lexipond
