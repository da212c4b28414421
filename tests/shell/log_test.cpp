/*
 * Tests the buffered log. Lines are stamped from a manual clock and written on flush to a file
 * named by the clock's minute. Lines go to the most recently written small file, and a new file is
 * started once files reach full size. Old full files are pruned, passwords are masked, and lines
 * from several threads stay whole. The fixture pins the zone to UTC and writes into a temporary
 * folder with a zero retry pause. GlobalLogTest drives the process-wide log through the same clock
 * and folder.
 */
#include "shell/log/log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <ctime>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/clock.h"
#include "shell/util/local_time.h"
#include "support/temp_dir.h"

namespace vantrix::shell {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// The size the tests treat as full. A file one byte smaller is still appended to.
constexpr std::uintmax_t kFullSize = 1024 * 1024;

// Sorted so that the result does not depend on the order of directory iteration.
std::vector<std::string> FileNames(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Stamps are local time: the tests pin the zone before the clock's moment is named.
struct UtcZone {
  // The zone is applied only once tzset runs. Because zone_ is the first member, this happens
  // before clock_ turns the local date into a moment.
  UtcZone() {
    setenv("TZ", "UTC", 1);
    tzset();
  }
};

class LogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log_.SetFolder(dir_.path());
  }

  // A log file of `size` bytes whose last write was `ageDays` days before the clock's time.
  fs::path writeOldLog(const std::string& name, std::uintmax_t size, double ageDays) {
    const fs::path file = dir_.write(name, std::string(size, 'x'));
    // The fractional age in days is converted to the file clock's tick, so 0.5 gives twelve hours.
    const auto age = std::chrono::duration_cast<fs::file_time_type::duration>(
        std::chrono::duration<double, std::ratio<86400>>(ageDays));
    // The present is the manual clock's wall time, so ages are measured from the test's fixed
    // moment and not from real time.
    const auto now =
        fs::file_time_type::clock::from_sys(std::chrono::system_clock::from_time_t(clock_.wallTime()));
    fs::last_write_time(file, now - age);
    return file;
  }

  UtcZone zone_;
  TempDir dir_;
  // File names take day, month, hour and minute from this moment, giving LOG_25121830. Stamps take
  // the full date and seconds.
  platform::ManualClock clock_{*LocalTime(2025, 12, 25, 18, 30, 5)};
  // A zero retry pause keeps failed writes from slowing the tests down.
  Log log_{clock_, std::chrono::milliseconds(0)};
};

TEST_F(LogTest, FlushWritesStampedLinesEndingInCrLf) {
  log_.Add("primera");
  // With the second argument set, Add also flushes, which the read below depends on.
  log_.Add("segunda", true);
  EXPECT_EQ(TempDir::read(dir_ / "LOG_25121830.log"),
            "25/12/2025 18:30:05 - primera\r\n25/12/2025 18:30:05 - segunda\r\n");
  EXPECT_EQ(log_.PendingLines(), 0u);
}

TEST_F(LogTest, ShutdownWritesUnflushedLinesAndThenIgnoresNewOnes) {
  log_.Add("pendiente");
  log_.Shutdown();
  // After Shutdown, even an Add that asks to flush writes nothing.
  log_.Add("tarde", true);
  EXPECT_EQ(TempDir::read(dir_ / "LOG_25121830.log"), "25/12/2025 18:30:05 - pendiente\r\n");
}

TEST_F(LogTest, EmptyFlushTouchesNothing) {
  const fs::path missing = dir_ / "sin_crear";
  // Neither an empty Flush nor an empty WriteFile may create the folder.
  log_.SetFolder(missing);
  log_.Flush();
  log_.WriteFile(missing, 1024, "LOG", 30);
  EXPECT_FALSE(fs::exists(missing));
}

TEST_F(LogTest, MissingFolderIsCreated) {
  log_.SetFolder(dir_ / "a" / "b");
  log_.Add("hola", true);
  EXPECT_TRUE(fs::exists(dir_ / "a" / "b" / "LOG_25121830.log"));
}

struct SizeCase {
  std::uintmax_t existingSize;
  double ageDays;
  bool appended;
  bool oldFileKept;
};

class LogSizeTest : public LogTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(LogSizeTest, AppendsBelowTheLimitAndDeletesOnlyOldFullFiles) {
  const SizeCase& c = GetParam();
  // The old file is named for an earlier minute, so it cannot be mistaken for the fresh file name.
  const fs::path old = writeOldLog("LOG_01101200.log", c.existingSize, c.ageDays);
  log_.Add("nueva", true);

  const fs::path fresh = dir_ / "LOG_25121830.log";
  // Appending and creating exclude each other: the fresh file exists exactly when the old one was
  // not appended to.
  EXPECT_EQ(fs::exists(fresh), !c.appended);
  EXPECT_EQ(fs::exists(old), c.oldFileKept);
  if (c.appended) {
    EXPECT_GT(fs::file_size(old), c.existingSize);
  } else if (c.oldFileKept) {
    EXPECT_EQ(fs::file_size(old), c.existingSize);
  }
}

// Below full size the file is appended to whatever its age. At full size a new file is made, and
// the full one is kept at 29 days but deleted at 31.
INSTANTIATE_TEST_SUITE_P(Limits, LogSizeTest,
                         ::testing::Values(SizeCase{kFullSize - 1, 0, true, true},
                                           SizeCase{kFullSize - 1, 400, true, true},  // small files never go
                                           SizeCase{kFullSize, 29, false, true},
                                           SizeCase{kFullSize, 31, false, false}));

TEST_F(LogTest, TheMostRecentlyWrittenSmallFileGetsTheLines) {
  // The file that is older by write time has the later name, so the choice follows write time and
  // not name order.
  const fs::path older = writeOldLog("LOG_20121000.log", 10, 2);
  const fs::path newer = writeOldLog("LOG_01121000.log", 10, 1);
  log_.Add("hola", true);
  EXPECT_EQ(fs::file_size(older), 10u);
  EXPECT_GT(fs::file_size(newer), 10u);
}

TEST_F(LogTest, NewFileInTheSameMinuteNeverTruncatesTheFullOne) {
  // A full file already holds this minute's name, so the lines go to a new name with the suffix
  // _2, and the full file is left untouched.
  const fs::path full = writeOldLog("LOG_25121830.log", kFullSize, 0);
  log_.Add("otra", true);
  EXPECT_EQ(fs::file_size(full), kFullSize);
  EXPECT_EQ(TempDir::read(dir_ / "LOG_25121830_2.log"), "25/12/2025 18:30:05 - otra\r\n");
}

TEST_F(LogTest, FilesThatAreNotOursAreNeverTouched) {
  // A full file 100 days old and a small one would be deleted or appended to if they were taken as
  // this log's files. Both must stay as they are.
  const fs::path logos = writeOldLog("LOGOS.log", kFullSize, 100);
  const fs::path notes = writeOldLog("LOG_notas.log", 5, 100);
  log_.Add("hola", true);
  EXPECT_TRUE(fs::exists(logos));
  EXPECT_EQ(fs::file_size(notes), 5u);
  EXPECT_TRUE(fs::exists(dir_ / "LOG_25121830.log"));
}

TEST_F(LogTest, KeepsOnlyTheNewestFullFiles) {
  // Full files named for hours 10, 11 and so on, each a day newer than the last, with ages 20, 19
  // and so on. The two oldest, hours 10 and 11, are the ones expected to go.
  for (int i = 0; i < Log::kMaxFullFiles + 2; ++i) {
    writeOldLog("LOG_0112" + std::to_string(10 + i) + "00.log", kFullSize, 20 - i);
  }
  log_.Add("hola", true);
  const auto names = FileNames(dir_.path());
  EXPECT_EQ(names.size(), static_cast<std::size_t>(Log::kMaxFullFiles) + 1);  // plus the new one
  EXPECT_FALSE(fs::exists(dir_ / "LOG_01121000.log"));
  EXPECT_FALSE(fs::exists(dir_ / "LOG_01121100.log"));
}

TEST_F(LogTest, UnwritableFolderDropsTheLinesAndTheNextFlushStartsEmpty) {
  // A plain file where the folder should be makes every write fail.
  const fs::path notAFolder = dir_.write("ocupado", "soy un fichero");
  Log slow(clock_);  // the real retry pause: the flush must still not wait per line
  slow.SetFolder(notAFolder);
  // Fifty lines under the default pause. The failed flush must drop them all and leave nothing
  // pending.
  for (int i = 0; i < 50; ++i) slow.Add("perdida " + std::to_string(i));
  slow.Flush();
  EXPECT_EQ(slow.PendingLines(), 0u);

  slow.SetFolder(dir_ / "bien");
  slow.Add("despues", true);
  // Only the line added after the failure appears, so the dropped lines were not kept for a retry.
  EXPECT_EQ(TempDir::read(dir_ / "bien" / "LOG_25121830.log"), "25/12/2025 18:30:05 - despues\r\n");
}

TEST_F(LogTest, ConcurrentLinesAreAllWrittenWhole) {
  constexpr int kThreads = 4;
  constexpr int kLinesEach = 300;
  std::vector<std::thread> workers;
  for (int t = 0; t < kThreads; ++t) {
    workers.emplace_back([this, t] {
      for (int i = 0; i < kLinesEach; ++i)
        log_.Add("hilo " + std::to_string(t) + " linea " + std::to_string(i));
    });
  }
  // The flushes race the writers on purpose, so the lines can be split across many flushes.
  for (int i = 0; i < 20; ++i) log_.Flush();
  for (auto& worker : workers) worker.join();
  // Writes whatever the threads added after the last Flush.
  log_.Shutdown();

  const std::string text = TempDir::read(dir_ / "LOG_25121830.log");
  int lines = 0;
  // Walks the CRLF-terminated lines. 27 is the length of the stamp, " - " and "hilo ", so a line
  // broken up by another thread's text fails the comparison.
  for (std::size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    EXPECT_EQ(text.compare(start, 27, "25/12/2025 18:30:05 - hilo "), 0);
    ++lines;
  }
  EXPECT_EQ(lines, kThreads * kLinesEach);
}

// The fields Pas (in any case), NPA and p are masked only as field names: after ?, & or a blank,
// or at the start of the line. The value runs up to the next & or blank, so "Pasos" and "top" are
// left alone.
TEST(LogMasking, PasswordValuesAreMasked) {
  const struct {
    const char* line;
    const char* masked;
  } cases[] = {
      {"GET https://h.invalid/a.php?Nombre=ana&Pas=0123abcd&x=1",
       "GET https://h.invalid/a.php?Nombre=ana&Pas=***&x=1"},
      {"url?pas=secreto", "url?pas=***"},
      {"url?NPA=nueva&PAS=vieja", "url?NPA=***&PAS=***"},
      {"form p=clave n=ana", "form p=*** n=ana"},
      {"p=clave", "p=***"},
      {"url?Nombre=pepe&Map=p=1", "url?Nombre=pepe&Map=p=1"},  // "p=" inside a value is not a field
      {"Pasos=3 top=2", "Pasos=3 top=2"},
      {"sin secretos", "sin secretos"},
  };
  for (const auto& c : cases) EXPECT_EQ(OcultarContrasenyas(c.line), c.masked) << c.line;
}

TEST_F(LogTest, MaskingAppliesToEveryAddedLine) {
  log_.Add("ERROR en https://h.invalid/login.php?Nombre=ana&Pas=9f86d081", true);
  const std::string text = TempDir::read(dir_ / "LOG_25121830.log");
  EXPECT_EQ(text.find("9f86d081"), std::string::npos);
  EXPECT_NE(text.find("Pas=***"), std::string::npos);
}

class GlobalLogTest : public LogTest {
 protected:
  void SetUp() override {
    LogTest::SetUp();
    // The global log is restarted before its clock and folder are set.
    LogGlobal().Restart();
    UsarRelojLog(clock_);
    EstablecerCarpetaLog(dir_.path());
  }
  void TearDown() override {
    // Flushed before the folder is reset, so that this test's lines land in dir_.
    GrabarLog();
    EstablecerCarpetaLog({});
    UsarRelojSistemaLog();  // the fixture's clock dies with it; the next test that logs must not use it
  }
};

TEST_F(GlobalLogTest, ErrorConventionWritesClassMessageAndStep) {
  try {
    throw std::out_of_range("indice 9");
  } catch (const std::exception& e) {
    // Writes two lines: first ERROR with the exception's class and message, then the step given.
    LogError(e, "ERROR al leer el fichero de configuración");
  }
  try {
    throw std::runtime_error("sin sonido");
  } catch (const std::exception& e) {
    // The loop variant puts the [BUCLE] prefix on the exception line as well.
    LogErrorBucle(e, "[BUCLE] ERROR in Sonido.Update");
  }
  EXPECT_EQ(TempDir::read(dir_ / "LOG_25121830.log"),
            "25/12/2025 18:30:05 - ERROR std::out_of_range : indice 9\r\n"
            "25/12/2025 18:30:05 - ERROR al leer el fichero de configuración\r\n"
            "25/12/2025 18:30:05 - [BUCLE] ERROR std::runtime_error : sin sonido\r\n"
            "25/12/2025 18:30:05 - [BUCLE] ERROR in Sonido.Update\r\n");
}

}  // namespace
}  // namespace vantrix::shell
