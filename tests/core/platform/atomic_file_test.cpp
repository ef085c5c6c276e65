#include "platform/atomic_file.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/exceptions.h"
#include "platform/interrupt_cleanup.h"
#include "support/file_size_limit.h"
#include "support/temp_folder.h"

namespace pxv {
namespace {

std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

class AtomicFile : public TempFolderTest {};

TEST_F(AtomicFile, CreatesNewFileWithContent) {
  const std::string path = PathOf("new.bin");
  WriteFileAtomically(path, Bytes("hello"));
  EXPECT_EQ(ReadText(path), "hello");
  EXPECT_EQ(FileCount(), 1);
}

TEST_F(AtomicFile, ReplacesExistingFileAndKeepsItsMode) {
  const std::string path = PathOf("old.bin");
  WriteText(path, "a much longer old content");
  chmod(path.c_str(), 0640);
  WriteFileAtomically(path, Bytes("new"));
  EXPECT_EQ(ReadText(path), "new");
  struct stat st;
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(FileCount(), 1);
}

TEST_F(AtomicFile, WriterMayPatchEarlierBytes) {
  const std::string path = PathOf("patched.bin");
  WriteFileAtomically(path, [](TStream& out) {
    out.WriteBuffer("xxxxBODY", 8);
    out.SetPosition(0);
    out.WriteBuffer("HEAD", 4);
    EXPECT_EQ(out.Size(), 8u);
    char back[4];
    out.ReadBuffer(back, 4);
    EXPECT_EQ(std::string(back, 4), "BODY");
  });
  EXPECT_EQ(ReadText(path), "HEADBODY");
}

TEST_F(AtomicFile, FailingWriterKeepsOldFileAndRemovesTemporary) {
  const std::string path = PathOf("keep.bin");
  WriteText(path, "precious");
  EXPECT_THROW(WriteFileAtomically(path,
                                   [](TStream& out) {
                                     out.WriteBuffer("half", 4);
                                     throw EInvalidGraphic("encoder failed");
                                   }),
               EInvalidGraphic);
  EXPECT_EQ(ReadText(path), "precious");
  EXPECT_EQ(FileCount(), 1);
}

TEST_F(AtomicFile, FullDiskRaisesWriteErrorAndKeepsOldFile) {
  const std::string path = PathOf("full.bin");
  WriteText(path, "precious");
  const std::vector<std::uint8_t> big(4096, 'x');
  {
    FileSizeLimit limit(1000);
    EXPECT_THROW(WriteFileAtomically(path, big), EWriteError);
  }
  EXPECT_EQ(ReadText(path), "precious");
  EXPECT_EQ(FileCount(), 1);
}

TEST_F(AtomicFile, MissingFolderRaisesCreateError) {
  const std::string path = PathOf("no-such-folder/file.bin");
  try {
    WriteFileAtomically(path, Bytes("x"));
    FAIL() << "no exception";
  } catch (const EFCreateError& e) {
    EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
  }
}

TEST_F(AtomicFile, TargetThatIsAFolderFailsWithoutLeftovers) {
  const std::string path = PathOf("folder");
  std::filesystem::create_directory(path);
  EXPECT_THROW(WriteFileAtomically(path, Bytes("x")), EFCreateError);
  EXPECT_TRUE(std::filesystem::is_directory(path));
  EXPECT_EQ(FileCount(), 1);
}

// Where the file system can, the temporary has no name at all; elsewhere it
// is a hidden file beside the target. Either way the streamed file shows under
// its name only once committed; left uncommitted it vanishes and the old file
// stays.
class AtomicTemporaries : public TempFolderTest, public testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    SetNamedTemporariesForTesting(GetParam());
  }
  void TearDown() override {
    SetNamedTemporariesForTesting(false);
    TempFolderTest::TearDown();
  }
  int WhileWriting() const { return GetParam() ? 2 : 1; }
};

TEST_P(AtomicTemporaries, StreamedFileAppearsOnlyWhenCommitted) {
  const std::string path = PathOf("movie.avi");
  WriteText(path, "old");
  {
    TAtomicFile abandoned(path);
    abandoned.Stream().WriteBuffer("half", 4);
    EXPECT_EQ(FileCount(), WhileWriting());
  }
  EXPECT_EQ(ReadText(path), "old");
  EXPECT_EQ(FileCount(), 1);
  TAtomicFile file(path);
  file.Stream().WriteBuffer("new", 3);
  EXPECT_EQ(ReadText(path), "old");
  file.Commit();
  EXPECT_EQ(ReadText(path), "new");
  EXPECT_EQ(FileCount(), 1);
}

TEST_P(AtomicTemporaries, CommitOverAFolderFailsWithoutLeftovers) {
  const std::string path = PathOf("folder");
  std::filesystem::create_directory(path);
  TAtomicFile file(path);
  file.Stream().WriteBuffer("x", 1);
  EXPECT_THROW(file.Commit(), EFCreateError);
  EXPECT_TRUE(std::filesystem::is_directory(path));
  EXPECT_EQ(FileCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, AtomicTemporaries, testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Named" : "Unnamed"); });

// SIGKILL cannot be caught: a child killed in the middle of writing leaves
// neither a temporary file nor a changed target, as the file had no name yet.
TEST_F(AtomicFile, KilledWriterLeavesNothing) {
  const std::string path = PathOf("target.bin");
  WriteText(path, "old");
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  if (child == 0) {
    TAtomicFile file(path);
    file.Stream().WriteBuffer("half written", 12);
    (void)!write(ready[1], "w", 1);
    pause();
    _exit(0);
  }
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  close(ready[0]), close(ready[1]);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  EXPECT_EQ(ReadText(path), "old");
  EXPECT_EQ(FileCount(), 1);
}

// In a child process: the handler installed, a signal arrives while the
// temporary file is half written. With the signal ignored from the start
// (nohup) the write goes on to the end.
struct TInterruptCase {
  const char* name;
  int signal;
  bool ignoredAtStart;
};
void PrintTo(const TInterruptCase& c, std::ostream* os) { *os << c.name; }

class AtomicFileInterrupted : public TempFolderTest, public testing::WithParamInterface<TInterruptCase> {};

TEST_P(AtomicFileInterrupted, LeavesTheOldFileAndNoTemporary) {
  const std::string path = PathOf("target.bin");
  WriteText(path, "old");
  const TInterruptCase c = GetParam();
  const pid_t child = fork();
  if (child == 0) {
    // Named temporaries: those are the ones the handler must remove.
    SetNamedTemporariesForTesting(true);
    ::signal(c.signal, c.ignoredAtStart ? SIG_IGN : SIG_DFL);
    RemoveTemporaryFilesOnInterrupt();
    WriteFileAtomically(path, [&](TStream& out) {
      out.WriteBuffer("half", 4);
      raise(c.signal);
      out.WriteBuffer(" and the rest", 13);
    });
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  if (c.ignoredAtStart) {
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(ReadText(path), "half and the rest");
  } else {
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), c.signal);
    EXPECT_EQ(ReadText(path), "old");
  }
  EXPECT_EQ(FileCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Signals, AtomicFileInterrupted,
                         testing::Values(TInterruptCase{"Interrupt", SIGINT, false},
                                         TInterruptCase{"Terminate", SIGTERM, false},
                                         TInterruptCase{"HangUp", SIGHUP, false},
                                         TInterruptCase{"HangUpUnderNohup", SIGHUP, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pxv
