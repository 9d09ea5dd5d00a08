/*
 * Returns each name unchanged, so names differing only in letter case stay distinct.
 */
#include "platform/name_case.h"

namespace sumvane {

Path NameCaseFolded(PathView name) {
  return Path(name);
}

}  // namespace sumvane
