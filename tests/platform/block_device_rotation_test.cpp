/*
 * Checks how a device number is turned into a verdict on seek cost. The first test builds a small
 * device tree in a temporary folder, then passes that folder as the root to RotationOfBlockDevice
 * and compares the verdict for each number pair. The tree has to be complete before the table
 * runs, since the lookup reads it from disk. The second test goes through NativeFileSystem to the
 * real system instead, and uses no fake.
 */
#include "platform/posix/block_device_rotation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>

#include "platform/native_file_system.h"
#include "support/temp_folder.h"

namespace sumvane {
namespace {

const char* NameOf(SeekPenalty penalty) {
  switch (penalty) {
    case SeekPenalty::Incurred:
      return "a seek penalty";
    case SeekPenalty::None:
      return "no seek penalty";
    case SeekPenalty::Unknown:
      // Leaves the switch for the return below it, which also serves a value outside the
      // enumerators.
      break;
  }
  return "nothing known";
}

// A sysfs as the kernel lays it out: every block device under devices/, a partition inside its
// disk's folder, and dev/block/MAJOR:MINOR a link to the device's folder.
class FakeSysfs {
 public:
  const std::filesystem::path& Root() const { return folder_.Root(); }

  // `place` is relative to devices/ and may be several folders deep. A null `rotational` still
  // creates the queue folder but leaves the entry out, which differs from an entry with unusable
  // text.
  void Disk(const std::string& place, const char* rotational) {
    const std::filesystem::path disk = Root() / "devices" / place;
    std::filesystem::create_directories(disk / "queue");
    // The stream is a temporary, so the text is flushed and the file closed by the end of this
    // statement, before a lookup can read it.
    if (rotational) std::ofstream(disk / "queue" / "rotational") << rotational;
  }
  void Partition(const std::string& diskPlace, const std::string& name) {
    const std::filesystem::path partition = Root() / "devices" / diskPlace / name;
    std::filesystem::create_directories(partition);
    // The content is the same for sda2 as for sda1-style names, so no case may depend on the
    // number in it.
    std::ofstream(partition / "partition") << "1\n";
  }
  void Number(const std::string& number, const std::string& place) {
    std::filesystem::create_directories(Root() / "dev" / "block");
    // A relative link target is resolved from the link's own folder: from dev/block, two steps up
    // reach the fake root, so 8:2 leads to devices/.../sda/sda2 inside the temporary folder.
    std::filesystem::create_directory_symlink("../../devices/" + place,
                                              Root() / "dev" / "block" / number);
  }

 private:
  testing::TempFolder folder_;
};

TEST(BlockDeviceRotation, FollowsAPartitionToItsDiskAndKnowsOnlyWhatTheDiskSays) {
  FakeSysfs sysfs;
  sysfs.Disk("pci0000:00/ata1/host0/block/sda", "1\n");
  sysfs.Partition("pci0000:00/ata1/host0/block/sda", "sda2");
  sysfs.Disk("pci0000:00/nvme/nvme0/block/nvme0n1", "0\n");
  sysfs.Partition("pci0000:00/nvme/nvme0/block/nvme0n1", "nvme0n1p1");
  // A partition's own folder holds no queue: its disk's answer is the one.
  sysfs.Disk("pci0000:00/usb1/host2/block/sdb", "0\n");
  sysfs.Partition("pci0000:00/usb1/host2/block/sdb", "sdb1");
  // Says 1 although the table expects Unknown, so a lookup that trusted the queue alone would
  // answer Incurred and fail here.
  sysfs.Disk("pci0000:00/0000:00:02.0/virtio1/block/vda", "1\n");
  sysfs.Partition("pci0000:00/0000:00:02.0/virtio1/block/vda", "vda1");
  sysfs.Disk("vbd-51712/block/xvda", "1\n");
  sysfs.Disk("virtual/block/dm-0", "0\n");
  sysfs.Disk("pci0000:00/ata2/host1/block/sdc", nullptr);
  sysfs.Disk("pci0000:00/ata3/host3/block/sdd", "none\n");
  sysfs.Number("8:0", "pci0000:00/ata1/host0/block/sda");
  sysfs.Number("8:2", "pci0000:00/ata1/host0/block/sda/sda2");
  sysfs.Number("259:0", "pci0000:00/nvme/nvme0/block/nvme0n1");
  sysfs.Number("259:1", "pci0000:00/nvme/nvme0/block/nvme0n1/nvme0n1p1");
  sysfs.Number("8:17", "pci0000:00/usb1/host2/block/sdb/sdb1");
  sysfs.Number("254:1", "pci0000:00/0000:00:02.0/virtio1/block/vda/vda1");
  sysfs.Number("202:0", "vbd-51712/block/xvda");
  sysfs.Number("253:0", "virtual/block/dm-0");
  sysfs.Number("8:32", "pci0000:00/ata2/host1/block/sdc");
  sysfs.Number("8:48", "pci0000:00/ata3/host3/block/sdd");
  // The pair 0:45 has no link in the tree, so its row covers a number that dev/block does not
  // list.
  const struct {
    unsigned major, minor;
    SeekPenalty expected;
    const char* what;
  } cases[] = {
      {8, 0, SeekPenalty::Incurred, "a spinning disk"},
      {8, 2, SeekPenalty::Incurred, "a partition of a spinning disk"},
      {259, 0, SeekPenalty::None, "a solid-state disk"},
      {259, 1, SeekPenalty::None, "a partition of a solid-state disk"},
      {8, 17, SeekPenalty::None, "a partition whose disk says it does not seek"},
      {254, 1, SeekPenalty::Unknown, "a virtio disk, whatever its queue says"},
      {202, 0, SeekPenalty::Unknown, "a Xen disk, whatever its queue says"},
      {253, 0, SeekPenalty::None, "a mapped device that answers"},
      {8, 32, SeekPenalty::Unknown, "a disk without a rotational entry"},
      {8, 48, SeekPenalty::Unknown, "an answer that is neither 0 nor 1"},
      {0, 45, SeekPenalty::Unknown, "an anonymous device: tmpfs, overlay"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RotationOfBlockDevice(sysfs.Root().string(), c.major, c.minor), c.expected) << c.what;
  }
}

// The real question, once, on this machine's own disk: it answers, and says what.
TEST(BlockDeviceRotation, TheRealQueryAnswersForAFileHere) {
  testing::TempFolder folder;
  NativeFileSystem fs;
  // The verdict is printed and not compared, because it depends on the disk the test happens to
  // run on.
  const SeekPenalty answer = fs.SeekPenaltyOf(folder.Write(u"here.txt", "x"));
  std::cout << "The disk of " << folder.Root() << " says: " << NameOf(answer) << "\n";
  EXPECT_EQ(fs.SeekPenaltyOf(folder.PathOf(u"missing.txt")), SeekPenalty::Unknown);
}

}  // namespace
}  // namespace sumvane
