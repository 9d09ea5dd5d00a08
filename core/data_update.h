#pragma once

#include <span>
#include <string>

#include "core/data_check.h"
#include "core/report.h"
#include "core/updater_data.h"

namespace sumvane {

// The data brought up to date with a run, by insertions only, as a person would paste them:
// - a changed file's line "CRC={LOCALVERSION?}" (its end `localVersion`) goes into its name's
//   last section, right after that section's last checksum line (after the name line when it
//   has none);
// - a new file's block goes at the end, in the run's order, after a line end of its own when
//   the text does not end in one, as the window appends;
// - every other byte stays as it was, in the data's encoding, mark and line end.
// `check` is CheckAgainstData of the same `known` and `files`. Returns the bytes as they were
// when the check found nothing to add.
std::string UpdatedData(const UpdaterData& data, const KnownChecksums& known,
                        std::span<const FileValue> files, const DataCheck& check,
                        std::u16string_view localVersion = LocalVersionPlaceholder);

}  // namespace sumvane
