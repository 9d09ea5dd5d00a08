// Times (processor time) the normal form of n pending paths and the report run over them (files
// held in memory), and the peak memory of the process. One size per run, so that each peak is its
// own:
//   build/linux/bench/file_list_scale 100000
// bench/file_list_scale.sh runs the sizes in turn and prints the growth from one to the next.
#include <sys/resource.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "core/file_list.h"
#include "core/report_engine.h"
#include "support/fake_file_system.h"

namespace sumvane {
namespace {

// Paths as a drop from a few deep folders delivers them, shuffled, with every tenth one given
// again in capitals: the comparison has long common prefixes and case to fold.
std::vector<Path> MakePaths(std::size_t count) {
  std::mt19937 generator(42);
  std::vector<Path> paths;
  paths.reserve(count);
  for (std::size_t i = 0; paths.size() < count; ++i) {
    const std::string folder = "/home/user/Projects/Sumvane data/Folder " + std::to_string(i % 37);
    const std::string name = "Report " + std::to_string(generator() % 1000000000) + ".dat";
    Path path;
    for (const char c : folder + "/" + name) path.push_back(static_cast<char16_t>(c));
    paths.push_back(path);
    if (i % 10 == 0 && paths.size() < count) {
      for (auto& c : path) c = static_cast<char16_t>(c >= u'a' && c <= u'z' ? c - 32 : c);
      paths.push_back(path);
    }
  }
  std::shuffle(paths.begin(), paths.end(), generator);
  return paths;
}

// Processor time of this process, so that other work on a shared machine does not count.
double CpuMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

long PeakKibibytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

}  // namespace
}  // namespace sumvane

int main(int argc, char** argv) {
  using namespace sumvane;
  const std::size_t count = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 100000;
  PathList list = MakePaths(count);
  const long inputPeak = PeakKibibytes();

  double start = CpuMilliseconds();
  NormalizePathList(list);
  const double normalizeMs = CpuMilliseconds() - start;
  const long normalizePeak = PeakKibibytes();

  testing::FakeFileSystem fs;
  for (const Path& path : list) fs.Add(path, "sixteen bytes...");
  TextOutputLines out;
  start = CpuMilliseconds();
  const ReportResult run = ProcessFileList(list, fs, out);
  const double runMs = CpuMilliseconds() - start;

  std::printf(
      "%zu paths, %zu distinct: normal form %.1f ms, report run %.1f ms (%zu blocks, %zu "
      "characters); peak KiB: input %ld, after normal form %ld, after run %ld\n",
      count, list.size(), normalizeMs, runMs, run.Blocks(), out.Text().size(), inputPeak,
      normalizePeak, PeakKibibytes());
  return run.Blocks() == list.size() ? 0 : 1;
}
