#pragma once

#include "core/report_engine.h"
#include "platform/processor_count.h"

namespace sumvane {

// How the window's report run reads: the window's thread records, draws and answers; readers of
// the run's own read, several files at once where the disk is known not to seek, each whole
// through `checksum`. Where the disk cannot tell, as under Wine or on a share, one: extra
// readers are not known to pay there.
inline ReportOptions WindowReading(const FileChecksum& checksum) {
  ReportOptions reading;
  reading.callingThreadReads = false;
  reading.workers = UsableProcessorCount();
  reading.workersOnAnUnknownDisk = 1;
  reading.checksum = &checksum;
  return reading;
}

}  // namespace sumvane
