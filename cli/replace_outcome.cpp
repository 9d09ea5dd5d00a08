/*
 * Words the outcome of a replacement around the caller's name for the file. Failed and Done both
 * leave the switch for the general message at the end.
 */
#include "cli/replace_outcome.h"

namespace sumvane {

std::string NotReplacedMessage(ReplaceOutcome outcome, std::string_view file) {
  const std::string name(file);
  // With no default case, a compiler that checks enum switches can point out an outcome without
  // words.
  switch (outcome) {
    case ReplaceOutcome::Done:
    case ReplaceOutcome::Failed:
      break;
    case ReplaceOutcome::LinkLoop:
      return name + " is a loop of symbolic links, and nothing is written";
    case ReplaceOutcome::ReadOnly:
      return name + " is read-only, and is left as it was";
    case ReplaceOutcome::Busy:
      return "another update held " + name + " for too long, and it is left as it was";
    case ReplaceOutcome::Changed:
      return name + " was changed by another program during the run, and is left as it was";
  }
  return "could not write " + name;
}

}  // namespace sumvane
